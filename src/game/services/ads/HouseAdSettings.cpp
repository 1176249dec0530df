/*
 * Reads the ad service's settings from JSON, starting from the struct's defaults so that a missing
 * field keeps its value. FromJson reports a value out of range through the reader's Fail, with the
 * field's name. Load gives both the parser and the reader the file's path for their messages.
 */
#include "game/services/ads/HouseAdSettings.h"

#include "game/core/ConfigJson.h"

namespace {
float NonNegative(const rc::JsonReader& r, const char* field, float fallback) {
  float v = ConfigJson::ReadFloat(r, field, fallback);
  if (v < 0.f) r.Fail(field, "must be 0 or more, got " + std::to_string(v));
  return v;
}
}  // namespace

HouseAdSettings HouseAdSettings::FromJson(const rc::JsonReader& r) {
  HouseAdSettings s;
  s.fillRate = ConfigJson::ReadFloat(r, "fillRate", s.fillRate);
  if (s.fillRate < 0.f || s.fillRate > 1.f) r.Fail("fillRate", "must be from 0 to 1, got " + std::to_string(s.fillRate));
  const int seed = ConfigJson::ReadInt(r, "seed", int(s.seed));
  // Checked while still signed: cast to uint64_t, -1 would turn into 18446744073709551615.
  if (seed < 0) r.Fail("seed", "must be 0 or more");
  s.seed = uint64_t(seed);
  s.initSeconds = NonNegative(r, "initSeconds", s.initSeconds);
  s.loadSeconds = NonNegative(r, "loadSeconds", s.loadSeconds);
  s.rewardedRetrySeconds = NonNegative(r, "rewardedRetrySeconds", s.rewardedRetrySeconds);
  s.interstitialCloseDelay = NonNegative(r, "interstitialCloseDelay", s.interstitialCloseDelay);
  s.appOpenCloseDelay = NonNegative(r, "appOpenCloseDelay", s.appOpenCloseDelay);
  s.videoSeconds = NonNegative(r, "videoSeconds", s.videoSeconds);
  // NonNegative lets 0 through, but a video needs some length.
  if (s.videoSeconds <= 0.f) r.Fail("videoSeconds", "must be more than 0");
  s.bannerRotateSeconds = NonNegative(r, "bannerRotateSeconds", s.bannerRotateSeconds);
  if (r.Has("appOpenUnits")) {
    size_t n = 0;
    ConfigJson::ForEach(r, "appOpenUnits", [&](const rc::JsonReader& e) {
      // Entries past the third are counted but not stored, which keeps the index inside the array
      // and lets the message below give the true count, such as 5.
      if (n < 3) {
        if (!e.json().is_string() || e.json().get<std::string>().empty())
          r.Fail("appOpenUnits[" + std::to_string(n) + "]", "must be a non-empty text");
        s.appOpenUnits[n] = e.json().get<std::string>();
      }
      ++n;
    });
    if (n != 3) r.Fail("appOpenUnits", "must list exactly 3 ad units (tiers 1 to 3), got " + std::to_string(n));
  }
  return s;
}

HouseAdSettings HouseAdSettings::Load() {
  const std::string text = rc::Assets::ReadFile(FILE);
  const std::string file = rc::Assets::PathOf(FILE).string();
  rc::Json j = rc::Assets::Parse(text, file);
  return FromJson(rc::JsonReader(j, file));
}
