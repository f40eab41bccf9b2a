#ifndef PLATFORM_TIMEOUT_H_
#define PLATFORM_TIMEOUT_H_

#include <glib.h>

#include <functional>

namespace platform {

// Calls a function once, from the main loop, a time after it is started,
// unless it is stopped or destroyed first.
class Timeout {
 public:
  Timeout() = default;
  Timeout(const Timeout&) = delete;
  Timeout& operator=(const Timeout&) = delete;
  ~Timeout();

  // Starts it again if it is running.
  void Start(unsigned milliseconds, std::function<void()> done);
  void Stop();

 private:
  static gboolean OnTimeout(gpointer self);

  guint source_ = 0;
  std::function<void()> done_;
};

}  // namespace platform

#endif  // PLATFORM_TIMEOUT_H_
