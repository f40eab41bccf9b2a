#ifndef TESTS_SUPPORT_FILE_OVERRIDES_H_
#define TESTS_SUPPORT_FILE_OVERRIDES_H_

namespace test_support {

// Root writes into any folder; a player's own account does not. The tests
// run as root (in a namespace of their own or not), so a test of a folder
// the player cannot write takes the calling thread's overrides of file
// permissions away, and may give them back, since the process keeps them.
void DropFileOverrides();
void RestoreFileOverrides();

}  // namespace test_support

#endif  // TESTS_SUPPORT_FILE_OVERRIDES_H_
