#ifndef TESTS_SUPPORT_CHILD_PROCESS_H_
#define TESTS_SUPPORT_CHILD_PROCESS_H_

#include <glib.h>

#include <optional>
#include <string>
#include <vector>

namespace test_support {

// A program the test starts, with a pipe to its standard input and one from
// its standard output; its standard error goes to the test's. Its output is
// read, and its end seen, while the test's main loop runs. A program still
// running when this goes away is killed, with every process it started.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  bool started() const { return pid_ != 0; }
  GPid pid() const { return pid_; }

  // Runs the main loop until a line of output contains `text`, and returns
  // that line; nothing if the output ends or `timeout_ms` passes first.
  std::optional<std::string> WaitForLine(const std::string& text,
                                         int timeout_ms = 20000);
  // Every line of output so far.
  const std::vector<std::string>& lines() const { return lines_; }

  void Signal(int signal);
  // Closes the program's standard input, so that a read from it ends.
  void CloseInput();

  // Runs the main loop until the program ends; its exit code, the negated
  // signal that ended it, or nothing if `timeout_ms` passes first.
  std::optional<int> WaitForExit(int timeout_ms = 20000);

 private:
  static gboolean OnOutput(GIOChannel* channel,
                           GIOCondition condition,
                           gpointer self);

  GPid pid_ = 0;
  int input_ = -1;
  GIOChannel* output_ = nullptr;
  guint output_watch_ = 0;
  bool output_ended_ = false;
  std::string partial_line_;
  std::vector<std::string> lines_;
  guint child_watch_ = 0;
  std::optional<int> wait_status_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_CHILD_PROCESS_H_
