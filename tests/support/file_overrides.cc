/*
 * Turns two file-permission capabilities of the calling thread off or on, reading its present sets
 * first so that the other capabilities stay as they are.
 */
#include "tests/support/file_overrides.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

namespace test_support {

namespace {

void SetFileOverrides(bool on) {
  __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  syscall(SYS_capget, &header, data);
  for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
    // Only the effective set changes. The permitted set keeps both capabilities, and that is what
    // lets a later call raise them again.
    auto& effective = data[CAP_TO_INDEX(capability)].effective;
    if (on) {
      effective |= CAP_TO_MASK(capability);
    } else {
      effective &= ~CAP_TO_MASK(capability);
    }
  }
  syscall(SYS_capset, &header, data);
}

}  // namespace

void DropFileOverrides() {
  SetFileOverrides(false);
}

void RestoreFileOverrides() {
  SetFileOverrides(true);
}

}  // namespace test_support
