/*
 * Run forks a pool of child processes, each joined to the parent by two pipes, and hands every
 * worker one job at a time. A poll loop collects answer lines, and each answer triggers the next
 * job for the worker that sent it, so faster workers take more jobs. The first failure is kept in
 * one error string, which ends the loop. Either way the pipes are then closed and every started
 * child is reaped.
 */
#include "WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace {
struct Worker {
  pid_t pid = -1;
  int in = -1;   // its stdin (we write jobs)
  int out = -1;  // its stdout (we read results)
  // Bytes read but not yet ended by a newline; the rest of the line may come with a later read.
  std::string buffer;
  // True from handing out `job` until its answer line arrives, so an EOF meanwhile means that job
  // was lost.
  bool busy = false;
  WorkerPool::Job job;
};

// A pipe may accept only part of the data, so this loops until all is written; a worker that is
// gone gives false.
bool WriteAll(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

std::string Describe(int status) {
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("was killed by signal ") + strsignal(WTERMSIG(status));
  return "stopped";
}

// Resetting to -1 makes a second call harmless and marks the end as closed for the checks in Run.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}
}  // namespace

std::string WorkerPool::SelfPath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  // readlink adds no terminator, hence the byte held back above.
  buf[n] = '\0';
  return buf;
}

std::string WorkerPool::Run(const std::vector<std::string>& argv, const std::vector<Job>& jobs, int workers,
                            const std::function<void(const std::string& line)>& onResult) {
  if (jobs.empty()) return {};
  if (argv.empty()) return "no worker program";
  // A worker that dies must not take us with it when we write its next job.
  signal(SIGPIPE, SIG_IGN);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // At least one worker, and none without a job: 0 workers become 1, and 8 workers for 3 jobs
  // become 3.
  const size_t count = std::min(size_t(std::max(workers, 1)), jobs.size());
  std::vector<Worker> pool(count);
  std::string error;
  for (Worker& w : pool) {
    int toChild[2], fromChild[2];
    // Close-on-exec, so no worker inherits the pipes of the others (they would never see EOF).
    if (pipe2(toChild, O_CLOEXEC) != 0) { error = std::string("cannot make a pipe: ") + strerror(errno); break; }
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
      close(toChild[0]);
      close(toChild[1]);
      error = std::string("cannot make a pipe: ") + strerror(errno);
      break;
    }
    pid_t pid = fork();
    if (pid < 0) {
      for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
      error = std::string("cannot start a worker: ") + strerror(errno);
      break;
    }
    if (pid == 0) {
      // The dup2 copies don't carry close-on-exec, so they survive execv while the original pipe
      // ends close.
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      execv(args[0], args.data());
      _exit(127);
    }
    // The parent must drop the child's ends: while it held the write end, a dead worker's output
    // would never reach EOF.
    close(toChild[0]);
    close(fromChild[1]);
    w.pid = pid;
    w.in = toChild[1];
    w.out = fromChild[0];
  }

  size_t nextJob = 0, answered = 0;
  auto feed = [&](Worker& w) {
    if (w.in < 0) return;
    if (nextJob >= jobs.size()) {
      CloseFd(w.in);  // no more work: the worker sees EOF and exits
      return;
    }
    w.job = jobs[nextJob++];
    w.busy = true;
    // A failed write sets no error here; busy stays true, so EOF on the worker's output names the
    // lost job.
    if (!WriteAll(w.in, std::to_string(w.job.level) + " " + std::to_string(w.job.seed) + "\n")) CloseFd(w.in);
  };
  if (error.empty())
    for (Worker& w : pool) feed(w);

  std::vector<pollfd> fds;
  while (error.empty() && answered < jobs.size()) {
    fds.clear();
    for (Worker& w : pool)
      if (w.out >= 0) fds.push_back({w.out, POLLIN, 0});
    if (fds.empty()) break;
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      error = std::string("poll failed: ") + strerror(errno);
      break;
    }
    for (Worker& w : pool) {
      if (w.out < 0) continue;
      auto it = std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == w.out; });
      if (it == fds.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char chunk[65536];
      ssize_t n = read(w.out, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        CloseFd(w.out);
        if (w.busy && error.empty())
          error = "a worker stopped during level " + std::to_string(w.job.level) + " seed " + std::to_string(w.job.seed);
        continue;
      }
      w.buffer.append(chunk, size_t(n));
      size_t eol;
      // One read may hold several lines or part of one: "a\nb" delivers "a" and keeps "b".
      while ((eol = w.buffer.find('\n')) != std::string::npos) {
        std::string line = w.buffer.substr(0, eol);
        w.buffer.erase(0, eol + 1);
        if (!w.busy) {
          if (error.empty()) error = "a worker answered without being asked: " + line.substr(0, 80);
          continue;
        }
        w.busy = false;
        ++answered;
        onResult(line);
        feed(w);
      }
    }
  }

  // Close before waiting: an idle worker leaves only on EOF, so waitpid could otherwise block
  // forever.
  for (Worker& w : pool) {
    CloseFd(w.in);
    CloseFd(w.out);
  }
  for (Worker& w : pool) {
    if (w.pid <= 0) continue;
    if (!error.empty()) kill(w.pid, SIGTERM);  // stop the rest: the sweep has failed anyway
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {}
    // Skipped once an error is set, so workers ended by the SIGTERM above don't replace the first
    // cause.
    if (error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      error = "a worker " + Describe(status);
      if (WIFEXITED(status) && WEXITSTATUS(status) == 127) error += " (could not run " + argv[0] + ")";
    }
  }
  if (error.empty() && answered < jobs.size())
    error = std::to_string(jobs.size() - answered) + " battles were never answered";
  return error;
}
