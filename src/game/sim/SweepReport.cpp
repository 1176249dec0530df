/*
 * Add reduces each battle's JSON to a small record, and Rows does the arithmetic: it groups the
 * records by level, sums each group and rounds the figures. ToJson and ToTable both format what
 * Rows returns, so the two outputs rest on the same rounded numbers. Nothing is cached, so more
 * battles can be added between two outputs.
 */
#include "game/sim/SweepReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {
// Divides by a power of ten, so 66.6 prints as 66.6 and not 66.60000000000001.
double Round(double v, int decimals) {
  double k = std::pow(10.0, decimals);
  return std::round(v * k) / k;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Right-aligns by padding on the left. Text longer than the width is kept whole, so it pushes the
// line to the right and is not cut.
void AppendPadded(std::string& out, const std::string& s, size_t width) {
  if (s.size() < width) out.append(width - s.size(), ' ');
  out.append(s);
}
}  // namespace

void SweepReport::Add(const rc::Json& battle) {
  rc::JsonReader r(battle, "battle result");
  // Filled as a local and stored only at the end, so a battle that throws half way leaves the
  // report as it was.
  Battle b{};
  b.level = r.Get<int>("level");
  b.seed = r.Get<uint64_t>("seed");
  std::string winner = r.Get<std::string>("winner");
  // A winner that is neither side counts as a timeout, so wins, losses and timeouts add up to the
  // number of battles.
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
  // The ordered map is what puts the rows in rising level order.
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
    // The median needs sorted values; with an even count the two middle ones are averaged, so 10,
    // 20, 30, 50 gives 25. The list is never empty, because a level enters the map only together
    // with a battle.
    std::sort(seconds.begin(), seconds.end());
    size_t n = seconds.size();
    row.medianSeconds = Round(n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2.0, 1);
    row.maxSeconds = Round(seconds.back(), 1);
    // Four decimals of a share keep two of the percentage: 2 wins in 3 are stored as 0.6667.
    row.winRate = Round(double(row.wins) / double(n), 4);
    row.goldMined = Round(double(gold) / double(n), 1);
    for (size_t t = 0; t < trained.size(); ++t) row.trained[t] = Round(double(trained[t]) / double(n), 1);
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
  // Built with appends: GCC 12 warns falsely (-Wrestrict) on chains of string + string.
  std::string out = "level  battles  win %  median s   max s   gold  | trained per battle:";
  for (int i = 0; i < GameConstant::NUMBER_OF_TROOP_TYPES; ++i) {
    out += ' ';
    AppendPadded(out, std::string(ToString(GameConstant::TroopIndexToClass(i))), 6);
  }
  out += '\n';
  int battles = 0, wins = 0;
  for (const Row& row : Rows()) {
    AppendPadded(out, std::to_string(row.level), 5);
    AppendPadded(out, std::to_string(row.battles), 9);
    AppendPadded(out, Fixed(row.winRate * 100.0, 0), 7);
    AppendPadded(out, Fixed(row.medianSeconds, 1), 10);
    AppendPadded(out, Fixed(row.maxSeconds, 1), 8);
    AppendPadded(out, Fixed(row.goldMined, 0), 7);
    out.append("  |");
    // Twenty blanks match " trained per battle:" in the header, so the class columns line up below
    // their names.
    out.append(20, ' ');
    for (double t : row.trained) {
      out += ' ';
      AppendPadded(out, Fixed(t, 1), 6);
    }
    out += '\n';
    battles += row.battles;
    wins += row.wins;
  }
  // The total is taken from summed wins and not from the levels' rates: 1 of 2 and 9 of 10 give 10
  // of 12, or 83%, where the mean of the rates would be 70%. With no battles a dash avoids the
  // division by zero.
  out.append("all  ");
  AppendPadded(out, std::to_string(battles), 9);
  AppendPadded(out, battles ? Fixed(100.0 * wins / battles, 0) : std::string("-"), 7);
  out += '\n';
  return out;
}
