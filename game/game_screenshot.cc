/*
 * Asks the browser for a snapshot and finishes in its callback, which saves the PNG and ends every
 * path with one notification: the saved path, or the failed step's error.
 */
#include "game/game_screenshot.h"

#include <glib.h>

#include <ctime>
#include <string>

#include "game/screenshot_file.h"
#include "platform/desktop.h"
#include "platform/desktop_notification.h"

namespace game {

namespace {

constexpr char kSaved[] = "Screenshot saved";
constexpr char kNotSaved[] = "Screenshot not saved";

std::string ScreenshotFolder() {
  // g_build_filename allocates this string; g_autofree releases it once the returned std::string
  // holds a copy.
  g_autofree char* folder =
      g_build_filename(platform::PicturesFolder().c_str(), "Zerikath", nullptr);
  return folder;
}

}  // namespace

void TakeScreenshot(browser::WebBrowser& browser) {
  // Named for the moment the player asked, not for when the picture is
  // ready.
  const std::time_t taken = std::time(nullptr);
  // Captures the time by value, so the callback needs no local of this function to be still alive.
  browser.TakeSnapshot([taken](const browser::PageSnapshot& snapshot) {
    if (snapshot.png.empty()) {
      platform::ShowDesktopNotification(kNotSaved, snapshot.error);
      return;
    }
    const SavedScreenshot saved =
        SaveScreenshot(ScreenshotFolder(), snapshot.png, taken);
    if (saved.path.empty()) {
      platform::ShowDesktopNotification(kNotSaved, saved.error);
    } else {
      platform::ShowDesktopNotification(kSaved, saved.path);
    }
  });
}

}  // namespace game
