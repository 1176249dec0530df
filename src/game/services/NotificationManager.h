#pragma once
// Keeps the daily reminder scheduled: when created (and by ScheduleLocal) it asks for
// notification 1000 and, unless it is already scheduled or delivered, sends it for the next
// 18:00 local time, repeating every day. While the game runs it lets the notification service
// show whatever has come due. Long-lived: it survives scene changes.
#include <memory>

#include "engine/core/Component.h"
#include "game/core/DateTime.h"
#include "game/services/ILocalNotifications.h"

class DesktopNotifications;

class NotificationManager : public rc::Component {
  RC_COMPONENT(NotificationManager)

 public:
  static constexpr const char* CHANNEL_18H = "notification-18h";
  static constexpr int ID_18H = 1000;
  static constexpr const char* kChannelName = "Channel 18h";
  static constexpr const char* kChannelDescription = "Generic notifications";
  static constexpr const char* kTitle = "Your formation is ready!";
  static constexpr const char* kText = "Let's play and enjoy";
  static constexpr int kHour = 18;

  /// The service every NotificationManager uses; set by the boot step or a test.
  static void SetService(std::shared_ptr<DesktopNotifications> service) { service_ = std::move(service); }
  static DesktopNotifications* service() { return service_.get(); }

  void Awake() override;
  void Update() override;

  /// Sends the reminder unless notification 1000 is already scheduled or delivered.
  static void ScheduleLocal();
  /// Today at 18:00:00 when `now` is earlier, else tomorrow at 18:00:00 (local time).
  static DateTime NextFireTime(const DateTime& now);

 private:
  static inline std::shared_ptr<DesktopNotifications> service_;
  float sinceCheck_ = 1.f;
};
