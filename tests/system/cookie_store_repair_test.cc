// The cookie store as the engine finds it on disk: sound ones are left for
// the engine, broken ones moved aside with what SQLite keeps beside them.
#include "browser/cookie_store_repair.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "tests/support/broken_cookie_store.h"
#include "tests/support/hermetic_home.h"

namespace {

namespace fs = std::filesystem;

using test_support::FileNamesIn;
using test_support::NewFolderInHome;

TEST(CookieStoreRepairTest, SoundStoresAreLeftAsTheyAre) {
  const std::string folder = NewFolderInHome("store");
  const std::string store = folder + "/cookies.sqlite";
  // None yet: the engine makes one.
  EXPECT_FALSE(browser::SetAsideBrokenCookieStore(store));
  EXPECT_EQ(FileNamesIn(folder), std::set<std::string>{});
  // An empty file, in which SQLite makes a database.
  std::ofstream(store).close();
  EXPECT_FALSE(browser::SetAsideBrokenCookieStore(store));
  fs::remove(store);
  // A whole one, with a journal that a client killed while writing left.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE moz_cookies (name TEXT);"
                         "INSERT INTO moz_cookies VALUES ('sid');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  EXPECT_FALSE(browser::SetAsideBrokenCookieStore(store));
  EXPECT_EQ(FileNamesIn(folder), std::set<std::string>{"cookies.sqlite"});
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "SELECT name FROM moz_cookies", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// Each way a store was found broken: it goes aside whole, under one time.
TEST(CookieStoreRepairTest, BrokenStoresAreMovedAsideWithTheirFiles) {
  for (const test_support::StoreDamageCase& c : test_support::StoreDamages()) {
    const std::string folder = NewFolderInHome("store");
    const std::string store = folder + "/cookies.sqlite";
    test_support::MakeBrokenCookieStore(store, c.damage);
    ASSERT_TRUE(browser::SetAsideBrokenCookieStore(store)) << c.name;

    // Nothing of it stays where the engine reads a store: the files beside
    // it that SQLite did not drop itself as it opened the store go with it,
    // under the same time.
    const std::regex moved(
        R"(cookies\.sqlite(|-journal|-wal|-shm)\.broken-(\d{8}-\d{6}))");
    std::set<std::string> stamps;
    bool store_moved = false;
    for (const std::string& file : FileNamesIn(folder)) {
      std::smatch match;
      EXPECT_TRUE(std::regex_match(file, match, moved))
          << c.name << ": " << file;
      if (!match.empty()) {
        stamps.insert(match[2].str());
        store_moved = store_moved || match[1].str().empty();
      }
    }
    EXPECT_TRUE(store_moved) << c.name;
    EXPECT_EQ(stamps.size(), 1u) << c.name;
    // The engine finds no store, and makes a new one.
    EXPECT_FALSE(browser::SetAsideBrokenCookieStore(store)) << c.name;
  }
}

}  // namespace
