/*
 * Looks a recipe up by name, renders it, writes the result to a WAV file and reports its length,
 * channels and peak. Recipes that render late go through the background renderer and its cache,
 * the others straight through the synth; both paths leave their clip in the same pointer, and a
 * null there means failure.
 */
#include "engine/audio/SoundExport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/audio/BackgroundRenderer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundFont.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"

namespace rc {

int SoundExport::Run(const std::string& name, const std::string& file, std::ostream& out, std::ostream& err) {
  ClipLibrary library;
  library.LoadRecipes("sounds");
  const int index = library.IndexOf(name);
  if (index < 0) {
    // A recipe that failed to load is reported with its own error, not as an unknown name. The
    // leading slash keeps "bell" from matching "doorbell.json".
    for (const std::string& e : library.errors())
      if (e.find("/" + name + ".json") != std::string::npos) {
        err << "ridgecrown: --render-sound: " << e << "\n";
        return 1;
      }
    std::string names;
    for (const std::string& n : library.Names()) names += (names.empty() ? "" : ", ") + n;
    err << "ridgecrown: --render-sound: no sound named '" << name << "' (there are " << names << ")\n";
    return 2;
  }
  const SoundRecipe& recipe = library.recipes()[size_t(index)];
  std::shared_ptr<const Pcm> pcm;
  if (recipe.RendersLate()) {
    BackgroundRenderer renderer({&recipe}, SoundFont::Find(), RenderCache(),
                                [&pcm](size_t, std::shared_ptr<const Pcm> clip) { pcm = std::move(clip); });
    // The index counts in the one-recipe list given to the renderer, not in the library.
    renderer.Request(0);
    // The callback fills the clip, so it may be read only after this wait.
    renderer.WaitAll();
  } else {
    Synth synth;
    pcm = std::make_shared<const Pcm>(Pcm::FromClip(synth.Render(recipe)));
  }
  if (!pcm) {
    err << "ridgecrown: --render-sound: '" << name << "' could not be made\n";
    return 1;
  }
  std::string error;
  if (!WavFile::Write(file, *pcm, "ridgecrown-export " + name, error)) {
    err << "ridgecrown: --render-sound: " << error << "\n";
    return 1;
  }
  int peak = 0;
  for (int16_t v : pcm->samples) peak = std::max(peak, std::abs(int(v)));
  char line[256];
  std::snprintf(line, sizeof line, "%s: %.2f s, %s, peak %.3f", name.c_str(), pcm->Seconds(),
                pcm->channels == 2 ? "stereo" : "mono", peak / 32767.0);
  out << line;
  if (pcm->loops) {
    std::snprintf(line, sizeof line, ", repeats from %.2f s", double(pcm->loopStart) / pcm->sampleRate);
    out << line;
  }
  out << " -> " << file << std::endl;
  return 0;
}

}  // namespace rc
