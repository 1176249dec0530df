/*
 * Answers name lookups in a rig and keeps a process-wide cache of loaded rigs. Load looks in the
 * cache first; on a miss it reads the file, has FromJson parse it and stores the result, whether
 * data or error. FromJson can also be called directly and leaves the cache untouched.
 */
#include "engine/anim/SkeletonData.h"

#include <map>
#include <optional>

#include "engine/anim/SkeletonJson.h"
#include "engine/assets/Assets.h"

namespace rc {

namespace {

template <class T>
int IndexByName(const std::vector<T>& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return int(i);
  return -1;
}

// Load fills in exactly one of the two: the rig, or the error to throw again on each later
// request.
struct CacheEntry {
  std::shared_ptr<const SkeletonData> data;
  std::optional<AssetError> error;
};

std::map<std::string, CacheEntry, std::less<>>& Cache() {
  static std::map<std::string, CacheEntry, std::less<>> cache;
  return cache;
}

}  // namespace

int SkeletonData::FindBone(std::string_view name) const { return IndexByName(bones, name); }
int SkeletonData::FindSlot(std::string_view name) const { return IndexByName(slots, name); }
int SkeletonData::FindSkin(std::string_view name) const { return IndexByName(skins, name); }
int SkeletonData::FindAnchor(std::string_view name) const { return IndexByName(anchors, name); }

int SkeletonData::FindAttachment(int slot, std::string_view name) const {
  if (slot < 0 || size_t(slot) >= slots.size()) return -1;
  const SlotData& s = slots[size_t(slot)];
  // The slot's attachments lie side by side in the shared list, and the result is an index into
  // that list: the second one of a slot starting at 4 is 5.
  for (uint32_t i = s.firstAttachment; i < s.firstAttachment + s.attachmentCount; ++i)
    if (attachments[i].name == name) return int(i);
  return -1;
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
  int i = IndexByName(animations, name);
  // Points into this rig's own list, so it is valid only while the rig is alive.
  return i < 0 ? nullptr : &animations[size_t(i)];
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const std::string& text, const std::string& file) {
  return SkeletonJson::Read(Assets::Parse(text, file), file);
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) {
    if (it->second.error) throw *it->second.error;
    return it->second.data;
  }
  std::string rel = "skeletons/" + name + ".json";
  CacheEntry entry;
  try {
    // Names stay inside the skeleton folder: a rig is an asset, not any file on the disk.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos)
      throw AssetError(Assets::PathOf("skeletons").string(), "",
                       "'" + name + "' is not a skeleton name (use a file name without .json inside skeletons/)");
    std::string file = Assets::PathOf(rel).string();
    entry.data = FromJson(Assets::ReadFile(rel), file);
  } catch (const AssetError& e) {
    entry.error = e;
  }
  // The entry is stored before its error is thrown, so a second request fails from the cache.
  // Names refused above are remembered the same way.
  auto& stored = cache[name] = std::move(entry);
  if (stored.error) throw *stored.error;
  return stored.data;
}

void SkeletonData::ClearCache() { Cache().clear(); }

}  // namespace rc
