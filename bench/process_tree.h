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

// Asks `root` to end, waits up to `grace_ms` for it, then kills what is left
// of its tree and of the process group it leads.
void EndProcessTree(pid_t root, int grace_ms);

}  // namespace bench

#endif  // BENCH_PROCESS_TREE_H_
