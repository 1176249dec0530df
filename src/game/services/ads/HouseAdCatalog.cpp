/*
 * Turns the house ads' JSON into features and videos, and reports unusable values against the
 * field that holds them. Load reads the file and passes it to FromJson, which builds the whole
 * catalogue through the small field readers below. Rigs are not opened there: FigureProblems loads
 * them separately and lists what the entries ask for and the rigs lack. At playback, ShotAt turns
 * a video's progress into the shot to draw.
 */
#include "game/services/ads/HouseAdCatalog.h"

#include <algorithm>

#include "engine/anim/SkeletonData.h"
#include "game/core/ConfigJson.h"

namespace {

// The fallback covers only an absent field; a colour that is present but malformed is reported,
// not replaced.
rc::Color ReadColor(const rc::JsonReader& r, const std::string& field, rc::Color fallback) {
  if (!r.Has(field)) return fallback;
  const std::string text = ConfigJson::ReadString(r, field);
  const rc::Color bad{-1, -1, -1, -1};
  // No #RRGGBB value gives a negative channel, so a negative red can only be the marker for text
  // that did not parse.
  rc::Color c = rc::Color::FromHex(text, bad);
  if (c.r < 0.f) r.Fail(field, "must be a colour written #RRGGBB, got '" + text + "'");
  return c;
}

std::string NonEmpty(const rc::JsonReader& r, const std::string& field) {
  std::string s = ConfigJson::ReadString(r, field);
  if (s.empty()) r.Fail(field, "must not be empty");
  return s;
}

// The range check also covers the fallback, so a default outside 0 to 1 would be reported as if it
// came from the file.
float Fraction(const rc::JsonReader& r, const std::string& field, float fallback) {
  float v = ConfigJson::ReadFloat(r, field, fallback);
  if (v < 0.f || v > 1.f) r.Fail(field, "must be from 0 to 1 (of the scene's width)");
  return v;
}

float UnitsHigh(const rc::JsonReader& r, float fallback) {
  float v = ConfigJson::ReadFloat(r, "unitsHigh", fallback);
  if (v <= 0.f) r.Fail("unitsHigh", "must be more than 0");
  return v;
}

HouseAdActor ReadActor(const rc::JsonReader& r) { return {NonEmpty(r, "rig"), NonEmpty(r, "skin")}; }

}  // namespace

// Returns the shot's index and how far through it the video is, from 0 to 1. With weights 1 and 3,
// progress 0.5 gives 2 of 4: the first shot takes 1, leaving 1 of 3, so the result is {1, 0.33}.
// With no shots it returns {0, 0}, an index that must not be used.
std::pair<size_t, float> HouseAdVideo::ShotAt(float progress) const {
  if (shots.empty()) return {0, 0.f};
  float total = 0.f;
  for (const HouseAdShot& s : shots) total += s.weight;
  float at = std::clamp(progress, 0.f, 1.f) * total;
  for (size_t i = 0; i < shots.size(); ++i) {
    // A position exactly on a boundary belongs to the next shot. The last shot accepts whatever is
    // left, so progress 1, or a rounding remainder, ends at its fraction 1.
    if (at < shots[i].weight || i + 1 == shots.size()) return {i, std::clamp(at / shots[i].weight, 0.f, 1.f)};
    at -= shots[i].weight;
  }
  return {shots.size() - 1, 1.f};
}

HouseAdCatalog HouseAdCatalog::FromJson(const rc::JsonReader& r) {
  HouseAdCatalog c;
  ConfigJson::ForEach(r, "features", [&](const rc::JsonReader& e) {
    HouseAdFeature f;
    f.id = NonEmpty(e, "id");
    f.title = NonEmpty(e, "title");
    f.text = NonEmpty(e, "text");
    f.line = NonEmpty(e, "line");
    f.icon = NonEmpty(e, "icon");
    f.tag = ConfigJson::ReadString(e, "tag", "PLAY NOW");
    f.accent = ReadColor(e, "accent", f.accent);
    f.rig = NonEmpty(e, "rig");
    f.skin = NonEmpty(e, "skin");
    f.animation = NonEmpty(e, "animation");
    f.unitsHigh = UnitsHigh(e, f.unitsHigh);
    c.features.push_back(std::move(f));
  });
  if (c.features.empty()) r.Fail("features", "must list at least one feature");
  ConfigJson::ForEach(r, "videos", [&](const rc::JsonReader& e) {
    HouseAdVideo v;
    v.id = NonEmpty(e, "id");
    v.title = NonEmpty(e, "title");
    v.hero = ReadActor(e.Child("hero"));
    if (e.Has("foe")) v.foe = ReadActor(e.Child("foe"));
    v.skyTop = ReadColor(e, "skyTop", rc::Color::FromHex("#7EC4F0"));
    v.skyBottom = ReadColor(e, "skyBottom", rc::Color::FromHex("#D8EEF9"));
    v.hills = ReadColor(e, "hills", rc::Color::FromHex("#6FA84A"));
    v.ground = ReadColor(e, "ground", rc::Color::FromHex("#9C7A4E"));
    v.unitsHigh = UnitsHigh(e, v.unitsHigh);
    ConfigJson::ForEach(e, "shots", [&](const rc::JsonReader& s) {
      HouseAdShot shot;
      // Only the ratio between shots counts: 2 and 4 seconds divide a video just as 1 and 2 do.
      // Zero is refused because ShotAt divides by the weight.
      shot.weight = ConfigJson::ReadFloat(s, "seconds", 1.f);
      if (shot.weight <= 0.f) s.Fail("seconds", "must be more than 0");
      shot.caption = NonEmpty(s, "caption");
      const rc::JsonReader hero = s.Child("hero");
      shot.heroAnimation = NonEmpty(hero, "animation");
      shot.heroFrom = Fraction(hero, "from", shot.heroFrom);
      // Falls back to the start just read, so "from" has to be read first. A hero with "from" 0.3
      // and no "to" stays at 0.3.
      shot.heroTo = Fraction(hero, "to", shot.heroFrom);
      if (s.Has("foe")) {
        // Relies on the video's own foe having been read before its shots.
        if (!v.foe) s.Fail("foe", "this video has no foe to act");
        const rc::JsonReader foe = s.Child("foe");
        shot.foeAnimation = NonEmpty(foe, "animation");
        shot.foeFrom = Fraction(foe, "from", shot.foeFrom);
        shot.foeTo = Fraction(foe, "to", shot.foeFrom);
      }
      v.shots.push_back(std::move(shot));
    });
    if (v.shots.empty()) e.Fail("shots", "must list at least one shot");
    c.videos.push_back(std::move(v));
  });
  if (c.videos.empty()) r.Fail("videos", "must list at least one video");
  return c;
}

HouseAdCatalog HouseAdCatalog::Load() {
  const std::string file = rc::Assets::PathOf(FILE).string();
  rc::Json j = rc::Assets::Parse(rc::Assets::ReadFile(FILE), file);
  return FromJson(rc::JsonReader(j, file));
}

// Each problem pairs a field's path with a message; an empty list means every figure can be drawn
// as asked.
std::vector<std::pair<std::string, std::string>> HouseAdCatalog::FigureProblems() const {
  std::vector<std::pair<std::string, std::string>> problems;
  // One figure: its rig must read, and have the skin and the animation asked for.
  auto check = [&](const std::string& at, const std::string& rig, const std::string& skin,
                   const std::string& animation, const std::string& animationField) {
    // An empty skin or animation skips that test. An unreadable rig ends the check at once, as
    // there is nothing to search for either.
    std::shared_ptr<const rc::SkeletonData> data;
    try {
      data = rc::SkeletonData::Load(rig);
    } catch (const rc::AssetError& e) {
      problems.push_back({at + "rig", "rig '" + rig + "' cannot be used: " + e.what()});
      return;
    }
    if (!skin.empty() && data->FindSkin(skin) < 0) problems.push_back({at + "skin", "rig '" + rig + "' has no skin '" + skin + "'"});
    if (!animation.empty() && !data->FindAnimation(animation))
      problems.push_back({animationField, "rig '" + rig + "' has no animation '" + animation + "'"});
  };
  for (size_t i = 0; i < features.size(); ++i) {
    const std::string at = "features[" + std::to_string(i) + "].";
    check(at, features[i].rig, features[i].skin, features[i].animation, at + "animation");
  }
  for (size_t i = 0; i < videos.size(); ++i) {
    const HouseAdVideo& v = videos[i];
    const std::string at = "videos[" + std::to_string(i) + "].";
    // The skin belongs to the actor and is tested once here; animations vary by shot and are
    // tested in the loop below.
    check(at + "hero.", v.hero.rig, v.hero.skin, "", "");
    if (v.foe) check(at + "foe.", v.foe->rig, v.foe->skin, "", "");
    for (size_t k = 0; k < v.shots.size(); ++k) {
      const std::string shot = at + "shots[" + std::to_string(k) + "].";
      // A bad rig is reported at the actor, where it is named, but a missing animation at its
      // shot, such as videos[0].shots[2].hero.animation.
      check(at + "hero.", v.hero.rig, "", v.shots[k].heroAnimation, shot + "hero.animation");
      if (v.foe) check(at + "foe.", v.foe->rig, "", v.shots[k].foeAnimation, shot + "foe.animation");
    }
  }
  // A rig that cannot be read is reported once per place it is used; keep the first of each.
  std::vector<std::pair<std::string, std::string>> unique;
  // Path and message must both match: an unreadable hero rig in a video of three shots is found
  // four times and kept once, while two features sharing it keep one entry each.
  for (auto& p : problems)
    if (std::find(unique.begin(), unique.end(), p) == unique.end()) unique.push_back(std::move(p));
  return unique;
}
