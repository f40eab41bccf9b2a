#ifndef CONTROLS_SKIN_BUTTON_RULES_H_
#define CONTROLS_SKIN_BUTTON_RULES_H_

#include <optional>

namespace controls {

// The three pictures of a skin button.
enum class SkinPicture { kNormal, kOver, kDown };

enum class MouseButton { kLeft, kMiddle, kRight, kOther };

// Maps a GDK/X button number (1 left, 2 middle, 3 right) to a button.
MouseButton MouseButtonFromNumber(unsigned number);

// Width and height of a picture in pixels; an empty picture is 0 x 0.
struct PictureSize {
  int width = 0;
  int height = 0;
};

// What one notification does to a skin button: the picture to draw, if any,
// and whether the click handler is to be called afterwards.
struct SkinReaction {
  std::optional<SkinPicture> draw;
  bool click = false;

  friend bool operator==(const SkinReaction&, const SkinReaction&) = default;
};

// The click test run after a release: the left button, a handler, and a point
// inside the normal picture with both upper bounds inclusive.
bool IsClick(MouseButton button,
             bool has_handler,
             int x,
             int y,
             PictureSize normal);

// The decisions of a skin button, fed with the toolkit's raw pointer events.
// It remembers only what decides which events count (whether the pointer is
// over the button and whether the button holds the mouse), never what is
// shown: the picture on screen is always the one drawn last.
class SkinButtonRules {
 public:
  // The toolkit reports crossings of its own (grabs starting and ending, a
  // window appearing under the pointer) besides real ones; only a crossing
  // that changes whether the pointer is over the button counts.
  SkinReaction PointerEnter();
  SkinReaction PointerLeave();

  SkinReaction Press(MouseButton button);

  // `over_button` says whether the release point lies on the button's own
  // area. A left press makes the button hold the mouse until the left button
  // is released, so every release in between reaches it wherever it happens;
  // a release elsewhere without that hold belongs to someone else.
  SkinReaction Release(MouseButton button,
                       int x,
                       int y,
                       bool over_button,
                       PictureSize normal,
                       bool has_handler);

  // The button stopped being on screen: a later appearance under the pointer
  // is a new entry, and no press is pending any more.
  void Hidden();

  bool pointer_inside() const { return pointer_inside_; }
  bool holds_mouse() const { return holds_mouse_; }

 private:
  bool pointer_inside_ = false;
  bool holds_mouse_ = false;
};

}  // namespace controls

#endif  // CONTROLS_SKIN_BUTTON_RULES_H_
