#include "bench/process_tree.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace bench {

namespace {

// The number after `key` on the first line of /proc/PID/FILE that starts
// with it; 0 without one (a process that has ended meanwhile).
double ProcField(pid_t pid, const char* file, std::string_view key) {
  std::ifstream fields("/proc/" + std::to_string(pid) + "/" + file);
  std::string line;
  while (std::getline(fields, line)) {
    if (line.starts_with(key)) {
      return std::atof(line.c_str() + key.size());
    }
  }
  return 0;
}

// Every process's parent.
std::multimap<pid_t, pid_t> ChildrenByParent() {
  std::multimap<pid_t, pid_t> children;
  DIR* proc = opendir("/proc");
  if (!proc) {
    return children;
  }
  while (const dirent* entry = readdir(proc)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) {
      continue;
    }
    children.emplace(static_cast<pid_t>(ProcField(pid, "status", "PPid:")),
                     pid);
  }
  closedir(proc);
  return children;
}

double PssKiB(pid_t pid) {
  return ProcField(pid, "smaps_rollup", "Pss:");
}

int OpenDescriptors(pid_t pid) {
  std::error_code error;
  const std::filesystem::directory_iterator descriptors(
      "/proc/" + std::to_string(pid) + "/fd", error);
  return error ? 0
               : static_cast<int>(std::distance(
                     descriptors, std::filesystem::directory_iterator()));
}

bool IsWebProcess(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  // The kernel keeps 15 characters of "WebKitWebProcess".
  return name.starts_with("WebKitWebProces");
}

double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)),
                         std::istreambuf_iterator<char>());
  // The command name, in parentheses, may hold spaces: the fields that
  // matter follow its closing parenthesis, the state first, user and system
  // time the 12th and 13th after it.
  const size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) {
    return 0;
  }
  std::istringstream fields(line.substr(name_end + 1));
  std::string field;
  double ticks = 0;
  for (int index = 0; index < 13 && fields >> field; ++index) {
    if (index >= 11) {
      ticks += std::atof(field.c_str());
    }
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool Alive(pid_t pid) {
  // The runner's own child stays a zombie until reaped; that is not alive.
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) {
    return false;
  }
  return kill(pid, 0) == 0;
}

}  // namespace

std::vector<pid_t> ProcessTree(pid_t root) {
  const std::multimap<pid_t, pid_t> children = ChildrenByParent();
  std::vector<pid_t> tree = {root};
  for (size_t index = 0; index < tree.size(); ++index) {
    const auto [first, last] = children.equal_range(tree[index]);
    for (auto it = first; it != last; ++it) {
      tree.push_back(it->second);
    }
  }
  return tree;
}

double ProcessTreePssMiB(pid_t root) {
  double kib = 0;
  for (pid_t pid : ProcessTree(root)) {
    kib += PssKiB(pid);
  }
  return kib / 1024;
}

double ProcessTreeCpuSeconds(pid_t root) {
  double seconds = 0;
  for (pid_t pid : ProcessTree(root)) {
    seconds += CpuSeconds(pid);
  }
  return seconds;
}

ProcessTreeSample SampleProcessTree(pid_t root) {
  ProcessTreeSample sample;
  for (pid_t pid : ProcessTree(root)) {
    sample.pss_mib += PssKiB(pid) / 1024;
    sample.anonymous_pss_mib += (ProcField(pid, "smaps_rollup", "Pss_Anon:") +
                                 ProcField(pid, "smaps_rollup", "Pss_Shmem:")) /
                                1024;
    sample.open_descriptors += OpenDescriptors(pid);
    sample.threads += static_cast<int>(ProcField(pid, "status", "Threads:"));
    sample.web_processes += IsWebProcess(pid) ? 1 : 0;
  }
  return sample;
}

void EndProcessTree(pid_t root, int grace_ms) {
  const std::vector<pid_t> tree = ProcessTree(root);
  kill(root, SIGTERM);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(grace_ms);
  while (Alive(root) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (pid_t pid : tree) {
    kill(pid, SIGKILL);
  }
  // Helpers that left the tree (a crash reporter that detached itself) are
  // still in the group the root was started in.
  kill(-root, SIGKILL);
  waitpid(root, nullptr, 0);
}

}  // namespace bench
