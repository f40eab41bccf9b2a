/*
 * Wraps a GTK menu and its entries. An item enters its menu in its constructor and leaves it in
 * its destructor, which keeps items_ in step with the GTK children. Caption and visibility changes
 * reach OnChange through the menu, while a choice made in GTK goes through OnActivate to Click,
 * the same way in that other views use.
 */
#include "platform/popup_menu.h"

#include <algorithm>

#include "platform/guard.h"

namespace platform {

PopupMenu::PopupMenu() : menu_(gtk_menu_new()) {}

// GTK keeps a menu in a toplevel window of its own, so it has to be destroyed explicitly; giving
// up the reference would not end it.
PopupMenu::~PopupMenu() {
  gtk_widget_destroy(menu_.get());
}

void PopupMenu::PopupAt(GtkWidget* anchor, int dx, int dy) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(anchor);
  int x = 0;
  int y = 0;
  // Fails when the two widgets cannot be related, for instance before they are realized, and then
  // no menu opens. An anchor at 30, 40 in its window with an offset of 0, 20 gives the point 30,
  // 60.
  if (!gtk_widget_translate_coordinates(anchor, toplevel, dx, dy, &x, &y)) {
    return;
  }
  // Relative to the anchor's own window rather than to the screen, which
  // also places the menu where no program may read screen coordinates.
  const GdkRectangle point = {x, y, 1, 1};
  gtk_menu_popup_at_rect(menu(), gtk_widget_get_window(toplevel), &point,
                         GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST,
                         nullptr);
}

void PopupMenu::PopupAtPointer(const GdkEvent* trigger) {
  gtk_menu_popup_at_pointer(menu(), trigger);
}

void PopupMenu::Close() {
  gtk_menu_popdown(menu());
}

bool PopupMenu::IsOpen() const {
  return gtk_widget_get_mapped(menu_.get());
}

void PopupMenu::Append(MenuItem* item) {
  items_.push_back(item);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu_.get()), item->widget());
}

void PopupMenu::Remove(MenuItem* item) {
  std::erase(items_, item);
  gtk_container_remove(GTK_CONTAINER(menu_.get()), item->widget());
}

// Reached from SetCaption and SetVisible, even if the new value equals the old one. Adding or
// removing an item does not come through here.
void PopupMenu::Changed() {
  if (OnChange) {
    OnChange();
  }
}

MenuItem::MenuItem(PopupMenu& menu,
                   const std::string& caption,
                   const std::string& short_cut)
    : menu_(menu),
      item_(gtk_menu_item_new_with_label(caption.c_str())),
      short_cut_(short_cut) {
  if (!short_cut.empty()) {
    guint key = 0;
    GdkModifierType modifiers = GdkModifierType(0);
    // "F5" gives that key and no modifiers; text GTK cannot parse leaves both at zero.
    gtk_accelerator_parse(short_cut.c_str(), &key, &modifiers);
    // Shown beside the caption only; no key is bound by it.
    gtk_accel_label_set_accel(
        GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item_.get()))), key,
        modifiers);
  }
  g_signal_connect(item_.get(), "activate", G_CALLBACK(OnActivate), this);
  gtk_widget_show(item_.get());
  menu_.Append(this);
}

MenuItem::~MenuItem() {
  // Disconnected first, so that nothing the widget emits later can reach this object.
  g_signal_handlers_disconnect_by_data(item_.get(), this);
  menu_.Remove(this);
}

void MenuItem::SetCaption(const std::string& caption) {
  gtk_menu_item_set_label(GTK_MENU_ITEM(item_.get()), caption.c_str());
  menu_.Changed();
}

std::string MenuItem::Caption() const {
  const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item_.get()));
  return label ? label : "";
}

void MenuItem::SetVisible(bool visible) {
  gtk_widget_set_visible(item_.get(), visible);
  menu_.Changed();
}

bool MenuItem::Visible() const {
  return gtk_widget_get_visible(item_.get());
}

// Calls the handler directly, without emitting "activate" on the widget.
void MenuItem::Click() {
  if (OnClick) {
    OnClick();
  }
}

void MenuItem::OnActivate(GtkMenuItem*, gpointer self) {
  Guarded([&] { static_cast<MenuItem*>(self)->Click(); });
}

}  // namespace platform
