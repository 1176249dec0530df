// Where the save goes, for each way the environment and the command line can be set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/storage/DataDir.h"

using namespace rc;

namespace {

// Sets or clears an environment variable for one scope, then puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the variable changes, because the pointer from getenv may no
    // longer be valid after setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  // An empty optional means the variable did not exist, so it is removed again. One that existed
  // but was empty comes back as empty.
  ~ScopedEnv() { if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_); }
  // A copy would restore the variable a second time, at the end of some other scope.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used below
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, FollowsTheCommandLineThenXdgThenHome) {
  struct Case { const char* why; const char* xdg; const char* home; const char* flag; const char* expected; };
  const Case cases[] = {
      {"--data-dir wins", "/xdg", "/home/p", "/saves", "/saves"},
      {"relative --data-dir kept as given", "/xdg", "/home/p", "saves", "saves"},
      {"XDG_DATA_HOME", "/xdg", "/home/p", "", "/xdg/ridgecrown"},
      {"empty XDG_DATA_HOME is unset", "", "/home/p", "", "/home/p/.local/share/ridgecrown"},
      {"relative XDG_DATA_HOME is ignored", "rel/xdg", "/home/p", "", "/home/p/.local/share/ridgecrown"},
      {"no XDG_DATA_HOME", nullptr, "/home/p", "", "/home/p/.local/share/ridgecrown"},
      {"no home at all", nullptr, nullptr, "", "ridgecrown-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Both guards end with each pass of the loop, so every case starts from the real environment.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(DataDir::Resolve(c.flag).string(), c.expected);
    EXPECT_EQ(DataDir::StorePath(c.flag), DataDir::Resolve(c.flag) / "ridgecrown.db");
  }
}

}  // namespace
