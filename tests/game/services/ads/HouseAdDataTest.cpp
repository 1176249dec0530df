// The house ad service's data: the seeded fill model, its settings file and the table of what the
// ads show, with errors that name the file and the field, and the shipped table checked against
// the shipped rigs.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/anim/SkeletonData.h"

using namespace rc;

namespace {

TEST(AdFillModel, OneSeedGivesOneSequenceAndTheRateHolds) {
  // Two models share a seed and the third differs only in its seed, so a differing sequence can
  // come from nothing else.
  AdFillModel a(42, 0.3f), b(42, 0.3f), c(43, 0.3f);
  std::string sa, sb, sc;
  for (int i = 0; i < 64; ++i) {
    sa += a.Fill() ? '1' : '0';
    sb += b.Fill() ? '1' : '0';
    sc += c.Fill() ? '1' : '0';
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);

  AdFillModel always(1, 1.f), never(1, 0.f), third(9, 0.3f);
  int fills = 0;
  for (int i = 0; i < 10000; ++i) {
    EXPECT_TRUE(always.Fill());
    EXPECT_FALSE(never.Fill());
    fills += third.Fill() ? 1 : 0;
  }
  // For 10000 draws at 0.3 the standard deviation is about 0.0046, so 0.02 allows more than four
  // of them. The seed is fixed, so the outcome does not vary from run to run.
  EXPECT_NEAR(fills / 10000.0, 0.3, 0.02);
  // The model clamps a rate above 1, whereas the settings reader below refuses 1.5 with an error.
  AdFillModel clamped(1, 7.f);
  EXPECT_EQ(clamped.fillRate(), 1.f);
}

// This name serves only errors in the JSON text itself; errors about a field carry the name given
// to JsonReader.
Json ParseText(const std::string& text) { return Assets::Parse(text, "test.json"); }

TEST(HouseAdSettings, DefaultsFillTheGapsAndBadValuesNameTheirField) {
  Json empty = ParseText("{}");
  HouseAdSettings s = HouseAdSettings::FromJson(JsonReader(empty, "settings.json"));
  EXPECT_EQ(s.fillRate, 1.f);
  EXPECT_EQ(s.videoSeconds, 15.f);
  EXPECT_EQ(s.interstitialCloseDelay, 2.f);

  struct Bad {
    const char* json;
    const char* field;
  };
  // The cases cover a value out of range, a wrong type, a zero length, a negative seed and a unit
  // list that needs three entries. An empty unit is named by its zero-based place, so the second
  // is appOpenUnits[1].
  const Bad cases[] = {
      {R"({"fillRate": 1.5})", "fillRate"},
      {R"({"fillRate": "full"})", "fillRate"},
      {R"({"loadSeconds": -1})", "loadSeconds"},
      {R"({"videoSeconds": 0})", "videoSeconds"},
      {R"({"seed": -4})", "seed"},
      {R"({"appOpenUnits": ["a", "b"]})", "appOpenUnits"},
      {R"({"appOpenUnits": ["a", "", "c"]})", "appOpenUnits[1]"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.json);
    Json j = ParseText(b.json);
    try {
      HouseAdSettings::FromJson(JsonReader(j, "settings.json"));
      // Reached only when the bad value was read without an error. An exception of another type is
      // not caught here and fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), "settings.json");
      EXPECT_EQ(e.field(), b.field) << e.what();
    }
  }
}

TEST(HouseAdCatalog, AMalformedTableNamesTheFieldPath) {
  const std::string feature =
      R"({"id": "f", "title": "T", "text": "x", "line": "y", "icon": "giant", "rig": "giant", "skin": "black_0",
          "animation": "idle"})";
  const std::string shot = R"({"seconds": 1, "caption": "c", "hero": {"animation": "walk"}})";
  // Joins one text of features and one of videos, so each case can break one half and keep the
  // other valid.
  auto table = [&](const std::string& features, const std::string& videos) {
    return R"({"features": [)" + features + R"(], "videos": [)" + videos + "]}";
  };
  const std::string video = R"({"id": "v", "title": "V", "hero": {"rig": "giant", "skin": "black_0"}, "shots": [)" +
                            shot + "]}";
  Json good = ParseText(table(feature, video));
  HouseAdCatalog c = HouseAdCatalog::FromJson(JsonReader(good, "house_ads.json"));
  ASSERT_EQ(c.videos.size(), 1u);
  // The sample video names only a hero, and a missing foe must read as absent, not as an empty
  // figure.
  EXPECT_FALSE(c.videos[0].foe.has_value());

  struct Bad {
    std::string json;
    const char* field;
  };
  // The accent case cuts the closing brace off the valid feature to append one more field. The rig
  // "g" and skin "s" raise no error here, since reading checks the table's form and FigureProblems
  // checks figures against the rigs. A shot may not direct a foe that its video does not declare.
  const Bad cases[] = {
      {table("", video), "features"},
      {table(feature, ""), "videos"},
      {table(R"({"id": "f"})", video), "features[0].title"},
      {table(feature.substr(0, feature.size() - 1) + R"(, "accent": "gold"})", video), "features[0].accent"},
      {table(feature, R"({"id": "v", "title": "V", "hero": {"rig": "giant", "skin": "black_0"}, "shots": []})"),
       "videos[0].shots"},
      {table(feature, R"({"id": "v", "title": "V", "hero": {"rig": "giant"}, "shots": [)" + shot + "]}"),
       "videos[0].hero.skin"},
      {table(feature, R"({"id": "v", "title": "V", "hero": {"rig": "g", "skin": "s"}, "shots": [{"caption": "c",
          "hero": {"animation": "walk"}, "foe": {"animation": "idle"}}]})"),
       "videos[0].shots[0].foe"},
      {table(feature, R"({"id": "v", "title": "V", "hero": {"rig": "g", "skin": "s"}, "shots": [{"caption": "c",
          "hero": {"animation": "walk", "from": 1.5}}]})"),
       "videos[0].shots[0].hero.from"},
      {table(feature, R"({"id": "v", "title": "V", "hero": {"rig": "g", "skin": "s"}, "shots": [{"caption": "c",
          "seconds": 0, "hero": {"animation": "walk"}}]})"),
       "videos[0].shots[0].seconds"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.field);
    Json j = ParseText(b.json);
    try {
      HouseAdCatalog::FromJson(JsonReader(j, "house_ads.json"));
      ADD_FAILURE() << "accepted";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.field(), b.field) << e.what();
    }
  }
}

TEST(HouseAdCatalog, AShotIsFoundByItsShareOfTheVideo) {
  // Weights 1, 2 and 1 add up to 4, so the shots cover 0 to 0.25, 0.25 to 0.75 and 0.75 to 1.
  // Progress 0.5 is 0.25 into the second shot's 0.5, so within is 0.5.
  HouseAdVideo v;
  v.shots.resize(3);
  v.shots[0].weight = 1.f;
  v.shots[1].weight = 2.f;
  v.shots[2].weight = 1.f;
  struct Case {
    float progress;
    size_t shot;
    float within;
  };
  // Progress outside 0 to 1 is held at the ends: 2 gives the end of the last shot and -1 the start
  // of the first. Exactly 1 stays in the last shot instead of running past it.
  for (const Case& c : {Case{0.f, 0, 0.f}, Case{0.125f, 0, 0.5f}, Case{0.5f, 1, 0.5f}, Case{0.875f, 2, 0.5f},
                        Case{1.f, 2, 1.f}, Case{2.f, 2, 1.f}, Case{-1.f, 0, 0.f}}) {
    SCOPED_TRACE(c.progress);
    auto [shot, within] = v.ShotAt(c.progress);
    EXPECT_EQ(shot, c.shot);
    EXPECT_NEAR(within, c.within, 1e-5f);
  }
}

// Every figure the shipped ads show exists, with the skin and the animations they ask for; a
// figure that asks for what its rig lacks is named by its field.
TEST(HouseAdCatalog, FiguresAreCheckedAgainstTheRigs) {
  // The asset root is shared by the whole process, so it is kept here and put back at the end for
  // the tests that follow.
  const std::filesystem::path old = Assets::Root();
  Assets::SetRoot(RIDGECROWN_SOURCE_ASSETS);
  HouseAdCatalog c = HouseAdCatalog::Load();
  EXPECT_EQ(HouseAdSettings::Load().fillRate, 1.f) << "every ad is there unless a run asks otherwise";
  EXPECT_GE(c.features.size(), 3u);
  EXPECT_GE(c.videos.size(), 2u);
  EXPECT_TRUE(c.FigureProblems().empty());

  // These places must exist in the shipped table: a second feature, a third shot in the first
  // video and a second video. Shortening the table means choosing other places here.
  c.features[1].animation = "fly";
  c.videos[0].shots[2].foeAnimation = "sing";
  c.videos[1].hero.rig = "dragon";
  const auto problems = c.FigureProblems();
  std::vector<std::string> fields;
  for (const auto& p : problems) fields.push_back(p.first);
  // The list is compared in order, features before videos. The unknown rig yields one entry only,
  // with no further ones for the skin and animations that cannot be looked up in it.
  EXPECT_EQ(fields, (std::vector<std::string>{"features[1].animation", "videos[0].shots[2].foe.animation",
                                              "videos[1].hero.rig"}));
  Assets::SetRoot(old);
}

}  // namespace
