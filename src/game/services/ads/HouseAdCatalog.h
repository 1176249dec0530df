#pragma once
// What the game's own ads show: the features they advertise (a class, the zombie mode, a shop
// offer; on the banner and the full-screen cards) and the short animated scenes of the rewarded
// videos (one or two rigs acting through a few captioned shots on a painted field). Read from
// assets/ads/house_ads.json.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/math/Color.h"

struct HouseAdFeature {
  std::string id;
  std::string title;    ///< display-font headline
  std::string text;     ///< one or two lines of body text (the full-screen cards)
  std::string line;     ///< one short line (the banner)
  std::string icon;     ///< game-icons name
  std::string tag;      ///< the call to action on the banner ("NEW CLASS", "PLAY NOW")
  rc::Color accent{1, 1, 1, 1};
  /// The figure standing on the full-screen card: a rig, its skin and a looping animation, and
  /// how many rig units the card's picture shows from bottom to top (a soldier is about 1.7
  /// units tall, a giant about 5).
  std::string rig, skin, animation;
  float unitsHigh = 4.f;
};

struct HouseAdActor {
  std::string rig, skin;
};

struct HouseAdShot {
  float weight = 1.f;  ///< share of the video's length
  std::string caption;
  /// The hero's (and the foe's) animation over the shot, and where it walks from and to, as
  /// 0..1 of the scene's width (equal: it stands).
  std::string heroAnimation;
  float heroFrom = 0.3f, heroTo = 0.3f;
  std::string foeAnimation;
  float foeFrom = 0.75f, foeTo = 0.75f;
};

struct HouseAdVideo {
  std::string id;
  std::string title;
  HouseAdActor hero;
  std::optional<HouseAdActor> foe;
  rc::Color skyTop, skyBottom, hills, ground;
  /// Rig units the scene shows from bottom to top.
  float unitsHigh = 4.f;
  std::vector<HouseAdShot> shots;
  /// The shot at `progress` (0..1 of the video) and how far into it, 0..1.
  std::pair<size_t, float> ShotAt(float progress) const;
};

struct HouseAdCatalog {
  static constexpr const char* FILE = "ads/house_ads.json";
  std::vector<HouseAdFeature> features;
  std::vector<HouseAdVideo> videos;

  static HouseAdCatalog FromJson(const rc::JsonReader& r);
  /// Every figure whose rig, skin or animation the asset folder's rigs lack, as (field path,
  /// problem): "features[1].animation", "videos[0].shots[2].foe.animation".
  std::vector<std::pair<std::string, std::string>> FigureProblems() const;
  /// Reads FILE under the asset folder; throws rc::AssetError for a malformed file.
  static HouseAdCatalog Load();
};
