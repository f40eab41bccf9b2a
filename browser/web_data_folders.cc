#include "browser/web_data_folders.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace browser {

namespace {

std::optional<profiles::ProfileFolders> chosen_folders;
bool folders_in_use = false;

}  // namespace

void UseProfileFolders(profiles::ProfileFolders folders) {
  if (folders_in_use) {
    throw std::logic_error("The web data folders are chosen too late");
  }
  chosen_folders = std::move(folders);
}

const profiles::ProfileFolders& WebDataFolders() {
  folders_in_use = true;
  if (!chosen_folders) {
    chosen_folders = profiles::FoldersOf("");
  }
  return *chosen_folders;
}

}  // namespace browser
