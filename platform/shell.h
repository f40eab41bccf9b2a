#ifndef PLATFORM_SHELL_H_
#define PLATFORM_SHELL_H_

#include <string>

namespace platform {

class Form;

// Opens `address` with the desktop's default handler for its scheme, on the
// display of `owner`. Returns false when no handler takes it.
bool ShellOpen(const Form& owner, const std::string& address);

}  // namespace platform

#endif  // PLATFORM_SHELL_H_
