#include "launcher/desktop_shortcut.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>
#include <optional>

#include "assets/assets.h"
#include "launcher/launcher_rules.h"
#include "launcher/shortcut_name.h"
#include "platform/desktop.h"
#include "platform/desktop_entry.h"
#include "platform/desktop_entry_text.h"

namespace launcher {

namespace {

constexpr char kIconName[] = "zerikath";

// `path` with its symbolic links resolved, or as it is when it does not
// exist.
std::string Resolved(const std::string& path) {
  g_autofree char* canonical = g_canonicalize_filename(path.c_str(), "/");
  char* real = realpath(canonical, nullptr);
  const std::string resolved = real ? real : canonical;
  free(real);
  return resolved;
}

// The theme's icon where the client is installed; otherwise (run from where
// it was built or unpacked) a copy of the icon, written once into the
// user's data folder, by its absolute path.
std::string EntryIcon() {
  if (platform::ThemeHasIcon(kIconName)) {
    return kIconName;
  }
  g_autofree char* folder =
      g_build_filename(g_get_user_data_dir(), "zerikath", nullptr);
  g_mkdir_with_parents(folder, 0700);
  g_autofree char* copy = g_build_filename(folder, "zerikath.png", nullptr);
  platform::CreateFileOnce(copy, assets::LoadFile(assets::kAppIcon128), 0644);
  return g_file_test(copy, G_FILE_TEST_IS_REGULAR) ? copy : kIconName;
}

}  // namespace

bool CreateDesktopShortcut(std::int32_t channel_id,
                           const std::string& executable,
                           const std::string& desktop_folder) {
  if (!MakesDesktopEntry(channel_id) || executable.empty() ||
      desktop_folder.empty()) {
    return false;
  }
  g_autofree char* executable_folder = g_path_get_dirname(executable.c_str());
  const std::string folder = Resolved(desktop_folder);
  // Started from the desktop itself: the program is already there.
  if (Resolved(executable_folder) == folder) {
    return false;
  }
  const std::string name = ShortcutName(executable, channel_id);
  const std::string path = folder + "/" + name + ".desktop";
  // Saves copying the icon out on every later start; creating the entry
  // still refuses to replace one that appears meanwhile.
  if (!g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR) ||
      g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) {
    return false;
  }
  const std::optional<std::string> text =
      platform::ApplicationEntryText(name, executable, EntryIcon());
  return text && platform::CreateDesktopEntry(path, *text);
}

}  // namespace launcher
