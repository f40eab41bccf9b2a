/*
 * Carries out, as D-Bus calls, the steps that the IdleInhibition state machine decides on. Wishes
 * and answers both end in Take, which runs a step at once or, until the bus lookup has finished,
 * parks it in waiting_step_. Replies arrive on the main loop through OnAnswer and Answered, which
 * store what was granted and report the outcome to the state machine, whose next step goes through
 * Take again. What is held lives in portal_request_ or screen_saver_cookie_ until LetGo gives it
 * back.
 */
#include "platform/idle_inhibitor.h"

#include <utility>

#include "platform/guard.h"

namespace platform {

namespace {

constexpr char kPortalName[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kPortalInterface[] = "org.freedesktop.portal.Inhibit";
constexpr char kPortalRequestInterface[] = "org.freedesktop.portal.Request";
// The portal's flag for the session going idle: the screen blanking and
// locking.
constexpr guint32 kPortalIdleFlag = 8;
constexpr int kPortalTimeoutMs = 1000;
constexpr char kScreenSaverName[] = "org.freedesktop.ScreenSaver";
constexpr char kScreenSaverPath[] = "/org/freedesktop/ScreenSaver";
constexpr char kScreenSaverInterface[] = "org.freedesktop.ScreenSaver";

// The callbacks check this before they touch their data pointer: a cancelled call can finish after
// the inhibitor it points to is gone.
bool Cancelled(const GError* error) {
  return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

// A call whose answer nobody waits for.
void Send(GDBusConnection* connection,
          const char* name,
          const char* path,
          const char* interface,
          const char* method,
          GVariant* parameters) {
  // With no callback, GIO marks the message as expecting no reply, so a failure on the other side
  // goes unnoticed.
  g_dbus_connection_call(connection, name, path, interface, method, parameters,
                         nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr,
                         nullptr);
}

}  // namespace

IdleInhibitor::IdleInhibitor(std::string application, std::string reason)
    : application_(std::move(application)),
      reason_(std::move(reason)),
      cancellable_(g_cancellable_new()) {
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_.get(), OnBusReady, this);
}

// Cancelling makes a pending callback finish with the cancelled error and return without using
// this object. LetGo still gets its message out, since Send passes no cancellable.
IdleInhibitor::~IdleInhibitor() {
  g_cancellable_cancel(cancellable_.get());
  if (inhibition_.held()) {
    LetGo();
  }
}

void IdleInhibitor::Inhibit() {
  Take(inhibition_.Want(true));
}

void IdleInhibitor::Release() {
  Take(inhibition_.Want(false));
}

// Send only queues a message, so the flush blocks until it has been written to the bus. Before the
// bus is there, nothing can have been granted and there is nothing to flush.
void IdleInhibitor::ReleaseNow() {
  Release();
  if (connection_) {
    g_dbus_connection_flush_sync(connection_.get(), nullptr, nullptr);
  }
}

void IdleInhibitor::Take(IdleInhibition::Step step) {
  // kNothing must not overwrite a parked step. Inhibit and then Release before the bus is there
  // leaves kAskPortal parked; the portal is still asked, and Granted then returns kLetGo because
  // the wish is gone.
  if (connecting_ && step != IdleInhibition::Step::kNothing) {
    waiting_step_ = step;
    return;
  }
  switch (step) {
    case IdleInhibition::Step::kNothing:
      break;
    case IdleInhibition::Step::kAskPortal:
      AskPortal();
      break;
    case IdleInhibition::Step::kAskScreenSaver:
      AskScreenSaver();
      break;
    case IdleInhibition::Step::kLetGo:
      LetGo();
      break;
  }
}

void IdleInhibitor::OnBusReady(GObject*, GAsyncResult* result, gpointer data) {
  g_autoptr(GError) error = nullptr;
  GDBusConnection* connection = g_bus_get_finish(result, &error);
  if (Cancelled(error)) {
    return;
  }
  Guarded([&] {
    auto* self = static_cast<IdleInhibitor*>(data);
    self->connection_ = GObjectPtr<GDBusConnection>(connection);
    // Cleared even when the bus is missing, and before Take below, which would otherwise park the
    // step again.
    self->connecting_ = false;
    if (const auto step = std::exchange(self->waiting_step_, std::nullopt)) {
      self->Take(*step);
    }
  });
}

void IdleInhibitor::AskPortal() {
  // Without a bus the request counts as refused. The state machine then names the screen saver,
  // which is refused the same way, and the second refusal returns kNothing, which ends the chain.
  if (!connection_) {
    Take(inhibition_.Refused());
    return;
  }
  // The running number gives each call its own token. Choosing it here lets Answered work out the
  // request's path even when no reply came.
  portal_token_ = "zerikath" + std::to_string(++portal_calls_);
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "reason",
                        g_variant_new_string(reason_.c_str()));
  g_variant_builder_add(&options, "{sv}", "handle_token",
                        g_variant_new_string(portal_token_.c_str()));
  // No window is named: the inhibition is the session's while it lasts.
  g_dbus_connection_call(
      connection_.get(), kPortalName, kPortalPath, kPortalInterface, "Inhibit",
      g_variant_new("(sua{sv})", "", kPortalIdleFlag, &options),
      G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, kPortalTimeoutMs,
      cancellable_.get(), OnAnswer, this);
}

void IdleInhibitor::OnAnswer(GObject* connection,
                             GAsyncResult* result,
                             gpointer data) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GVariant) reply = g_dbus_connection_call_finish(
      G_DBUS_CONNECTION(connection), result, &error);
  if (Cancelled(error)) {
    return;
  }
  Guarded([&] { static_cast<IdleInhibitor*>(data)->Answered(reply, error); });
}

void IdleInhibitor::Answered(GVariant* reply, const GError* error) {
  if (!reply) {
    // A portal that answers after the wait may still make the request; it
    // would then keep the screen awake for as long as the process runs.
    if (!portal_token_.empty() &&
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) {
      ClosePortalRequest(PortalRequestPath(portal_token_));
    }
    // Cleared on every refusal, so that a timeout of the screen saver call that may follow is not
    // taken for the portal's.
    portal_token_.clear();
    Take(inhibition_.Refused());
    return;
  }
  // The reply's type tells who answered: AskPortal accepts only an object path, AskScreenSaver
  // only an unsigned number, and GIO reports any other type as an error.
  if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(o)"))) {
    const char* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    portal_request_ = path;
  } else {
    guint32 cookie = 0;
    g_variant_get(reply, "(u)", &cookie);
    screen_saver_cookie_ = cookie;
  }
  portal_token_.clear();
  // Comes after the handle is stored: if the wish has gone meanwhile, this step is kLetGo, and
  // LetGo finds what to release in those fields.
  Take(inhibition_.Granted());
}

void IdleInhibitor::AskScreenSaver() {
  if (!connection_) {
    Take(inhibition_.Refused());
    return;
  }
  g_dbus_connection_call(
      connection_.get(), kScreenSaverName, kScreenSaverPath,
      kScreenSaverInterface, "Inhibit",
      g_variant_new("(ss)", application_.c_str(), reason_.c_str()),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(),
      OnAnswer, this);
}

// Each handle is emptied as it is taken, so a second call sends nothing. The cookie is optional
// rather than zero when absent, so a cookie of 0 is still given back.
void IdleInhibitor::LetGo() {
  if (!portal_request_.empty()) {
    ClosePortalRequest(std::exchange(portal_request_, ""));
  }
  if (const auto cookie = std::exchange(screen_saver_cookie_, std::nullopt)) {
    Send(connection_.get(), kScreenSaverName, kScreenSaverPath,
         kScreenSaverInterface, "UnInhibit", g_variant_new("(u)", *cookie));
  }
}

void IdleInhibitor::ClosePortalRequest(const std::string& path) {
  Send(connection_.get(), kPortalName, path.c_str(), kPortalRequestInterface,
       "Close", nullptr);
}

// For example, the unique name ":1.42" and the token "t1" give
// "/org/freedesktop/portal/desktop/request/1_42/t1". Needs a connection.
std::string IdleInhibitor::PortalRequestPath(const std::string& token) const {
  // The caller's unique name without its colon, dots as underscores.
  std::string sender = g_dbus_connection_get_unique_name(connection_.get()) + 1;
  for (char& c : sender) {
    if (c == '.') {
      c = '_';
    }
  }
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

}  // namespace platform
