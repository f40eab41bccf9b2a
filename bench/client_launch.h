#ifndef BENCH_CLIENT_LAUNCH_H_
#define BENCH_CLIENT_LAUNCH_H_

#include <glib.h>

#include <optional>
#include <string>
#include <vector>

namespace bench {

// A fresh profile for one launch: a home and XDG folders of its own, so no
// launch finds what an earlier one left. Removed with the object.
class Profile {
 public:
  Profile();
  ~Profile();
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  const std::string& path() const { return path_; }

  // Where a client started in the profile writes its timing marks.
  std::string timing_marks() const { return path_ + "/timing-marks"; }

  // This process's environment with the home and XDG folders in the
  // profile, the client's timing marks asked for, and `settings`
  // ("NAME=VALUE") in place of any of the same names.
  std::vector<std::string> Environment(
      const std::vector<std::string>& settings = {}) const;

 private:
  std::string path_;
};

// `strings` as the NULL-ended array GLib's spawn functions take; it points
// into `strings`.
std::vector<char*> CStrings(std::vector<std::string>& strings);

// Starts `argv` with `environment`, in a process group of its own (so that
// the whole tree can be ended together); 0 when it cannot be started.
GPid Start(std::vector<std::string> argv, std::vector<std::string> environment);

// Runs `argv` (looked for on the PATH) to its end, in `environment` if one
// is given; what it wrote to its output, if it succeeded.
std::optional<std::string> RunToEnd(std::vector<std::string> argv,
                                    std::vector<std::string> environment = {});

// What the file at `path` holds; nothing where it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace bench

#endif  // BENCH_CLIENT_LAUNCH_H_
