#ifndef BENCH_PROCESS_TREE_H_
#define BENCH_PROCESS_TREE_H_

#include <sys/types.h>

#include <vector>

namespace bench {

// `root` and every process descended from it, as /proc shows them now: a
// browser's helpers (web, network, GPU and zygote processes, the sandbox's
// own) included.
std::vector<pid_t> ProcessTree(pid_t root);

// The proportional set size of those processes together, in MiB: shared
// pages count once, split among their sharers.
double ProcessTreePssMiB(pid_t root);

// The CPU time those processes have used so far together, in seconds, user
// and system time alike. What a process of the tree that has already ended
// used is not counted.
double ProcessTreeCpuSeconds(pid_t root);

// What a process tree holds at one moment, summed over its processes.
struct ProcessTreeSample {
  double pss_mib = 0;
  // Of that, the heap and the shared memory (Pss_Anon and Pss_Shmem): what
  // the tree holds of its own. The rest, its mapped files (the libraries'
  // code among them), comes and goes as other programs on the machine map
  // the same files: a machine running other WebKit programs moves it by
  // tens of MiB.
  double anonymous_pss_mib = 0;
  int open_descriptors = 0;
  int threads = 0;
  // The engine's web processes (WebKitWebProcess) among them.
  int web_processes = 0;
};
ProcessTreeSample SampleProcessTree(pid_t root);

// Asks `root` to end, waits up to `grace_ms` for it, then kills what is left
// of its tree and of the process group it leads.
void EndProcessTree(pid_t root, int grace_ms);

}  // namespace bench

#endif  // BENCH_PROCESS_TREE_H_
