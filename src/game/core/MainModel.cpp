/*
 * Keeps the player's balances, daily counters and loaded configuration in one process-wide place
 * and moves the player's values to and from PlayerPrefController. LoadUserInfor reads the assets
 * and then the stored values; until those have been read, SaveAllInfor refuses to write. Gold and
 * diamond changes update memory, raise events and then save the whole profile. Gold gains also
 * feed a daily counter, depending on the stored day. Claimed quests and remaining troops are kept
 * as text with their own read and write methods.
 */
#include "game/core/MainModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/app/SoundManager.h"
#include "game/core/GameClock.h"
#include "game/core/MainController.h"
#include "game/core/PlayerPrefController.h"

namespace {

// Balances and counters saturate instead of wrapping: a huge reward must not turn a balance negative.
int SaturatingAdd(int a, int b) {
  // The sum is made in 64 bits, where two ints cannot overflow: 2147483000 + 1000 gives
  // 2147484000, which is cut to 2147483647.
  int64_t sum = int64_t(a) + int64_t(b);
  return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The counter a quest type reads, in the order of the quest types.
struct QuestCounter {
  const char* type;
  int PlayerIndex::*field;
};
// GetCurrentValue searches this table, so a quest type without a row here reads as no progress at
// all.
constexpr QuestCounter kQuestCounters[] = {
    {"login", &PlayerIndex::loginTimeInDay},         {"earn_gold", &PlayerIndex::goldEarnedInDay},
    {"level", &PlayerIndex::levelCompletedInDay},    {"kill_sword", &PlayerIndex::swordKilledInDay},
    {"kill_spear", &PlayerIndex::spearKilledInDay},  {"online", &PlayerIndex::onlineTimeInDay},
    {"watch_ads", &PlayerIndex::watchAdTimeInDay},   {"use_item", &PlayerIndex::useItemInDay},
};

}  // namespace

// ---- load and save ------------------------------------------------------------------------

void MainModel::LoadConfig(const std::string& /*value*/, const std::string& quests, const std::string& fakePlayers,
                           const std::string& questsSource, const std::string& fakePlayersSource) {
  // Parse both before assigning either, so a bad text leaves the model as it was.
  Quests parsedQuests = Quests::FromJsonText(quests, questsSource);
  FakePlayerConfig parsedPlayers = FakePlayerConfig::Parse(fakePlayers, fakePlayersSource);
  questConfig = std::move(parsedQuests);
  fakePlayerConfig = std::move(parsedPlayers);
}

void MainModel::LoadUserInfor() {
  // Everything is read into locals first: a broken asset throws before the model changes.
  StatManager stats = StatManager::Load();
  LevelConfig levels = LevelConfig::Load();
  TroopUnlockManager unlocks = TroopUnlockManager::Load();
  MapConfigManager maps = MapConfigManager::Load();
  // "Levels/Base/Level <i>" and "Levels/Zombie/Level_Zombie_<i>" for every entry, in order.
  levels.LoadSpawnScripts();

  baseStat = std::move(stats);
  levelConfig = std::move(levels);
  // Set after the assignment, which overwrites the pointer with the loaded table's nullptr; any
  // earlier and the substitutions would be lost.
  levelConfig.SetTestLevels(&testLevels);
  troopUnlockManager = std::move(unlocks);
  mapConfigManager = std::move(maps);
  // Comes last because it allows saving: if an asset throws during the first load, SaveAllInfor
  // still refuses to write.
  LoadPlayerValues();
}

void MainModel::LoadPlayerValues() {
  playMode = PlayMode::Normal;
  subscription = PlayerPrefController::GetSubscription();
  removeAds = PlayerPrefController::GetRemoveAds();
  totalGold = PlayerPrefController::GetTotalGold();
  totalDiamond = PlayerPrefController::GetTotalDiamond();
  keyTreasure = PlayerPrefController::GetKeyTreasure();
  zombieLevel = PlayerPrefController::GetZombieLevel();
  zombieKilled = PlayerPrefController::GetZombieKilled();
  zombieBestScore = PlayerPrefController::GetZombieBestScore();

  std::string text = PlayerPrefController::GetPlayerIndex();
  // Start from a fresh record, so empty or unreadable text does not leave old counters in place.
  playerIndex = PlayerIndex{};
  if (!text.empty()) {
    std::string problem;
    if (auto read = PlayerIndex::FromJsonText(text, problem))
      playerIndex = *read;
    else
      PlayerPrefController::WarnUnreadable("player-index", text, problem, "a fresh record with every counter 0");
  }
  profileLoaded_ = true;
}

void MainModel::AddZombieSound() {
  listSoundZombieAttack = {"zombie_voice_1", "zombie_voice_2"};
  listSoundZombieDie = {"voice_zombie_die_1", "voice_zombie_die_2", "voice_zombie_die_3"};
  listSoundZombieGrowl = {"zombie_voice_3", "zombie_voice_4", "zombie_voice_5"};
}

void MainModel::LoadGlobalData() {
  AddZombieSound();
  listTips = {"You may need more than 2 miners", "Upgrade troops for stronger army", "Use buff items from shop"};
}

// Writes every profile value, whichever one changed. Claimed quests and remaining troops are not
// among them; SaveQuestClaimed and SaveTroopRemainData handle those.
void MainModel::SaveAllInfor() {
  if (!profileLoaded_) {
    spdlog::warn("save of the game model refused: the profile has not been read yet, and saving now would "
                 "overwrite the stored balances");
    return;
  }
  PlayerPrefController::SetSubscription(subscription);
  PlayerPrefController::SetRemoveAds(removeAds);
  PlayerPrefController::SetTotalGold(totalGold);
  PlayerPrefController::SetTotalDiamond(totalDiamond);
  PlayerPrefController::SetKeyTreasure(keyTreasure);
  PlayerPrefController::SetPlayerIndex(playerIndex.ToJsonText());
  PlayerPrefController::SetZombieLevel(zombieLevel);
  PlayerPrefController::SetZombieKilled(zombieKilled);
  PlayerPrefController::SetZombieBestScore(zombieBestScore);
  PlayerPrefController::Save();
}

// ---- currencies ---------------------------------------------------------------------------

void MainModel::UpdateTotalGold(int value) {
  totalGold = SaturatingAdd(totalGold, value);
  updateTotalGoldEvent.Raise();
  // A gain of 200 on the stored day adds 200 to the total and to the day's earnings; spending 200
  // lowers the total alone. With another day or none stored, the gain is not counted as earned.
  if (value > 0 && !PassDay()) {
    playerIndex.goldEarnedInDay = SaturatingAdd(playerIndex.goldEarnedInDay, value);
    MainController::UpdateIngameUI();
  }
  SaveAllInfor();
}

void MainModel::UpdateTotalDiamond(int value) {
  totalDiamond = SaturatingAdd(totalDiamond, value);
  // The gold event doubles as the diamond event, so its listeners should refresh both balances.
  updateTotalGoldEvent.Raise();
  SaveAllInfor();
}

// Raises nothing itself; go through MainController::UpdateKeyTreasure when listeners must hear of
// it. With 2 keys, adding 2 gives 4, which is cut to 3.
void MainModel::UpdateKeyTreasure(int value) {
  keyTreasure = SaturatingAdd(keyTreasure, value);
  if (keyTreasure > 3) keyTreasure = 3;
  SaveAllInfor();
}

// Unlike UpdateTotalGold, this announces the change through newBonusCurrencyEvent and does not
// raise updateTotalGoldEvent. Without a currency it returns before any sound, event or save.
void MainModel::BonusCurrency(int value, std::optional<bool> isGold) {
  if (!isGold) return;
  if (*isGold) {
    SoundManager::PlaySound("ui_received_coin", false, false);
    totalGold = SaturatingAdd(totalGold, value);
    // A reward also counts on the very first day, before the quest screen ever stored a day.
    // Only gains count: a negative amount never lowers what was earned.
    if (value > 0 && (!PassDay() || !PlayerPrefController::GetLastDay()))
      playerIndex.goldEarnedInDay = SaturatingAdd(playerIndex.goldEarnedInDay, value);
  } else {
    SoundManager::PlaySound("ui_received_gem", false, false);
    totalDiamond = SaturatingAdd(totalDiamond, value);
  }
  MainController::UpdateIngameUI();
  newBonusCurrencyEvent.Raise(value, isGold);
  SaveAllInfor();
}

bool MainModel::CanShowInterstitial() {
  if (removeAds) return false;
  return PlayerPrefController::GetLevel() >= levelShowInterstitial;
}

void MainModel::RemoveAds() {
  removeAds = true;
  SaveAllInfor();
}

// ---- days ---------------------------------------------------------------------------------

bool MainModel::PassDay() {
  // No stored day counts as passed. The test is for a different date, not for 24 hours: a day
  // stored at 23:59 has passed at 00:01.
  std::optional<DateTime> last = PlayerPrefController::GetLastDay();
  return !last || !last->SameDate(GameClock::Now());
}

bool MainModel::PassDayDailyGift() {
  std::optional<DateTime> last = PlayerPrefController::GetLastDayClaimReward();
  return !last || !last->SameDate(GameClock::Now());
}

// ---- quests -------------------------------------------------------------------------------

std::vector<int> MainModel::GetQuestClaimed() {
  // Returns the ids without touching questClaimed. The text "3,5," that SaveQuestClaimed writes
  // gives 3, 5 and a final 0, because the empty piece after the last comma also becomes an entry.
  std::string text = PlayerPrefController::GetQuestClaimed();
  std::vector<int> ids;
  if (IsBlank(text)) return ids;
  std::string_view rest = text;
  bool bad = false;
  while (true) {
    size_t comma = rest.find(',');
    std::string_view piece = Trim(rest.substr(0, comma));
    int id = 0;
    if (!piece.empty()) {
      // The number has to fill the piece, so "12x" is rejected; the 12 already stored in id is
      // then put back to 0.
      auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
      if (ec != std::errc() || end != piece.data() + piece.size()) {
        id = 0;
        bad = true;
      }
    }
    ids.push_back(id);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (bad)
    PlayerPrefController::WarnUnreadable("quest_claimed", text, "a piece is not a whole number",
                                         "0 for each such piece");
  return ids;
}

// Every id is followed by a comma, the last one too. The text is handed to the store without
// calling its Save().
void MainModel::SaveQuestClaimed() {
  std::string text;
  for (int id : questClaimed) {
    text += std::to_string(id);
    text += ',';
  }
  PlayerPrefController::SetQuestClaimed(text);
}

// Progress is a fraction and is not capped: a counter of 3 against a condition of 4 gives 0.75,
// and 1 or more means done. Dividing as floats also avoids an integer division by a condition of
// 0.
float MainModel::GetCurrentValue(const QuestItem& questItem) {
  for (const QuestCounter& c : kQuestCounters)
    if (questItem.type == c.type) return float(playerIndex.*c.field) / float(questItem.condition);
  return 0.f;
}

// Picks the unfinished quest nearest to completion, or the first quest when none is unfinished.
// The pointer leads into questConfig and is valid until that list is replaced.
const QuestItem* MainModel::FindAlmostCompletedDailyQuest() {
  const std::vector<QuestItem>& quests = questConfig.quests;
  if (quests.empty()) return nullptr;
  // Comparisons are written as "< 1" so a quest whose progress is not a number (condition 0)
  // never counts as incomplete.
  const QuestItem* pick = &quests.front();
  // Start from the first unfinished quest; starting from a finished one would set best to 1 or
  // more, which no unfinished quest can beat.
  for (const QuestItem& q : quests)
    if (GetCurrentValue(q) < 1.f) {
      pick = &q;
      break;
    }
  float best = GetCurrentValue(*pick);
  for (const QuestItem& q : quests) {
    float v = GetCurrentValue(q);
    // With progress 1, 0.25, 0.75 and 0.75 the search starts at the second and settles on the
    // third; the strict comparison keeps the earlier of equals.
    if (v < 1.f && v > best) {
      pick = &q;
      best = v;
    }
  }
  return pick;
}

// ---- remaining troops ---------------------------------------------------------------------

std::optional<std::vector<RemainTroopData>> MainModel::GetAllTroopRemainData() {
  // Emptied before the early return, so pieces from an earlier read do not linger. The list
  // receives each raw piece, broken ones included, while the return value holds the parsed troops.
  if (remainTroopDataList)
    remainTroopDataList->clear();
  else
    remainTroopDataList.emplace();
  std::string text = PlayerPrefController::GetRemainTroopList();
  if (text.empty()) return std::nullopt;

  std::vector<RemainTroopData> troops;
  std::string firstProblem;
  size_t broken = 0;
  std::string_view rest = text;
  while (true) {
    size_t slash = rest.find('/');
    std::string piece(rest.substr(0, slash));
    remainTroopDataList->push_back(piece);
    std::string problem;
    if (auto record = RemainTroopData::FromJsonText(piece, problem)) {
      troops.push_back(*record);
    } else {
      // The piece is already in the list, so the list's size is the record's number counted from
      // 1. The first problem is kept and later ones are just counted.
      if (broken++ == 0) firstProblem = "record " + std::to_string(remainTroopDataList->size()) + " " + problem;
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (broken)
    PlayerPrefController::WarnUnreadable("troop-remain", text,
                                         std::to_string(broken) + " broken record(s), first: " + firstProblem,
                                         "the readable records only");
  if (troops.empty()) return std::nullopt;
  return troops;
}

void MainModel::SaveTroopRemainData(const std::vector<RemainTroopData>& troops) {
  // Hands the encoded list to the store without calling Save(), and leaves remainTroopDataList as
  // it was until the next read.
  PlayerPrefController::SetRemainTroop(RemainTroopData::EncodeList(troops));
}

// ---- tests --------------------------------------------------------------------------------

void MainModel::ResetForTests() {
  totalGold = 0;
  totalDiamond = 0;
  keyTreasure = 0;
  playerIndex = PlayerIndex{};
  zombieLevel = 0;
  zombieKilled = 0;
  zombieBestScore = 0;
  removeAds = false;
  subscription = false;

  baseStat = StatManager{};
  levelConfig = LevelConfig{};
  troopUnlockManager = TroopUnlockManager{};
  mapConfigManager = MapConfigManager{};
  questConfig = Quests{};
  fakePlayerConfig = FakePlayerConfig{};

  listSoundZombieAttack.clear();
  listSoundZombieDie.clear();
  listSoundZombieGrowl.clear();
  listTips.clear();

  levelShowInterstitial = 1;
  levelShowUpgrade = 2;
  levelDropKeyTreasure = 3;
  levelShowItems = 0;
  levelShowAdTroop = 0;
  bonusDiamond = 0;
  bonusDiamondIngame = 0;
  bonusGold = 500;
  showAdsDiamond = false;
  offerValueConfig.clear();
  showTimeOffer = 0;
  durationOffer = 0;
  interShopIngameDuration = 0;
  levelShowDragon = 0;
  showDragonDuration = 0;
  enemyGoldBonus = 0;
  freeSpinDuration = 0;
  showIntersAtHome = true;
  firstOpenToGame = true;
  testLevels.clear();

  upgradeBaseCost = 1000;
  upgradeBaseTime = 60;

  playMode = PlayMode::Normal;
  loadMenuFromGame = false;
  questClaimed.clear();
  achievementClaimed.clear();
  remainTroopDataList.reset();
  mapConfig.reset();
  selectedItem.reset();
  inMegaUpgrade = false;
  currentUpgradeClass = CharacterClass::Archer;

  updateTotalGoldEvent.Clear();
  newBonusCurrencyEvent.Clear();
  // Closes saving again, so the zeros above cannot be written over a stored profile until one is
  // loaded.
  profileLoaded_ = false;

  PlayerPrefController::ResetForTests();
  MainController::ResetForTests();
  GameClock::SetNowForTests(std::nullopt);
}
