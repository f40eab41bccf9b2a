#ifndef PLATFORM_TRAY_STATUS_NOTIFIER_ITEM_H_
#define PLATFORM_TRAY_STATUS_NOTIFIER_ITEM_H_

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gobject_ptr.h"

typedef struct _DbusmenuMenuitem DbusmenuMenuitem;
typedef struct _DbusmenuServer DbusmenuServer;

namespace platform {

class PopupMenu;

// A tray icon on a StatusNotifierItem host (KDE, Xfce, GNOME with the
// AppIndicator extension), spoken to over the session bus. The panel draws
// the picture and shows the menu itself, from the menu exported with
// dbusmenu; a host that cannot asks us to open ours.
class StatusNotifierItem {
 public:
  // `on_click` runs on a left click, `on_host_change` whenever a host
  // appears or goes away.
  StatusNotifierItem(PopupMenu& menu,
                     GdkPixbuf* picture,
                     std::function<void()> on_click,
                     std::function<void()> on_host_change);
  StatusNotifierItem(const StatusNotifierItem&) = delete;
  StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;
  ~StatusNotifierItem();

  // Whether a watcher is running with a host registered: only then does an
  // item show anywhere.
  bool HostAvailable() const { return host_available_; }

  void Show();
  void Hide();
  // Empty at first; set before the item first shows.
  void SetTitle(std::string title) { title_ = std::move(title); }

  // Brings the exported menu up to date with the pop-up menu's items.
  void UpdateMenu();

 private:
  static void OnBusReady(GObject*, GAsyncResult* result, gpointer self);
  static void OnWatcherAppeared(GDBusConnection*,
                                const char*,
                                const char*,
                                gpointer self);
  static void OnWatcherVanished(GDBusConnection*, const char*, gpointer self);
  static void OnWatcherSignal(GDBusConnection*,
                              const char*,
                              const char*,
                              const char*,
                              const char*,
                              GVariant*,
                              gpointer self);
  static void OnNameAcquired(GDBusConnection*, const char*, gpointer self);
  static void OnMethodCall(GDBusConnection*,
                           const char* sender,
                           const char* path,
                           const char* interface,
                           const char* method,
                           GVariant* parameters,
                           GDBusMethodInvocation* invocation,
                           gpointer self);
  static GVariant* OnGetProperty(GDBusConnection*,
                                 const char* sender,
                                 const char* path,
                                 const char* interface,
                                 const char* property,
                                 GError** error,
                                 gpointer self);
  static void OnMenuItemActivated(DbusmenuMenuitem* item,
                                  guint timestamp,
                                  gpointer self);

  void AskWhetherAHostIsRegistered();
  void SetHostAvailable(bool available);
  void Register();
  void PopupMenuAt(int x, int y);
  GVariant* Property(const std::string& name) const;

  PopupMenu& menu_;
  std::function<void()> on_click_;
  std::function<void()> on_host_change_;
  // The icon as the protocol carries it: ARGB in network byte order, at its
  // own size and at twice it, for the host to pick the one its panel's
  // scale wants.
  struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> argb;
  };
  std::vector<Pixmap> pixmaps_;

  static Pixmap PixmapOf(GdkPixbuf* picture);

  GObjectPtr<GCancellable> cancellable_;
  GObjectPtr<GDBusConnection> connection_;
  GObjectPtr<DbusmenuServer> menu_server_;
  GObjectPtr<DbusmenuMenuitem> menu_root_;
  std::vector<DbusmenuMenuitem*> menu_items_;
  guint watcher_watch_ = 0;
  guint watcher_signals_ = 0;
  bool watcher_present_ = false;
  bool host_available_ = false;
  std::string title_;
  // Set while the item is on the bus.
  guint object_registration_ = 0;
  guint name_ownership_ = 0;
  std::string bus_name_;
  bool name_owned_ = false;
};

}  // namespace platform

#endif  // PLATFORM_TRAY_STATUS_NOTIFIER_ITEM_H_
