/*
 * Runs a program with its input and output on pipes, and follows it from the main loop. One watch
 * cuts the output into lines_, the other stores the exit status in wait_status_; the Wait methods
 * run the loop until these change, so nothing is noticed while the loop stands still. An empty
 * wait_status_ means the process has not been reaped, so its pid is still its own and may be
 * signalled.
 */
#include "tests/support/child_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/support/main_loop.h"

namespace test_support {

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
  // The pointers borrow the strings of `argv`, which outlive the spawn call; a null must end the
  // array.
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  int output = -1;
  g_autoptr(GError) error = nullptr;
  // G_SPAWN_DO_NOT_REAP_CHILD leaves the exit status to the child watch set below, which could not
  // collect it otherwise.
  if (!g_spawn_async_with_pipes(
          nullptr, args.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD,
          // A group of its own, so that whatever it
          // starts goes with it.
          [](gpointer) { setpgid(0, 0); }, nullptr, &pid_, &input_, &output,
          nullptr, &error)) {
    ADD_FAILURE() << "Cannot start " << argv.front() << ": " << error->message;
    // Marks a process that never started. kill() takes 0 as the caller's own group, so the methods
    // that signal check for it first.
    pid_ = 0;
    return;
  }
  output_ = g_io_channel_unix_new(output);
  // Hands the descriptor to the channel: the unref in the destructor closes it.
  g_io_channel_set_close_on_unref(output_, TRUE);
  output_watch_ = g_io_add_watch(
      output_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
      OnOutput, this);
  child_watch_ = g_child_watch_add(
      pid_,
      [](GPid pid, gint status, gpointer self) {
        auto* child = static_cast<ChildProcess*>(self);
        child->wait_status_ = status;
        // A child watch fires once and is then gone; a stale id would make the destructor remove a
        // source that no longer exists.
        child->child_watch_ = 0;
        g_spawn_close_pid(pid);
      },
      this);
}

ChildProcess::~ChildProcess() {
  if (pid_ != 0 && !wait_status_) {
    // The negative pid reaches the whole group, which has the child's pid as its id after setpgid.
    // The wait then reaps the child, so the child watch must still be in place here.
    kill(-pid_, SIGKILL);
    if (!WaitForExit()) {
      ADD_FAILURE() << "Process " << pid_ << " outlived SIGKILL";
    }
  }
  if (child_watch_) {
    g_source_remove(child_watch_);
  }
  if (output_watch_) {
    g_source_remove(output_watch_);
  }
  if (output_) {
    g_io_channel_unref(output_);
  }
  CloseInput();
}

gboolean ChildProcess::OnOutput(GIOChannel* channel,
                                GIOCondition,
                                gpointer self) {
  auto* child = static_cast<ChildProcess*>(self);
  char buffer[4096];
  const ssize_t size =
      read(g_io_channel_unix_get_fd(channel), buffer, sizeof buffer);
  // End of output or a read error. Text after the last newline still becomes a line.
  if (size <= 0) {
    if (!child->partial_line_.empty()) {
      child->lines_.push_back(std::move(child->partial_line_));
    }
    child->output_ended_ = true;
    child->output_watch_ = 0;
    return G_SOURCE_REMOVE;
  }
  child->partial_line_.append(buffer, static_cast<std::size_t>(size));
  // A read may end in mid-line: "ab\ncd" stores "ab" and keeps "cd", and a following "e\n"
  // completes "cde".
  for (std::size_t end = child->partial_line_.find('\n');
       end != std::string::npos; end = child->partial_line_.find('\n')) {
    child->lines_.push_back(child->partial_line_.substr(0, end));
    child->partial_line_.erase(0, end + 1);
  }
  return G_SOURCE_CONTINUE;
}

std::optional<std::string> ChildProcess::WaitForLine(const std::string& text,
                                                     int timeout_ms) {
  std::optional<std::string> found;
  RunUntil(
      [&] {
        // Starts from the first line each time, so a line that came before the call matches too.
        // Once the output has ended no more can come, and the wait stops early with nothing found.
        for (const std::string& line : lines_) {
          if (line.find(text) != std::string::npos) {
            found = line;
            return true;
          }
        }
        return output_ended_;
      },
      timeout_ms);
  return found;
}

void ChildProcess::Signal(int signal) {
  if (pid_ != 0 && !wait_status_) {
    kill(pid_, signal);
  }
}

void ChildProcess::CloseInput() {
  if (input_ >= 0) {
    close(input_);
    // Keeps a second call, such as the destructor's, from closing a descriptor number that has
    // since been reused.
    input_ = -1;
  }
}

std::optional<int> ChildProcess::WaitForExit(int timeout_ms) {
  if (pid_ == 0 ||
      !RunUntil([this] { return wait_status_.has_value(); }, timeout_ms)) {
    return std::nullopt;
  }
  // A signal's number comes back negative to tell it from an exit code: SIGKILL gives -9, exit(2)
  // gives 2. No value means that the process never started or is still running at the timeout.
  if (WIFSIGNALED(*wait_status_)) {
    return -WTERMSIG(*wait_status_);
  }
  return WEXITSTATUS(*wait_status_);
}

}  // namespace test_support
