#include "browser/model/zoom_steps.h"

#include <algorithm>
#include <array>

namespace browser {

namespace {

// X keysym values; the numbering is a stable protocol constant.
constexpr unsigned kXkPlus = 0x2b;
constexpr unsigned kXkMinus = 0x2d;
constexpr unsigned kXk0 = 0x30;
constexpr unsigned kXkEqual = 0x3d;
constexpr unsigned kXkKpAdd = 0xffab;
constexpr unsigned kXkKpSubtract = 0xffad;
constexpr unsigned kXkKp0 = 0xffb0;

constexpr std::array<double, 13> kLevels = {
    0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
// A level set from elsewhere may lie a rounding error off a step; it counts
// as that step.
constexpr double kSameLevel = 1e-6;

}  // namespace

ZoomChange ZoomChangeForKey(unsigned keysym, bool control, bool alt) {
  if (!control || alt) {
    return ZoomChange::kNone;
  }
  switch (keysym) {
    case kXkPlus:
    case kXkEqual:
    case kXkKpAdd:
      return ZoomChange::kIn;
    case kXkMinus:
    case kXkKpSubtract:
      return ZoomChange::kOut;
    case kXk0:
    case kXkKp0:
      return ZoomChange::kReset;
    default:
      return ZoomChange::kNone;
  }
}

double ZoomLevelAfter(double level, ZoomChange change) {
  switch (change) {
    case ZoomChange::kNone:
      return level;
    case ZoomChange::kReset:
      return 1.0;
    case ZoomChange::kIn: {
      const auto next = std::find_if(
          kLevels.begin(), kLevels.end(),
          [level](double step) { return step > level + kSameLevel; });
      return next == kLevels.end() ? kLevels.back() : *next;
    }
    case ZoomChange::kOut: {
      const auto next = std::find_if(
          kLevels.rbegin(), kLevels.rend(),
          [level](double step) { return step < level - kSameLevel; });
      return next == kLevels.rend() ? kLevels.front() : *next;
    }
  }
  return level;
}

ZoomChange WheelZoom::OnScroll(double delta_y) {
  // A turn the other way starts again from nothing.
  if ((delta_y < 0) != (pending_ < 0)) {
    pending_ = 0;
  }
  pending_ += delta_y;
  if (pending_ <= -1) {
    pending_ = 0;
    return ZoomChange::kIn;
  }
  if (pending_ >= 1) {
    pending_ = 0;
    return ZoomChange::kOut;
  }
  return ZoomChange::kNone;
}

}  // namespace browser
