#include "launcher/EnterForm.h"

#include "channels/channel_id.h"

TForm1* Form1 = nullptr;

std::int32_t channel_id = 0;
bool first_navigation = false;
bool game_started = false;

TForm1::TForm1() {
  SetCaption("Zerikath");
  channel_id = channels::kBuildChannelId;
  first_navigation = true;
  game_started = false;
}

void TForm1::FormCreate() {}
