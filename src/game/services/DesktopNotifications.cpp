/*
 * Keeps each notification as a JSON record in the save store and shows it once its time has come.
 * Send writes the record, GetStatus reads it back, and both note the identifier in known_. Tick
 * then loads the record of each known identifier, shows the due ones and writes the new state
 * back. The store holds the schedule itself; memory holds only the identifiers and channels seen
 * in this run.
 */
#include "game/services/DesktopNotifications.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/PlayerPrefController.h"

namespace {

struct Record {
  LocalNotification n;
  NotificationStatus status = NotificationStatus::Scheduled;
};

const char* StatusText(NotificationStatus s) {
  return s == NotificationStatus::Delivered ? "delivered" : "scheduled";
}

std::string Encode(const Record& r) {
  nlohmann::ordered_json j;
  j["channel"] = r.n.channel;
  j["id"] = r.n.id;
  j["title"] = r.n.title;
  j["text"] = r.n.text;
  j["fireTime"] = r.n.fireTime.ToText();
  j["repeat"] = r.n.repeatsDaily ? "daily" : "none";
  j["status"] = StatusText(r.status);
  return j.dump();
}

// nullopt for a record this code did not write (damaged, or from another version).
std::optional<Record> Decode(const std::string& text) {
  // With exceptions turned off, damaged text parses to a discarded value, which is not an object
  // and is refused below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  try {
    Record r;
    r.n.channel = j.at("channel").get<std::string>();
    r.n.id = j.at("id").get<int>();
    r.n.title = j.at("title").get<std::string>();
    r.n.text = j.at("text").get<std::string>();
    auto fire = DateTime::FromText(j.at("fireTime").get<std::string>());
    if (!fire) return std::nullopt;
    r.n.fireTime = *fire;
    const std::string repeat = j.at("repeat").get<std::string>();
    const std::string status = j.at("status").get<std::string>();
    // Unknown words are refused rather than mapped to a default, so a record is either understood
    // completely or not at all.
    if ((repeat != "daily" && repeat != "none") || (status != "scheduled" && status != "delivered")) return std::nullopt;
    r.n.repeatsDaily = repeat == "daily";
    r.status = status == "delivered" ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    return r;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

std::optional<Record> Load(int id) {
  const std::string text = PlayerPrefController::Store().GetString(DesktopNotifications::KeyOf(id), "");
  if (text.empty()) return std::nullopt;
  return Decode(text);
}

}  // namespace

DesktopNotifications::DesktopNotifications(Show toast, Show desktop) : toast_(std::move(toast)), desktop_(std::move(desktop)) {}

std::string DesktopNotifications::KeyOf(int id) { return "notification-" + std::to_string(id); }

DateTime DesktopNotifications::NextDaily(const DateTime& at, const DateTime& now) {
  const int64_t first = at.ToSerialSeconds(), t = now.ToSerialSeconds();
  // Strictly earlier: when now equals the fire time the code goes on and gives the next day, so a
  // notification just shown is not due again at once.
  if (t < first) return at;
  // Whole days on the wall-clock scale keep the local time of day.
  const int64_t days = (t - first) / 86400 + 1;
  // With at on 1 May 09:00 and now on 3 May 10:00, 176400 seconds have passed; that is 2 whole
  // days, plus 1 makes 3, giving 4 May 09:00.
  return at.AddSeconds(days * 86400);
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) { channels_.insert(channel.id); }

NotificationStatus DesktopNotifications::GetStatus(int id) {
  // Tick visits only known identifiers, so a schedule left by an earlier run is shown only after
  // its status has been asked for or it has been sent again.
  known_.insert(id);
  const std::string text = PlayerPrefController::Store().GetString(KeyOf(id), "");
  if (text.empty()) return NotificationStatus::Unknown;
  std::optional<Record> r = Decode(text);
  if (!r) {
    rc::Log::WarnOnce("notification-record-" + std::to_string(id),
                      "notifications: the stored schedule of " + std::to_string(id) + " cannot be read");
    return NotificationStatus::Unavailable;
  }
  return r->status;
}

void DesktopNotifications::Send(const LocalNotification& n) {
  if (!channels_.count(n.channel)) spdlog::warn("notifications: {} is sent on the unregistered channel {}", n.id, n.channel);
  known_.insert(n.id);
  Record r{n, NotificationStatus::Scheduled};
  // Replaces the record stored under the same identifier, so sending again also turns a delivered
  // notification back into a scheduled one.
  PlayerPrefController::Store().SetString(KeyOf(n.id), Encode(r));
  spdlog::info("notifications: {} scheduled for {}", n.id, n.fireTime.ToText());
}

void DesktopNotifications::Tick(const DateTime& now) {
  for (int id : known_) Deliver(id, now);
}

void DesktopNotifications::Deliver(int id, const DateTime& now) {
  std::optional<Record> r = Load(id);
  // A missing or unreadable record is passed over and left in the store unchanged.
  if (!r || now.ToSerialSeconds() < r->n.fireTime.ToSerialSeconds()) return;
  // A one-time notification stays in the store as delivered, and this test keeps it from being
  // shown on each later Tick.
  if (r->status == NotificationStatus::Delivered && !r->n.repeatsDaily) return;
  if (toast_) toast_(r->n.title, r->n.text);
  if (desktop_) desktop_(r->n.title, r->n.text);
  r->status = NotificationStatus::Delivered;
  // A daily record keeps the status delivered while it waits; its later fire time is what holds it
  // back.
  if (r->n.repeatsDaily) r->n.fireTime = NextDaily(r->n.fireTime, now);
  PlayerPrefController::Store().SetString(KeyOf(id), Encode(*r));
}
