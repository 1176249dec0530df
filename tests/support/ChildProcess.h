#pragma once
// Runs an executable to the end with its output captured, for tests of whole programs.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace rc::test {

struct ProcessResult {
  int exitCode = -1;  ///< -1 when it did not exit normally (killed by a signal)
  std::string out, err;
};

class ChildProcess {
 public:
  /// Runs `exe` with `args`, waits for it and returns its exit code, stdout and stderr.
  /// Extra environment entries ("NAME=value") are added to this process's environment.
  static ProcessResult Run(const std::string& exe, const std::vector<std::string>& args,
                           const std::vector<std::string>& env = {}) {
    ProcessResult r;
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    if (!out || !err) return r;
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      dup2(fileno(out), 1);
      dup2(fileno(err), 2);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      std::vector<char*> argv{const_cast<char*>(exe.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    if (pid > 0 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }

 private:
  static std::string Slurp(FILE* f) {
    std::string s;
    std::rewind(f);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
  }
};

}  // namespace rc::test
