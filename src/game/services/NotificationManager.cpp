/*
 * Schedules one daily notification through a service shared by all instances, and ticks that
 * service from Update. Both paths do nothing while no service is set, so SetService has to come
 * before Awake for the reminder to be scheduled at creation.
 */
#include "game/services/NotificationManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameClock.h"
#include "game/services/DesktopNotifications.h"

void NotificationManager::Awake() {
  rc::Scene::DontDestroyOnLoad(&gameObject());
  ScheduleLocal();
}

void NotificationManager::Update() {
  // The due time is to the second: looking once a second is enough.
  sinceCheck_ += rc::Time::unscaledDeltaTime();
  // sinceCheck_ starts at 1, so the first Update with a service ticks without waiting a second.
  if (sinceCheck_ < 1.f || !service_) return;
  sinceCheck_ = 0.f;
  service_->Tick(GameClock::Now());
}

DateTime NotificationManager::NextFireTime(const DateTime& now) {
  DateTime today = now;
  today.hour = kHour;
  today.minute = 0;
  today.second = 0;
  return DesktopNotifications::NextDaily(today, now);
}

void NotificationManager::ScheduleLocal() {
  if (!service_) return;
  NotificationStatus status = service_->GetStatus(ID_18H);
  // Unknown and Unavailable both go on to send; Delivered does not, because the daily repeat is
  // still pending.
  if (status == NotificationStatus::Scheduled || status == NotificationStatus::Delivered) return;
  service_->RegisterChannel({CHANNEL_18H, kChannelName, kChannelDescription});
  LocalNotification n;
  n.id = ID_18H;
  n.channel = CHANNEL_18H;
  n.title = kTitle;
  n.text = kText;
  n.fireTime = NextFireTime(GameClock::Now());
  n.repeatsDaily = true;
  service_->Send(n);
}
