#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <filesystem>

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

void ClipLibrary::SynthesiseAll() {
  clips_.clear();
  clips_.reserve(recipes_.size());
  Synth synth;
  for (const SoundRecipe& r : recipes_) clips_.push_back(synth.Render(r));
}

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
