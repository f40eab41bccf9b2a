#ifndef PLATFORM_POPUP_MENU_H_
#define PLATFORM_POPUP_MENU_H_

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gobject_ptr.h"

namespace platform {

class MenuItem;

// A pop-up menu of text items. Other views of the same menu (the tray's menu
// on another process's panel) read its items and follow OnChange. Its items
// must go before it does.
class PopupMenu {
 public:
  PopupMenu();
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;
  ~PopupMenu();

  // Opens the menu with its top-left corner `dx`, `dy` pixels from the
  // top-left corner of `anchor` (a widget on screen). Near a screen edge the
  // menu slides or flips to stay visible.
  void PopupAt(GtkWidget* anchor, int dx, int dy);
  // Opens the menu at the pointer, for the press or release that asked for it.
  void PopupAtPointer(const GdkEvent* trigger);
  // Closes the menu if it is open.
  void Close();
  bool IsOpen() const;

  // In the order they show, hidden ones included.
  const std::vector<MenuItem*>& Items() const { return items_; }

  GtkMenu* menu() const { return GTK_MENU(menu_.get()); }

  // Runs after an item's caption or visibility changed.
  std::function<void()> OnChange;

 private:
  friend class MenuItem;
  void Append(MenuItem* item);
  void Remove(MenuItem* item);
  void Changed();

  GObjectPtr<GtkWidget> menu_;
  std::vector<MenuItem*> items_;
};

// One entry of a pop-up menu. The short-cut text ("F5") is shown beside the
// caption for the player's information only: the key itself is handled
// elsewhere.
class MenuItem {
 public:
  MenuItem(PopupMenu& menu,
           const std::string& caption,
           const std::string& short_cut = "");
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;
  ~MenuItem();

  void SetCaption(const std::string& caption);
  std::string Caption() const;
  const std::string& ShortCut() const { return short_cut_; }

  void SetVisible(bool visible);
  bool Visible() const;

  // What choosing the item does, from the menu or from another view of it.
  void Click();

  GtkWidget* widget() const { return item_.get(); }

  std::function<void()> OnClick;

 private:
  static void OnActivate(GtkMenuItem*, gpointer self);

  PopupMenu& menu_;
  GObjectPtr<GtkWidget> item_;
  std::string short_cut_;
};

}  // namespace platform

#endif  // PLATFORM_POPUP_MENU_H_
