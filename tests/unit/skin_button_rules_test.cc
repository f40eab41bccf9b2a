/*
 * Checks the rules of a picture button without a window: which releases count as clicks, which
 * picture to draw after each event, and how notifications compare. The picture tests play scripted
 * sequences of events into SkinButtonRules, which carries hover and hold state from one step to
 * the next, and compare the reaction at each step. A reaction holds an optional picture to draw
 * and whether to click. The last test covers NotifyEvent, which ties a method to an object.
 */
#include "controls/skin_button_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/notify_event.h"

namespace controls {
namespace {

constexpr PictureSize kLinkPicture = {130, 60};
// No picture means the one on screen stays, which differs from asking for the normal picture
// again.
constexpr SkinReaction kNothing = {};
constexpr SkinReaction kOver = {SkinPicture::kOver, false};
constexpr SkinReaction kOverAndClick = {SkinPicture::kOver, true};
constexpr SkinReaction kNormal = {SkinPicture::kNormal, false};
constexpr SkinReaction kDown = {SkinPicture::kDown, false};

// Puts a reaction into words for failure messages, for example "draw over, click". An empty draw
// has to be tested first, since the later branches read its value.
std::string Describe(const SkinReaction& reaction) {
  std::string text = "draw ";
  if (!reaction.draw) {
    text += "nothing";
  } else if (*reaction.draw == SkinPicture::kNormal) {
    text += "normal";
  } else if (*reaction.draw == SkinPicture::kOver) {
    text += "over";
  } else {
    text += "down";
  }
  return text + (reaction.click ? ", click" : "");
}

// A click needs the left button, a handler and a position from 0 up to and including the picture's
// width and height. For the 130 x 60 picture, x = 130 passes and 131 fails. The inclusive bound is
// also why an empty picture still accepts (0, 0).
TEST(SkinButtonRulesTest, ClickTestBoundsAreInclusiveAndComeFromThePicture) {
  const struct {
    MouseButton button;
    bool has_handler;
    int x;
    int y;
    PictureSize normal;
    bool click;
  } cases[] = {
      {MouseButton::kLeft, true, 0, 0, kLinkPicture, true},
      {MouseButton::kLeft, true, 65, 30, kLinkPicture, true},
      {MouseButton::kLeft, true, 130, 30, kLinkPicture, true},
      {MouseButton::kLeft, true, 65, 60, kLinkPicture, true},
      {MouseButton::kLeft, true, 130, 60, kLinkPicture, true},
      {MouseButton::kLeft, true, 131, 30, kLinkPicture, false},
      {MouseButton::kLeft, true, 65, 61, kLinkPicture, false},
      {MouseButton::kLeft, true, -1, 30, kLinkPicture, false},
      {MouseButton::kLeft, true, 65, -1, kLinkPicture, false},
      {MouseButton::kLeft, true, -1, -1, kLinkPicture, false},
      // Only the left button clicks.
      {MouseButton::kRight, true, 65, 30, kLinkPicture, false},
      {MouseButton::kMiddle, true, 65, 30, kLinkPicture, false},
      {MouseButton::kOther, true, 65, 30, kLinkPicture, false},
      // Without a handler there is nothing to call.
      {MouseButton::kLeft, false, 65, 30, kLinkPicture, false},
      // An empty normal picture leaves only the top-left pixel.
      {MouseButton::kLeft, true, 0, 0, {0, 0}, true},
      {MouseButton::kLeft, true, 1, 0, {0, 0}, false},
      {MouseButton::kLeft, true, 0, 1, {0, 0}, false},
      {MouseButton::kLeft, true, -1, 0, {0, 0}, false},
      // The picture decides, not the button: a 30 x 30 picture on a larger
      // button stops clicks at 30.
      {MouseButton::kLeft, true, 30, 30, {30, 30}, true},
      {MouseButton::kLeft, true, 31, 10, {30, 30}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsClick(c.button, c.has_handler, c.x, c.y, c.normal), c.click)
        << "button " << static_cast<int>(c.button) << " at (" << c.x << ", "
        << c.y << ") on " << c.normal.width << "x" << c.normal.height
        << (c.has_handler ? " with" : " without") << " handler";
  }
}

// Numbers without a mapping, 0 included, become kOther, which never clicks in the table above.
TEST(SkinButtonRulesTest, MapsButtonNumbers) {
  EXPECT_EQ(MouseButtonFromNumber(1), MouseButton::kLeft);
  EXPECT_EQ(MouseButtonFromNumber(2), MouseButton::kMiddle);
  EXPECT_EQ(MouseButtonFromNumber(3), MouseButton::kRight);
  EXPECT_EQ(MouseButtonFromNumber(8), MouseButton::kOther);
  EXPECT_EQ(MouseButtonFromNumber(0), MouseButton::kOther);
}

// One pointer or button event as the toolkit reports it.
struct Step {
  enum Kind { kEnter, kLeave, kPress, kRelease, kHide } kind;
  MouseButton button = MouseButton::kLeft;
  int x = 0;
  int y = 0;
  // Given separately from x and y because the two can disagree: at x = 130 the pointer has left a
  // button 130 wide, yet the position still passes the click test.
  bool over_button = true;
  SkinReaction expected;
};

Step Enter(SkinReaction expected) {
  return {Step::kEnter, MouseButton::kLeft, 0, 0, true, expected};
}
Step Leave(SkinReaction expected) {
  return {Step::kLeave, MouseButton::kLeft, 0, 0, false, expected};
}
// Press reports just the button to the rules, so the position chosen here has no effect on the
// result.
Step Press(MouseButton button, SkinReaction expected) {
  return {Step::kPress, button, 10, 10, true, expected};
}
// Takes the position and the hover flag from the caller, since a release is judged by both: the
// position decides the click, and the flag helps decide the picture.
Step Release(MouseButton button,
             int x,
             int y,
             bool over_button,
             SkinReaction expected) {
  return {Step::kRelease, button, x, y, over_button, expected};
}
// Expects kNothing because hiding yields no reaction; its effect shows in the steps that follow.
Step Hide() {
  return {Step::kHide, MouseButton::kLeft, 0, 0, false, kNothing};
}

// One scripted run. The handler and the normal picture stay the same for all its steps and are
// handed to the rules at each release.
struct Sequence {
  const char* name;
  bool has_handler;
  PictureSize normal;
  std::vector<Step> steps;
};

// The left and right mouse buttons by their short names, for the tables.
constexpr MouseButton kL = MouseButton::kLeft;
constexpr MouseButton kR = MouseButton::kRight;
constexpr MouseButton kM = MouseButton::kMiddle;

// A left press draws the down picture and starts a hold; other buttons draw nothing when pressed.
// A release draws the over picture if the pointer is on the button or a left hold is active, even
// when the pointer is far away. The left hold survives a right release, so in the row with both
// buttons each release draws. The click test is separate and needs no earlier press.
TEST(SkinButtonRulesTest, PicturesFollowTheNotifications) {
  const Sequence sequences[] = {
      {"plain click",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kL, kDown),
        Release(kL, 20, 20, true, kOverAndClick), Leave(kNormal)}},
      {"release on the column right of the button",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kL, kDown), Leave(kNormal),
        Release(kL, 130, 20, false, kOverAndClick)}},
      {"release on the row below the button",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kL, kDown), Leave(kNormal),
        Release(kL, 20, 60, false, kOverAndClick)}},
      {"press, move off left and release",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kL, kDown), Leave(kNormal),
        Release(kL, -1, 20, false, kOver)}},
      {"press, move far off and release",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kL, kDown), Leave(kNormal),
        Release(kL, 400, 300, false, kOver),
        // The toolkit reports the end of its grab as one more crossing; the
        // pointer had already left, so the over picture stays.
        Leave(kNothing)}},
      {"press, move off and back on",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kL, kDown), Leave(kNormal), Enter(kOver),
        Release(kL, 5, 5, true, kOverAndClick)}},
      {"right button",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kR, kNothing), Release(kR, 20, 20, true, kOver)}},
      {"middle button",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kM, kNothing), Release(kM, 20, 20, true, kOver)}},
      {"right release off the button without a hold",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kR, kNothing), Leave(kNormal),
        Release(kR, 200, 20, false, kNothing)}},
      {"right release off the button while the left holds",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kL, kDown), Press(kR, kNothing), Leave(kNormal),
        Release(kR, 200, 20, false, kOver),
        Release(kL, 200, 20, false, kOver)}},
      {"release that arrives without a press",
       true,
       kLinkPicture,
       {Enter(kOver), Release(kL, 20, 20, true, kOverAndClick)}},
      {"no handler",
       false,
       kLinkPicture,
       {Enter(kOver), Press(kL, kDown), Release(kL, 20, 20, true, kOver),
        Leave(kNormal)}},
      {"empty normal picture, release on the top-left pixel",
       true,
       {0, 0},
       {Enter(kOver), Press(kL, kDown),
        Release(kL, 0, 0, true, kOverAndClick)}},
      {"empty normal picture, release next to the top-left pixel",
       true,
       {0, 0},
       {Enter(kOver), Press(kL, kDown), Release(kL, 1, 0, true, kOver)}},
      {"crossings that change nothing",
       true,
       kLinkPicture,
       {Leave(kNothing), Enter(kOver), Enter(kNothing), Leave(kNormal),
        Leave(kNothing)}},
      {"hidden under the pointer and shown again",
       true,
       kLinkPicture,
       {Enter(kOver), Press(kL, kDown), Hide(), Enter(kOver),
        Release(kL, 300, 300, false, kNothing)}},
  };
  // Hiding clears both hover and hold. In the last sequence the next enter therefore draws the
  // over picture again, and the release at (300, 300) draws nothing, where an active hold would
  // have drawn the over picture.
  for (const Sequence& sequence : sequences) {
    // Hover and hold must not leak from one sequence into the next, so each starts with new rules.
    SkinButtonRules rules;
    int index = 0;
    for (const Step& step : sequence.steps) {
      // Starts as "draw nothing, no click", and the hide step leaves it that way because it takes
      // no result from the rules.
      SkinReaction got;
      switch (step.kind) {
        case Step::kEnter:
          got = rules.PointerEnter();
          break;
        case Step::kLeave:
          got = rules.PointerLeave();
          break;
        case Step::kPress:
          got = rules.Press(step.button);
          break;
        case Step::kRelease:
          got = rules.Release(step.button, step.x, step.y, step.over_button,
                              sequence.normal, sequence.has_handler);
          break;
        case Step::kHide:
          rules.Hidden();
          break;
      }
      // The step index is printed because one sequence can contain the same kind of event several
      // times.
      EXPECT_EQ(got, step.expected)
          << sequence.name << ", step " << index << ": got " << Describe(got)
          << ", expected " << Describe(step.expected);
      ++index;
    }
  }
}

// Records what its two methods receive. Second stores the negated value, so the sign shows which
// method ran, and the separate lists show which object it ran on.
class Listener {
 public:
  void First(int* sender) { seen.push_back(*sender); }
  void Second(int* sender) { seen.push_back(-*sender); }
  std::vector<int> seen;
};

TEST(NotifyEventTest, EqualMeansSameMethodAndSameObject) {
  using Event = NotifyEvent<int>;
  Listener a;
  Listener b;
  const Event empty;
  const Event a_first = Event::Bind<&Listener::First>(&a);
  // Bound a second time instead of copied, so equality has to come from the method and object.
  const Event a_first_again = Event::Bind<&Listener::First>(&a);
  const Event a_second = Event::Bind<&Listener::Second>(&a);
  // Same method as a_first but another object of the same type; comparing methods alone would call
  // the two equal.
  const Event b_first = Event::Bind<&Listener::First>(&b);

  EXPECT_EQ(empty, Event());
  EXPECT_EQ(a_first, a_first_again);
  EXPECT_NE(a_first, a_second);
  EXPECT_NE(a_first, b_first);
  EXPECT_NE(a_first, empty);
  EXPECT_FALSE(empty);
  EXPECT_TRUE(a_first);

  int sender = 7;
  a_first(&sender);
  a_second(&sender);
  b_first(&sender);
  // Calling an empty event is allowed and does nothing, so callers need not test it first. The
  // lists checked below would show a stray call.
  empty(&sender);
  // The sender 7 arrives at a through First and then Second, giving 7 and -7 in call order, while
  // b sees just its own call.
  EXPECT_EQ(a.seen, (std::vector<int>{7, -7}));
  EXPECT_EQ(b.seen, (std::vector<int>{7}));
}

}  // namespace
}  // namespace controls
