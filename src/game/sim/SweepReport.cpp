#include "game/sim/SweepReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {
double Round(double v, double step) { return std::round(v / step) * step; }

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string Pad(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}
}  // namespace

void SweepReport::Add(const rc::Json& battle) {
  rc::JsonReader r(battle, "battle result");
  Battle b{};
  b.level = r.Get<int>("level");
  b.seed = r.Get<uint64_t>("seed");
  std::string winner = r.Get<std::string>("winner");
  b.outcome = winner == "player" ? 1 : winner == "enemy" ? -1 : 0;
  b.seconds = r.Get<double>("seconds");
  rc::JsonReader player = r.Child("player");
  b.goldMined = player.Get<int>("goldMined");
  rc::JsonReader trained = player.Child("trained");
  for (int t = 0; t < GameConstant::NUMBER_OF_TROOP_TYPES; ++t)
    b.trained[size_t(t)] = trained.Get<int>(std::string(ToString(GameConstant::TroopIndexToClass(t))), 0);
  battles_.push_back(b);
}

std::vector<SweepReport::Row> SweepReport::Rows() const {
  std::map<int, std::vector<const Battle*>> byLevel;
  for (const Battle& b : battles_) byLevel[b.level].push_back(&b);
  std::vector<Row> rows;
  for (auto& [level, list] : byLevel) {
    std::sort(list.begin(), list.end(), [](const Battle* a, const Battle* b) { return a->seed < b->seed; });
    Row row;
    row.level = level;
    row.battles = int(list.size());
    std::vector<double> seconds;
    long gold = 0;
    std::array<long, GameConstant::NUMBER_OF_TROOP_TYPES> trained{};
    for (const Battle* b : list) {
      row.wins += b->outcome == 1;
      row.losses += b->outcome == -1;
      row.timeouts += b->outcome == 0;
      seconds.push_back(b->seconds);
      gold += b->goldMined;
      for (size_t t = 0; t < trained.size(); ++t) trained[t] += b->trained[t];
    }
    std::sort(seconds.begin(), seconds.end());
    size_t n = seconds.size();
    row.medianSeconds = Round(n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2.0, 0.1);
    row.maxSeconds = Round(seconds.back(), 0.1);
    row.winRate = Round(double(row.wins) / double(n), 0.0001);
    row.goldMined = Round(double(gold) / double(n), 0.1);
    for (size_t t = 0; t < trained.size(); ++t) row.trained[t] = Round(double(trained[t]) / double(n), 0.1);
    rows.push_back(row);
  }
  return rows;
}

rc::Json SweepReport::ToJson() const {
  rc::Json out = rc::Json::array();
  for (const Row& row : Rows()) {
    rc::Json j = rc::Json::object();
    j["level"] = row.level;
    j["battles"] = row.battles;
    j["wins"] = row.wins;
    j["losses"] = row.losses;
    j["timeouts"] = row.timeouts;
    j["winRate"] = row.winRate;
    j["medianSeconds"] = row.medianSeconds;
    j["maxSeconds"] = row.maxSeconds;
    j["goldMined"] = row.goldMined;
    rc::Json t = rc::Json::object();
    for (int i = 0; i < GameConstant::NUMBER_OF_TROOP_TYPES; ++i)
      t[std::string(ToString(GameConstant::TroopIndexToClass(i)))] = row.trained[size_t(i)];
    j["trained"] = t;
    out.push_back(j);
  }
  return out;
}

std::string SweepReport::ToTable() const {
  std::string out = "level  battles  win %  median s   max s   gold  | trained per battle:";
  for (int i = 0; i < GameConstant::NUMBER_OF_TROOP_TYPES; ++i)
    out += " " + Pad(std::string(ToString(GameConstant::TroopIndexToClass(i))), 6);
  out += "\n";
  int battles = 0, wins = 0;
  for (const Row& row : Rows()) {
    out += Pad(std::to_string(row.level), 5) + Pad(std::to_string(row.battles), 9) +
           Pad(Fixed(row.winRate * 100.0, 0), 7) + Pad(Fixed(row.medianSeconds, 1), 10) +
           Pad(Fixed(row.maxSeconds, 1), 8) + Pad(Fixed(row.goldMined, 0), 7) + "  |" + std::string(20, ' ');
    for (double t : row.trained) out += " " + Pad(Fixed(t, 1), 6);
    out += "\n";
    battles += row.battles;
    wins += row.wins;
  }
  out += "all  " + Pad(std::to_string(battles), 9) +
         Pad(battles ? Fixed(100.0 * wins / battles, 0) : std::string("-"), 7) + "\n";
  return out;
}
