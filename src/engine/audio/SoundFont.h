#pragma once
// Where the General MIDI soundfont is: $RIDGECROWN_SOUNDFONT when set (a file, or "none" for
// the oscillators only), else the one Debian's fluid-soundfont-gm installs, else the smaller
// timgm6mb-soundfont, else whatever the system's default GM soundfont is.
#include <filesystem>
#include <string>

namespace rc {

class SoundFont {
 public:
  /// The soundfont to use, or an empty path when there is none (the music then plays on the
  /// oscillators).
  static std::filesystem::path Find();
  /// Names one version of a soundfont file (its path, size and time of change), so music
  /// rendered with it can be told from music rendered with another.
  static std::string Identity(const std::filesystem::path& file);
};

}  // namespace rc
