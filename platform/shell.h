#ifndef PLATFORM_SHELL_H_
#define PLATFORM_SHELL_H_

#include <string>

namespace platform {

class Form;

// Opens `address` with the desktop's default handler for its scheme, on the
// display of `owner`. It returns at once; starting the handler may take a
// while, and a failure is only logged, as no handler may take the address.
void ShellOpen(const Form& owner, const std::string& address);

}  // namespace platform

#endif  // PLATFORM_SHELL_H_
