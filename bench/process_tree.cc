#include "bench/process_tree.h"

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace bench {

namespace {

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
    std::ifstream status("/proc/" + std::string(entry->d_name) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.starts_with("PPid:")) {
        children.emplace(std::atoi(line.c_str() + 5), pid);
        break;
      }
    }
  }
  closedir(proc);
  return children;
}

double PssKiB(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.starts_with("Pss:")) {
      return std::atof(line.c_str() + 4);
    }
  }
  return 0;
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
