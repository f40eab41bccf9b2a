#include "browser/cookie_store_repair.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/move_without_replacing.h"

namespace browser {

namespace {

// What every SQLite database starts with, its NUL included.
constexpr char kSqliteHeader[] = "SQLite format 3";
constexpr int kBusyTimeoutMs = 2000;

enum class Health { kSound, kBroken, kUnknown };

bool IsBrokenResult(int result) {
  return result == SQLITE_NOTADB || result == SQLITE_CORRUPT;
}

Health CheckDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  // Read and write, as the engine opens it: a journal left by a client that
  // was killed is rolled back first, as the engine would, and is no damage.
  int result =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  Health health = Health::kUnknown;
  if (result == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_stmt* check = nullptr;
    result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (result == SQLITE_OK) {
      result = sqlite3_step(check);
      if (result == SQLITE_ROW) {
        const auto* text =
            reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        health = text && std::strcmp(text, "ok") == 0 ? Health::kSound
                                                      : Health::kBroken;
      }
    }
    sqlite3_finalize(check);
  }
  if (health == Health::kUnknown && IsBrokenResult(result)) {
    health = Health::kBroken;
  }
  sqlite3_close(db);
  return health;
}

Health CheckStore(const std::string& path) {
  GStatBuf status;
  if (g_stat(path.c_str(), &status) != 0) {
    // None yet: the engine makes one.
    return errno == ENOENT ? Health::kSound : Health::kUnknown;
  }
  if (S_ISDIR(status.st_mode)) {
    return Health::kBroken;
  }
  if (!S_ISREG(status.st_mode)) {
    return Health::kUnknown;
  }
  // SQLite makes a new database in an empty file.
  if (status.st_size == 0) {
    return Health::kSound;
  }
  char header[sizeof kSqliteHeader] = {};
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return Health::kUnknown;
  }
  if (!file.read(header, sizeof header) ||
      std::memcmp(header, kSqliteHeader, sizeof header) != 0) {
    return Health::kBroken;
  }
  return CheckDatabase(path);
}

std::string Stamp() {
  g_autoptr(GDateTime) now = g_date_time_new_now_local();
  g_autofree char* stamp = g_date_time_format(now, "%Y%m%d-%H%M%S");
  return stamp;
}

}  // namespace

bool SetAsideBrokenCookieStore(const std::string& path) {
  if (CheckStore(path) != Health::kBroken) {
    return false;
  }
  const std::string suffix = ".broken-" + Stamp();
  if (!platform::MoveWithoutReplacing(path, path + suffix)) {
    g_warning("Cannot move the damaged cookie store %s aside: %s", path.c_str(),
              g_strerror(errno));
    return false;
  }
  // What SQLite keeps beside a database belongs to it, and would be read
  // into the new one: where it cannot go with it, it goes.
  for (const char* companion : {"-wal", "-shm", "-journal"}) {
    const std::string file = path + companion;
    if (g_file_test(file.c_str(), G_FILE_TEST_EXISTS) &&
        !platform::MoveWithoutReplacing(file, file + suffix)) {
      g_unlink(file.c_str());
    }
  }
  return true;
}

}  // namespace browser
