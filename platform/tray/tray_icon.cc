/*
 * Keeps one icon on at most one of two tray back ends, StatusNotifierItem before XEmbed. Both back
 * ends get the same click and host-change callbacks. SetVisible and host changes all lead to
 * Update, which compares the wanted host with shown_on_ and moves the icon only when they differ.
 */
#include "platform/tray/tray_icon.h"

#include "platform/popup_menu.h"

namespace platform {

TrayIcon::TrayIcon(PopupMenu& menu, GdkPixbuf* picture)
    : status_notifier_(
          menu,
          picture,
          [this] { Click(); },
          [this] { Update(); }),
      xembed_(
          menu,
          picture,
          [this] { Click(); },
          [this] { Update(); }),
      menu_(menu) {
  menu_.OnChange = [this] { status_notifier_.UpdateMenu(); };
}

TrayIcon::~TrayIcon() {
  menu_.OnChange = nullptr;
}

void TrayIcon::SetTitle(const std::string& title) {
  status_notifier_.SetTitle(title);
  xembed_.SetTitle(title);
}

void TrayIcon::SetVisible(bool visible) {
  visible_ = visible;
  Update();
}

bool TrayIcon::HostAvailable() const {
  return status_notifier_.HostAvailable() || xembed_.HostAvailable();
}

void TrayIcon::Update() {
  Host wanted = Host::kNone;
  if (visible_ && status_notifier_.HostAvailable()) {
    wanted = Host::kStatusNotifier;
  } else if (visible_ && xembed_.HostAvailable()) {
    wanted = Host::kXEmbed;
  }
  if (wanted == shown_on_) {
    return;
  }
  // With kNone wanted, getting past the check above means the icon was on a host until now, so a
  // visible icon that never had a tray reports no loss.
  const bool lost = wanted == Host::kNone && visible_;
  switch (shown_on_) {
    case Host::kStatusNotifier:
      status_notifier_.Hide();
      break;
    case Host::kXEmbed:
      xembed_.Hide();
      break;
    case Host::kNone:
      break;
  }
  switch (wanted) {
    case Host::kStatusNotifier:
      status_notifier_.Show();
      break;
    case Host::kXEmbed:
      xembed_.Show();
      break;
    case Host::kNone:
      break;
  }
  shown_on_ = wanted;
  // Runs last, with shown_on_ already stored, so a handler that calls SetVisible enters Update
  // again with settled state.
  if (lost && OnHostLost) {
    OnHostLost();
  }
}

void TrayIcon::Click() {
  if (OnClick) {
    OnClick();
  }
}

}  // namespace platform
