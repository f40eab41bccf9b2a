#include "platform/idle_inhibition.h"

namespace platform {

IdleInhibition::Step IdleInhibition::Want(bool wanted) {
  const bool anew = wanted && !wanted_;
  wanted_ = wanted;
  if (anew && !held_ && asking_ == Asking::kNobody) {
    asking_ = Asking::kPortal;
    return Step::kAskPortal;
  }
  if (!wanted && held_) {
    held_ = false;
    return Step::kLetGo;
  }
  // A request under way is answered first; the answer sees what is wanted
  // by then.
  return Step::kNothing;
}

IdleInhibition::Step IdleInhibition::Granted() {
  asking_ = Asking::kNobody;
  if (!wanted_) {
    return Step::kLetGo;
  }
  held_ = true;
  return Step::kNothing;
}

IdleInhibition::Step IdleInhibition::Refused() {
  const Asking refused = asking_;
  asking_ = Asking::kNobody;
  if (refused == Asking::kPortal && wanted_) {
    asking_ = Asking::kScreenSaver;
    return Step::kAskScreenSaver;
  }
  return Step::kNothing;
}

}  // namespace platform
