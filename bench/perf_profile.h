#ifndef BENCH_PERF_PROFILE_H_
#define BENCH_PERF_PROFILE_H_

#include <string>

#include "bench/client_launcher.h"

namespace bench {

// Samples every process of `client` with call graphs while it draws 8 000
// sprites on the drawing page `page` ("canvas" or "webgl"; after the page's
// own warm-up), and writes the recording and two summaries of it (by
// process and library, by process and function) into `folder`; then counts,
// by thread, the page faults and the shared-memory buffers made over as
// long again (a frame drawn into fresh shared memory faults in every page
// of it). A canvas that took its size before the view had its own is not
// the one to profile: the client is launched again then, a few times at
// most.
void ProfileDrawing(ClientLauncher& launcher,
                    Client client,
                    const std::string& page,
                    const std::string& folder);

}  // namespace bench

#endif  // BENCH_PERF_PROFILE_H_
