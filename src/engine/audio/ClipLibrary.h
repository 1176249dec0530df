#pragma once
// The game's named sounds: reads every recipe of a folder of the assets (one clip per file,
// named after the file) and synthesises them. A broken recipe is reported and left out, so
// one bad file costs one sound, never the others.
#include <string>
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/audio/SoundRecipe.h"

namespace rc {

class ClipLibrary {
 public:
  /// Reads every "*.json" recipe under `folder` (relative to Assets::Root()), sorted by name,
  /// replacing what was loaded before. Problems land in errors(), one line each, naming the
  /// file and the field. Returns the number of recipes read.
  size_t LoadRecipes(const std::string& folder = "sounds");
  /// Synthesises every loaded recipe into clips() (same order as recipes()), spreading the
  /// clips over up to `threads` threads; the samples are the same whatever the count. With
  /// `skipLate`, the recipes made in the background (SoundRecipe::RendersLate) are left as
  /// empty clips.
  void SynthesiseAll(unsigned threads = 1, bool skipLate = false);

  /// Hands the synthesised clips over, leaving clips() empty (the recipes stay).
  std::vector<Clip> TakeClips();

  /// Index of the recipe named `name`, or -1.
  int IndexOf(const std::string& name) const;
  std::vector<std::string> Names() const;
  const std::vector<SoundRecipe>& recipes() const { return recipes_; }
  /// Empty until SynthesiseAll.
  const std::vector<Clip>& clips() const { return clips_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::vector<SoundRecipe> recipes_;
  std::vector<Clip> clips_;
  std::vector<std::string> errors_;
};

}  // namespace rc
