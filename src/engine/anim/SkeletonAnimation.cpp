/*
 * Ties a rig, its track state and a cached pose together for one game object. Awake loads the rig,
 * as does a later play, skin or point request if none is loaded yet. Advance moves the tracks,
 * raises their events and at most marks the pose stale; PoseFor rebuilds it when a draw or a point
 * request finds it stale or placed elsewhere. The chosen skin is looked up at draw time, so
 * changing it leaves the pose alone.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimationSystem.h"
#include "engine/anim/SkeletonDrawer.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rc {

namespace {
// Gives the getters that return a reference something lasting to refer to when there is no name.
const std::string kNone;
}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------

void SkeletonAnimation::Awake() { EnsureLoaded(); }

void SkeletonAnimation::OnEnable() { SkeletonAnimationSystem::Instance().Register(this); }

void SkeletonAnimation::OnDisable() { SkeletonAnimationSystem::Instance().Unregister(this); }

bool SkeletonAnimation::EnsureLoaded() {
  if (data_) return true;
  // A failed load is not tried again by later requests. An empty name does not count as a failure,
  // so a name set afterwards still loads.
  if (loadFailed_ || skeletonName.empty()) return false;
  std::shared_ptr<const SkeletonData> loaded;
  try {
    loaded = SkeletonData::Load(skeletonName);
  } catch (const AssetError& e) {
    loadFailed_ = true;
    Log::WarnOnce("skeleton-load:" + skeletonName, std::string("skeleton not loaded, nothing drawn: ") + e.what());
    return false;
  }
  // The rig must be in place before the skin and animation are set: both calls come back through
  // EnsureLoaded, which then returns at once instead of loading again.
  SetSkeletonData(std::move(loaded));
  if (!initialSkin.empty()) SetSkin(initialSkin);
  if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, initialLoop);
  return true;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  // Tracks were started with pointers into the previous rig's animations, and skin_ is an index
  // into its skins, so neither may carry over to the new rig.
  state_.ClearTracks();
  pose_.Reset(data_.get());
  skin_ = 0;
  poseDirty_ = true;
}

// Always returns false, so a failing request can report and return in one statement. The key joins
// file, kind and name, which gives each different missing name its own message.
bool SkeletonAnimation::Warn(const std::string& what, const std::string& name) const {
  const std::string& file = data_ ? data_->file : skeletonName;
  Log::WarnOnce("skeleton:" + file + ":" + what + ":" + name,
                "skeleton " + (file.empty() ? std::string("(none loaded)") : file) + " has no " + what + " '" + name +
                    "'; keeping what plays");
  return false;
}

// ---- playing ---------------------------------------------------------------------------------

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  if (!EnsureLoaded()) return Warn("animation", name);
  const Animation* anim = data_->FindAnimation(name);
  if (!anim) return Warn("animation", name);
  if (!state_.SetAnimation(track, anim, loop)) return Warn("track", std::to_string(track));
  poseDirty_ = true;
  return true;
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop) {
  if (!EnsureLoaded()) return Warn("animation", name);
  const Animation* anim = data_->FindAnimation(name);
  if (!anim) return Warn("animation", name);
  // The kind is worded to fit the message in Warn: "has no free queue place on track '1'".
  if (!state_.AddAnimation(track, anim, loop)) return Warn("free queue place on track", std::to_string(track));
  poseDirty_ = true;
  return true;
}

void SkeletonAnimation::ClearTracks() {
  state_.ClearTracks();
  poseDirty_ = true;
}

void SkeletonAnimation::ClearTrack(int track) {
  state_.ClearTrack(track);
  poseDirty_ = true;
}

const std::string& SkeletonAnimation::GetCurrentAnimationName(int track) const {
  const Animation* a = state_.GetCurrent(track);
  return a ? a->name : kNone;
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
  return data_ && data_->FindAnimation(name);
}

void SkeletonAnimation::SetTrackTimeScale(int track, float scale) { state_.SetTrackTimeScale(track, scale); }

void SkeletonAnimation::Advance(float seconds) {
  if (!data_) return;
  // A callback may swap the rig; the animations being reported must outlive this update.
  std::shared_ptr<const SkeletonData> keep = data_;
  // A negative timeScale is raised to 0, so 0.02 s at -2 advances the tracks by 0 s. The pose is
  // not rebuilt here, which keeps frames that draw nothing cheap.
  if (state_.Update(seconds * std::max(timeScale, 0.f), *this)) poseDirty_ = true;
}

void SkeletonAnimation::OnAnimationEvent(int, const Animation& animation, const AnimationEvent& e) {
  onEvent.Raise(animation.name, e);
}

void SkeletonAnimation::OnAnimationComplete(int, const Animation& animation) { onComplete.Raise(animation.name); }

// ---- skins -----------------------------------------------------------------------------------

bool SkeletonAnimation::SetSkin(const std::string& name) {
  if (!EnsureLoaded()) return Warn("skin", name);
  int skin = data_->FindSkin(name);
  if (skin < 0) return Warn("skin", name);
  // Only an index that FindSkin returned is stored, so the skin lookups in GetSkinName and the
  // draw methods stay in range.
  skin_ = skin;
  return true;
}

const std::string& SkeletonAnimation::GetSkinName() const { return data_ ? data_->skins[size_t(skin_)].name : kNone; }

// ---- pose ------------------------------------------------------------------------------------

SkeletonAnimation::Placement SkeletonAnimation::CurrentPlacement() const {
  const Transform& t = transform();
  Vector3 p = t.position();
  Vector2 s = t.lossyScale();
  return {p.x, p.y, t.rotation(), s.x, s.y, flipX};
}

const SkeletonPose& SkeletonAnimation::ComputeWorldPose() { return PoseFor(CurrentPlacement()); }

// Remembers one placement only: asking in turn for the object's own placement and for one given to
// DrawPlaced recomputes the pose each time.
const SkeletonPose& SkeletonAnimation::PoseFor(const Placement& now) {
  if (!data_) return pose_;
  if (!poseDirty_ && now == placement_) return pose_;
  placement_ = now;
  poseDirty_ = false;
  // Starting from rest keeps a bone that the current animations do not key from holding on to
  // values of an earlier pose.
  pose_.SetToRest();
  state_.Apply(pose_);
  // Mirroring negates the x scale, so 2 becomes -2. The flag is part of the placement, which is
  // why toggling flipX alone already causes a rebuild.
  pose_.ComputeWorld(BoneMatrix::FromParts(now.x, now.y, now.rotation, now.flip ? -now.scaleX : now.scaleX, now.scaleY));
  ++poseComputations_;
  return pose_;
}

Vector2 SkeletonAnimation::GetAnchorWorldPosition(const std::string& name) {
  int a = EnsureLoaded() ? data_->FindAnchor(name) : -1;
  if (a < 0) {
    Warn("anchor", name);
    return transform().position();
  }
  const AnchorData& anchor = data_->anchors[size_t(a)];
  // Uses the object's own transform, even if the figure was last drawn elsewhere through
  // DrawPlaced.
  return ComputeWorldPose().world[size_t(anchor.bone)].Apply(anchor.position);
}

Vector2 SkeletonAnimation::GetBoneWorldPosition(const std::string& name) {
  int b = EnsureLoaded() ? data_->FindBone(name) : -1;
  if (b < 0) {
    Warn("bone", name);
    return transform().position();
  }
  return ComputeWorldPose().world[size_t(b)].origin();
}

float SkeletonAnimation::GetBoneWorldRotation(const std::string& name) {
  int b = EnsureLoaded() ? data_->FindBone(name) : -1;
  if (b < 0) {
    Warn("bone", name);
    return 0.f;
  }
  return ComputeWorldPose().world[size_t(b)].Rotation();
}

void SkeletonAnimation::Draw(DrawList& list) {
  if (!data_ || drawnByInterface) return;
  SkeletonDrawer::Draw(*data_, ComputeWorldPose(), data_->skins[size_t(skin_)], tint, list);
}

void SkeletonAnimation::DrawPlaced(float x, float y, float scaleX, float scaleY, Color extraTint, DrawList& list) {
  if (!data_) return;
  // The rotation is fixed at 0 and the object's transform plays no part, but flipX still applies.
  const SkeletonPose& pose = PoseFor({x, y, 0.f, scaleX, scaleY, flipX});
  const Color t{tint.r * extraTint.r, tint.g * extraTint.g, tint.b * extraTint.b, tint.a * extraTint.a};
  SkeletonDrawer::Draw(*data_, pose, data_->skins[size_t(skin_)], t, list);
}

}  // namespace rc
