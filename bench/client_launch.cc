/*
 * Gives a client a throwaway home and an environment that points into it, and starts processes in
 * the background or runs them to their end. Profile owns the temporary folder, so it must outlive
 * a client started with its environment. Both ways of running take their strings by value, so the
 * pointer arrays made from them stay valid during the spawn call.
 */
#include "bench/client_launch.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

// Runs in the child before it executes the program: the child then leads a new group whose id is
// its own pid.
void JoinProcessGroup(gpointer) {
  setpgid(0, 0);
}

}  // namespace

// The pointers dangle once `strings` is resized or its texts change, so it must stay untouched
// while they are in use.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

Profile::Profile() : path_(g_dir_make_tmp("zerikath-bench-XXXXXX", nullptr)) {}

Profile::~Profile() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  if (error) {
    g_warning("Cannot remove %s: %s", path_.c_str(), error.message().c_str());
  }
}

std::vector<std::string> Profile::Environment(
    const std::vector<std::string>& settings) const {
  const auto set_here = [&settings](const std::string& entry) {
    // The "=" stays in the name: for "LANG=C" it is "LANG=", which a setting "LANGUAGE=de" does
    // not match.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    for (const std::string& setting : settings) {
      if (setting.starts_with(name)) {
        return true;
      }
    }
    return false;
  };
  std::vector<std::string> environment;
  g_auto(GStrv) inherited = g_get_environ();
  for (char** entry = inherited; *entry; ++entry) {
    const std::string text = *entry;
    // The session's runtime folder stays: it holds the Wayland display's
    // socket.
    const bool own_folder =
        text.starts_with("HOME=") ||
        (text.starts_with("XDG_") && !text.starts_with("XDG_RUNTIME_DIR="));
    if (!own_folder && !text.starts_with("ZERIKATH_TIMING_MARKS=") &&
        !set_here(text)) {
      environment.push_back(text);
    }
  }
  environment.push_back("HOME=" + path_);
  environment.push_back("XDG_CONFIG_HOME=" + path_ + "/config");
  environment.push_back("XDG_DATA_HOME=" + path_ + "/data");
  environment.push_back("XDG_CACHE_HOME=" + path_ + "/cache");
  environment.push_back("ZERIKATH_TIMING_MARKS=" + timing_marks());
  environment.insert(environment.end(), settings.begin(), settings.end());
  return environment;
}

GPid Start(std::vector<std::string> argv,
           std::vector<std::string> environment) {
  std::vector<char*> args = CStrings(argv);
  std::vector<char*> env = CStrings(environment);
  GPid pid = 0;
  g_autoptr(GError) error = nullptr;
  // The program is looked for on the PATH in `environment`, and reaping the child is left to the
  // caller.
  if (!g_spawn_async(nullptr, args.data(), env.data(),
                     static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH_FROM_ENVP |
                                              G_SPAWN_DO_NOT_REAP_CHILD |
                                              G_SPAWN_STDOUT_TO_DEV_NULL |
                                              G_SPAWN_STDERR_TO_DEV_NULL),
                     JoinProcessGroup, nullptr, &pid, &error)) {
    std::fprintf(stderr, "Cannot start %s: %s\n", argv[0].c_str(),
                 error->message);
    return 0;
  }
  return pid;
}

std::optional<std::string> RunToEnd(std::vector<std::string> argv,
                                    std::vector<std::string> environment) {
  std::vector<char*> args = CStrings(argv);
  std::vector<char*> env = CStrings(environment);
  g_autofree char* output = nullptr;
  g_autoptr(GError) error = nullptr;
  int status = 0;
  // An empty `environment` would still give an array holding just its NULL, and so a program
  // without variables; null makes it inherit this process's. A non-zero exit fails too, and
  // whichever call fails sets `error`.
  if (!g_spawn_sync(nullptr, args.data(),
                    environment.empty() ? nullptr : env.data(),
                    G_SPAWN_SEARCH_PATH, nullptr, nullptr, &output, nullptr,
                    &status, &error) ||
      !g_spawn_check_wait_status(status, &error)) {
    std::fprintf(stderr, "  %s failed: %s\n", argv[0].c_str(), error->message);
    return std::nullopt;
  }
  return std::string(output ? output : "");
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace bench
