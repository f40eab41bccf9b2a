#include "platform/desktop_notification.h"

#include <gio/gio.h>

#include <memory>

#include "platform/guard.h"

namespace platform {

namespace {

constexpr char kName[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kApplication[] = "Zerikath";
// The icon the client installs in the theme.
constexpr char kIcon[] = "zerikath";
// The server's own default.
constexpr int kDefaultTimeout = -1;

struct Notification {
  std::string summary;
  std::string body;
};

// Servers that read markup in the body would take a "<" or "&" in it (a
// folder's name may have one) for markup; the server gets valid UTF-8 only.
char* PlainText(const std::string& text) {
  g_autofree char* valid = g_utf8_make_valid(text.c_str(), -1);
  return g_markup_escape_text(valid, -1);
}

void OnNotified(GObject* bus, GAsyncResult* result, gpointer) {
  Guarded([&] {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
    if (!reply) {
      g_debug("No notification shown: %s", error->message);
    }
  });
}

void OnBus(GObject*, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<Notification> notification(
      static_cast<Notification*>(data));
  Guarded([&] {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GDBusConnection) bus = g_bus_get_finish(result, &error);
    if (!bus) {
      g_debug("No notification shown: %s", error->message);
      return;
    }
    g_autofree char* summary =
        g_utf8_make_valid(notification->summary.c_str(), -1);
    g_autofree char* body = PlainText(notification->body);
    // No actions and no hints: the notification only tells.
    g_dbus_connection_call(
        bus, kName, kPath, kName, "Notify",
        g_variant_new("(susssasa{sv}i)", kApplication, 0u, kIcon, summary, body,
                      nullptr, nullptr, kDefaultTimeout),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, OnNotified,
        nullptr);
  });
}

}  // namespace

void ShowDesktopNotification(const std::string& summary,
                             const std::string& body) {
  g_bus_get(G_BUS_TYPE_SESSION, nullptr, OnBus,
            new Notification{summary, body});
}

}  // namespace platform
