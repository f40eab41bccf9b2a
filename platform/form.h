#ifndef PLATFORM_FORM_H_
#define PLATFORM_FORM_H_

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "platform/container.h"
#include "platform/gobject_ptr.h"
#include "platform/hit_code.h"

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

  void SetCaption(const std::string& caption);
  std::string Caption() const;

  // Screen position and size in pixels.
  void SetBounds(int left, int top, int width, int height);
  void SetSize(int width, int height);
  int Width() const;
  int Height() const;

  // Cuts the window to `region` (window coordinates), for drawing and for
  // input: elsewhere the desktop shows through and presses reach the window
  // beneath. Also paints the rest transparent where the screen composites, so
  // the outline stays smooth there and under Wayland.
  void SetShape(const cairo_region_t* region);

  void Show();
  void Hide();
  bool Visible() const;
  // Closing the main form ends the application; other forms hide.
  void Close();

  // Runs the creation handler; the application calls it once, right after
  // the form's global is assigned.
  void DoCreate() { FormCreate(); }

 protected:
  virtual void FormCreate() {}

  // Hit test for a point of the form's own surface, in screen coordinates;
  // nothing means the point is plain client area.
  virtual std::optional<HitCode> HitTest(int screen_x, int screen_y) const;

 private:
  static gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer);
  static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer);
  static gboolean OnButtonRelease(GtkWidget*, GdkEventButton*, gpointer);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer);
  static gboolean OnDrawBackground(GtkWidget*, cairo_t* cr, gpointer);
  static void OnMap(GtkWidget*, gpointer);

  void ApplyShape();

  bool OwnSurface(GdkWindow* window) const;
  void UpdateCursor(std::optional<HitCode> code);

  GObjectPtr<GtkWidget> window_;
  GtkFixed* layout_;
  // A caption press waits for the drag threshold, so double clicks still
  // arrive.
  std::optional<GdkEventButton> pending_move_;
  std::optional<HitCode> cursor_code_;
  cairo_region_t* shape_ = nullptr;
};

}  // namespace platform

#endif  // PLATFORM_FORM_H_
