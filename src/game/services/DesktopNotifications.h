#pragma once
// Local notifications on the desktop, where no system service keeps them for the game: each
// schedule is a record in the save store (channel, identifier, title, text, next fire time,
// status), and while the game runs a notification that is due is shown as an in-game toast and
// handed to the desktop (notify-send, where there is one). A daily notification then moves to
// the same local time of the next calendar day after now, so a clock change never shifts it
// and days the game was not running are not shown one by one.
#include <functional>
#include <set>
#include <string>

#include "game/services/ILocalNotifications.h"

class DesktopNotifications : public ILocalNotifications {
 public:
  /// How a due notification is shown (title, text).
  using Show = std::function<void(const std::string&, const std::string&)>;

  /// `toast` shows it in the game, `desktop` (may be empty) outside it.
  DesktopNotifications(Show toast, Show desktop);

  void RegisterChannel(const NotificationChannel& channel) override;
  NotificationStatus GetStatus(int id) override;
  void Send(const LocalNotification& n) override;

  /// Shows every notification whose fire time has come at `now` (local). Main thread.
  void Tick(const DateTime& now);

  /// The store key of notification `id`'s record.
  static std::string KeyOf(int id);
  /// The first moment after `now` (or at it, when `now` is earlier) with the time of day of `at`,
  /// counted in calendar days from `at`.
  static DateTime NextDaily(const DateTime& at, const DateTime& now);

 private:
  void Deliver(int id, const DateTime& now);

  Show toast_, desktop_;
  std::set<int> known_;  // identifiers asked about or sent in this run
  std::set<std::string> channels_;
};
