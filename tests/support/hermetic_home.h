#ifndef TESTS_SUPPORT_HERMETIC_HOME_H_
#define TESTS_SUPPORT_HERMETIC_HOME_H_

#include <set>
#include <string>

namespace test_support {

// Points HOME and the XDG folders at a new folder under /tmp, so that a test
// run neither sees nor touches the user's files; returns that folder. Call
// it before anything asks GLib for those folders: GLib keeps the first
// answer.
std::string MakeHermeticHome();

// A new empty folder in the test's HOME, with `name` in its name.
std::string NewFolderInHome(const std::string& name);

// The names of what `folder` holds.
std::set<std::string> FileNamesIn(const std::string& folder);

}  // namespace test_support

#endif  // TESTS_SUPPORT_HERMETIC_HOME_H_
