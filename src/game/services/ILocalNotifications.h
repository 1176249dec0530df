#pragma once
// Local notifications as the game uses them: channels, the status of a notification by its
// identifier, and a notification sent for a fire time that may repeat every day.
#include <string>

#include "game/core/DateTime.h"

enum class NotificationStatus {
  Unavailable,  ///< the platform cannot tell
  Unknown,      ///< no such notification
  Scheduled,    ///< waiting for its fire time
  Delivered,    ///< shown (a daily one waits for its next day as well)
};

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;  ///< the platform's default importance
};

struct LocalNotification {
  int id = 0;
  std::string channel, title, text;
  DateTime fireTime;         ///< local date and time
  bool repeatsDaily = false;  ///< again at the same local time every calendar day
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual NotificationStatus GetStatus(int id) = 0;
  /// Schedules `n`, replacing one with the same identifier.
  virtual void Send(const LocalNotification& n) = 0;
};
