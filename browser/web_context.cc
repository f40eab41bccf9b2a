#include "browser/web_context.h"

#include <string>

#include "browser/web_data_folders.h"

namespace browser {

namespace {

constexpr char kExtensionFile[] = "libzerikath-web-extension.so";
// The engine starts its sandbox with this program, by this path.
constexpr char kBubblewrap[] = "/usr/bin/bwrap";

bool HasExtension(const std::string& directory) {
  g_autofree char* file =
      g_build_filename(directory.c_str(), kExtensionFile, nullptr);
  return g_file_test(file, G_FILE_TEST_IS_REGULAR);
}

// Where the web-process extension is: beside an installed executable, or in
// the build tree for programs run from it (the client itself and the tests).
// The build path is used only for executables inside the build tree, so an
// installed client never loads code from a developer's folder.
std::string ExtensionDirectory() {
  g_autofree char* executable = g_file_read_link("/proc/self/exe", nullptr);
  if (!executable) {
    return "";
  }
  g_autofree char* executable_dir = g_path_get_dirname(executable);
  const std::string build_dir = ZERIKATH_BUILD_DIR;
  const std::string running_from = executable_dir;
  if (running_from == build_dir || running_from.starts_with(build_dir + "/")) {
    return HasExtension(ZERIKATH_BUILD_EXTENSION_DIR)
               ? ZERIKATH_BUILD_EXTENSION_DIR
               : "";
  }
  g_autofree char* installed = g_build_filename(
      executable_dir, ZERIKATH_INSTALLED_EXTENSION_DIR_FROM_BIN, nullptr);
  g_autofree char* canonical = g_canonicalize_filename(installed, nullptr);
  return HasExtension(canonical) ? canonical : "";
}

WebKitWebContext* CreateWebContext() {
  const std::string& data_dir = WebDataFolders().data;
  const std::string& cache_dir = WebDataFolders().cache;
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory",
      cache_dir.c_str(), nullptr);
  // This is the engine's default already; it is stated so that no later
  // change loosens it by accident.
  webkit_website_data_manager_set_tls_errors_policy(
      manager, WEBKIT_TLS_ERRORS_POLICY_FAIL);
  // Without a persistent store the engine keeps cookies in memory only, and
  // the player would have to log in again on every start.
  g_autofree char* cookie_file =
      g_build_filename(data_dir.c_str(), kCookieStoreName, nullptr);
  webkit_cookie_manager_set_persistent_storage(
      webkit_website_data_manager_get_cookie_manager(manager), cookie_file,
      WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);

  WebKitWebContext* context =
      webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);

  if (g_file_test(kBubblewrap, G_FILE_TEST_IS_EXECUTABLE)) {
    webkit_web_context_set_sandbox_enabled(context, TRUE);
  } else {
    g_warning("%s not found: web pages run without the sandbox", kBubblewrap);
  }

  const std::string extensions = ExtensionDirectory();
  if (!extensions.empty()) {
    webkit_web_context_set_web_extensions_directory(context,
                                                    extensions.c_str());
  } else {
    g_warning("Web extension not found: replayed requests lose extra headers");
  }
  return context;
}

}  // namespace

WebKitWebContext* SharedWebContext() {
  // Kept for the life of the process: the web and network processes end with
  // it, and views may be made until the very end.
  static WebKitWebContext* const context = CreateWebContext();
  return context;
}

}  // namespace browser
