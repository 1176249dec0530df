// The player's save: one SQLite table of typed values, committed on every Set.
// Opening recovers from a file it cannot use by moving it aside, so a broken save is kept for
// inspection and the game still starts.
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;

namespace rc {

namespace {

// The kind column: which Get* reads a row. Values are fixed: they are on players' disks.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// Why a store could not be opened: the file itself is unusable (garbage, a foreign schema, a
// directory), or the system refused (locked, no permission, disk error) and the file must be
// left alone because it may be perfectly fine.
enum class OpenFailure { None, UnusableFile, Refused };

// One open save file: typed rows read and written through statements prepared once.
// Made only by Open, which checks the file first; errors after that are logged once a run.
class SqliteStore final : public KeyValueStore {
 public:
  /// Opens or creates the store at `path`. On failure returns nullptr and says why.
  static std::unique_ptr<SqliteStore> Open(const fs::path& path, OpenFailure& failure, std::string& reason);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(const std::string& key, int d) const override;
  float GetFloat(const std::string& key, float d) const override;
  std::string GetString(const std::string& key, const std::string& d) const override;
  void SetInt(const std::string& key, int v) override;
  void SetFloat(const std::string& key, float v) override;
  void SetString(const std::string& key, const std::string& v) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Save() override;

 private:
  explicit SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  bool Prepare();
  // Steps `stmt` once for `key`; true when a row came back (the statement is then left for
  // the caller to read and reset).
  bool Lookup(sqlite3_stmt* stmt, const std::string& key) const;
  void Write(const std::string& key, Kind kind, const auto& bindValue);
  void Finish(sqlite3_stmt* stmt, const char* what) const;

  sqlite3* db_;
  std::string path_;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  mutable bool reportedError_ = false;  // one message per run, not one per frame
};

bool IsFileFault(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Runs one statement and returns the first column of its first row ("" when none).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(s, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(s);
  return rc;
}

// True when `kv` is missing or has exactly our columns (`rc` says why not: a read error, or
// SQLITE_FORMAT for a foreign layout); a missing table in a database that
// holds other tables means the file belongs to something else.
bool SchemaFits(sqlite3* db, bool& tableMissing, std::string& reason, int& rc) {
  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid", -1, &s, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  std::string columns;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    auto text = [&](int i) { auto* t = sqlite3_column_text(s, i); return std::string(t ? reinterpret_cast<const char*>(t) : ""); };
    columns += text(0) + ":" + text(1) + ":" + std::to_string(sqlite3_column_int(s, 2)) + ",";
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(db);
    return false;
  }
  tableMissing = columns.empty();
  if (tableMissing) {
    std::string others;
    if ((rc = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'", others)) != SQLITE_OK) {
      reason = sqlite3_errmsg(db);
      return false;
    }
    if (others != "0") {
      rc = SQLITE_FORMAT;
      reason = "it holds other tables and no save table";
      return false;
    }
    return true;
  }
  if (columns != "key:TEXT:1,kind:INTEGER:0,value::0,") {
    rc = SQLITE_FORMAT;
    reason = "its save table has other columns (" + columns + ")";
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path, OpenFailure& failure, std::string& reason) {
  failure = OpenFailure::None;
  std::error_code ec;
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
    failure = OpenFailure::UnusableFile;
    reason = "it is not a regular file";
    return nullptr;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code, std::string why) -> std::unique_ptr<SqliteStore> {
    failure = IsFileFault(code) ? OpenFailure::UnusableFile : OpenFailure::Refused;
    reason = std::move(why);
    sqlite3_close(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return fail(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(db, 1);
  // Until the file checks out, closing must not fold a leftover log into it (or delete the
  // log): a broken store is moved aside with its log exactly as they were.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another copy of the game (or a test) may hold the file for a moment.
  sqlite3_busy_timeout(db, 2000);
  if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "it is read-only");

  // Look before changing anything: a file that is not ours must be moved aside exactly as it
  // was. The first read of garbage bytes fails here with "file is not a database".
  bool missing = false;
  std::string why;
  if (!SchemaFits(db, missing, why, rc)) return fail(rc, why);
  std::string check;
  if ((rc = QueryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
  if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check.substr(0, check.find('\n')));

  std::string mode;
  if ((rc = QueryText(db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
  if (mode != "wal") spdlog::warn("save store {}: write-ahead log unavailable, using journal mode '{}'", path.string(), mode);
  // With the write-ahead log, NORMAL still makes every commit survive a crash of the game; only
  // a power cut may lose the last commits, and the file stays consistent either way.
  if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc, sqlite3_errmsg(db));
  if (missing) {
    rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db));
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path.string()));
  if (!store->Prepare()) {
    failure = OpenFailure::Refused;
    reason = sqlite3_errmsg(db);
    return nullptr;  // the destructor closes the database
  }
  return store;
}

bool SqliteStore::Prepare() {
  auto prep = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  return prep("SELECT kind, value FROM kv WHERE key = ?1", &get_) &&
         prep("INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
              &set_) &&
         prep("SELECT 1 FROM kv WHERE key = ?1", &has_) && prep("DELETE FROM kv WHERE key = ?1", &delete_) &&
         prep("DELETE FROM kv", &deleteAll_);
}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* s : {get_, set_, has_, delete_, deleteAll_}) sqlite3_finalize(s);
  // Closing the last connection checkpoints the log into the file and removes it.
  sqlite3_close(db_);
}

void SqliteStore::Finish(sqlite3_stmt* stmt, const char* what) const {
  int rc = sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc != SQLITE_OK && !reportedError_) {
    reportedError_ = true;
    spdlog::error("save store {}: {} failed: {} (further errors are not reported)", path_, what, sqlite3_errmsg(db_));
  }
}

bool SqliteStore::Lookup(sqlite3_stmt* stmt, const std::string& key) const {
  sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
  return sqlite3_step(stmt) == SQLITE_ROW;
}

int SqliteStore::GetInt(const std::string& key, int d) const {
  int out = d;
  if (Lookup(get_, key) && sqlite3_column_int(get_, 0) == int(Kind::Int)) {
    sqlite3_int64 v = sqlite3_column_int64(get_, 1);
    out = v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
  }
  Finish(get_, "reading");
  return out;
}

float SqliteStore::GetFloat(const std::string& key, float d) const {
  float out = d;
  if (Lookup(get_, key) && sqlite3_column_int(get_, 0) == int(Kind::Float)) out = float(sqlite3_column_double(get_, 1));
  Finish(get_, "reading");
  return out;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& d) const {
  std::string out = d;
  if (Lookup(get_, key) && sqlite3_column_int(get_, 0) == int(Kind::String)) {
    const unsigned char* t = sqlite3_column_text(get_, 1);
    out.assign(t ? reinterpret_cast<const char*>(t) : "", size_t(sqlite3_column_bytes(get_, 1)));
  }
  Finish(get_, "reading");
  return out;
}

void SqliteStore::Write(const std::string& key, Kind kind, const auto& bindValue) {
  sqlite3_bind_text(set_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(set_, 2, int(kind));
  bindValue(set_);
  sqlite3_step(set_);  // autocommit: the row is committed when the step returns
  Finish(set_, "writing");
}

void SqliteStore::SetInt(const std::string& key, int v) {
  Write(key, Kind::Int, [v](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, v); });
}

void SqliteStore::SetFloat(const std::string& key, float v) {
  // NaN would come back as NULL; store what a later read can use.
  float safe = std::isnan(v) ? 0.f : v;
  Write(key, Kind::Float, [safe](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, double(safe)); });
}

void SqliteStore::SetString(const std::string& key, const std::string& v) {
  Write(key, Kind::String, [&v](sqlite3_stmt* s) { sqlite3_bind_text(s, 3, v.data(), int(v.size()), SQLITE_STATIC); });
}

bool SqliteStore::HasKey(const std::string& key) const {
  bool found = Lookup(has_, key);
  Finish(has_, "reading");
  return found;
}

void SqliteStore::DeleteKey(const std::string& key) {
  Lookup(delete_, key);
  Finish(delete_, "deleting");
}

void SqliteStore::DeleteAll() {
  sqlite3_step(deleteAll_);
  Finish(deleteAll_, "deleting");
}

void SqliteStore::Save() {
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && !reportedError_) {
    reportedError_ = true;
    spdlog::error("save store {}: checkpoint failed: {}", path_, sqlite3_errmsg(db_));
  }
}

namespace {

// "<path>.broken-<YYYYmmdd-HHMMSS>", with "-2", "-3"... when a file of that name exists.
fs::path BrokenName(const fs::path& path) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = path.string() + ".broken-" + stamp;
  std::error_code ec;
  fs::path candidate = base;
  for (int n = 2; fs::exists(candidate, ec) || fs::exists(candidate.string() + "-wal", ec); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Moves the store and its log files aside; the log goes with its database so it is never
// replayed into the fresh store.
bool MoveAside(const fs::path& path, fs::path& movedTo, std::string& problem) {
  movedTo = BrokenName(path);
  std::error_code ec;
  fs::rename(path, movedTo, ec);
  if (ec) {
    problem = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path side = path.string() + suffix;
    if (fs::exists(side, ec)) fs::rename(side, movedTo.string() + suffix, ec);
    if (ec) {
      problem = "its " + std::string(suffix + 1) + " file could not be moved: " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& pathText) {
  const fs::path path(pathText);
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) {
    spdlog::error("save store {}: its folder cannot be created ({}); progress is kept in memory for this run",
                  pathText, ec.message());
    return CreateMemoryStore();
  }
  OpenFailure failure;
  std::string reason;
  if (auto store = SqliteStore::Open(path, failure, reason)) return store;
  if (failure == OpenFailure::Refused) {
    spdlog::error("save store {} cannot be opened ({}); the file is left as it is and progress is kept in memory "
                  "for this run", pathText, reason);
    return CreateMemoryStore();
  }
  fs::path movedTo;
  std::string moveProblem;
  if (!MoveAside(path, movedTo, moveProblem)) {
    spdlog::error("save store {} cannot be read ({}) nor moved aside ({}); progress is kept in memory for this run",
                  pathText, reason, moveProblem);
    return CreateMemoryStore();
  }
  spdlog::error("save store {} cannot be read ({}); it was moved to {} and a fresh store started", pathText, reason,
                movedTo.string());
  std::string freshReason;
  if (auto store = SqliteStore::Open(path, failure, freshReason)) return store;
  spdlog::error("save store {}: a fresh store cannot be created either ({}); progress is kept in memory for this run",
                pathText, freshReason);
  return CreateMemoryStore();
}

}  // namespace rc
