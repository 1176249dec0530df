/*
 * Picks the soundfont file and describes it in a string that changes with its path, size or time
 * of change.
 */
#include "engine/audio/SoundFont.h"

#include <chrono>
#include <cstdlib>

namespace fs = std::filesystem;

namespace rc {

fs::path SoundFont::Find() {
  std::error_code ec;
  // A set variable settles the matter: a value that is no regular file gives an empty path, and
  // the system folders are not searched.
  if (const char* chosen = std::getenv("RIDGECROWN_SOUNDFONT")) {
    fs::path p(chosen);
    if (p.empty() || p == "none" || !fs::is_regular_file(p, ec)) return {};
    return p;
  }
  for (const char* candidate : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                                "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/soundfonts/default.sf2",
                                "/usr/share/soundfonts/FluidR3_GM.sf2"}) {
    // Links are resolved, so pointing a default link at another file also changes the path that
    // Identity sees.
    if (fs::is_regular_file(candidate, ec)) return fs::canonical(candidate, ec);
  }
  return {};
}

std::string SoundFont::Identity(const fs::path& file) {
  if (file.empty()) return "oscillators";
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  const auto when = fs::last_write_time(file, ec).time_since_epoch();
  return file.string() + ":" + std::to_string(size) + ":" +
         std::to_string(std::chrono::duration_cast<std::chrono::seconds>(when).count());
}

}  // namespace rc
