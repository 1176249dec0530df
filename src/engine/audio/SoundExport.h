#pragma once
// `ridgecrown --render-sound NAME --out FILE.wav`: writes one named sound or piece of music to
// a WAV file, made exactly as the game makes it (music on the soundfont's instruments when one
// is found, through the render cache), so a designer can listen to a recipe without playing.
// A looping piece is written once through to where it repeats, its loop in the file's "smpl"
// chunk.
#include <ostream>
#include <string>

namespace rc {

class SoundExport {
 public:
  /// Returns the exit code: 0 written, 1 a broken recipe or an unwritable file, 2 no sound of
  /// that name. One report line on `out`, problems on `err`.
  static int Run(const std::string& name, const std::string& file, std::ostream& out, std::ostream& err);
};

}  // namespace rc
