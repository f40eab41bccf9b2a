/*
 * Puts a damaged cookie store on disk, one kind of damage per call. Cutting and header damage
 * start from a real SQLite database, which MakeCookieStore fills and closes before its file is
 * spoilt; the other two kinds never involve SQLite. Whatever the damage, stray journal and log
 * files are laid beside the store at the end.
 */
#include "tests/support/broken_cookie_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace test_support {

namespace {

namespace fs = std::filesystem;

// A store as the engine writes one, many pages long.
void MakeCookieStore(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // One transaction spares a disk sync per row. The values alone come to 200 * 200 = 40000 bytes,
  // so half the file still cuts through stored pages.
  std::string sql =
      "BEGIN; CREATE TABLE moz_cookies (id INTEGER PRIMARY KEY, name TEXT, "
      "value TEXT, host TEXT, path TEXT, expiry INTEGER);";
  for (int i = 0; i < 200; ++i) {
    sql += "INSERT INTO moz_cookies (name, value) VALUES ('c" +
           std::to_string(i) + "', '" + std::string(200, 'v') + "');";
  }
  sql += "COMMIT;";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

void PrintTo(const StoreDamageCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<StoreDamageCase> StoreDamages() {
  return {{"Garbage", StoreDamage::kGarbage},
          {"CutInHalf", StoreDamage::kCutInHalf},
          {"HeaderOverwritten", StoreDamage::kHeaderOverwritten},
          {"FolderInItsPlace", StoreDamage::kFolder}};
}

void MakeBrokenCookieStore(const std::string& path, StoreDamage damage) {
  fs::create_directories(fs::path(path).parent_path());
  switch (damage) {
    case StoreDamage::kGarbage:
      Write(path, std::string(3000, '\x5a') + "not a database");
      break;
    case StoreDamage::kCutInHalf:
      MakeCookieStore(path);
      fs::resize_file(path, fs::file_size(path) / 2);
      break;
    case StoreDamage::kHeaderOverwritten: {
      MakeCookieStore(path);
      // Opening for both in and out keeps the file's contents. SQLite's header is the first 100
      // bytes, so the pages' data after it stays as it was.
      std::fstream(path, std::ios::binary | std::ios::in | std::ios::out)
          .write(std::string(100, '\x01').data(), 100);
      break;
    }
    case StoreDamage::kFolder:
      // The inner folder makes `path` a folder that is not empty, which a plain remove cannot
      // delete.
      fs::create_directories(path + "/inside");
      break;
  }
  // Written last, as SQLite uses this same name for its own journal while MakeCookieStore runs.
  Write(path + "-journal", "journal");
  Write(path + "-wal", "wal");
}

}  // namespace test_support
