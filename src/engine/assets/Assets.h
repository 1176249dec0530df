#pragma once
// Configuration assets: JSON files under the asset folder, loaded by path name.
//   Assets::LoadJson("Level Config")          -> <assets>/config/Level Config.json
//   Assets::LoadJson("Levels/Base/Level 3")   -> <assets>/config/Levels/Base/Level 3.json
//   Assets::LoadAllJson("BonusItem/HelpfulItem") -> every .json file of that folder, by name
//   Assets::ReadFile("skeletons/sword.json")  -> raw text relative to the asset folder
// A missing file or malformed field throws AssetError naming the file and the field; the
// executables catch it, print its one-line message and exit 1.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace rc {

using Json = nlohmann::ordered_json;

class AssetError : public std::runtime_error {
 public:
  AssetError(std::string file, std::string field, const std::string& problem)
      : std::runtime_error(file + (field.empty() ? "" : ": field '" + field + "'") + ": " + problem),
        file_(std::move(file)), field_(std::move(field)) {}
  const std::string& file() const { return file_; }
  const std::string& field() const { return field_; }

 private:
  std::string file_, field_;
};

class Assets {
 public:
  /// Chooses the asset folder; logs the folder used.
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();
  /// The default folder: RIDGECROWN_ASSETS, else the source tree's when it exists, else installed.
  static std::filesystem::path DefaultRoot();

  static Json LoadJson(const std::string& name);
  static std::map<std::string, Json> LoadAllJson(const std::string& folder);
  static bool Exists(const std::string& name);
  static std::string ReadFile(const std::string& relativePath);
  static std::filesystem::path PathOf(const std::string& relativePath) { return Root() / relativePath; }
  /// Parses text as JSON; errors name `file`.
  static Json Parse(const std::string& text, const std::string& file);
};

/// Reads fields of one JSON object with errors that name the file and the field path.
class JsonReader {
 public:
  JsonReader(const Json& j, std::string file, std::string path = "")
      : j_(j), file_(std::move(file)), path_(std::move(path)) {}

  template <class T> T Get(const std::string& field) const {
    const Json& v = At(field);
    try {
      return v.get<T>();
    } catch (const std::exception&) {
      throw AssetError(file_, FieldPath(field), "has the wrong type");
    }
  }
  template <class T> T Get(const std::string& field, T fallback) const {
    if (!j_.is_object() || !j_.contains(field) || j_[field].is_null()) return fallback;
    return Get<T>(field);
  }
  bool Has(const std::string& field) const { return j_.is_object() && j_.contains(field); }
  const Json& At(const std::string& field) const {
    if (!j_.is_object()) throw AssetError(file_, path_, "is not an object");
    auto it = j_.find(field);
    if (it == j_.end()) throw AssetError(file_, FieldPath(field), "is missing");
    return *it;
  }
  JsonReader Child(const std::string& field) const { return JsonReader(At(field), file_, FieldPath(field)); }
  /// Element `index` of this array; errors name "path[index]".
  JsonReader Element(size_t index) const {
    std::string at = path_ + "[" + std::to_string(index) + "]";
    if (!j_.is_array()) throw AssetError(file_, at, "is not in a list (the field is not an array)");
    if (index >= j_.size()) throw AssetError(file_, at, "is missing (the list has " + std::to_string(j_.size()) + ")");
    return JsonReader(j_[index], file_, std::move(at));
  }
  const Json& json() const { return j_; }
  const std::string& file() const { return file_; }
  std::string FieldPath(const std::string& field) const { return path_.empty() ? field : path_ + "." + field; }
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw AssetError(file_, FieldPath(field), problem);
  }

 private:
  const Json& j_;
  std::string file_, path_;
};

}  // namespace rc
