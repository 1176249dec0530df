// The player's save on disk: values outlive the process that wrote them, and a file the game
// cannot use is moved aside (never deleted) while a fresh save takes its place.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/LogCapture.h"
#include "../support/TempFolder.h"
#include "engine/storage/KeyValueStore.h"

using namespace rc;
namespace fs = std::filesystem;

namespace {

// Runs `body` in a child process that ends without closing anything, as a crash would.
void InChildThatCrashes(const std::function<void()>& body) {
  // The child works on a copy of this process's memory, so only what it writes to disk is visible
  // to the parent.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    body();
    // _exit skips static destructors and atexit handlers, which could otherwise close things on
    // the way out.
    _exit(0);
  }
  int status = 0;
  // Waiting here ensures that the child's writes are over before the caller opens the same file.
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Builds the file through SQLite directly, so it can have tables that the store would not create.
// A fatal assertion here returns from this helper only, not from the calling test.
void MakeDatabase(const fs::path& p, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The moved-aside copies of `store` (database files only, not their logs).
std::vector<fs::path> BrokenCopies(const fs::path& store) {
  std::vector<fs::path> out;
  std::string prefix = store.filename().string() + ".broken-";
  // Directory order is unspecified, so callers check the count or match names and contents rather
  // than rely on position.
  for (auto& e : fs::directory_iterator(store.parent_path())) {
    std::string n = e.path().filename().string();
    if (n.starts_with(prefix) && !n.ends_with("-wal") && !n.ends_with("-shm")) out.push_back(e.path());
  }
  return out;
}

// Formats local time the way the store names its moved-aside files. The two must agree, or the
// names taken in advance by the counter test would not collide.
std::string Stamp(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

TEST(SqliteStore, EverySetIsOnDiskEvenWhenTheGameDiesWithoutSaving) {
  test::TempFolder folder;
  const std::string path = (folder / "save.db").string();
  // The store is opened inside the child because an SQLite connection must not be carried across a
  // fork.
  InChildThatCrashes([&] {
    auto store = OpenSqliteStore(path);
    store->SetInt("gold", 250);
    store->SetFloat("music", 0.5f);
    store->SetString("name", "Ada");
    // A second write to the same key: the later value has to win after reopening.
    store->SetInt("gold", 300);
    // Giving up ownership keeps the destructor from running, so the store is never closed.
    store.release();  // no Save, no close
  });
  auto store = OpenSqliteStore(path);
  EXPECT_EQ(store->GetInt("gold"), 300);
  EXPECT_EQ(store->GetFloat("music"), 0.5f);
  EXPECT_EQ(store->GetString("name"), "Ada");
}

TEST(SqliteStore, SaveLeavesEverythingInTheStoreFileAlone) {
  test::TempFolder folder;
  const fs::path path = folder / "save.db";
  auto store = OpenSqliteStore(path.string());
  store->SetInt("level", 12);
  // Save has to bring the changes into the main file, because the copy below takes only that file
  // while the store is still open.
  store->Save();
  // A player backing up just the .db file (while the game runs) gets their progress.
  fs::copy_file(path, folder / "backup.db");
  auto backup = OpenSqliteStore((folder / "backup.db").string());
  EXPECT_EQ(backup->GetInt("level"), 12);
}

TEST(SqliteStore, CreatesMissingFoldersAndTakesAnEmptyFileAsANewStore) {
  test::TempFolder folder;
  const fs::path deep = folder / "a/b/c/save.db";
  // The temporary store is destroyed at the end of the statement, so the next line really reads
  // from disk.
  OpenSqliteStore(deep.string())->SetInt("x", 1);
  EXPECT_EQ(OpenSqliteStore(deep.string())->GetInt("x"), 1);

  // A zero-length file counts as a new store, not a broken one, so no moved-aside copy may appear.
  const fs::path empty = folder.Write("empty.db", "");  // e.g. the game died while creating it
  OpenSqliteStore(empty.string())->SetInt("x", 2);
  EXPECT_EQ(OpenSqliteStore(empty.string())->GetInt("x"), 2);
  EXPECT_TRUE(BrokenCopies(empty).empty());
}

// `make` must leave something unusable at the given path. `name` is used unchanged as the test
// name, so it may hold only letters, digits and underscores.
struct BrokenCase {
  const char* name;
  std::function<void(const test::TempFolder&, const fs::path&)> make;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenStore : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenStore, IsMovedAsideOnceAndAFreshStoreWorks) {
  test::TempFolder folder;
  const fs::path path = folder / "save.db";
  GetParam().make(folder, path);
  const bool wasDirectory = fs::is_directory(path);
  // Read before the store is opened, since opening moves the file away. A directory has no bytes
  // to compare, so its content is checked through keep.txt instead.
  const std::string original = wasDirectory ? "" : test::TempFolder::Read(path);

  // Capture starts after `make`, which may open a store itself, and covers both opens below. The
  // second one finds a good file and must add no error.
  test::LogCapture log;
  {
    auto store = OpenSqliteStore(path.string());
    store->SetInt("gold", 9);
  }
  auto reopened = OpenSqliteStore(path.string());
  EXPECT_EQ(reopened->GetInt("gold"), 9) << "the fresh store is a real, persistent store";

  auto copies = BrokenCopies(path);
  // Exactly one copy: reopening must not move the fresh store aside as well. Fatal because
  // copies[0] is used next.
  ASSERT_EQ(copies.size(), 1u);
  // rfind with position 0 tests for a prefix, so this requires the copy to sit beside the
  // original.
  EXPECT_EQ(copies[0].string().rfind(path.string() + ".broken-", 0), 0u);
  if (wasDirectory)
    EXPECT_TRUE(fs::exists(copies[0] / "keep.txt")) << "the directory moved with its contents";
  else
    EXPECT_TRUE(test::TempFolder::Read(copies[0]) == original) << "the broken file is kept byte for byte";

  auto errors = log.Messages(spdlog::level::err);
  ASSERT_EQ(errors.size(), 1u) << "one message for one problem";
  EXPECT_NE(errors[0].find(path.string()), std::string::npos);
  EXPECT_NE(errors[0].find(copies[0].string()), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenStore,
    ::testing::Values(
        BrokenCase{"Garbage",
                   [](const test::TempFolder& f, const fs::path&) {
                     f.Write("save.db", std::string("not a database at all\x01\x02\x03", 24) + std::string(5000, 'z'));
                   }},
        BrokenCase{"WrongColumns",
                   [](const test::TempFolder&, const fs::path& p) {
                     // A valid database whose table has the name kv but different columns, so
                     // looking at the table's name alone would not reveal the mismatch.
                     MakeDatabase(p, "CREATE TABLE kv (k TEXT, v TEXT); INSERT INTO kv VALUES ('a', 'b');");
                   }},
        BrokenCase{"SomeoneElsesDatabase",
                   [](const test::TempFolder&, const fs::path& p) {
                     // Also valid SQLite, but with somebody else's table; the store must not move
                     // in next to it.
                     MakeDatabase(p, "CREATE TABLE highscores (name TEXT, score INTEGER);");
                   }},
        BrokenCase{"DamagedPage",
                   [](const test::TempFolder& f, const fs::path& p) {
                     {
                       // The inner scope closes the store before its bytes are read. 300 values of
                       // 200 bytes are 60,000 bytes, well above the 12,288 needed below.
                       auto store = OpenSqliteStore(p.string());
                       for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
                     }
                     std::string bytes = test::TempFolder::Read(p);
                     ASSERT_GT(bytes.size(), 3u * 4096u);
                     // Overwrites bytes 4096 to 12287 and leaves the start intact, so the file
                     // still begins like a proper database and the damage lies further in.
                     for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = char(0xAB);
                     f.Write("save.db", bytes);
                   }},
        BrokenCase{"DirectoryInItsPlace",
                   [](const test::TempFolder& f, const fs::path&) { f.Write("save.db/keep.txt", "mine"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, MovedAsideNameGetsACounterWhenTaken) {
  test::TempFolder folder;
  const fs::path path = folder / "save.db";
  // Take the names for the next few seconds, whenever the open happens.
  std::time_t now = std::time(nullptr);
  // The stamp has one-second resolution, so four consecutive seconds are taken to cover a slow
  // run.
  for (int s = 0; s < 4; ++s) folder.Write("save.db.broken-" + Stamp(now + s), "older copy");
  folder.Write("save.db", "garbage garbage garbage");
  OpenSqliteStore(path.string())->SetInt("x", 1);

  int counted = 0;
  for (const fs::path& p : BrokenCopies(path)) {
    std::string content = test::TempFolder::Read(p);
    // A plain stamp ends in a dash and six digits, so only a name with the added counter can end
    // in "-2".
    if (p.string().ends_with("-2")) {
      ++counted;
      EXPECT_TRUE(content == "garbage garbage garbage");
    } else {
      EXPECT_TRUE(content == "older copy") << p << " was overwritten";
    }
  }
  // The broken file went to exactly one counted name; the branch above has checked that the older
  // copies kept their content.
  EXPECT_EQ(counted, 1);
}

TEST(SqliteStore, OldLogMovesWithItsBrokenFileAndIsNotReplayed) {
  test::TempFolder folder;
  const fs::path path = folder / "save.db";
  InChildThatCrashes([&] {
    auto store = OpenSqliteStore(path.string());
    for (int i = 0; i < 50; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    // Moves the fifty keys into the main file, so that the next write is the one found only in the
    // log.
    store->Save();
    store->SetString("from-the-old-save", "x");  // only in the log
    store.release();
  });
  // Without a log left behind by the child, the checks below would prove nothing.
  ASSERT_GT(fs::file_size(path.string() + "-wal"), 0u);
  // The store file is damaged (its first page included); its log is intact.
  folder.Write("save.db", std::string(fs::file_size(path), 'G'));

  auto store = OpenSqliteStore(path.string());
  // Had the old log stayed under its original name, SQLite could have applied it to the fresh
  // database and brought this key back.
  EXPECT_FALSE(store->HasKey("from-the-old-save"));
  store->SetInt("fresh", 1);
  // The first store is still open here, so the write must already be visible to a second
  // connection.
  EXPECT_EQ(OpenSqliteStore(path.string())->GetInt("fresh"), 1);
  auto copies = BrokenCopies(path);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_GT(fs::file_size(copies[0].string() + "-wal"), 0u) << "the log stays with its database";
}

TEST(SqliteStore, UnusableFolderFallsBackToMemoryAndTouchesNothing) {
  test::TempFolder folder;
  // A regular file stands where the parent folder should be, so creating the folder fails whatever
  // the user's permissions are.
  const fs::path blocker = folder.Write("blocker", "a file where the folder should be");
  const std::string path = (blocker / "save.db").string();
  test::LogCapture log;
  auto store = OpenSqliteStore(path);
  ASSERT_NE(store, nullptr);
  store->SetInt("gold", 5);
  EXPECT_EQ(store->GetInt("gold"), 5) << "the run goes on in memory";
  // A second open gets the default of -1: the value was neither written to disk nor shared between
  // the in-memory stores.
  EXPECT_EQ(OpenSqliteStore(path)->GetInt("gold", -1), -1);
  EXPECT_EQ(test::TempFolder::Read(blocker), "a file where the folder should be");
  // Fatal, because the next line reads the first message.
  ASSERT_FALSE(log.Messages(spdlog::level::err).empty());
  EXPECT_NE(log.Messages(spdlog::level::err)[0].find("memory"), std::string::npos);
}

}  // namespace
