/*
 * Puts a tray icon on the session bus and answers the panel's calls about it. The constructor
 * copies the picture, exports the menu and asks for the bus; once connected, the item watches for
 * the watcher and asks it whether a host is registered, reporting changes through on_host_change_.
 * Show exports the object and requests a bus name, and only when that name is acquired does the
 * item register with the watcher. The callbacks get the item as a raw pointer, so the destructor
 * has to cancel, disconnect or unsubscribe them.
 */
#include "platform/tray/status_notifier_item.h"

#include <gtk/gtk.h>
#include <libdbusmenu-glib/dbusmenu-glib.h>
#include <unistd.h>

#include <string_view>

#include "platform/guard.h"
#include "platform/popup_menu.h"
#include "platform/sharp_picture.h"

namespace platform {

namespace {

constexpr char kWatcherName[] = "org.kde.StatusNotifierWatcher";
constexpr char kWatcherPath[] = "/StatusNotifierWatcher";
constexpr char kWatcherInterface[] = "org.kde.StatusNotifierWatcher";
// Register sends the watcher a bus name and no path, so the object has to sit at this path, where
// hosts look for it.
constexpr char kItemPath[] = "/StatusNotifierItem";
// The dbusmenu server exports the menu here and the Menu property names the same path; the two
// must agree or a host finds no menu.
constexpr char kMenuPath[] = "/MenuBar";

// The types here must match what Property returns. A string property without a branch there reads
// as empty, so a new property of another type needs its own branch. None of the methods has an out
// argument, which lets OnMethodCall answer them alike.
constexpr char kItemInterfaceXml[] = R"(
<node>
  <interface name='org.kde.StatusNotifierItem'>
    <property name='Category' type='s' access='read'/>
    <property name='Id' type='s' access='read'/>
    <property name='Title' type='s' access='read'/>
    <property name='Status' type='s' access='read'/>
    <property name='WindowId' type='i' access='read'/>
    <property name='IconName' type='s' access='read'/>
    <property name='IconPixmap' type='a(iiay)' access='read'/>
    <property name='OverlayIconName' type='s' access='read'/>
    <property name='OverlayIconPixmap' type='a(iiay)' access='read'/>
    <property name='AttentionIconName' type='s' access='read'/>
    <property name='AttentionIconPixmap' type='a(iiay)' access='read'/>
    <property name='AttentionMovieName' type='s' access='read'/>
    <property name='ToolTip' type='(sa(iiay)ss)' access='read'/>
    <property name='ItemIsMenu' type='b' access='read'/>
    <property name='Menu' type='o' access='read'/>
    <method name='ContextMenu'>
      <arg name='x' type='i' direction='in'/>
      <arg name='y' type='i' direction='in'/>
    </method>
    <method name='Activate'>
      <arg name='x' type='i' direction='in'/>
      <arg name='y' type='i' direction='in'/>
    </method>
    <method name='SecondaryActivate'>
      <arg name='x' type='i' direction='in'/>
      <arg name='y' type='i' direction='in'/>
    </method>
    <method name='Scroll'>
      <arg name='delta' type='i' direction='in'/>
      <arg name='orientation' type='s' direction='in'/>
    </method>
    <signal name='NewTitle'/>
    <signal name='NewIcon'/>
    <signal name='NewAttentionIcon'/>
    <signal name='NewOverlayIcon'/>
    <signal name='NewToolTip'/>
    <signal name='NewStatus'>
      <arg name='status' type='s'/>
    </signal>
  </interface>
</node>)";

// Parsed on first use and kept for the life of the process. The XML must stay well formed, with
// the item's interface first in it, because that is the entry returned.
GDBusInterfaceInfo* ItemInterface() {
  static GDBusNodeInfo* const node =
      g_dbus_node_info_new_for_xml(kItemInterfaceXml, nullptr);
  return node->interfaces[0];
}

bool Cancelled(const GError* error) {
  return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

// Menu labels give '_' the meaning of a mnemonic; captions show it as is.
std::string MenuLabel(std::string_view caption) {
  // "a_b" becomes "a__b", which a menu shows as "a_b".
  std::string label;
  for (const char c : caption) {
    label += c;
    if (c == '_') {
      label += '_';
    }
  }
  return label;
}

// An empty array has no element to take its type from, so the type is spelled out. The result is a
// floating reference, which the caller passes on or packs into a larger value.
GVariant* NoPixmaps() {
  return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0);
}

}  // namespace

// Adding alpha yields four bytes a pixel whether or not the picture had alpha, which the `x * 4`
// below relies on. A picture without alpha comes out fully opaque.
StatusNotifierItem::Pixmap StatusNotifierItem::PixmapOf(GdkPixbuf* picture) {
  GObjectPtr<GdkPixbuf> rgba(gdk_pixbuf_add_alpha(picture, FALSE, 0, 0, 0));
  Pixmap pixmap;
  pixmap.width = gdk_pixbuf_get_width(rgba.get());
  pixmap.height = gdk_pixbuf_get_height(rgba.get());
  const int stride = gdk_pixbuf_get_rowstride(rgba.get());
  const guchar* pixels = gdk_pixbuf_read_pixels(rgba.get());
  for (int y = 0; y < pixmap.height; ++y) {
    for (int x = 0; x < pixmap.width; ++x) {
      // Rows may be padded, so they are stepped by the stride, not by width * 4. The bytes are
      // reordered from RGBA to ARGB: 10 20 30 FF is stored as FF 10 20 30.
      const guchar* p = pixels + y * stride + x * 4;
      pixmap.argb.insert(pixmap.argb.end(), {p[3], p[0], p[1], p[2]});
    }
  }
  return pixmap;
}

// The menu is held by reference and has to outlive the item. A null picture is accepted and leaves
// the icon list empty. The bus arrives later, from the main loop, so Show does nothing straight
// after construction.
StatusNotifierItem::StatusNotifierItem(PopupMenu& menu,
                                       GdkPixbuf* picture,
                                       std::function<void()> on_click,
                                       std::function<void()> on_host_change)
    : menu_(menu),
      on_click_(std::move(on_click)),
      on_host_change_(std::move(on_host_change)),
      cancellable_(g_cancellable_new()),
      menu_server_(dbusmenu_server_new(kMenuPath)),
      menu_root_(dbusmenu_menuitem_new()) {
  if (picture) {
    // TwoTimesOf makes the rendition here if it was not made yet, and gives null if there is none.
    // A 16 x 16 picture with a rendition of twice the density gives two entries, 16 and 32 wide;
    // without one, a single entry.
    for (GdkPixbuf* rendition : {picture, TwoTimesOf(picture)}) {
      if (rendition) {
        pixmaps_.push_back(PixmapOf(rendition));
      }
    }
  }
  dbusmenu_server_set_root(menu_server_.get(), menu_root_.get());
  // Fills the root before any host can ask for the menu's contents through this item.
  UpdateMenu();
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_.get(), OnBusReady, this);
}

// Cancelling comes first: pending replies then finish as cancelled and leave the item's memory
// alone. The body still needs connection_, which is released only after it, with the other
// members.
StatusNotifierItem::~StatusNotifierItem() {
  g_cancellable_cancel(cancellable_.get());
  Hide();
  for (DbusmenuMenuitem* item : menu_items_) {
    // The server or a host's request may keep a menu item alive a little longer, so its handler
    // must not go on pointing here.
    g_signal_handlers_disconnect_by_data(item, this);
  }
  if (watcher_signals_) {
    g_dbus_connection_signal_unsubscribe(connection_.get(), watcher_signals_);
  }
  if (watcher_watch_) {
    g_bus_unwatch_name(watcher_watch_);
  }
}

void StatusNotifierItem::OnBusReady(GObject*,
                                    GAsyncResult* result,
                                    gpointer data) {
  Guarded([&] {
    g_autoptr(GError) error = nullptr;
    GDBusConnection* connection = g_bus_get_finish(result, &error);
    if (!connection) {
      // Cancelled means the item has been destroyed, so `data` is not touched on this path. On
      // other failures the item stays unconnected: HostAvailable remains false and Show keeps
      // returning early.
      if (!Cancelled(error)) {
        g_message("No session bus, so no StatusNotifier tray: %s",
                  error->message);
      }
      return;
    }
    auto* self = static_cast<StatusNotifierItem*>(data);
    self->connection_ = GObjectPtr<GDBusConnection>(connection);
    // No signal name is given, so OnWatcherSignal receives whatever the watcher's interface emits
    // and picks out the two it needs.
    self->watcher_signals_ = g_dbus_connection_signal_subscribe(
        connection, kWatcherName, kWatcherInterface, nullptr, kWatcherPath,
        nullptr, G_DBUS_SIGNAL_FLAGS_NONE, OnWatcherSignal, self, nullptr);
    // One of the two handlers is called even if nothing changes later. With no watcher running,
    // OnWatcherVanished comes first and has no effect, as no host was available yet.
    self->watcher_watch_ = g_bus_watch_name_on_connection(
        connection, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
        OnWatcherAppeared, OnWatcherVanished, self, nullptr);
  });
}

void StatusNotifierItem::OnWatcherAppeared(GDBusConnection*,
                                           const char*,
                                           const char*,
                                           gpointer data) {
  Guarded([&] {
    auto* self = static_cast<StatusNotifierItem*>(data);
    // Set before the question is sent, since the reply counts only while this flag is true.
    self->watcher_present_ = true;
    self->AskWhetherAHostIsRegistered();
    // A watcher that started again has forgotten the items it knew.
    if (self->name_owned_) {
      self->Register();
    }
  });
}

void StatusNotifierItem::OnWatcherVanished(GDBusConnection*,
                                           const char*,
                                           gpointer data) {
  Guarded([&] {
    auto* self = static_cast<StatusNotifierItem*>(data);
    self->watcher_present_ = false;
    self->SetHostAvailable(false);
  });
}

void StatusNotifierItem::OnWatcherSignal(GDBusConnection*,
                                         const char*,
                                         const char*,
                                         const char*,
                                         const char* signal,
                                         GVariant*,
                                         gpointer data) {
  // The watcher also announces items coming and going; those signals are ignored here.
  const std::string_view name = signal;
  if (name == "StatusNotifierHostRegistered" ||
      name == "StatusNotifierHostUnregistered") {
    // Another host may still be there after one leaves: ask again.
    Guarded([&] {
      static_cast<StatusNotifierItem*>(data)->AskWhetherAHostIsRegistered();
    });
  }
}

// Asks without blocking; the reply ends in SetHostAvailable, which reports only a change. It is
// therefore fine to ask again on any hint.
void StatusNotifierItem::AskWhetherAHostIsRegistered() {
  g_dbus_connection_call(
      connection_.get(), kWatcherName, kWatcherPath,
      "org.freedesktop.DBus.Properties", "Get",
      g_variant_new("(ss)", kWatcherInterface,
                    "IsStatusNotifierHostRegistered"),
      G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(),
      [](GObject* connection, GAsyncResult* result, gpointer data) {
        g_autoptr(GError) error = nullptr;
        g_autoptr(GVariant) reply = g_dbus_connection_call_finish(
            G_DBUS_CONNECTION(connection), result, &error);
        // Tested before `data` is used: after a cancel the item is gone.
        if (Cancelled(error)) {
          return;
        }
        // An error reply, or a value that is not a boolean, counts as no host.
        bool registered = false;
        if (reply) {
          g_autoptr(GVariant) value = nullptr;
          g_variant_get(reply, "(v)", &value);
          registered = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) &&
                       g_variant_get_boolean(value);
        }
        Guarded([&] {
          auto* self = static_cast<StatusNotifierItem*>(data);
          // The answer may come after the watcher has left.
          self->SetHostAvailable(self->watcher_present_ && registered);
        });
      },
      this);
}

// Two hosts registering one after the other cause one notification, not two. The field is updated
// before the callback, so HostAvailable already gives the new answer inside it.
void StatusNotifierItem::SetHostAvailable(bool available) {
  if (available == host_available_) {
    return;
  }
  host_available_ = available;
  if (on_host_change_) {
    on_host_change_();
  }
}

void StatusNotifierItem::Show() {
  // object_registration_ doubles as the mark for "shown", so a second Show does not export the
  // object twice. Before the bus is there the call is dropped, not remembered: the caller has to
  // show the item again later.
  if (!connection_ || object_registration_) {
    return;
  }
  // The setter is null because the properties are declared read-only.
  static const GDBusInterfaceVTable vtable = {
      OnMethodCall, OnGetProperty, nullptr, {}};
  g_autoptr(GError) error = nullptr;
  object_registration_ = g_dbus_connection_register_object(
      connection_.get(), kItemPath, ItemInterface(), &vtable, this, nullptr,
      &error);
  // The id stays 0 on failure, so a later Show tries again.
  if (!object_registration_) {
    g_warning("Cannot put the tray icon on the bus: %s", error->message);
    return;
  }
  // A name of the item's own, given up on Hide: the watcher then forgets
  // the item and the panel removes it.
  static int serial = 0;
  // The counter is shared by the process's items and grows with each Show. In process 4242 the
  // first name ends in "-4242-1" and the next in "-4242-2", so a shown-again item does not reuse a
  // name the watcher is still dropping.
  bus_name_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-" +
              std::to_string(++serial);
  // The object is exported before the name is requested, so it can already answer when the watcher
  // and hosts learn of the name. Registration waits for OnNameAcquired.
  name_ownership_ = g_bus_own_name_on_connection(
      connection_.get(), bus_name_.c_str(), G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE,
      OnNameAcquired, nullptr, this, nullptr);
}

// Can be called when the item is not shown, as the destructor does; the ids are zeroed so that a
// repeated call releases nothing twice.
void StatusNotifierItem::Hide() {
  if (name_ownership_) {
    g_bus_unown_name(name_ownership_);
    name_ownership_ = 0;
  }
  // Otherwise a watcher that starts while the item is hidden would be handed the old name by
  // OnWatcherAppeared.
  name_owned_ = false;
  if (object_registration_) {
    g_dbus_connection_unregister_object(connection_.get(),
                                        object_registration_);
    object_registration_ = 0;
  }
}

void StatusNotifierItem::OnNameAcquired(GDBusConnection*,
                                        const char*,
                                        gpointer data) {
  Guarded([&] {
    auto* self = static_cast<StatusNotifierItem*>(data);
    // From here on OnWatcherAppeared may register the item again by itself.
    self->name_owned_ = true;
    self->Register();
  });
}

void StatusNotifierItem::Register() {
  // No callback is given, so the outcome goes unnoticed; whether the icon can show is learned from
  // the host question instead.
  g_dbus_connection_call(connection_.get(), kWatcherName, kWatcherPath,
                         kWatcherInterface, "RegisterStatusNotifierItem",
                         g_variant_new("(s)", bus_name_.c_str()), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(),
                         nullptr, nullptr);
}

// Entries are paired by position: menu_items_[i] stands for items[i], and OnMenuItemActivated
// relies on it. Going from 3 entries to 4 rebuilds the list; with the count unchanged the existing
// entries are relabelled, which keeps the pairing right even if the order changed.
void StatusNotifierItem::UpdateMenu() {
  const std::vector<MenuItem*>& items = menu_.Items();
  if (menu_items_.size() != items.size()) {
    for (DbusmenuMenuitem* item : menu_items_) {
      // Disconnected before the delete, which may free the entry.
      g_signal_handlers_disconnect_by_data(item, this);
      dbusmenu_menuitem_child_delete(menu_root_.get(), item);
    }
    // These are borrowed pointers, kept alive by the root, so they must be dropped along with its
    // children.
    menu_items_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
      DbusmenuMenuitem* item = dbusmenu_menuitem_new();
      g_signal_connect(item, DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED,
                       G_CALLBACK(OnMenuItemActivated), this);
      dbusmenu_menuitem_child_append(menu_root_.get(), item);
      // The parent holds it from here on.
      g_object_unref(item);
      menu_items_.push_back(item);
    }
  }
  // Runs after a rebuild too, since new entries start without a label. Caption and visibility are
  // what is carried over; anything else the exported menu should reflect has to be set here.
  for (std::size_t i = 0; i < items.size(); ++i) {
    dbusmenu_menuitem_property_set(menu_items_[i], DBUSMENU_MENUITEM_PROP_LABEL,
                                   MenuLabel(items[i]->Caption()).c_str());
    dbusmenu_menuitem_property_set_bool(
        menu_items_[i], DBUSMENU_MENUITEM_PROP_VISIBLE, items[i]->Visible());
  }
}

void StatusNotifierItem::OnMenuItemActivated(DbusmenuMenuitem* item,
                                             guint,
                                             gpointer data) {
  Guarded([&] {
    auto* self = static_cast<StatusNotifierItem*>(data);
    const std::vector<MenuItem*>& items = self->menu_.Items();
    for (std::size_t i = 0; i < self->menu_items_.size(); ++i) {
      // The pop-up menu may have shrunk since the last UpdateMenu, so the index is checked against
      // its present size: exported entry 3 of 4 does nothing if only 3 items remain.
      if (self->menu_items_[i] == item && i < items.size()) {
        items[i]->Click();
        // Stops at once, because the click may have changed the lists being walked.
        return;
      }
    }
  });
}

void StatusNotifierItem::OnMethodCall(GDBusConnection*,
                                      const char*,
                                      const char*,
                                      const char*,
                                      const char* method,
                                      GVariant* parameters,
                                      GDBusMethodInvocation* invocation,
                                      gpointer data) {
  // Answered first: what the call starts may end the process.
  g_dbus_method_invocation_return_value(invocation, nullptr);
  // Activate's coordinates are not used. Scroll and SecondaryActivate are answered but start
  // nothing.
  Guarded([&] {
    auto* self = static_cast<StatusNotifierItem*>(data);
    const std::string_view name = method;
    if (name == "Activate" && self->on_click_) {
      self->on_click_();
    } else if (name == "ContextMenu") {
      int x = 0;
      int y = 0;
      // GDBus checks the arguments against the declared interface before calling, so two integers
      // are there to unpack.
      g_variant_get(parameters, "(ii)", &x, &y);
      self->PopupMenuAt(x, y);
    }
  });
}

void StatusNotifierItem::PopupMenuAt(int x, int y) {
  GdkWindow* root = gdk_get_default_root_window();
  // The click happened in the panel's process; this stands for it, so that
  // the menu takes the pointer and a click elsewhere closes it.
  GdkEvent* trigger = gdk_event_new(GDK_BUTTON_RELEASE);
  // gdk_event_free drops a reference to the window, so the event is given one of its own.
  trigger->button.window = GDK_WINDOW(g_object_ref(root));
  trigger->button.time = GDK_CURRENT_TIME;
  trigger->button.button = GDK_BUTTON_SECONDARY;
  trigger->button.x_root = x;
  trigger->button.y_root = y;
  // GTK takes the pointer to grab from the event's device, which a hand-made event lacks until it
  // is set.
  gdk_event_set_device(
      trigger, gdk_seat_get_pointer(
                   gdk_display_get_default_seat(gdk_window_get_display(root))));
  // A rectangle of one pixel in root coordinates, so the menu's top left corner lands on the
  // click; GTK may move it to keep it on the screen.
  const GdkRectangle point = {x, y, 1, 1};
  gtk_menu_popup_at_rect(menu_.menu(), root, &point, GDK_GRAVITY_NORTH_WEST,
                         GDK_GRAVITY_NORTH_WEST, trigger);
  gdk_event_free(trigger);
}

GVariant* StatusNotifierItem::OnGetProperty(GDBusConnection*,
                                            const char*,
                                            const char*,
                                            const char*,
                                            const char* property,
                                            GError**,
                                            gpointer data) {
  // The error argument is left unset because Property has a value for any name, if only an empty
  // string.
  return Guarded([&] {
    return static_cast<StatusNotifierItem*>(data)->Property(property);
  });
}

// Values are built afresh for each request and returned as floating references, which GDBus takes
// over.
GVariant* StatusNotifierItem::Property(const std::string& name) const {
  if (name == "Category") {
    return g_variant_new_string("ApplicationStatus");
  }
  if (name == "Id") {
    return g_variant_new_string("zerikath");
  }
  if (name == "Status") {
    return g_variant_new_string("Active");
  }
  if (name == "WindowId") {
    return g_variant_new_int32(0);
  }
  if (name == "IconPixmap") {
    std::vector<GVariant*> pixmaps;
    for (const Pixmap& pixmap : pixmaps_) {
      // The bytes are copied into the variant, so pixmaps_ stays as it is for the next request.
      // The '@' in the format below passes this ready-made value in whole.
      GVariant* pixels = g_variant_new_fixed_array(
          G_VARIANT_TYPE_BYTE, pixmap.argb.data(), pixmap.argb.size(), 1);
      pixmaps.push_back(
          g_variant_new("(ii@ay)", pixmap.width, pixmap.height, pixels));
    }
    // The element type is given so that an item without a picture still yields a valid, empty
    // array.
    return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), pixmaps.data(),
                               pixmaps.size());
  }
  if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap") {
    return NoPixmaps();
  }
  if (name == "ToolTip") {
    // The icon has no hint text.
    return g_variant_new("(s@a(iiay)ss)", "", NoPixmaps(), "", "");
  }
  if (name == "ItemIsMenu") {
    // False tells the host that a plain click should call Activate instead of opening the menu.
    return g_variant_new_boolean(FALSE);
  }
  if (name == "Menu") {
    return g_variant_new_object_path(kMenuPath);
  }
  if (name == "Title") {
    // Read when the host asks, so a title set before Show is the one it gets.
    return g_variant_new_string(title_.c_str());
  }
  // IconName and the other names.
  return g_variant_new_string("");
}

}  // namespace platform
