#include "controls/MyImage.h"

#include <cmath>
#include <memory>

#include "platform/guard.h"
#include "platform/sharp_picture.h"

namespace {

using controls::MouseButton;
using controls::SkinPicture;

// The buttons' pictures are 24-bit bitmaps drawn opaquely; anything with an
// alpha channel is put on black once here so that no drawing blends.
platform::GObjectPtr<GdkPixbuf> OpaqueCopy(GdkPixbuf* source) {
  platform::GObjectPtr<GdkPixbuf> copy;
  if (!gdk_pixbuf_get_has_alpha(source)) {
    copy = platform::GObjectPtr<GdkPixbuf>(gdk_pixbuf_copy(source));
  } else {
    const int width = gdk_pixbuf_get_width(source);
    const int height = gdk_pixbuf_get_height(source);
    copy = platform::GObjectPtr<GdkPixbuf>(
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height));
    gdk_pixbuf_fill(copy.get(), 0x000000ff);
    gdk_pixbuf_composite(source, copy.get(), 0, 0, width, height, 0, 0, 1, 1,
                         GDK_INTERP_NEAREST, 255);
  }
  if (platform::CarriesTwoTimes(source)) {
    // Made from the source's rendition where a screen first needs it.
    std::shared_ptr<GdkPixbuf> kept(GDK_PIXBUF(g_object_ref(source)),
                                    g_object_unref);
    platform::AttachTwoTimes(copy.get(), [kept] {
      GdkPixbuf* two_times = platform::TwoTimesOf(kept.get());
      return two_times ? OpaqueCopy(two_times)
                       : platform::GObjectPtr<GdkPixbuf>();
    });
  }
  return copy;
}

void Replace(platform::GObjectPtr<GdkPixbuf>& picture, GdkPixbuf* bitmap) {
  if (bitmap) {
    picture = OpaqueCopy(bitmap);
  }
}

GtkWidget* NewButtonWidget() {
  // A drawing area has an input window of its own, so a press on it starts
  // the toolkit's implicit grab and the release comes back to the button even
  // off its bounds, as the left button's hold needs.
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_add_events(area, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK |
                                  GDK_BUTTON_PRESS_MASK |
                                  GDK_BUTTON_RELEASE_MASK);
  gtk_widget_set_can_focus(area, FALSE);
  return area;
}

}  // namespace

TGraphicControl1::TGraphicControl1(platform::Container& parent)
    : Control(parent, NewButtonWidget()),
      expose_watch_(widget(), [this] { Paint(); }) {
  GtkWidget* area = widget();
  g_signal_connect(area, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(area, "enter-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(area, "leave-notify-event", G_CALLBACK(OnCrossing), this);
  g_signal_connect(area, "button-press-event", G_CALLBACK(OnButtonPress), this);
  g_signal_connect(area, "button-release-event", G_CALLBACK(OnButtonRelease),
                   this);
  g_signal_connect(area, "map", G_CALLBACK(OnMap), this);
  g_signal_connect(area, "unmap", G_CALLBACK(OnUnmap), this);
  g_signal_connect(area, "size-allocate", G_CALLBACK(OnSizeAllocate), this);
  SetBounds(0, 0, 50, 50);
}

TGraphicControl1::~TGraphicControl1() {
  // The widget may outlive the button while its parent still holds it, so
  // nothing of it may call back into this object any more.
  g_signal_handlers_disconnect_by_data(widget(), this);
}

void TGraphicControl1::SetSkinNormal(GdkPixbuf* bitmap) {
  if (!bitmap) {
    return;
  }
  Replace(normal_, bitmap);
  GlyphChanged();
}

void TGraphicControl1::SetSkinOver(GdkPixbuf* bitmap) {
  Replace(over_, bitmap);
}

void TGraphicControl1::SetSkinDown(GdkPixbuf* bitmap) {
  Replace(down_, bitmap);
}

void TGraphicControl1::SetOnClick(const ClickHandler& handler) {
  if (handler == on_click_) {
    return;
  }
  on_click_ = handler;
}

void TGraphicControl1::Invalidate() {
  Paint();
}

void TGraphicControl1::Paint() {
  // An empty normal picture draws nothing, so what lies beneath shows.
  shown_ = normal_ ? platform::GObjectPtr<GdkPixbuf>(
                         GDK_PIXBUF(g_object_ref(normal_.get())))
                   : platform::GObjectPtr<GdkPixbuf>();
  gtk_widget_queue_draw(widget());
}

void TGraphicControl1::drawBmp(GdkPixbuf* bitmap) {
  // Drawing an empty bitmap leaves the canvas as it was.
  if (!bitmap) {
    return;
  }
  shown_ = platform::GObjectPtr<GdkPixbuf>(GDK_PIXBUF(g_object_ref(bitmap)));
  gtk_widget_queue_draw(widget());
}

void TGraphicControl1::GlyphChanged() {
  Invalidate();
}

void TGraphicControl1::Button1MouseEnter() {
  Apply(rules_.PointerEnter());
}

void TGraphicControl1::Button1MouseLeave() {
  Apply(rules_.PointerLeave());
}

void TGraphicControl1::Button1MouseDown(MouseButton button) {
  Apply(rules_.Press(button));
}

void TGraphicControl1::Button1MouseUp(MouseButton button, int x, int y) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget(), &allocation);
  const bool over_button =
      x >= 0 && x < allocation.width && y >= 0 && y < allocation.height;
  Apply(rules_.Release(button, x, y, over_button, NormalSize(),
                       static_cast<bool>(on_click_)));
}

GdkPixbuf* TGraphicControl1::PictureFor(SkinPicture picture) const {
  switch (picture) {
    case SkinPicture::kNormal:
      return normal_.get();
    case SkinPicture::kOver:
      return over_.get();
    case SkinPicture::kDown:
      return down_.get();
  }
  return nullptr;
}

controls::PictureSize TGraphicControl1::NormalSize() const {
  if (!normal_) {
    return {};
  }
  return {gdk_pixbuf_get_width(normal_.get()),
          gdk_pixbuf_get_height(normal_.get())};
}

void TGraphicControl1::Apply(const controls::SkinReaction& reaction) {
  if (reaction.draw) {
    drawBmp(PictureFor(*reaction.draw));
  }
  if (reaction.click) {
    on_click_(this);
  }
}

gboolean TGraphicControl1::OnDraw(GtkWidget* widget,
                                  cairo_t* cr,
                                  gpointer self) {
  return platform::Guarded([&] {
    GdkPixbuf* shown = static_cast<TGraphicControl1*>(self)->shown_.get();
    if (shown) {
      // The context is already clipped to the button's bounds.
      platform::SetSourcePicture(cr, widget, shown, 0, 0);
      cairo_rectangle(cr, 0, 0, gdk_pixbuf_get_width(shown),
                      gdk_pixbuf_get_height(shown));
      cairo_fill(cr);
    }
    return TRUE;
  });
}

gboolean TGraphicControl1::OnCrossing(GtkWidget*,
                                      GdkEventCrossing* event,
                                      gpointer self) {
  return platform::Guarded([&] {
    // The button has no child windows; a crossing into one would not move
    // the pointer off the button.
    if (event->detail == GDK_NOTIFY_INFERIOR) {
      return FALSE;
    }
    auto* button = static_cast<TGraphicControl1*>(self);
    if (event->type == GDK_ENTER_NOTIFY) {
      button->Button1MouseEnter();
    } else {
      button->Button1MouseLeave();
    }
    return FALSE;
  });
}

gboolean TGraphicControl1::OnButtonPress(GtkWidget*,
                                         GdkEventButton* event,
                                         gpointer self) {
  return platform::Guarded([&] {
    // A double click arrives as two presses plus an extra event that says so;
    // the second press already did what a press does.
    if (event->type == GDK_BUTTON_PRESS) {
      static_cast<TGraphicControl1*>(self)->Button1MouseDown(
          controls::MouseButtonFromNumber(event->button));
    }
    // The press belongs to the button, never to the window behind it, which
    // would otherwise start moving.
    return TRUE;
  });
}

gboolean TGraphicControl1::OnButtonRelease(GtkWidget*,
                                           GdkEventButton* event,
                                           gpointer self) {
  return platform::Guarded([&] {
    static_cast<TGraphicControl1*>(self)->Button1MouseUp(
        controls::MouseButtonFromNumber(event->button),
        static_cast<int>(std::floor(event->x)),
        static_cast<int>(std::floor(event->y)));
    return TRUE;
  });
}

void TGraphicControl1::OnMap(GtkWidget*, gpointer self) {
  platform::Guarded([&] { static_cast<TGraphicControl1*>(self)->Paint(); });
}

void TGraphicControl1::OnUnmap(GtkWidget*, gpointer self) {
  platform::Guarded(
      [&] { static_cast<TGraphicControl1*>(self)->rules_.Hidden(); });
}

void TGraphicControl1::OnSizeAllocate(GtkWidget*,
                                      GdkRectangle* allocation,
                                      gpointer self) {
  platform::Guarded([&] {
    auto* button = static_cast<TGraphicControl1*>(self);
    // The toolkit allocates again for many reasons; only a new size is a
    // change of the button's bounds that repaints it.
    if (allocation->width == button->allocated_width_ &&
        allocation->height == button->allocated_height_) {
      return;
    }
    button->allocated_width_ = allocation->width;
    button->allocated_height_ = allocation->height;
    button->Paint();
  });
}
