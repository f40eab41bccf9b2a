#ifndef GAME_GAMEFORM_H_
#define GAME_GAMEFORM_H_

#include "platform/form.h"

// The game window, hidden until the launcher hands the game over.
class TForm2 : public platform::Form {
 public:
  TForm2();
};

extern TForm2* Form2;

#endif  // GAME_GAMEFORM_H_
