#include "platform/tray/xembed_tray_icon.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <string>

#include "platform/embedded_window_errors.h"
#include "platform/guard.h"
#include "platform/popup_menu.h"

namespace platform {

XEmbedTrayIcon::XEmbedTrayIcon(PopupMenu& menu,
                               GdkPixbuf* picture,
                               std::function<void()> on_click,
                               std::function<void()> on_host_change)
    : menu_(menu),
      picture_(picture
                   ? GObjectPtr<GdkPixbuf>(GDK_PIXBUF(g_object_ref(picture)))
                   : GObjectPtr<GdkPixbuf>()),
      on_click_(std::move(on_click)),
      on_host_change_(std::move(on_host_change)) {
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen || !GDK_IS_X11_SCREEN(screen)) {
    // Only X11 has this kind of tray.
    return;
  }
  display_ = gdk_screen_get_display(screen);
  const std::string name =
      "_NET_SYSTEM_TRAY_S" +
      std::to_string(gdk_x11_screen_get_screen_number(screen));
  selection_atom_ = gdk_atom_intern(name.c_str(), FALSE);
  // The display reports every change of the selection's owner to this
  // clipboard, a tray that ends without a word included.
  selection_ = gtk_clipboard_get_for_display(display_, selection_atom_);
  g_signal_connect(selection_, "owner-change", G_CALLBACK(OnOwnerChange), this);
}

XEmbedTrayIcon::~XEmbedTrayIcon() {
  Hide();
  if (selection_) {
    g_signal_handlers_disconnect_by_data(selection_, this);
  }
}

bool XEmbedTrayIcon::HostAvailable() const {
  if (!display_) {
    return false;
  }
  Display* xdisplay = gdk_x11_display_get_xdisplay(display_);
  return XGetSelectionOwner(xdisplay, gdk_x11_atom_to_xatom_for_display(
                                          display_, selection_atom_)) != None;
}

void XEmbedTrayIcon::Show() {
  if (!display_ || icon_) {
    return;
  }
  // GtkStatusIcon is deprecated for want of a tray on Wayland; on X11 it is
  // still how an icon goes into this kind of tray.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  icon_ = GObjectPtr<GtkStatusIcon>(
      picture_ ? gtk_status_icon_new_from_pixbuf(picture_.get())
               : gtk_status_icon_new());
  gtk_status_icon_set_has_tooltip(icon_.get(), FALSE);
  gtk_status_icon_set_title(icon_.get(), title_.c_str());
  // The icon's window lives inside the tray and goes when the tray ends,
  // maybe while it is still being embedded.
  IgnoreErrorsOnEmbeddedWindow(display_,
                               gtk_status_icon_get_x11_window_id(icon_.get()));
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_signal_connect(icon_.get(), "activate", G_CALLBACK(OnActivate), this);
  g_signal_connect(icon_.get(), "popup-menu", G_CALLBACK(OnPopupMenu), this);
}

void XEmbedTrayIcon::Hide() {
  if (!icon_) {
    return;
  }
  g_signal_handlers_disconnect_by_data(icon_.get(), this);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_status_icon_set_visible(icon_.get(), FALSE);
  G_GNUC_END_IGNORE_DEPRECATIONS
  // A click on the icon may be what hides it: let its handler return
  // before the icon goes.
  g_idle_add(
      [](gpointer icon) {
        g_object_unref(icon);
        return G_SOURCE_REMOVE;
      },
      g_object_ref(icon_.get()));
  icon_.reset();
}

void XEmbedTrayIcon::OnOwnerChange(GtkClipboard*, GdkEvent*, gpointer data) {
  Guarded([&] {
    auto* self = static_cast<XEmbedTrayIcon*>(data);
    if (self->on_host_change_) {
      self->on_host_change_();
    }
  });
}

void XEmbedTrayIcon::OnActivate(GtkStatusIcon*, gpointer data) {
  Guarded([&] {
    auto* self = static_cast<XEmbedTrayIcon*>(data);
    if (self->on_click_) {
      self->on_click_();
    }
  });
}

void XEmbedTrayIcon::OnPopupMenu(GtkStatusIcon*, guint, guint, gpointer data) {
  Guarded([&] {
    GdkEvent* trigger = gtk_get_current_event();
    static_cast<XEmbedTrayIcon*>(data)->menu_.PopupAtPointer(trigger);
    if (trigger) {
      gdk_event_free(trigger);
    }
  });
}

}  // namespace platform
