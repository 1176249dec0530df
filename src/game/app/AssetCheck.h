#pragma once
// `ridgecrown --check-assets`: loads every designers' table through the game's own loaders and
// checks what the game relies on, so a broken table is found before anyone plays it.
#include <iosfwd>
#include <string>
#include <vector>

class AssetCheck {
 public:
  /// One thing wrong with one field of one file.
  struct Problem {
    std::string file;   ///< full path of the file
    std::string field;  ///< field path inside it ("configs[3].goldReward"); empty for the whole file
    std::string message;
    /// "<file>: field '<field>': <message>", the same shape as a loader error.
    std::string Line() const;
  };

  struct Result {
    int classes = 0, levels = 0, zombieDays = 0, testLevels = 0, spawnEntries = 0;
    int mapThemes = 0, unlocks = 0, quests = 0, leaderboardPlayers = 0, formations = 0;
    int rigs = 0, sounds = 0, panels = 0, styles = 0, houseAds = 0;
    std::vector<Problem> problems;
    /// One line with every count and the number of problems.
    std::string Summary() const;
  };

  /// Checks the tables under rc::Assets::Root(). Never throws for bad data: every loader error
  /// and every failed rule becomes a Problem. Allocates freely; not for use during play.
  static Result Run();

  /// Runs the check, writes the summary line to `out` and one line per problem to `err`.
  /// Returns the process exit code: 0 when there is no problem, 1 otherwise.
  static int Main(std::ostream& out, std::ostream& err);
};
