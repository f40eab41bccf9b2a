#ifndef TESTS_SUPPORT_BROKEN_COOKIE_STORE_H_
#define TESTS_SUPPORT_BROKEN_COOKIE_STORE_H_

#include <ostream>
#include <string>
#include <vector>

namespace test_support {

// The ways a cookie store was found broken on players' machines.
enum class StoreDamage { kGarbage, kCutInHalf, kHeaderOverwritten, kFolder };

struct StoreDamageCase {
  const char* name;
  StoreDamage damage;
};

void PrintTo(const StoreDamageCase& c, std::ostream* os);

std::vector<StoreDamageCase> StoreDamages();

// Puts a cookie store at `path` that is broken as `damage` says, with a
// journal and a write-ahead log of SQLite's beside it.
void MakeBrokenCookieStore(const std::string& path, StoreDamage damage);

}  // namespace test_support

#endif  // TESTS_SUPPORT_BROKEN_COOKIE_STORE_H_
