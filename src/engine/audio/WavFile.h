#pragma once
// Reads and writes 16-bit PCM WAV files, the form rendered music is kept in on disk and the
// form --render-sound hands a designer. A looping clip carries its loop in a "smpl" chunk
// (which sound editors show); the game adds a chunk of its own with the key the clip was
// rendered for and a checksum of the samples, so a stale or damaged file is never played.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/Pcm.h"

namespace rc {

class WavFile {
 public:
  /// Writes `pcm` to `path`; false (with `error` set) when the file cannot be written.
  static bool Write(const std::filesystem::path& path, const Pcm& pcm, const std::string& key, std::string& error);
  /// Reads a file written by Write. Empty (with `why` set) when the file is missing, is not
  /// such a WAV, was written for another key or its samples do not match their checksum.
  static std::optional<Pcm> Read(const std::filesystem::path& path, const std::string& key, std::string& why);
  /// A quick look that reads only the headers: true when the file was written for `key` and
  /// is as long as its header says (Read still checks the samples).
  static bool Probe(const std::filesystem::path& path, const std::string& key);
};

}  // namespace rc
