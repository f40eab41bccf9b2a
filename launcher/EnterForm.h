#ifndef LAUNCHER_ENTERFORM_H_
#define LAUNCHER_ENTERFORM_H_

#include <cstdint>

#include "platform/form.h"

// The launcher: the log-in window and the application's main window.
class TForm1 : public platform::Form {
 public:
  TForm1();

 protected:
  void FormCreate() override;
};

extern TForm1* Form1;

// Launcher state, set by the launcher's constructor.
extern std::int32_t channel_id;
extern bool first_navigation;
extern bool game_started;

#endif  // LAUNCHER_ENTERFORM_H_
