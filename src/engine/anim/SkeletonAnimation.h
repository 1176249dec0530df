#pragma once
// A game object's animated skeleton: loads its rig, plays animations on tracks, reports their
// events and completions, and draws the posed attachments in world units. Advanced once a frame
// by SkeletonAnimationSystem; the world pose is only computed when drawn or asked for a point,
// so headless runs build no geometry.
//
//   auto* sk = picture->AddComponent<SkeletonAnimation>();   // or a template's setting
//   sk->skeletonName = "stickman";                            // before Awake
//   sk->SetAnimation(0, "walk", true);
//   bag += sk->onEvent.Subscribe([](const std::string& anim, const AnimationEvent& e) { ... });
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/render/Drawable.h"

namespace rc {

class SkeletonAnimation : public Drawable, private AnimationState::Listener {
  RC_COMPONENT(SkeletonAnimation)

 public:
  // ---- settings (read when the rig loads, in Awake) -----------------------------------------
  /// The rig: assets/skeletons/NAME.json. A missing or broken file is logged and the component
  /// then draws nothing and ignores animation requests.
  std::string skeletonName;
  /// Skin worn once loaded; empty for "default".
  std::string initialSkin;
  /// Played on track 0 once loaded; empty for none.
  std::string initialAnimation;
  bool initialLoop = true;

  // ---- live settings ----------------------------------------------------------------------
  /// Multiplies the advance of every track (attack speed); 0 freezes, negative counts as 0.
  float timeScale = 1.f;
  /// Mirrors the figure about its origin (units facing left).
  bool flipX = false;
  /// Advance with real time instead of game time (figures on panels shown while the game is paused).
  bool unscaledTime = false;
  /// The interface draws this figure (UiSkeleton, through DrawPlaced); the world pass leaves it out.
  bool drawnByInterface = false;

  /// (animation name, event): every event an animation passes, in time order. Callbacks may set,
  /// queue or clear animations and change the skin.
  Event<const std::string&, const AnimationEvent&> onEvent;
  /// (animation name): every cycle of a looped animation, once for a once-played one; after the
  /// events due in the same update.
  Event<const std::string&> onComplete;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawList& list) override;

  // ---- playing ----------------------------------------------------------------------------
  /// Plays animation `name` on `track` (0 is the base; higher tracks override the bones they
  /// key) from time 0, looped or once. The animation it replaces reports nothing more. An unknown
  /// name or track is logged once and the current animation keeps playing; returns false then.
  bool SetAnimation(int track, const std::string& name, bool loop);
  /// Plays `name` after the track's current animation completes (see AnimationState).
  bool AddAnimation(int track, const std::string& name, bool loop);
  /// Stops every track; the figure returns to its rest pose.
  void ClearTracks();
  void ClearTrack(int track);
  /// The animation on `track` (a finished once-played one stays current), or "" when none.
  const std::string& GetCurrentAnimationName(int track = 0) const;
  bool HasAnimation(const std::string& name) const;
  /// Per-track speed on top of `timeScale`.
  void SetTrackTimeScale(int track, float scale);
  const AnimationState& state() const { return state_; }

  // ---- skins ------------------------------------------------------------------------------
  /// Wears skin `name`. An unknown name is logged once and the current skin stays; returns false.
  bool SetSkin(const std::string& name);
  const std::string& GetSkinName() const;

  // ---- points in the world (compute the pose if it is stale) ---------------------------------
  /// World position of a named anchor; the object's position (logged once) when it has none.
  Vector2 GetAnchorWorldPosition(const std::string& name);
  /// World position of a bone's origin; the object's position (logged once) when it has none.
  Vector2 GetBoneWorldPosition(const std::string& name);
  /// World direction of a bone's x axis in degrees; 0 (logged once) when it has none.
  float GetBoneWorldRotation(const std::string& name);

  // ---- rig --------------------------------------------------------------------------------
  /// Uses `data` instead of loading `skeletonName` (tools, tests): tracks are cleared and the
  /// default skin is worn. Null unloads.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* skeletonData() const { return data_.get(); }
  /// Advances the tracks by `seconds` of frame time (before `timeScale`); SkeletonAnimationSystem
  /// calls it once a frame. Callbacks run inside.
  void Advance(float seconds);
  /// The world pose for the object's current placement, recomputed only when the animations or
  /// the placement changed since the last call.
  const SkeletonPose& ComputeWorldPose();
  /// Draws the figure placed by `placement` (origin, rotation, scale, and a negative y scale for
  /// a y-down target) instead of by its object's transform, tinted by `tint` times the own tint:
  /// a figure drawn in window pixels by the interface. Allocates nothing once warmed up.
  void DrawPlaced(float x, float y, float scaleX, float scaleY, Color tint, DrawList& list);
  /// How many times the pose has been computed (diagnostics: stays 0 in headless runs).
  uint64_t poseComputeCount() const { return poseComputations_; }

 private:
  struct Placement {
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
    bool flip = false;
    bool operator==(const Placement&) const = default;
  };
  void OnAnimationEvent(int track, const Animation& animation, const AnimationEvent& e) override;
  void OnAnimationComplete(int track, const Animation& animation) override;
  /// Loads `skeletonName` once if nothing is loaded yet; false when there is no rig.
  bool EnsureLoaded();
  bool Warn(const std::string& what, const std::string& name) const;
  Placement CurrentPlacement() const;
  const SkeletonPose& PoseFor(const Placement& placement);

  std::shared_ptr<const SkeletonData> data_;
  AnimationState state_;
  SkeletonPose pose_;
  int skin_ = 0;
  bool loadFailed_ = false;
  bool poseDirty_ = true;
  Placement placement_;
  uint64_t poseComputations_ = 0;
};

}  // namespace rc
