#ifndef PLATFORM_IDLE_INHIBITION_H_
#define PLATFORM_IDLE_INHIBITION_H_

namespace platform {

// When to ask the desktop to keep the screen from blanking and locking, and
// when to let it go again: the rules of IdleInhibitor, without the bus. The
// desktop answers asynchronously, and the wish can change while it has not
// answered yet. The portal is asked first; where it refuses (or there is
// none), the screen saver's own service; where that refuses too, nothing is
// held until the inhibition is wanted anew.
class IdleInhibition {
 public:
  // What to do next.
  enum class Step {
    kNothing,
    kAskPortal,
    kAskScreenSaver,
    // Give back what the last granted request holds.
    kLetGo,
  };

  // The screen should be kept awake, or may blank again.
  Step Want(bool wanted);
  // The desktop's answer to the request under way.
  Step Granted();
  Step Refused();

  bool held() const { return held_; }

 private:
  enum class Asking { kNobody, kPortal, kScreenSaver };

  bool wanted_ = false;
  bool held_ = false;
  Asking asking_ = Asking::kNobody;
};

}  // namespace platform

#endif  // PLATFORM_IDLE_INHIBITION_H_
