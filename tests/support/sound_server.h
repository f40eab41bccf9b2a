#ifndef TESTS_SUPPORT_SOUND_SERVER_H_
#define TESTS_SUPPORT_SOUND_SERVER_H_

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace test_support {

// Starts, once for the process, a PulseAudio server of the test's own with
// one null sink that every stream plays to, and names it in PULSE_SERVER:
// its socket is in the test's runtime folder, which the engine's sandbox
// reaches. Call it before the first web process starts, since the engine
// gives a web process's sandbox the socket as it starts it. The server ends
// with the process. A server that cannot start fails the call, with what it
// said.
testing::AssertionResult StartSoundServer();

// What the sink plays from the moment this is made, recorded from its
// monitor with parec as the test's main loop runs: one channel at
// kSampleRate samples a second.
class SoundRecording {
 public:
  static constexpr int kSampleRate = 48000;

  SoundRecording();
  SoundRecording(const SoundRecording&) = delete;
  SoundRecording& operator=(const SoundRecording&) = delete;
  ~SoundRecording();

  // How much has been recorded, in milliseconds.
  int RecordedMs();
  // The loudest sample from `from_ms` to `to_ms` of the recording (0 to
  // 32767), or of the last `ms` recorded.
  int Peak(int from_ms, int to_ms);
  int PeakOfLast(int ms);
  // How strongly the tone of `hertz` sounds in the last `ms` recorded: its
  // amplitude, 0 to 32767.
  int ToneOfLast(int hertz, int ms);

 private:
  // Takes in what parec has written since the last read.
  void ReadMore();

  GPid recorder_ = 0;
  int output_ = -1;
  std::vector<std::int16_t> samples_;
  // A byte of a sample that is not yet whole.
  std::vector<char> partial_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_SOUND_SERVER_H_
