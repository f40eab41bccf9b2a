#ifndef PLATFORM_TRAY_XEMBED_TRAY_ICON_H_
#define PLATFORM_TRAY_XEMBED_TRAY_ICON_H_

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/gobject_ptr.h"

namespace platform {

class PopupMenu;

// A tray icon in an X11 system tray of the older kind (XEmbed), which draws
// our own little window in the panel: trayer, stalonetray, LXDE, MATE and
// many more.
class XEmbedTrayIcon {
 public:
  // `on_click` runs on a left click, `on_host_change` whenever a tray
  // appears or goes away.
  XEmbedTrayIcon(PopupMenu& menu,
                 GdkPixbuf* picture,
                 std::function<void()> on_click,
                 std::function<void()> on_host_change);
  XEmbedTrayIcon(const XEmbedTrayIcon&) = delete;
  XEmbedTrayIcon& operator=(const XEmbedTrayIcon&) = delete;
  ~XEmbedTrayIcon();

  // Whether a tray is running on this screen: one owns the screen's tray
  // selection. An icon that is not shown is never embedded, so the icon
  // itself cannot tell.
  bool HostAvailable() const;

  void Show();
  void Hide();
  // Empty at first; set before the icon first shows.
  void SetTitle(std::string title) { title_ = std::move(title); }

 private:
  static void OnOwnerChange(GtkClipboard*, GdkEvent*, gpointer self);
  static void OnActivate(GtkStatusIcon*, gpointer self);
  static void OnPopupMenu(GtkStatusIcon*, guint, guint, gpointer self);

  PopupMenu& menu_;
  GObjectPtr<GdkPixbuf> picture_;
  std::string title_;
  std::function<void()> on_click_;
  std::function<void()> on_host_change_;
  GdkDisplay* display_ = nullptr;
  // The tray selection of the screen, watched for a change of owner; owned
  // by the display.
  GtkClipboard* selection_ = nullptr;
  GdkAtom selection_atom_ = GDK_NONE;
  GObjectPtr<GtkStatusIcon> icon_;
};

}  // namespace platform

#endif  // PLATFORM_TRAY_XEMBED_TRAY_ICON_H_
