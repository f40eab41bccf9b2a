#include "game/GameForm.h"

#include "platform/floating_point.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() {
  SetCaption("Zerikath");
  // Pages and plug-ins hosted here may divide by zero or overflow; that must
  // give inf or NaN, never a trap on the UI thread.
  platform::MaskFloatingPointExceptions();
}
