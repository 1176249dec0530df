#pragma once
// Starts the game's ads for a run, as the start-up scene does: the house ad services (when the
// run shows ads at all: it has a window and plays the game, the asset folder has ads/ and
// --no-ads is not given), the ad controller over them, the app-open launcher, and the first
// banner load. Without the services the controller
// still exists and refuses every request, so continuations run and offers say no video.
#include "engine/app/AppOptions.h"

class AdServices {
 public:
  /// Call once the profile is loaded and before the first scene. Throws rc::AssetError for a
  /// malformed ads/settings.json or ads/house_ads.json.
  static void Start(const rc::AppOptions& options, bool showAds);
  /// Whether the asset folder holds the house ads.
  static bool HouseAdsPresent();
};
