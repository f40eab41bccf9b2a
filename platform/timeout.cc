#include "platform/timeout.h"

#include <utility>

#include "platform/guard.h"

namespace platform {

Timeout::~Timeout() {
  Stop();
}

void Timeout::Start(unsigned milliseconds, std::function<void()> done) {
  Stop();
  done_ = std::move(done);
  source_ = g_timeout_add(milliseconds, OnTimeout, this);
}

void Timeout::Stop() {
  if (source_) {
    g_source_remove(source_);
    source_ = 0;
  }
  done_ = nullptr;
}

gboolean Timeout::OnTimeout(gpointer self) {
  auto* timeout = static_cast<Timeout*>(self);
  timeout->source_ = 0;
  // Taken first: the function may start the timeout again or destroy it.
  const std::function<void()> done = std::exchange(timeout->done_, nullptr);
  Guarded(done);
  return G_SOURCE_REMOVE;
}

}  // namespace platform
