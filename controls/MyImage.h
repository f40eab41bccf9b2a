#ifndef CONTROLS_MYIMAGE_H_
#define CONTROLS_MYIMAGE_H_

#include <gtk/gtk.h>

#include "controls/expose_watch.h"
#include "controls/notify_event.h"
#include "controls/skin_button_rules.h"
#include "platform/container.h"
#include "platform/control.h"
#include "platform/gobject_ptr.h"

// TGraphicControl1 in MyImage (names kept from the Windows program): the
// three-picture skin button behind every graphic button of both windows:
// normal at rest, over under the pointer, down while the left button is held,
// and a click when the left button is released over it.
//
// The picture on screen is the one drawn last. The toolkit redraws the button
// whenever it likes (a sibling changed, the window lost the focus), and those
// redraws repeat that picture. Only a repaint that the button or the window
// system asks for shows the normal picture again: a new normal picture, the
// button appearing, a change of its size, or a window-system expose of its
// area.
class TGraphicControl1 : public platform::Control {
 public:
  using ClickHandler = controls::NotifyEvent<TGraphicControl1>;

  explicit TGraphicControl1(platform::Container& parent);
  ~TGraphicControl1() override;

  // Each copies the picture into the button's own; null leaves the current
  // one. A picture with an alpha channel is flattened onto black, because the
  // button always draws opaquely.
  void SetSkinNormal(GdkPixbuf* bitmap);
  void SetSkinOver(GdkPixbuf* bitmap);
  void SetSkinDown(GdkPixbuf* bitmap);
  // Keeps the current handler when given an equal one.
  void SetOnClick(const ClickHandler& handler);

  GdkPixbuf* SkinNormal() const { return normal_.get(); }
  const ClickHandler& OnClick() const { return on_click_; }

  // Asks for a repaint, which shows the normal picture.
  void Invalidate();

 private:
  // A repaint: shows the normal picture.
  void Paint();
  // Shows `bitmap` at the button's top-left corner, unscaled.
  void drawBmp(GdkPixbuf* bitmap);
  // The normal picture changed.
  void GlyphChanged();

  void Button1MouseEnter();
  void Button1MouseLeave();
  void Button1MouseDown(controls::MouseButton button);
  void Button1MouseUp(controls::MouseButton button, int x, int y);

  GdkPixbuf* PictureFor(controls::SkinPicture picture) const;
  controls::PictureSize NormalSize() const;
  void Apply(const controls::SkinReaction& reaction);

  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnCrossing(GtkWidget* widget,
                             GdkEventCrossing* event,
                             gpointer self);
  static gboolean OnButtonPress(GtkWidget* widget,
                                GdkEventButton* event,
                                gpointer self);
  static gboolean OnButtonRelease(GtkWidget* widget,
                                  GdkEventButton* event,
                                  gpointer self);
  static void OnMap(GtkWidget* widget, gpointer self);
  static void OnUnmap(GtkWidget* widget, gpointer self);
  static void OnSizeAllocate(GtkWidget* widget,
                             GdkRectangle* allocation,
                             gpointer self);

  platform::GObjectPtr<GdkPixbuf> normal_;
  platform::GObjectPtr<GdkPixbuf> over_;
  platform::GObjectPtr<GdkPixbuf> down_;
  ClickHandler on_click_;

  // The picture drawn last, kept by reference so that replacing a skin while
  // it shows leaves the old image on screen.
  platform::GObjectPtr<GdkPixbuf> shown_;
  controls::SkinButtonRules rules_;
  int allocated_width_ = -1;
  int allocated_height_ = -1;
  controls::ExposeWatch expose_watch_;
};

#endif  // CONTROLS_MYIMAGE_H_
