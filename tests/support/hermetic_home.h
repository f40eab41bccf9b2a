#ifndef TESTS_SUPPORT_HERMETIC_HOME_H_
#define TESTS_SUPPORT_HERMETIC_HOME_H_

#include <string>

namespace test_support {

// Points HOME and the XDG folders at a new folder under /tmp, so that a test
// run neither sees nor touches the user's files; returns that folder. Call
// it before anything asks GLib for those folders: GLib keeps the first
// answer.
std::string MakeHermeticHome();

}  // namespace test_support

#endif  // TESTS_SUPPORT_HERMETIC_HOME_H_
