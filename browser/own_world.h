#ifndef BROWSER_OWN_WORLD_H_
#define BROWSER_OWN_WORLD_H_

namespace browser {

// The script world of the browser's own scripts. Page scripts run in the
// page's world and reach nothing in this one: neither its objects nor its
// channels to the browser.
inline constexpr char kOwnWorld[] = "zerikath";

}  // namespace browser

#endif  // BROWSER_OWN_WORLD_H_
