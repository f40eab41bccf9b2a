#include "platform/form.h"

#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif
#include <gdk/gdkx.h>

#include "platform/application.h"
#include "platform/colour.h"
#include "platform/guard.h"

namespace platform {

namespace {

// A pixel layout that asks for no space: the window's size is set by the
// form alone, so a resizable form can be made smaller than its controls'
// current bounds before it lays them out again.
struct FreeFixed {
  GtkFixed parent_instance;
};

struct FreeFixedClass {
  GtkFixedClass parent_class;
};

G_DEFINE_TYPE(FreeFixed, free_fixed, GTK_TYPE_FIXED)

void AskForNoSpace(GtkWidget*, int* minimum, int* natural) {
  *minimum = 0;
  *natural = 0;
}

void free_fixed_class_init(FreeFixedClass* klass) {
  GtkWidgetClass* widget_class = GTK_WIDGET_CLASS(klass);
  widget_class->get_preferred_width = AskForNoSpace;
  widget_class->get_preferred_height = AskForNoSpace;
}

void free_fixed_init(FreeFixed*) {}

std::optional<GdkWindowEdge> EdgeFor(HitCode code) {
  switch (code) {
    case HitCode::kLeft:
      return GDK_WINDOW_EDGE_WEST;
    case HitCode::kRight:
      return GDK_WINDOW_EDGE_EAST;
    case HitCode::kTop:
      return GDK_WINDOW_EDGE_NORTH;
    case HitCode::kBottom:
      return GDK_WINDOW_EDGE_SOUTH;
    case HitCode::kTopLeft:
      return GDK_WINDOW_EDGE_NORTH_WEST;
    case HitCode::kTopRight:
      return GDK_WINDOW_EDGE_NORTH_EAST;
    case HitCode::kBottomLeft:
      return GDK_WINDOW_EDGE_SOUTH_WEST;
    case HitCode::kBottomRight:
      return GDK_WINDOW_EDGE_SOUTH_EAST;
    case HitCode::kCaption:
      return std::nullopt;
  }
  return std::nullopt;
}

const char* CursorName(std::optional<HitCode> code) {
  if (!code) {
    return nullptr;
  }
  switch (*code) {
    case HitCode::kLeft:
      return "w-resize";
    case HitCode::kRight:
      return "e-resize";
    case HitCode::kTop:
      return "n-resize";
    case HitCode::kBottom:
      return "s-resize";
    case HitCode::kTopLeft:
      return "nw-resize";
    case HitCode::kTopRight:
      return "ne-resize";
    case HitCode::kBottomLeft:
      return "sw-resize";
    case HitCode::kBottomRight:
      return "se-resize";
    case HitCode::kCaption:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

Form::Form()
    // GTK keeps the reference a new toplevel comes with; hold one of our own.
    : window_(GTK_WIDGET(g_object_ref(gtk_window_new(GTK_WINDOW_TOPLEVEL)))),
      layout_(GTK_FIXED(g_object_new(free_fixed_get_type(), nullptr))) {
  gtk_window_set_decorated(window(), FALSE);
  gtk_container_add(GTK_CONTAINER(window_.get()), GTK_WIDGET(layout_));
  gtk_widget_show(GTK_WIDGET(layout_));
  gtk_widget_add_events(window_.get(), GDK_BUTTON_PRESS_MASK |
                                           GDK_BUTTON_RELEASE_MASK |
                                           GDK_POINTER_MOTION_MASK);
  g_signal_connect(window_.get(), "button-press-event",
                   G_CALLBACK(OnButtonPress), this);
  g_signal_connect(window_.get(), "button-release-event",
                   G_CALLBACK(OnButtonRelease), this);
  g_signal_connect(window_.get(), "motion-notify-event", G_CALLBACK(OnMotion),
                   this);
  g_signal_connect(window_.get(), "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(window_.get(), "configure-event", G_CALLBACK(OnConfigure),
                   this);
  g_signal_connect(window_.get(), "window-state-event",
                   G_CALLBACK(OnWindowState), this);
  g_signal_connect(window_.get(), "map", G_CALLBACK(OnMap), this);
  g_signal_connect(window_.get(), "realize", G_CALLBACK(OnRealize), nullptr);
  Application::Get().AddFormWindow(window_.get());
}

Form::~Form() {
  Application::Get().RemoveFormWindow(window_.get());
  g_signal_handlers_disconnect_by_data(window_.get(), this);
  gtk_widget_destroy(window_.get());
}

void Form::SetCaption(const std::string& caption) {
  caption_ = caption;
  gtk_window_set_title(window(), Application::Get().TitleOf(caption).c_str());
}

void Form::SetBounds(int left, int top, int width, int height) {
  GdkWindow* shown = gtk_widget_get_mapped(window_.get())
                         ? gtk_widget_get_window(window_.get())
                         : nullptr;
  if (shown && GDK_IS_X11_WINDOW(shown)) {
    // One request, which the window manager applies as one. GTK would send
    // the move at once and the resize on a later frame, and under load it
    // can drop that resize while the window manager's answers to an
    // earlier change are still coming in: the window moved but kept its
    // old size. GTK follows what the window manager then reports, as for
    // any change the window manager makes.
    gtk_window_set_default_size(window(), width, height);
    gdk_window_move_resize(shown, left, top, width, height);
    return;
  }
  gtk_window_move(window(), left, top);
  SetSize(width, height);
}

void Form::SetSize(int width, int height) {
  gtk_window_set_default_size(window(), width, height);
  gtk_window_resize(window(), width, height);
}

int Form::Width() const {
  int width = 0;
  gtk_window_get_size(window(), &width, nullptr);
  return width;
}

int Form::Height() const {
  int height = 0;
  gtk_window_get_size(window(), nullptr, &height);
  return height;
}

Rect Form::Bounds() const {
  Rect bounds;
  gtk_window_get_position(window(), &bounds.left, &bounds.top);
  gtk_window_get_size(window(), &bounds.width, &bounds.height);
  return bounds;
}

void Form::SetMinimumSize(int width, int height) {
  GdkGeometry geometry = {};
  geometry.min_width = width;
  geometry.min_height = height;
  gtk_window_set_geometry_hints(window(), nullptr, &geometry,
                                GDK_HINT_MIN_SIZE);
}

void Form::SetColor(std::uint32_t rgb) {
  if (!color_) {
    // The window paints its own background, not the theme's.
    gtk_widget_set_app_paintable(window_.get(), TRUE);
    g_signal_connect(window_.get(), "draw", G_CALLBACK(OnDrawColor), this);
  }
  color_ = rgb;
  gtk_widget_queue_draw(window_.get());
}

gboolean Form::OnDrawColor(GtkWidget*, cairo_t* cr, gpointer self) {
  return Guarded([&] {
    const std::uint32_t rgb = *static_cast<Form*>(self)->color_;
    cairo_save(cr);
    PaintColour(cr, rgb);
    cairo_restore(cr);
    return FALSE;
  });
}

void Form::SetIcons(std::initializer_list<GdkPixbuf*> icons) {
  GList* list = nullptr;
  for (GdkPixbuf* icon : icons) {
    if (icon) {
      list = g_list_append(list, icon);
    }
  }
  gtk_window_set_icon_list(window(), list);
  g_list_free(list);
}

void Form::SetFocusChain(std::initializer_list<const Control*> controls) {
  // Deprecated in GTK 3 without a replacement short of GTK 4's focus
  // handling; the layout is a plain GtkFixed, which has no other way.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GList* chain = nullptr;
  for (const Control* control : controls) {
    chain = g_list_append(chain, control->widget());
  }
  gtk_container_set_focus_chain(GTK_CONTAINER(layout_), chain);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_list_free(chain);
}

void Form::SetShape(const cairo_region_t* region) {
  shape_.reset(cairo_region_copy(region));
  GtkWidget* widget = window_.get();
  GdkScreen* screen = gtk_widget_get_screen(widget);
  if (gdk_screen_is_composited(screen) && !gtk_widget_get_realized(widget)) {
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) {
      gtk_widget_set_visual(widget, rgba);
      gtk_widget_set_app_paintable(widget, TRUE);
      g_signal_connect(widget, "draw", G_CALLBACK(OnDrawBackground), this);
    }
  }
  ApplyShape();
}

void Form::ApplyShape() {
  // The shape goes to the X window, which exists only once it is mapped.
  if (shape_ && gtk_widget_get_mapped(window_.get())) {
    gtk_widget_shape_combine_region(window_.get(), shape_.get());
    gtk_widget_input_shape_combine_region(window_.get(), shape_.get());
  }
}

gboolean Form::OnDrawBackground(GtkWidget*, cairo_t* cr, gpointer) {
  return Guarded([&] {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return FALSE;
  });
}

void Form::OnRealize(GtkWidget* widget, gpointer) {
#ifdef GDK_WINDOWING_WAYLAND
  // A window without decorations says nothing of them on Wayland, and a
  // compositor such as sway then frames it with a title bar of its own.
  // These windows draw their whole frame themselves.
  GdkWindow* window = gtk_widget_get_window(widget);
  if (GDK_IS_WAYLAND_WINDOW(window)) {
    gdk_wayland_window_announce_csd(window);
  }
#endif
}

void Form::OnMap(GtkWidget*, gpointer self) {
  Guarded([&] { static_cast<Form*>(self)->ApplyShape(); });
}

void Form::Show() {
  gtk_widget_show(window_.get());
}

void Form::BringToFront(const std::string& startup_id) {
  if (!startup_id.empty()) {
    gtk_window_set_startup_id(window(), startup_id.c_str());
  }
  gtk_window_present(window());
}

void Form::Hide() {
  gtk_widget_hide(window_.get());
}

bool Form::Visible() const {
  return gtk_widget_get_visible(window_.get());
}

void Form::Minimize() {
  gtk_window_iconify(window());
}

void Form::AskMaximized(bool maximized) {
  if (maximized) {
    gtk_window_maximize(window());
  } else {
    gtk_window_unmaximize(window());
  }
}

void Form::AskFullScreen(bool full_screen) {
  if (full_screen) {
    gtk_window_fullscreen(window());
  } else {
    gtk_window_unfullscreen(window());
  }
}

void Form::MoveWithPointer(const GdkEventButton& press) {
  pending_move_ = press;
}

void Form::Close() {
  Hide();
  Application& application = Application::Get();
  if (application.main_form() == this) {
    application.Terminate();
  }
}

std::optional<HitCode> Form::HitTest(int, int) const {
  return std::nullopt;
}

bool Form::OwnSurface(GdkWindow* window) const {
  // Children with windows of their own (panels, the browser, buttons) answer
  // for themselves; only the form's bare surface is hit-tested.
  return window == gtk_widget_get_window(window_.get());
}

void Form::UpdateCursor(std::optional<HitCode> code) {
  if (code == cursor_code_) {
    return;
  }
  cursor_code_ = code;
  GdkWindow* surface = gtk_widget_get_window(window_.get());
  const char* name = CursorName(code);
  GdkCursor* cursor =
      name ? gdk_cursor_new_from_name(gdk_window_get_display(surface), name)
           : nullptr;
  gdk_window_set_cursor(surface, cursor);
  if (cursor) {
    g_object_unref(cursor);
  }
}

gboolean Form::OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
  return Guarded([&]() -> gboolean {
    auto* form = static_cast<Form*>(self);
    // A double click is a gesture of its own, never the start of a move,
    // wherever it lands.
    if (event->type == GDK_2BUTTON_PRESS) {
      form->pending_move_.reset();
    }
    if (event->type != GDK_BUTTON_PRESS ||
        event->button != GDK_BUTTON_PRIMARY ||
        !form->OwnSurface(event->window)) {
      return FALSE;
    }
    const std::optional<HitCode> code = form->HitTest(
        static_cast<int>(event->x_root), static_cast<int>(event->y_root));
    if (!code) {
      return FALSE;
    }
    if (*code == HitCode::kCaption) {
      form->pending_move_ = *event;
      return FALSE;
    }
    gtk_window_begin_resize_drag(form->window(), *EdgeFor(*code),
                                 static_cast<int>(event->button),
                                 static_cast<int>(event->x_root),
                                 static_cast<int>(event->y_root), event->time);
    return TRUE;
  });
}

gboolean Form::OnMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  return Guarded([&]() -> gboolean {
    auto* form = static_cast<Form*>(self);
    if (form->pending_move_) {
      const GdkEventButton press = *form->pending_move_;
      if (gtk_drag_check_threshold(
              GTK_WIDGET(form->window()), static_cast<int>(press.x_root),
              static_cast<int>(press.y_root), static_cast<int>(event->x_root),
              static_cast<int>(event->y_root))) {
        form->pending_move_.reset();
        gtk_window_begin_move_drag(form->window(),
                                   static_cast<int>(press.button),
                                   static_cast<int>(press.x_root),
                                   static_cast<int>(press.y_root), event->time);
      }
      return TRUE;
    }
    if (form->OwnSurface(event->window)) {
      form->UpdateCursor(form->HitTest(static_cast<int>(event->x_root),
                                       static_cast<int>(event->y_root)));
    } else {
      form->UpdateCursor(std::nullopt);
    }
    return FALSE;
  });
}

gboolean Form::OnButtonRelease(GtkWidget*, GdkEventButton*, gpointer self) {
  return Guarded([&] {
    static_cast<Form*>(self)->pending_move_.reset();
    return FALSE;
  });
}

gboolean Form::OnConfigure(GtkWidget*,
                           GdkEventConfigure* event,
                           gpointer self) {
  Guarded([&] {
    auto* form = static_cast<Form*>(self);
    if (event->width == form->configured_width_ &&
        event->height == form->configured_height_) {
      return;
    }
    form->configured_width_ = event->width;
    form->configured_height_ = event->height;
    form->FormResize();
  });
  return FALSE;
}

gboolean Form::OnWindowState(GtkWidget*,
                             GdkEventWindowState* event,
                             gpointer self) {
  return Guarded([&]() -> gboolean {
    auto* form = static_cast<Form*>(self);
    const GdkWindowState state = event->new_window_state;
    const GdkWindowState changed = event->changed_mask;
    const bool shown =
        !(state & (GDK_WINDOW_STATE_WITHDRAWN | GDK_WINDOW_STATE_ICONIFIED));
    if (shown != form->shown_) {
      form->shown_ = shown;
      form->FormShownChange(shown);
    }
    // An X11 window manager forgets a hidden window's full screen (the
    // window's state goes with it), and GTK asks for it again as the window
    // shows. That is no change of the window's, and nothing hears of it:
    // the page in the window would leave its full screen.
    if ((state & GDK_WINDOW_STATE_WITHDRAWN) &&
        (changed & GDK_WINDOW_STATE_FULLSCREEN)) {
      return TRUE;
    }
    const bool full_screen = (state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    if (full_screen != form->full_screen_) {
      form->full_screen_ = full_screen;
      form->FormFullScreenChange(full_screen);
    }
    // A compositor may report a window that covers its monitor as maximised
    // too, or not, whatever its place before and after.
    const bool maximized = (state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    if (!full_screen && maximized != form->maximized_) {
      form->maximized_ = maximized;
      form->FormMaximizedChange(maximized);
    }
    return FALSE;
  });
}

gboolean Form::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  Guarded([&] {
    auto* form = static_cast<Form*>(self);
    bool can_close = true;
    form->FormCloseQuery(can_close);
    if (can_close) {
      form->Close();
    }
  });
  return TRUE;
}

}  // namespace platform
