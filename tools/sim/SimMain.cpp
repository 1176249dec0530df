// ridgecrown-sim: plays normal battles headless with a scripted player and prints the outcome:
// one battle, a sweep of seeds over one level or every level (spread over worker processes),
// or a soak of many battles in one process that watches its memory.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "WorkerPool.h"
#include "engine/app/AppOptions.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/app/GameBoot.h"
#include "game/battle/LevelScene.h"
#include "game/core/MainModel.h"
#include "game/progression/UpgradeRows.h"
#include "game/sim/BattleRunner.h"
#include "game/sim/ExpectedProfile.h"
#include "game/sim/PlayerPolicy.h"
#include "game/sim/SweepChart.h"
#include "game/sim/SweepReport.h"

namespace {
// Starts each stderr line written here, which lets a reader tell the program's own messages from
// others.
constexpr const char* kName = "ridgecrown-sim";

// The options are bound straight to these fields, so the initial values are what an absent option
// leaves behind. Zero or an empty string therefore means "not asked for", and main picks the mode
// from that.
struct SimOptions {
  BattleRunner::Options battle;
  std::string assets;
  bool json = false;
  std::string logLevel = "warn";
  std::string profile;  // "", "expected" or a file
  bool allLevels = false;
  int seeds = 0;        // 0: one battle
  int workers = 0;      // 0: the core count
  std::string chart;
  int soak = 0;
  bool timing = false;
  bool printProfile = false;
  bool worker = false;  // hidden: play battles named on stdin
};

// Returns the exit code so that callers can write "return UsageError(...)". Code 2 is for a wrong
// command line; a run that fails later ends with 1.
int UsageError(const std::string& message) {
  std::cerr << kName << ": " << message << "\n";
  return 2;
}

// Resolves the --profile choice per level.
class ProfileSource {
 public:
  // Stays empty when no --profile is given, and the battle then gets no profile at all.
  std::optional<PlayerProfile> fixed;
  bool expected = false;
  // Must be set before For() is called with expected on, as it is dereferenced there without a
  // check. main loads it for any non-empty --profile.
  std::optional<UpgradeRows> rows;

  // An expected profile is worked out anew for the level asked, while a profile file gives the
  // same upgrades at every level.
  std::optional<PlayerProfile> For(int level) const {
    if (expected)
      return ExpectedProfile::ForLevel(level, MainModel::levelConfig, MainModel::troopUnlockManager, *rows,
                                       MainModel::upgradeBaseCost)
          .profile;
    return fixed;
  }
  // Reads o.level, so set the level first. The pointer stored in o leads into this object, which
  // must stay alive and keep its rows until the battle is over.
  void Fill(BattleRunner::Options& o) const {
    o.profile = For(o.level);
    o.upgradeRows = rows ? &*rows : nullptr;
  }
};

// The first two fields of statm are the total and resident sizes in pages, hence the
// multiplication: 5000 pages of 4096 bytes make 20480000. If the file can't be read, resident
// stays 0 and so does the result.
long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// One decimal, in units of 1024 * 1024 bytes: 1572864 gives "1.5". A negative difference keeps its
// minus sign, which the soak text relies on.
std::string Megabytes(long bytes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", double(bytes) / (1024.0 * 1024.0));
  return buf;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The worker end of a sweep: one "level seed" pair in, one line of JSON out. The loop ends at the
// end of input or at the first thing that isn't a number, and both return 0.
int RunWorker(const SimOptions& o, const ProfileSource& profiles) {
  int level = 0;
  uint64_t seed = 0;
  while (std::cin >> level >> seed) {
    BattleRunner::Options b = o.battle;
    b.level = level;
    b.seed = seed;
    // Comes after the level is set, because an expected profile depends on it.
    profiles.Fill(b);
    // dump() without an indent writes no line breaks, so one answer is one line. The flush matters
    // because output to a pipe is buffered: without it the answer could sit here while the reader
    // waits.
    std::cout << BattleRunner::Run(b).dump() << "\n" << std::flush;
  }
  return 0;
}

int RunSweep(const SimOptions& o, const std::vector<int>& levels) {
  std::vector<WorkerPool::Job> jobs;
  // Every level gets the same run of seeds. With --seed 1 and --seeds 2, the jobs are (0,1),
  // (0,2), (1,1), (1,2) and so on.
  for (int level : levels)
    for (int i = 0; i < o.seeds; ++i) jobs.push_back({level, o.battle.seed + uint64_t(i)});
  // hardware_concurrency() may return 0 when the count is unknown, so at least one worker is asked
  // for.
  int workers = o.workers > 0 ? o.workers : int(std::max(1u, std::thread::hardware_concurrency()));

  // Workers run this same executable and learn only the level and seed from stdin. Everything else
  // that shapes a battle has to be passed on here, so a new option of that kind must be added too,
  // or sweeps will ignore it. --json isn't needed, as a worker prints JSON anyway.
  std::vector<std::string> argv = {WorkerPool::SelfPath(), "--worker", "--policy", o.battle.policy, "--max-seconds",
                                   std::to_string(o.battle.maxSeconds), "--log-level", o.logLevel};
  if (!o.assets.empty()) argv.insert(argv.end(), {"--assets", o.assets});
  if (!o.profile.empty()) argv.insert(argv.end(), {"--profile", o.profile});

  SweepReport report;
  std::string problem;
  auto started = std::chrono::steady_clock::now();
  // Answers may arrive in any order, since the report's figures don't depend on it.
  std::string error = WorkerPool::Run(argv, jobs, workers, [&](const std::string& line) {
    // Keeps the first problem and ignores later answers. Nothing here stops the pool; the problem
    // is reported once Run returns.
    if (!problem.empty()) return;
    try {
      report.Add(rc::Json::parse(line));
    } catch (const std::exception& e) {
      problem = std::string("a worker's answer could not be read: ") + e.what();
    }
  });
  // An error from the pool itself takes precedence over an unreadable answer. Either one ends the
  // sweep before anything goes to stdout, so no partial figures are printed.
  if (error.empty()) error = problem;
  if (!error.empty()) {
    std::cerr << kName << ": " << error << "\n";
    return 1;
  }
  // Goes to stderr because times differ from run to run, and stdout must not. The worker figure is
  // capped by the jobs: 16 workers for 6 battles are reported as 6.
  if (o.timing) {
    std::cerr << kName << ": " << jobs.size() << " battles on " << std::min<size_t>(size_t(workers), jobs.size())
              << " workers in " << Seconds(started) << " s\n";
  }
  if (o.json) {
    rc::Json rows = report.ToJson();
    std::cout << "[\n";
    // Puts each level on a line of its own inside a valid array, with a comma after every row but
    // the last.
    for (size_t i = 0; i < rows.size(); ++i) std::cout << rows[i].dump() << (i + 1 < rows.size() ? ",\n" : "\n");
    std::cout << "]\n";
  } else {
    // The heading leaves out the number of workers, so that the output is the same however many
    // there are.
    std::cout << "policy " << o.battle.policy << ", profile " << (o.profile.empty() ? "fresh" : o.profile) << ", "
              << o.seeds << " seeds from " << o.battle.seed << ", at most " << o.battle.maxSeconds << " s a battle\n"
              << report.ToTable();
  }
  if (!o.chart.empty()) {
    std::ofstream out(o.chart, std::ios::trunc);
    out << SweepChart::Render(report.Rows(), "Policy " + o.battle.policy + ", profile " +
                                                 (o.profile.empty() ? "fresh" : o.profile) + ", " +
                                                 std::to_string(o.seeds) + " seeds per level");
    // A file that couldn't be opened leaves the stream in a failed state as well, so this one
    // check covers that case too. By now the figures are already on stdout, and only the exit code
    // and stderr tell of the failure.
    if (!out) {
      std::cerr << kName << ": cannot write the chart to " << o.chart << "\n";
      return 1;
    }
  }
  return 0;
}

// Plays every battle in this process and drops the results, so that growth between the two memory
// readings can be seen. The level stays the same and the seed goes up by one each time.
int RunSoak(const SimOptions& o, const ProfileSource& profiles) {
  // -1 marks a reading that was not taken; a real one is 0 or more.
  long after50 = -1, afterLast = -1;
  auto started = std::chrono::steady_clock::now();
  for (int i = 0; i < o.soak; ++i) {
    BattleRunner::Options b = o.battle;
    b.seed = o.battle.seed + uint64_t(i);
    profiles.Fill(b);
    BattleRunner::Run(b);
    // i starts at 0, so this is true just after the 50th battle. A soak of 50 takes both readings
    // after the same battle, and a shorter one never gets here.
    if (i + 1 == 50) after50 = ResidentBytes();
  }
  afterLast = ResidentBytes();
  if (o.timing) std::cerr << kName << ": " << o.soak << " battles in " << Seconds(started) << " s\n";
  if (o.json) {
    rc::Json j = rc::Json::object();
    j["battles"] = o.soak;
    j["level"] = o.battle.level;
    j["policy"] = o.battle.policy;
    j["rssAfter50"] = after50 >= 0 ? rc::Json(after50) : rc::Json(nullptr);
    j["rssAfterLast"] = afterLast;
    std::cout << j.dump() << "\n";
  } else {
    std::cout << "soak: " << o.soak << " battles of level " << o.battle.level << " (" << o.battle.policy << "): ";
    if (after50 >= 0)
      std::cout << "RSS " << Megabytes(after50) << " MB after the 50th, " << Megabytes(afterLast)
                << " MB after the last (" << (afterLast >= after50 ? "+" : "") << Megabytes(afterLast - after50)
                << " MB)\n";
    else
      std::cout << "RSS " << Megabytes(afterLast) << " MB after the last (fewer than 50 battles)\n";
  }
  return 0;
}
}  // namespace

// Checks what needs no assets first, then boots the game and checks the level and profile against
// its tables. If several modes are asked for, the first of these wins: printing the profile,
// worker, soak, sweep, single battle.
int main(int argc, char** argv) {
  CLI::App app{"Plays normal battles headless with a scripted player and prints the outcome.", kName};
  SimOptions o;
  std::string policies;
  for (auto& n : PlayerPolicy::Names()) policies += (policies.empty() ? "" : ", ") + n;
  // Only negative numbers are refused here. The upper limit depends on the level table, which
  // isn't loaded yet.
  app.add_option("--level", o.battle.level, "Normal level to play (default 0)")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", o.battle.seed, "Random seed, the first of a sweep (default 1)");
  app.add_option("--policy", o.battle.policy, "Scripted player: " + policies + " (default idle)");
  app.add_option("--max-seconds", o.battle.maxSeconds, "Battle time limit (default 900)")->check(CLI::PositiveNumber);
  app.add_option("--profile", o.profile,
                 "The player's upgrades: a profile JSON file, or 'expected' for what the campaign has paid for "
                 "by the level (default: none bought)");
  app.add_flag("--all-levels", o.allLevels, "Sweep every normal level (with --seeds)");
  // The range starts at 1, so a value of 0 after parsing can only mean that --seeds was not given.
  // --soak works the same way.
  app.add_option("--seeds", o.seeds, "Battles per level in a sweep, seeds --seed, --seed + 1, ...")
      ->check(CLI::Range(1, 1000000));
  app.add_option("--workers", o.workers, "Worker processes of a sweep (default: the core count)")
      ->check(CLI::Range(1, 4096));
  app.add_option("--chart", o.chart, "Draw a sweep's win rate and battle length per level into FILE.svg");
  app.add_option("--soak", o.soak, "Play N battles in this process and report its memory")
      ->check(CLI::Range(1, 100000000));
  app.add_flag("--json", o.json, "Print JSON instead of text");
  app.add_flag("--timing", o.timing, "Report wall-clock time on stderr");
  app.add_flag("--print-profile", o.printProfile,
               "Print the upgrades --profile gives at --level (with the campaign's gold and diamonds for "
               "'expected'), then exit");
  app.add_option("--assets", o.assets, "Asset folder");
  app.add_option("--log-level", o.logLevel, "Log level on stderr (default warn)")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
  // An empty group name keeps the option out of the help text, but it still parses.
  app.add_flag("--worker", o.worker, "")->group("");  // a sweep's worker process
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what());
  }
  rc::Log::Init(o.logLevel.c_str());
  // The policy is created only to see whether the name is known and is dropped at once. Doing it
  // before the boot means a mistyped name costs no loading.
  if (!PlayerPolicy::Create(o.battle.policy, 1)) return UsageError("unknown policy '" + o.battle.policy + "' (known: " + policies + ")");
  // --all-levels alone is a sweep of one battle per level. This has to come before the --chart
  // check, which takes seeds == 0 to mean that no sweep was asked for.
  if (o.allLevels && o.seeds == 0) o.seeds = 1;
  if (!o.chart.empty() && o.seeds == 0) return UsageError("--chart draws a sweep: add --seeds K or --all-levels");
  if (o.soak > 0 && (o.allLevels || o.seeds > 0)) return UsageError("--soak plays one level: leave out --all-levels and --seeds");

  ProfileSource profiles;
  try {
    rc::AppOptions boot;
    boot.assetsDir = o.assets;
    boot.headless = true;
    rc::Assets::SetRoot(o.assets.empty() ? rc::Assets::DefaultRoot() : std::filesystem::path(o.assets));
    GameBoot::Boot(boot, /*memoryStore=*/true);
    LevelScene::Register();
    const int levels = MainModel::levelConfig.NumberOfConfig();
    // With three levels, 0 to 2 pass and 3 is refused. --all-levels skips the check because the
    // sweep then makes its own list of levels.
    if (!o.allLevels && o.battle.level >= levels)
      return UsageError("level " + std::to_string(o.battle.level) + " is outside the level table (0.." +
                        std::to_string(levels - 1) + ")");
    if (!o.profile.empty()) {
      // Loaded before the profile, as both a profile file and the expected profile are read
      // against these rows.
      profiles.rows = UpgradeRows::Load();
      if (o.profile == "expected") {
        profiles.expected = true;
      } else {
        // Caught here so that a bad profile file counts as a usage error, code 2. The outer
        // handler would turn the same exception into code 1.
        try {
          profiles.fixed = PlayerProfile::LoadFile(o.profile, *profiles.rows);
        } catch (const rc::AssetError& e) {
          return UsageError(std::string("--profile: ") + e.what());
        }
      }
    }
    // Returns before any mode is chosen, so no battle is played even if --soak or --seeds is also
    // given.
    if (o.printProfile) {
      rc::Json out = rc::Json::object();
      out["level"] = o.battle.level;
      if (profiles.expected) {
        ExpectedProfile::Result r = ExpectedProfile::ForLevel(o.battle.level, MainModel::levelConfig,
                                                              MainModel::troopUnlockManager, *profiles.rows,
                                                              MainModel::upgradeBaseCost);
        out["profile"] = r.profile.ToJson();
        out["goldEarned"] = r.goldEarned;
        out["goldLeft"] = r.goldLeft;
        out["diamondsEarned"] = r.diamondsEarned;
        out["diamondsLeft"] = r.diamondsLeft;
      } else {
        // Without --profile this prints a default-constructed profile, so the output has the same
        // fields either way.
        out["profile"] = profiles.fixed ? profiles.fixed->ToJson() : PlayerProfile().ToJson();
      }
      std::cout << out.dump() << "\n";
      return 0;
    }
    if (o.worker) return RunWorker(o, profiles);
    if (o.soak > 0) return RunSoak(o, profiles);
    if (o.seeds > 0) {
      std::vector<int> list;
      if (o.allLevels)
        for (int l = 0; l < levels; ++l) list.push_back(l);
      else
        list.push_back(o.battle.level);
      return RunSweep(o, list);
    }
    profiles.Fill(o.battle);
    auto started = std::chrono::steady_clock::now();
    rc::Json result = BattleRunner::Run(o.battle);
    if (o.timing) {
      double wall = Seconds(started);
      // The divisor is kept above zero in case the clock shows no time passed. For example, 60 s
      // of battle in 0.5 s prints 120.
      std::cerr << kName << ": " << result["seconds"].get<double>() << " s of battle in " << wall << " s ("
                << result["seconds"].get<double>() / std::max(wall, 1e-9) << " battle seconds per second)\n";
    }
    if (o.json) {
      std::cout << result.dump() << "\n";
    } else {
      std::cout << "level " << o.battle.level << " seed " << o.battle.seed << " policy " << o.battle.policy
                << ": winner " << result["winner"].get<std::string>() << " at " << result["seconds"].get<double>()
                << " s\n";
    }
  } catch (const rc::AssetError& e) {
    std::cerr << kName << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
