#ifndef PLATFORM_GUARD_H_
#define PLATFORM_GUARD_H_

#include <type_traits>
#include <utility>

namespace platform {

// Reports the exception being handled in the application's message box and
// returns at once: the box runs no loop of its own, so a report made inside
// a toolkit or engine signal never runs one there. The player closes it
// while the application goes on.
void ReportCurrentException();

// Returns once the player has closed every report; the process must not end
// under a report nobody could read.
void WaitForExceptionReports();

// Reports the exception being handled as the reason the program could not
// start: on the standard error, and, where the application is up (it has a
// display), in its message box, returning once the player has closed it.
void ReportStartFailure();

// Every GLib, GTK or WebKit callback enters C++ through this: an exception must
// never unwind through a C frame, so it is reported here and the loop goes on.
template <typename F>
auto Guarded(F&& body) noexcept -> decltype(body()) {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    ReportCurrentException();
    if constexpr (!std::is_void_v<decltype(body())>) {
      return {};
    }
  }
}

}  // namespace platform

#endif  // PLATFORM_GUARD_H_
