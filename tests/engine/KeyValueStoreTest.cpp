// The rules every store keeps, checked on the memory store and on the SQLite store alike, so
// tests that run on memory see the same behaviour as the player's save.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "../support/TempFolder.h"
#include "engine/storage/KeyValueStore.h"

using namespace rc;

namespace {

// Describes one kind of store for the parameterised tests: a name for reports and a function that
// opens a new store, given a folder in case it needs a file.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<KeyValueStore>(const test::TempFolder&)> open;
};

// Google Test finds this overload by argument lookup, so it must stay in the namespace of
// StoreKind. Without it a failure would print the raw bytes of the struct.
void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

// Every TEST_P below runs once for each store kind, on a store opened in SetUp, so a rule added
// here binds both of them.
class StoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override { store = GetParam().open(folder); }
  test::TempFolder folder;
  // Declared after the folder and so destroyed before it: the store closes its file while the
  // folder object still exists.
  std::unique_ptr<KeyValueStore> store;
};

TEST_P(StoreContract, ValuesReadBackExactly) {
  // The text mixes quotes, SQL, a line break, UTF-8 and a zero byte. The zero is added as a char
  // because a literal turned into a string ends at its first zero, and "tail" shows whether a
  // store cuts the value there.
  const std::string awkward = std::string("Ridge \"crown\" '; DROP TABLE kv; --\n\xE2\x9C\x93 ") + '\0' + "tail";
  store->SetInt("gold", 1500);
  store->SetInt("min", INT_MIN);
  store->SetInt("max", INT_MAX);
  store->SetFloat("volume", 0.35f);
  store->SetFloat("tiny", 1e-30f);
  store->SetString("name", awkward);
  store->SetString("empty", "");
  store->SetInt("", 7);  // the empty key is a key like any other

  EXPECT_EQ(store->GetInt("gold"), 1500);
  EXPECT_EQ(store->GetInt("min"), INT_MIN);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  // Exact equality is intended: a double, which is what SQLite stores, holds every float without
  // loss.
  EXPECT_EQ(store->GetFloat("volume"), 0.35f);
  EXPECT_EQ(store->GetFloat("tiny"), 1e-30f);
  EXPECT_EQ(store->GetString("name"), awkward);
  // A stored empty string is a value, so the default must not replace it.
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetInt(""), 7);
}

TEST_P(StoreContract, MissingKeyOrOtherTypeReadsTheDefault) {
  EXPECT_FALSE(store->HasKey("gold"));
  EXPECT_EQ(store->GetInt("gold", 42), 42);
  store->SetInt("asInt", 3);
  store->SetFloat("asFloat", 2.5f);
  store->SetString("asString", "12");
  struct Case { const char* key; int i; float f; std::string s; };
  // In each row only the column of the stored type holds the value; the other two hold the
  // defaults passed below.
  const Case cases[] = {
      {"asInt", 3, -1.f, "?"},
      {"asFloat", -1, 2.5f, "?"},
      {"asString", -1, -1.f, "12"},  // "12" stays a text: no conversion to a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store->GetInt(c.key, -1), c.i);
    EXPECT_EQ(store->GetFloat(c.key, -1.f), c.f);
    EXPECT_EQ(store->GetString(c.key, "?"), c.s);
  }
}

TEST_P(StoreContract, SettingAnotherTypeReplacesTheValue) {
  store->SetInt("level", 4);
  store->SetString("level", "four");
  // One key holds one value whatever its type, so the old 4 must not remain readable as an int
  // beside the new string.
  EXPECT_EQ(store->GetInt("level", -1), -1);
  EXPECT_EQ(store->GetString("level"), "four");
  store->SetFloat("level", 4.5f);
  EXPECT_EQ(store->GetString("level", "gone"), "gone");
  EXPECT_EQ(store->GetFloat("level"), 4.5f);
}

TEST_P(StoreContract, DeleteKeyAndDeleteAll) {
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->SetString("c", "3");
  store->DeleteKey("a");
  // Deleting a key that was never written must pass without disturbing the others.
  store->DeleteKey("never-written");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", -1), -1);
  EXPECT_EQ(store->GetInt("b"), 2);
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  store->SetInt("a", 5);  // still usable after wiping
  store->Save();
  EXPECT_EQ(store->GetInt("a"), 5);
}

// The last argument names each instance after its kind. Google Test requires these names to be
// unique and made of letters and digits, so a new kind needs a name of that form.
INSTANTIATE_TEST_SUITE_P(
    Stores, StoreContract,
    ::testing::Values(StoreKind{"Memory", [](const test::TempFolder&) { return CreateMemoryStore(); }},
                      StoreKind{"Sqlite",
                                [](const test::TempFolder& f) { return OpenSqliteStore((f / "save.db").string()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
