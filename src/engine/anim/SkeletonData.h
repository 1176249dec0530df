#pragma once
// A skeleton as authored in assets/skeletons/NAME.json: bones, slots in draw order with their
// vector attachments, anchors, skins and animations. Loaded once per file and shared by every
// instance through shared_ptr; never changed after loading. The file format is documented in
// docs/skeleton-format.md.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Attachment.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace rc {

struct BoneData {
  std::string name;
  int parent = -1;      ///< index of an earlier bone, -1 for a root bone
  float length = 0.f;   ///< world units along the bone's x axis (authoring aid, anchors of limbs)
  BoneLocal rest;
};

struct SlotData {
  std::string name;
  int bone = 0;
  int attachment = -1;  ///< shown by the default skin: index into attachments, -1 for none
  Color color = Color::White();
  uint32_t firstAttachment = 0, attachmentCount = 0;  ///< this slot's attachments in `attachments`
};

/// A named point on a bone the game reads in world space (floating texts, shot points).
struct AnchorData {
  std::string name;
  int bone = 0;
  Vector2 position;  ///< in the bone's space
};

/// A skin resolved for every slot: what it shows and its colour.
struct SkinData {
  std::string name;
  std::vector<int> attachments;  ///< by slot: index into SkeletonData::attachments, -1 hides it
  std::vector<Color> colors;     ///< by slot
};

class SkeletonData {
 public:
  std::string file;  ///< where it was loaded from, for messages
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  ///< in draw order, back to front
  std::vector<Attachment> attachments;
  std::vector<AttachmentShape> shapes;
  std::vector<Vector2> shapePoints;
  std::vector<AnchorData> anchors;
  std::vector<SkinData> skins;  ///< skins[0] is "default"
  std::vector<Animation> animations;
  uint32_t maxShapePoints = 0;  ///< largest point count of one shape (scratch size for drawing)

  /// Indices by name; -1 when absent. No allocation.
  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  int FindSkin(std::string_view name) const;
  int FindAnchor(std::string_view name) const;
  /// An attachment of `slot` by name; -1 when the slot has none of that name.
  int FindAttachment(int slot, std::string_view name) const;
  /// nullptr when absent.
  const Animation* FindAnimation(std::string_view name) const;

  /// The skeleton assets/skeletons/NAME.json (NAME may hold sub-folders), loaded on first use and
  /// shared afterwards. Throws AssetError naming the file and the field when it cannot be read
  /// or is malformed; a failure is remembered too, so a broken file is read only once.
  static std::shared_ptr<const SkeletonData> Load(const std::string& name);
  /// Parses skeleton JSON text without caching; `file` names it in errors. Throws AssetError.
  static std::shared_ptr<const SkeletonData> FromJson(const std::string& text, const std::string& file);
  /// Forgets every loaded skeleton (tests, asset reloads). Instances keep the data they hold.
  static void ClearCache();
};

}  // namespace rc
