/*
 * Keeps the process's choice of web data folders and the messages found while checking them. The
 * first read locks the choice, falling back to the default profile, and runs the check once; its
 * messages queue up until they are collected.
 */
#include "browser/web_data_folders.h"

#include <glib.h>

#include <optional>
#include <stdexcept>
#include <utility>

#include "browser/cookie_store_repair.h"

namespace browser {

namespace {

constexpr char kCookiesReset[] =
    "Saved log-ins were damaged and have been reset.";

std::optional<profiles::ProfileFolders> chosen_folders;
bool folders_in_use = false;
std::vector<std::string> notices;

void Notice(std::string text) {
  // Logged before the move, which may leave `text` empty.
  g_message("%s", text.c_str());
  notices.push_back(std::move(text));
}

void LookOver(const profiles::ProfileFolders& folders, bool default_profile) {
  if (default_profile) {
    // Every client shares it: one that keeps nothing still plays.
    if (const std::optional<std::string> folder =
            profiles::UnwritableFolder(folders)) {
      Notice("Log-ins and the cache cannot be saved: " + *folder +
             " cannot be written.");
    }
  }
  g_autofree char* cookies =
      g_build_filename(folders.data.c_str(), kCookieStoreName, nullptr);
  if (SetAsideBrokenCookieStore(cookies)) {
    Notice(kCookiesReset);
  }
}

}  // namespace

void UseProfileFolders(profiles::ProfileFolders folders) {
  if (folders_in_use) {
    throw std::logic_error("The web data folders are chosen too late");
  }
  // Until the first read, a later call simply replaces an earlier choice.
  chosen_folders = std::move(folders);
}

const profiles::ProfileFolders& WebDataFolders() {
  if (!folders_in_use) {
    folders_in_use = true;
    // Taken before the fallback fills `chosen_folders`, after which the two cases look alike.
    const bool default_profile = !chosen_folders;
    if (default_profile) {
      chosen_folders = profiles::FoldersOf("");
    }
    LookOver(*chosen_folders, default_profile);
  }
  return *chosen_folders;
}

std::vector<std::string> TakeWebDataNotices() {
  // Called only so that the check has filled `notices`.
  WebDataFolders();
  return std::exchange(notices, {});
}

}  // namespace browser
