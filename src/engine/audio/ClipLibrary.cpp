/*
 * Reads a folder of JSON recipes and renders them into clips in two steps. LoadRecipes fills the
 * recipe list and empties the old clips, then SynthesiseAll renders into a clip list that shares
 * the recipes' indices. TakeClips moves that list out, so further clips need another
 * SynthesiseAll.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/audio/RecipeParser.h"
#include "engine/audio/Synth.h"

namespace fs = std::filesystem;

namespace rc {

size_t ClipLibrary::LoadRecipes(const std::string& folder) {
  recipes_.clear();
  clips_.clear();
  errors_.clear();
  fs::path dir = Assets::PathOf(folder);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    errors_.push_back(dir.string() + ": the folder of sound recipes is missing");
    return 0;
  }
  std::vector<fs::path> files;
  for (auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps each recipe's index the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    try {
      std::string text = Assets::ReadFile(folder + "/" + file.filename().string());
      recipes_.push_back(RecipeParser::ParseText(text, file.string(), file.stem().string()));
    } catch (const AssetError& e) {
      errors_.push_back(e.what());
    }
  }
  return recipes_.size();
}

void ClipLibrary::SynthesiseAll(unsigned threads, bool skipLate) {
  // Sized before any thread starts: each worker then writes only its own elements and the vector
  // never moves, so no lock is needed.
  clips_.assign(recipes_.size(), Clip{});
  for (size_t i = 0; i < recipes_.size(); ++i) clips_[i].name = recipes_[i].name;
  // Sequences are the long clips: hand them out first so no thread is left with one at the end.
  std::vector<size_t> order;
  for (size_t i = 0; i < recipes_.size(); ++i)
    if (!skipLate || !recipes_[i].RendersLate()) order.push_back(i);
  std::stable_partition(order.begin(), order.end(), [&](size_t i) { return recipes_[i].hasSequence; });
  std::atomic<size_t> next{0};
  auto work = [&] {
    Synth synth;
    // The atomic counter gives each place in the order to one thread only.
    for (size_t k = next++; k < order.size(); k = next++) clips_[order[k]] = synth.Render(recipes_[order[k]]);
  };
  // Zero threads become 1, and 8 threads for 3 clips become 3. The inner max keeps the upper bound
  // at 1 when nothing is to be rendered.
  threads = std::clamp<unsigned>(threads, 1, unsigned(std::max<size_t>(1, order.size())));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

std::vector<Clip> ClipLibrary::TakeClips() { return std::exchange(clips_, {}); }

int ClipLibrary::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < recipes_.size(); ++i)
    if (recipes_[i].name == name) return int(i);
  return -1;
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> out;
  out.reserve(recipes_.size());
  for (const SoundRecipe& r : recipes_) out.push_back(r.name);
  return out;
}

}  // namespace rc
