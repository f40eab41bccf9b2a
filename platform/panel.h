#ifndef PLATFORM_PANEL_H_
#define PLATFORM_PANEL_H_

#include <cstdint>

#include "platform/container.h"
#include "platform/control.h"

namespace platform {

// A flat, coloured rectangle that holds controls and clips them to its bounds.
class Panel : public Control, public Container {
 public:
  explicit Panel(Container& parent);

  GtkFixed* layout() const override { return layout_; }

  // Background colour as 0xRRGGBB.
  void SetColor(std::uint32_t rgb);

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);

  GtkFixed* layout_;
  std::uint32_t color_ = 0x000000;
};

}  // namespace platform

#endif  // PLATFORM_PANEL_H_
