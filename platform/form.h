#ifndef PLATFORM_FORM_H_
#define PLATFORM_FORM_H_

#include <gtk/gtk.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/container.h"
#include "platform/control.h"
#include "platform/gobject_ptr.h"
#include "platform/hit_code.h"
#include "platform/rect.h"
#include "platform/shape.h"

namespace platform {

// A borderless top-level window with a pixel layout. It answers its own hit
// test: pressing its bare surface can move or resize it.
class Form : public Container {
 public:
  Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  GtkWindow* window() const { return GTK_WINDOW(window_.get()); }
  GtkFixed* layout() const override { return layout_; }

  // The window's caption; the desktop shows it with the instance's name
  // (Application::TitleOf).
  void SetCaption(const std::string& caption);
  const std::string& Caption() const { return caption_; }

  // Screen position and size in pixels. The window's size is the form's
  // own: controls that do not fit are cut off, they never grow the window.
  void SetBounds(int left, int top, int width, int height);
  void SetBounds(const Rect& bounds) {
    SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
  }
  void SetSize(int width, int height);
  int Width() const;
  int Height() const;
  Rect Bounds() const;

  // Neither the player nor SetBounds can make the window smaller than this.
  void SetMinimumSize(int width, int height);

  // Colour of the window's bare surface, as 0xRRGGBB.
  void SetColor(std::uint32_t rgb);

  // The icons the desktop shows for the window (task bar, window switcher),
  // in several sizes; the form keeps its own references.
  void SetIcons(std::initializer_list<GdkPixbuf*> icons);

  // The only controls that take the keyboard, in the order Tab visits them.
  void SetFocusChain(std::initializer_list<const Control*> controls);

  // Cuts the window to `region` (window coordinates), for drawing and for
  // input: elsewhere the desktop shows through and presses reach the window
  // beneath. Also paints the rest transparent where the screen composites, so
  // the outline stays smooth there and under Wayland.
  void SetShape(const cairo_region_t* region);

  void Show();
  // Shows the window, brings it to the front and gives it the keyboard,
  // as far as the desktop allows a window that did not just open.
  // `startup_id` is the startup-notification id of the start that asked
  // for it, or empty.
  void BringToFront(const std::string& startup_id);
  void Hide();
  bool Visible() const;
  void Minimize();
  // Asks the window system to maximise the window or to give it back its
  // size; FormMaximizedChange tells what it did.
  void AskMaximized(bool maximized);
  // Asks the window system to let the window cover its whole monitor, above
  // every panel, or to give it back its place; FormFullScreenChange tells
  // what it did. A window hidden meanwhile shows again as it was.
  void AskFullScreen(bool full_screen);
  // Closing the main form ends the application; other forms hide.
  void Close();

  // Runs the creation handler; the application calls it once, right after
  // the form's global is assigned.
  void DoCreate() { FormCreate(); }

  // Moves the window with the pointer from `press` on, once the pointer has
  // passed the drag threshold with the button still held, so that a double
  // click still arrives. For presses on a control that stands for a caption.
  void MoveWithPointer(const GdkEventButton& press);

 protected:
  virtual void FormCreate() {}
  // The desktop asks to close the window (Alt+F4, the task bar's close
  // command); clearing `can_close` keeps it open. A closed window hides, or
  // ends the application if it is the main form.
  virtual void FormCloseQuery(bool& /*can_close*/) {}
  // The window's size changed.
  virtual void FormResize() {}
  // The window system maximised the window, or gave it back its size. While
  // the window covers its monitor the window system's word on that says
  // nothing of the window's own place, and is kept back until the window
  // leaves the full screen.
  virtual void FormMaximizedChange(bool /*maximized*/) {}
  // The window system let the window cover its monitor, or gave it back its
  // place.
  virtual void FormFullScreenChange(bool /*full_screen*/) {}
  // The window came onto the screen, or left it: hidden, or minimised where
  // the window system says so (a Wayland compositor does not).
  virtual void FormShownChange(bool /*shown*/) {}

  // Hit test for a point of the form's own surface, in screen coordinates;
  // nothing means the point is plain client area.
  virtual std::optional<HitCode> HitTest(int screen_x, int screen_y) const;

 private:
  static gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer);
  static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer);
  static gboolean OnButtonRelease(GtkWidget*, GdkEventButton*, gpointer);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer);
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer);
  static gboolean OnWindowState(GtkWidget*,
                                GdkEventWindowState* event,
                                gpointer);
  static gboolean OnDrawBackground(GtkWidget*, cairo_t* cr, gpointer);
  static gboolean OnDrawColor(GtkWidget*, cairo_t* cr, gpointer);
  static void OnMap(GtkWidget*, gpointer);
  static void OnRealize(GtkWidget* widget, gpointer);

  void ApplyShape();

  bool OwnSurface(GdkWindow* window) const;
  void UpdateCursor(std::optional<HitCode> code);

  GObjectPtr<GtkWidget> window_;
  std::string caption_;
  GtkFixed* layout_;
  // A caption press waits for the drag threshold, so double clicks still
  // arrive.
  std::optional<GdkEventButton> pending_move_;
  std::optional<HitCode> cursor_code_;
  Region shape_;
  std::optional<std::uint32_t> color_;
  int configured_width_ = 0;
  int configured_height_ = 0;
  // What the form was last told.
  bool shown_ = false;
  bool full_screen_ = false;
  bool maximized_ = false;
};

}  // namespace platform

#endif  // PLATFORM_FORM_H_
