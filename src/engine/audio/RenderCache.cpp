#include "engine/audio/RenderCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace rc {

namespace {

// Bump when the way clips are rendered changes, so old files are never taken for new ones.
constexpr const char* kRenderVersion = "ridgecrown-render-3";

std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

uint64_t Fnv(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

fs::path RenderCache::DefaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "ridgecrown";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".cache" / "ridgecrown";
  return {};
}

std::string RenderCache::Key(const SoundRecipe& recipe, const std::string& renderer) {
  const std::string all = std::string(kRenderVersion) + "\n" + renderer + "\n" + recipe.source;
  // Two different hashes side by side make a chance match of a stale file out of the question.
  return Hex(Fnv(all)) + Hex(Fnv(all + "\x01"));
}

fs::path RenderCache::FileOf(const std::string& name, const std::string& key) const {
  return folder_ / (name + "." + key.substr(0, 16) + ".wav");
}

bool RenderCache::Has(const std::string& name, const std::string& key) const {
  return !folder_.empty() && WavFile::Probe(FileOf(name, key), key);
}

std::optional<Pcm> RenderCache::Load(const std::string& name, const std::string& key) const {
  if (folder_.empty()) return std::nullopt;
  std::string why;
  fs::path file = FileOf(name, key);
  std::optional<Pcm> pcm = WavFile::Read(file, key, why);
  if (!pcm && why != "missing") spdlog::info("audio: rendering {} again: its kept copy is {}", name, why);
  if (pcm) pcm->name = name;
  return pcm;
}

bool RenderCache::Store(const std::string& name, const std::string& key, const Pcm& pcm) const {
  if (folder_.empty()) return false;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path file = FileOf(name, key);
  // Written beside its place and moved there, so a crash never leaves half a file under the name.
  const fs::path temp = folder_ / (file.filename().string() + ".part-" + std::to_string(getpid()));
  std::string error;
  if (!WavFile::Write(temp, pcm, key, error)) {
    Log::WarnOnce("audio.cache." + folder_.string(), "audio: rendered music cannot be kept in " + folder_.string() + " (" + error +
                                     "); it is rendered again at the next start");
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  // Older renders of the same clip are of no more use.
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string other = entry.path().filename().string();
    if (entry.path() != file && other.rfind(name + ".", 0) == 0 && other.size() == name.size() + 1 + 16 + 4 &&
        entry.path().extension() == ".wav")
      fs::remove(entry.path(), ec);
  }
  return true;
}

}  // namespace rc
