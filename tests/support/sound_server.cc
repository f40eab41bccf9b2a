#include "tests/support/sound_server.h"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

#include "tests/support/main_loop.h"

namespace test_support {

namespace {

constexpr char kSink[] = "zerikath";

std::string RuntimeFile(const char* name) {
  g_autofree char* path =
      g_build_filename(g_get_user_runtime_dir(), name, nullptr);
  return path;
}

void EndWithThisProcess(gpointer) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
}

// Starts `argv` in `environment` with its output and error written to
// `output` and `errors` (descriptors, -1 for this process's own); with
// `with_this_process`, it ends when this process does, however this process
// ends.
GPid Spawn(const std::vector<std::string>& argv,
           char** environment,
           int output,
           int errors,
           bool with_this_process) {
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  GPid pid = 0;
  g_autoptr(GError) error = nullptr;
  if (!g_spawn_async_with_fds(
          nullptr, args.data(), environment,
          static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD |
                                   G_SPAWN_SEARCH_PATH),
          with_this_process ? EndWithThisProcess : nullptr, nullptr, &pid, -1,
          output, errors, &error)) {
    ADD_FAILURE() << argv[0] << ": " << error->message;
    return 0;
  }
  return pid;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

testing::AssertionResult StartServer() {
  const std::string socket = RuntimeFile("zerikath-test-pulse");
  const std::string log = RuntimeFile("zerikath-test-pulse.log");
  const int errors = g_open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int nothing = g_open("/dev/null", O_WRONLY, 0);
  // No bus: a server takes a name on the session bus, and the one of an
  // earlier test, still ending, would keep this one from starting.
  char** environment = g_get_environ();
  for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY"}) {
    environment = g_environ_unsetenv(environment, name);
  }
  // No configuration of the machine's: only the sink and the socket, and no
  // cookie to find, as the sandbox would not find one. The server ends once
  // its last client has gone for a while, not with this process: a web
  // process that loses its sound server while it ends waits for it, and is
  // killed ten seconds later.
  const GPid server = Spawn(
      {"pulseaudio", "--daemonize=no", "-n", "--use-pid-file=no",
       "--exit-idle-time=10", "--log-target=stderr",
       std::string("--load=module-null-sink sink_name=") + kSink +
           " rate=48000 channels=1",
       "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket},
      environment, nothing, errors, false);
  g_strfreev(environment);
  g_close(errors, nullptr);
  g_close(nothing, nullptr);
  if (!server) {
    return testing::AssertionFailure() << "pulseaudio could not be started";
  }
  bool ended = false;
  const bool listening = RunUntil([&] {
    ended = waitpid(server, nullptr, WNOHANG) == server;
    return ended || g_file_test(socket.c_str(), G_FILE_TEST_EXISTS);
  });
  if (ended || !listening) {
    return testing::AssertionFailure()
           << "pulseaudio " << (ended ? "ended" : "opened no socket")
           << "; it said:\n"
           << ReadFile(log);
  }
  setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
  return testing::AssertionSuccess();
}

}  // namespace

testing::AssertionResult StartSoundServer() {
  static const testing::AssertionResult started = StartServer();
  return started;
}

SoundRecording::SoundRecording() {
  static int serial = 0;
  const std::string file = RuntimeFile(
      ("zerikath-test-recording-" + std::to_string(++serial) + ".raw").c_str());
  const int input = g_open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  output_ = g_open(file.c_str(), O_RDONLY, 0);
  // Short fragments, so that what plays is in the file at once.
  recorder_ = Spawn(
      {"parec", std::string("--device=") + kSink + ".monitor", "--format=s16le",
       "--rate=48000", "--channels=1", "--latency-msec=10", "--raw"},
      nullptr, input, -1, true);
  g_close(input, nullptr);
}

SoundRecording::~SoundRecording() {
  if (recorder_) {
    kill(recorder_, SIGKILL);
    waitpid(recorder_, nullptr, 0);
    g_spawn_close_pid(recorder_);
  }
  if (output_ >= 0) {
    g_close(output_, nullptr);
  }
}

void SoundRecording::ReadMore() {
  char buffer[65536];
  ssize_t got = 0;
  while ((got = read(output_, buffer, sizeof buffer)) > 0) {
    partial_.insert(partial_.end(), buffer, buffer + got);
    const size_t whole = partial_.size() / 2;
    for (size_t i = 0; i < whole; ++i) {
      const auto low = static_cast<unsigned char>(partial_[2 * i]);
      const auto high = static_cast<unsigned char>(partial_[2 * i + 1]);
      samples_.push_back(static_cast<std::int16_t>(low | high << 8));
    }
    partial_.erase(partial_.begin(), partial_.begin() + 2 * whole);
  }
}

int SoundRecording::RecordedMs() {
  ReadMore();
  return static_cast<int>(samples_.size() * 1000 / kSampleRate);
}

int SoundRecording::Peak(int from_ms, int to_ms) {
  ReadMore();
  const size_t from =
      std::min(samples_.size(), size_t(from_ms) * kSampleRate / 1000);
  const size_t to =
      std::min(samples_.size(), size_t(to_ms) * kSampleRate / 1000);
  int peak = 0;
  for (size_t i = from; i < to; ++i) {
    peak = std::max(peak, std::abs(int{samples_[i]}));
  }
  return peak;
}

int SoundRecording::PeakOfLast(int ms) {
  const int recorded = RecordedMs();
  return Peak(std::max(0, recorded - ms), recorded);
}

int SoundRecording::ToneOfLast(int hertz, int ms) {
  ReadMore();
  const size_t count =
      std::min(samples_.size(), size_t(ms) * kSampleRate / 1000);
  if (count == 0) {
    return 0;
  }
  // Goertzel's filter: the strength of one frequency, without a whole
  // Fourier transform.
  const double coefficient =
      2 * std::cos(2 * std::numbers::pi * hertz / kSampleRate);
  double previous = 0;
  double before_previous = 0;
  for (size_t i = samples_.size() - count; i < samples_.size(); ++i) {
    const double current =
        samples_[i] + coefficient * previous - before_previous;
    before_previous = previous;
    previous = current;
  }
  const double power = previous * previous + before_previous * before_previous -
                       coefficient * previous * before_previous;
  return static_cast<int>(2 * std::sqrt(std::max(0.0, power)) / count);
}

}  // namespace test_support
