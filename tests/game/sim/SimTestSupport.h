#pragma once
// What the simulator's tests share besides the battle harness (their battlefield is
// battle_test::SimField): a way to run ridgecrown-sim and read what it said.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../BattleHarness.h"


namespace sim_test {

struct SimRun {
  int code = -1;
  std::string out, err;
  /// The lines of stderr.
  int ErrLines() const {
    int n = 0;
    for (char c : err) n += c == '\n';
    return n + (!err.empty() && err.back() != '\n');
  }
};

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Runs ridgecrown-sim with `args` (already quoted where needed), feeding `input` on stdin.
inline SimRun RunSim(const std::string& args, const std::string& input = "") {
  namespace fs = std::filesystem;
  static int counter = 0;
  fs::path dir = fs::temp_directory_path() / ("rc-sim-run-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(dir);
  std::ofstream(dir / "in") << input;
  std::string cmd = std::string("'") + RIDGECROWN_SIM_EXE + "' " + args + " <'" + (dir / "in").string() + "' >'" +
                    (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  SimRun r;
  int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(dir / "out");
  r.err = ReadAll(dir / "err");
  std::error_code ec;
  fs::remove_all(dir, ec);
  return r;
}

}  // namespace sim_test
