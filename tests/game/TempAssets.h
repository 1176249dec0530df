#pragma once
// A throw-away copy of an asset folder that becomes the asset root for one test, so a test can
// break one field of one file; the previous root comes back and the copy is removed at the end.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"

class TempAssets {
 public:
  explicit TempAssets(const std::filesystem::path& source) : previous_(rc::Assets::Root()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rc-assets-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    std::filesystem::copy(source, root_, std::filesystem::copy_options::recursive);
    rc::Assets::SetRoot(root_);
  }
  ~TempAssets() {
    rc::Assets::SetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  static std::filesystem::path Fixtures() { return std::filesystem::path(RIDGECROWN_TEST_FIXTURES) / "assets"; }
  static std::filesystem::path Shipped() { return RIDGECROWN_SOURCE_ASSETS; }

  const std::filesystem::path& root() const { return root_; }
  /// Full path of config/<asset>.json in the copy, as loader errors name it.
  std::string FileOf(const std::string& asset) const { return (root_ / "config" / (asset + ".json")).string(); }

  /// Rewrites config/<asset>.json after `edit` has changed its JSON.
  void Edit(const std::string& asset, const std::function<void(rc::Json&)>& edit) const {
    std::ifstream in(FileOf(asset));
    std::stringstream text;
    text << in.rdbuf();
    rc::Json j = rc::Json::parse(text.str());
    edit(j);
    Write(asset, j.dump(1));
  }
  void Write(const std::string& asset, const std::string& text) const {
    std::ofstream(FileOf(asset), std::ios::trunc) << text;
  }
  void Remove(const std::string& asset) const { std::filesystem::remove(FileOf(asset)); }

 private:
  std::filesystem::path previous_, root_;
};
