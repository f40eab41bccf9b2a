// The game's sound for real: the engine plays through PulseAudio into a
// null sink of the test's own, whose monitor the test records, while the
// game menu and the tray menu turn the sound off and on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>

#include "tests/support/page_probe.h"
#include "tests/support/sound_server.h"
#include "tests/ui/game_play_fixture.h"

namespace game_test {
namespace {

using test_support::SoundRecording;

constexpr int kGameTone = 440;
constexpr int kPopupTone = 1000;
// The pages play at half of full scale; a tone that sounds is well above
// this, and silence is digital silence.
constexpr int kHeard = 4000;
constexpr int kSilent = 64;

// A game page whose Web Audio oscillator plays a tone of `hertz` (the
// query's, else the game's). As in any browser, a page may start its sound
// only once the player has done something on it: a key starts it.
constexpr char kWebAudioPage[] = R"(<!DOCTYPE html>
<html><head><title>Game %d</title></head>
<body style="margin:0;background:#123456">
<script>
const hertz = Number(new URLSearchParams(location.search).get('hz') || 440);
const context = new AudioContext();
const tone = context.createOscillator();
tone.frequency.value = hertz;
const gain = context.createGain();
gain.gain.value = 0.5;
tone.connect(gain).connect(context.destination);
tone.start();
addEventListener('keydown', () => context.resume());
</script></body></html>)";

// A page whose media element plays the game's tone, looped, once a key has
// been pressed on it.
constexpr char kMediaPage[] = R"(<!DOCTYPE html>
<html><head><title>Media</title></head>
<body style="margin:0;background:#123456">
<audio id="tone" src="/tone.wav" loop></audio>
<script>
addEventListener('keydown', () => document.getElementById('tone').play());
</script></body></html>)";

// One second of the game's tone at half of full scale, as a WAV file.
std::string ToneWav() {
  constexpr int kRate = SoundRecording::kSampleRate;
  std::string samples;
  for (int i = 0; i < kRate; ++i) {
    const auto sample = static_cast<std::int16_t>(
        16384 * std::sin(2 * std::numbers::pi * kGameTone * i / kRate));
    samples += static_cast<char>(sample & 0xff);
    samples += static_cast<char>((sample >> 8) & 0xff);
  }
  const auto word = [](std::uint32_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) {
      text += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return text;
  };
  return "RIFF" + word(36 + samples.size(), 4) + "WAVEfmt " + word(16, 4) +
         word(1, 2) + word(1, 2) + word(kRate, 4) + word(2 * kRate, 4) +
         word(2, 2) + word(16, 2) + "data" + word(samples.size(), 4) + samples;
}

class GameSoundTest : public GameTrayTest {
 protected:
  GameSoundTest() {
    ServeAsGame(kWebAudioPage);
    server_.Page("/media", kMediaPage);
    server_.Route("/tone.wav",
                  test_support::PageResponse{200, "audio/wav", ToneWav(), {}});
  }

  void SetUp() override {
    // Before the engine's first web process, which is given the socket.
    ASSERT_TRUE(test_support::StartSoundServer());
    GameTrayTest::SetUp();
    recording_.emplace();
  }

  // The player presses a key on the game, which lets its page start its
  // sound.
  void Play() { Xdotool("key space"); }

  // Waits until the tone of `hertz` sounds in what the sink plays.
  testing::AssertionResult Heard(int hertz = kGameTone) {
    return Eventually([&] { return recording_->ToneOfLast(hertz, 100); },
                      testing::Gt(kHeard));
  }

  // Waits until the sink has played nothing at all for half a second.
  testing::AssertionResult Silent() {
    return Eventually([&] { return recording_->PeakOfLast(500); },
                      testing::Le(kSilent));
  }

  void ChooseInGameMenu(platform::MenuItem& item) {
    OpenGameMenu();
    Choose(form_->PopupMenu1, item);
  }

  // The sound items' captions, in the game menu and in the tray menu.
  std::pair<std::string, std::string> SoundCaptions() const {
    return {form_->N9.Caption(), form_->N11.Caption()};
  }

  std::optional<SoundRecording> recording_;
};

using Captions = std::pair<std::string, std::string>;

// "静音" in the game menu silences every sound of the page, Web Audio and
// media elements alike, and its caption turns to "取消静音", which brings the
// sound back.
TEST_F(GameSoundTest, TheGameMenuTurnsEverySoundOffAndOn) {
  StartGame();
  EXPECT_EQ(SoundCaptions(), Captions("静音", "静音"));
  for (const char* page : {"Web Audio", "media element"}) {
    SCOPED_TRACE(page);
    if (std::string(page) == "media element") {
      form_->LoadGame(15, server_.Url("/media"));
      ASSERT_TRUE(WaitForGame("Media"));
    }
    Play();
    ASSERT_TRUE(Heard());
    ChooseInGameMenu(form_->N9);
    EXPECT_TRUE(Silent());
    EXPECT_EQ(SoundCaptions(), Captions("取消静音", "取消静音"));
    ChooseInGameMenu(form_->N9);
    EXPECT_TRUE(Heard());
    EXPECT_EQ(SoundCaptions(), Captions("静音", "静音"));
  }
}

// F5 loads the game again without its sound; the page plays meanwhile, and
// nothing of it is heard until the player turns the sound on.
TEST_F(GameSoundTest, RefreshKeepsTheSoundOff) {
  StartGame();
  Play();
  ASSERT_TRUE(Heard());
  ChooseInGameMenu(form_->N9);
  ASSERT_TRUE(Silent());
  Xdotool("key F5");
  ASSERT_TRUE(WaitForLoad(2));
  Play();
  ASSERT_TRUE(Eventually([&] { return Page("context.state"); },
                         testing::Eq("running")));
  // Whatever the new page plays from now on would be in the sink within
  // half a second, well within the sound server's latency; two seconds of it
  // stay silent.
  const int start = recording_->RecordedMs();
  ASSERT_TRUE(
      RunUntil([&] { return recording_->RecordedMs() >= start + 2500; }));
  EXPECT_LE(recording_->Peak(start + 500, start + 2500), kSilent);
  EXPECT_EQ(SoundCaptions(), Captions("取消静音", "取消静音"));
  ChooseInGameMenu(form_->N9);
  EXPECT_TRUE(Heard());
}

// The hidden game plays on; the tray menu's sound item, with the channel's
// captions, turns its sound off and on, as the game menu's does.
TEST_F(GameSoundTest, TheTrayMenuTurnsTheHiddenGamesSoundOffAndOn) {
  StartGame(974);
  EXPECT_EQ(SoundCaptions(), Captions("靜音", "靜音"));
  Play();
  const ScreenPoint icon = HideWithF9();
  ASSERT_TRUE(Heard());
  for (const char* caption : {"靜音", "取消靜音"}) {
    SCOPED_TRACE(caption);
    ClickAt(icon, 3);
    ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu2.IsOpen(); }));
    EXPECT_EQ(ItemsShown(form_->PopupMenu2),
              (std::vector<std::string>{"退出", "打開", caption}));
    Choose(form_->PopupMenu2, form_->N11);
    if (std::string(caption) == "靜音") {
      EXPECT_TRUE(Silent());
    } else {
      EXPECT_TRUE(Heard());
    }
  }
  EXPECT_EQ(SoundCaptions(), Captions("靜音", "靜音"));
}

// A popup of the game page keeps its own sound: once the game's tone has
// gone, the popup's still sounds.
TEST_F(GameSoundTest, PopupsKeepTheirOwnSound) {
  StartGame();
  Play();
  form_->WebBrowser1.ExecScript(
      "window.open('/game?hz=" + std::to_string(kPopupTone) +
      "', 'popup', 'width=300,height=200')");
  ASSERT_TRUE(RunUntil([] { return !test_support::PopupWindows().empty(); }));
  GtkWidget* popup = test_support::PopupView(test_support::PopupWindows()[0]);
  ASSERT_TRUE(Eventually(
      [&] {
        // As a key the player pressed there would.
        return test_support::Evaluate(popup, "context.resume(); context.state");
      },
      testing::Eq("running")));
  ASSERT_TRUE(Heard(kPopupTone));
  ASSERT_TRUE(Heard(kGameTone));
  ChooseInGameMenu(form_->N9);
  ASSERT_TRUE(Eventually([&] { return recording_->ToneOfLast(kGameTone, 200); },
                         testing::Le(kSilent)));
  EXPECT_GT(recording_->ToneOfLast(kPopupTone, 200), kHeard);
}

}  // namespace
}  // namespace game_test
