#ifndef PLATFORM_TRAY_TRAY_ICON_H_
#define PLATFORM_TRAY_TRAY_ICON_H_

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <functional>
#include <string>

#include "platform/tray/status_notifier_item.h"
#include "platform/tray/xembed_tray_icon.h"

namespace platform {

class PopupMenu;

// An icon in the desktop's system tray, with no hint text. A left click runs
// OnClick; a right click opens `menu` (its current captions and visible
// items) and choosing an item runs that item's action. The icon goes to a
// StatusNotifierItem host where one is registered and to an X11 (XEmbed)
// tray otherwise, and follows hosts as they come and go. The menu's
// OnChange belongs to the icon from construction on.
class TrayIcon {
 public:
  TrayIcon(PopupMenu& menu, GdkPixbuf* picture);
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  ~TrayIcon();

  // What a tray that names its icons calls this one; empty at first. Set it
  // before the icon first shows.
  void SetTitle(const std::string& title);

  // Hidden at first.
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }

  // Whether any tray is there to show the icon now. Without one a visible
  // icon shows nowhere, and the player cannot click it.
  bool HostAvailable() const;

  std::function<void()> OnClick;
  // Runs when the icon is visible and the last tray that could show it goes
  // away (the panel ended or crashed).
  std::function<void()> OnHostLost;

 private:
  enum class Host { kNone, kStatusNotifier, kXEmbed };

  // Puts the icon on the host that should show it now, if any.
  void Update();
  void Click();

  StatusNotifierItem status_notifier_;
  XEmbedTrayIcon xembed_;
  PopupMenu& menu_;
  bool visible_ = false;
  Host shown_on_ = Host::kNone;
};

}  // namespace platform

#endif  // PLATFORM_TRAY_TRAY_ICON_H_
