/*
 * Finds notify-send on PATH and runs it once per notification on a worker thread. Show only queues
 * a job with its own copies of the texts; the job starts the program and waits for it to end, so
 * notifications go out one after another.
 */
#include "game/services/DesktopNotifier.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/BackgroundWorker.h"

extern char** environ;

std::string DesktopNotifier::FindNotifySend() {
  const char* path = std::getenv("PATH");
  if (!path) return "";
  std::stringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // Without this, an empty entry would yield "/notify-send" in the root folder.
    if (dir.empty()) continue;
    std::string candidate = dir + "/notify-send";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

DesktopNotifier::DesktopNotifier(std::string program)
    : program_(std::move(program)), worker_(std::make_unique<BackgroundWorker>("desktop notifications")) {}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::Show(const std::string& title, const std::string& text) {
  if (program_.empty()) return;
  worker_->Post([program = program_, title, text] {
    std::vector<std::string> args = {program, "--app-name=Ridgecrown", title, text};
    std::vector<char*> argv;
    // argv points into the strings of args, which must not change or go away before the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      spdlog::warn("notifications: cannot run {}", program);
      return;
    }
    int status = 0;
    // Collects the ended child, which would otherwise remain as a zombie, and makes Flush cover
    // the program's whole run.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) spdlog::info("notifications: {} did not show the reminder", program);
  });
}

void DesktopNotifier::Flush() { worker_->WaitIdle(); }
