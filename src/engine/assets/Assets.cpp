/*
 * Finds asset files under one process-wide root folder and returns them as raw text or ordered
 * JSON. The JSON loaders go through ReadFile and then Parse, which both report trouble as an
 * AssetError carrying the full path. SetRoot affects later calls only; what was loaded before
 * stays as it is.
 */
#include "engine/assets/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/app/BuildPaths.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace rc {

namespace {
// The default is worked out on first use and then kept, so a later change to the environment
// variable has no effect.
fs::path& RootRef() {
  static fs::path root = Assets::DefaultRoot();
  return root;
}
}  // namespace

fs::path Assets::DefaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("RIDGECROWN_ASSETS"); env && *env) return env;
  std::error_code ec;
  // With the error code, a path that cannot be queried reads as no directory instead of throwing.
  if (fs::is_directory(BuildPaths::SourceAssets(), ec)) return BuildPaths::SourceAssets();
  return BuildPaths::InstallAssets();
}

void Assets::SetRoot(const fs::path& root) {
  RootRef() = root;
  spdlog::info("assets from {}", root.string());
}

const fs::path& Assets::Root() { return RootRef(); }

std::string Assets::ReadFile(const std::string& relativePath) {
  fs::path p = Root() / relativePath;
  std::ifstream in(p, std::ios::binary);
  if (!in) throw AssetError(p.string(), "", "cannot be read");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Json Assets::Parse(const std::string& text, const std::string& file) {
  try {
    return Json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw AssetError(file, "", std::string("is not valid JSON (") + e.what() + ")");
  }
}

// Takes the same name as LoadJson, without "config/" or ".json".
bool Assets::Exists(const std::string& name) {
  std::error_code ec;
  return fs::is_regular_file(Root() / "config" / (name + ".json"), ec);
}

Json Assets::LoadJson(const std::string& name) {
  std::string rel = "config/" + name + ".json";
  return Parse(ReadFile(rel), (Root() / rel).string());
}

// Subfolders are not entered. Keys are file names without the extension, in string order whatever
// order the directory gives: "Level 10" comes before "Level 2".
std::map<std::string, Json> Assets::LoadAllJson(const std::string& folder) {
  std::map<std::string, Json> out;
  fs::path dir = Root() / "config" / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw AssetError(dir.string(), "", "folder is missing");
  fs::directory_iterator entries(dir, ec);
  if (ec) throw AssetError(dir.string(), "", "folder cannot be read (" + ec.message() + ")");
  for (auto& entry : entries) {
    if (entry.path().extension() != ".json") continue;
    std::string rel = "config/" + folder + "/" + entry.path().filename().string();
    out[entry.path().stem().string()] = Parse(ReadFile(rel), entry.path().string());
  }
  return out;
}

}  // namespace rc
