/*
 * Puts an animated rig into an interface node and sets what it wears and plays. Attach must come
 * first, because Dress looks up the SkeletonAnimation that Attach added and does nothing without
 * one. Dress can be called again on the same figure to change it.
 */
#include "game/services/ads/HouseAdFigure.h"

#include "engine/anim/SkeletonData.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace rc;

UiSkeleton* HouseAdFigure::Attach(GameObject& node) {
  SkeletonAnimation* rig = node.AddComponent<SkeletonAnimation>();
  rig->unscaledTime = true;
  rig->drawnByInterface = true;
  return node.AddComponent<UiSkeleton>();
}

void HouseAdFigure::Dress(UiSkeleton& figure, const std::string& rig, const std::string& skin,
                          const std::string& animation, bool loop) {
  SkeletonAnimation* s = figure.GetComponent<SkeletonAnimation>();
  if (!s) return;
  std::shared_ptr<const SkeletonData> data;
  try {
    data = SkeletonData::Load(rig);  // cached: the same pointer for the same rig
  } catch (const AssetError& e) {
    Log::WarnOnce("house-ad-rig:" + rig, std::string("house ad figure not shown: ") + e.what());
    s->SetSkeletonData(nullptr);
    return;
  }
  if (data.get() != s->skeletonData()) s->SetSkeletonData(std::move(data));
  if (s->GetSkinName() != skin) s->SetSkin(skin);
  // A loop already playing runs on; a one-shot restarts even under the same name.
  if (s->GetCurrentAnimationName(0) != animation || !loop) s->SetAnimation(0, animation, loop);
}
