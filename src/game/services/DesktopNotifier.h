#pragma once
// Hands a notification to the desktop through `notify-send`, where the system has it. The
// program runs from a worker thread, so a slow notification daemon never holds up a frame.
#include <memory>
#include <string>

class BackgroundWorker;

class DesktopNotifier {
 public:
  /// The full path of notify-send on PATH, or "" when there is none.
  static std::string FindNotifySend();

  /// `program` is what runs (notify-send, or a stand-in in tests).
  explicit DesktopNotifier(std::string program);
  ~DesktopNotifier();

  /// Runs `program --app-name=Ridgecrown TITLE TEXT`. Main thread; returns at once.
  void Show(const std::string& title, const std::string& text);
  /// Waits until every notification handed over has been passed on (tests).
  void Flush();

 private:
  std::string program_;
  std::unique_ptr<BackgroundWorker> worker_;
};
