#ifndef ASSETS_ASSETS_H_
#define ASSETS_ASSETS_H_

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

#include "platform/gobject_ptr.h"

// The artwork compiled into the executable. Sources and the way to render
// them again: assets/generate_artwork.py.
namespace assets {

// Launcher: the background that gives the window its outline, the close
// button (one picture for normal and pressed) and the four link buttons.
inline constexpr char kLauncherBackground[] =
    "/zerikath/launcher/background.png";
inline constexpr char kLauncherCloseNormal[] =
    "/zerikath/launcher/close_normal.bmp";
inline constexpr char kLauncherCloseOver[] =
    "/zerikath/launcher/close_over.bmp";

// Game window: title bar, logo, tray icon.
inline constexpr char kGameTitleGradient[] =
    "/zerikath/game/title_gradient.bmp";
inline constexpr char kGameLogo[] = "/zerikath/game/logo.png";
inline constexpr char kGameTrayIcon[] = "/zerikath/game/tray.png";

// The application's icon, for windows and the desktop entry.
inline constexpr char kAppIcon64[] = "/zerikath/icons/zerikath_64.png";
inline constexpr char kAppIcon128[] = "/zerikath/icons/zerikath_128.png";

// The three pictures of a skin button, as resource paths.
struct SkinPaths {
  const char* normal;
  const char* over;
  const char* down;
};

inline constexpr SkinPaths kLauncherClose = {
    kLauncherCloseNormal, kLauncherCloseOver, kLauncherCloseNormal};
inline constexpr SkinPaths kLauncherSite = {
    "/zerikath/launcher/site_normal.bmp", "/zerikath/launcher/site_over.bmp",
    "/zerikath/launcher/site_down.bmp"};
inline constexpr SkinPaths kLauncherRecharge = {
    "/zerikath/launcher/recharge_normal.bmp",
    "/zerikath/launcher/recharge_over.bmp",
    "/zerikath/launcher/recharge_down.bmp"};
inline constexpr SkinPaths kLauncherService = {
    "/zerikath/launcher/service_normal.bmp",
    "/zerikath/launcher/service_over.bmp",
    "/zerikath/launcher/service_down.bmp"};
inline constexpr SkinPaths kLauncherForum = {
    "/zerikath/launcher/forum_normal.bmp", "/zerikath/launcher/forum_over.bmp",
    "/zerikath/launcher/forum_down.bmp"};

// The game window's caption buttons.
inline constexpr SkinPaths kGameMenu = {"/zerikath/game/menu_normal.bmp",
                                        "/zerikath/game/menu_over.bmp",
                                        "/zerikath/game/menu_down.bmp"};
inline constexpr SkinPaths kGameMinimise = {
    "/zerikath/game/minimise_normal.bmp", "/zerikath/game/minimise_over.bmp",
    "/zerikath/game/minimise_down.bmp"};
inline constexpr SkinPaths kGameMaximise = {
    "/zerikath/game/maximise_normal.bmp", "/zerikath/game/maximise_over.bmp",
    "/zerikath/game/maximise_down.bmp"};
inline constexpr SkinPaths kGameRestore = {"/zerikath/game/restore_normal.bmp",
                                           "/zerikath/game/restore_over.bmp",
                                           "/zerikath/game/restore_down.bmp"};
inline constexpr SkinPaths kGameClose = {"/zerikath/game/close_normal.bmp",
                                         "/zerikath/game/close_over.bmp",
                                         "/zerikath/game/close_down.bmp"};

// Decodes the picture at `path`, with its rendition at twice the density
// (NAME@2x.EXT beside it, where there is one) attached for screens of
// scale 2 or more, to be decoded on its first use. A path that is not compiled
// in gives null and a warning, like a picture that cannot be read.
platform::GObjectPtr<GdkPixbuf> LoadPicture(const char* path);

// Where the rendition at twice the density of the picture at `path` is.
std::string TwoTimesPath(const std::string& path);

// The file at `path` as it was compiled in, for copying out; empty for a
// path that is not compiled in.
std::string LoadFile(const char* path);

}  // namespace assets

#endif  // ASSETS_ASSETS_H_
