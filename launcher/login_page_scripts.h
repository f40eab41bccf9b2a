#ifndef LAUNCHER_LOGIN_PAGE_SCRIPTS_H_
#define LAUNCHER_LOGIN_PAGE_SCRIPTS_H_

#include <cstdint>

namespace launcher {

// Turns the first blank page into a dark placeholder while the log-in page
// loads.
inline constexpr char kLoadingTextScript[] =
    "document.write('<p align=\"center\"><font "
    "color=\"#cccccc\">loading……</font></p>')";
inline constexpr char kPageBackgroundScript[] =
    "document.body.style.backgroundColor='#0e0905';";
// The same colour, for the browser's own background behind the page.
inline constexpr std::uint32_t kPageBackgroundColor = 0x0e0905;
inline constexpr char kNoScrollBarScript[] = "document.body.scroll='no';";

// Hides the page's scroll bars once it is complete: on the root element in
// standards mode, on the body in quirks mode.
inline constexpr char kHideOverflowScript[] =
    "(function(){var d=document;"
    "var root=String(d.compatMode).toLowerCase()=='css1compat'?"
    "d.documentElement:d.body;"
    "if(root&&d.readyState=='complete'){root.style.overflow='hidden';}})();";

}  // namespace launcher

#endif  // LAUNCHER_LOGIN_PAGE_SCRIPTS_H_
