// Broken configuration assets must be reported with the file and the field to fix.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../support/TempFolder.h"
#include "engine/assets/Assets.h"

using namespace rc;

namespace {

// The asset root is global, so each test swaps in its own temporary folder and puts the previous
// root back afterwards.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Assets::Root();
    Assets::SetRoot(folder.path());
  }
  void TearDown() override { Assets::SetRoot(previous); }
  // Runs `load`, which must throw an AssetError; returns it.
  static AssetError Error(const std::function<void()>& load) {
    // Handlers are tried in order, so the specific one has to stand before std::exception. Both
    // wrong outcomes record a failure and return an empty error, which lets the caller carry on
    // with its own checks.
    try {
      load();
    } catch (const AssetError& e) {
      return e;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not an AssetError: " << e.what();
      return AssetError("", "", "");
    }
    ADD_FAILURE() << "no error";
    return AssetError("", "", "");
  }
  test::TempFolder folder;
  std::filesystem::path previous;
};

TEST_F(AssetsTest, UnreadableFilesNameTheFile) {
  // The trailing comma is what makes this invalid JSON.
  folder.Write("config/Bad Syntax.json", "{ \"gold\": 10, }");
  // Writing a file beneath it turns Folder.json into a directory: the path exists but is no
  // readable file.
  folder.Write("config/Folder.json/inside.txt", "not a file");
  struct Case { const char* name; const char* problem; };
  // An empty problem text is found in every string, so the Folder case checks the path and leaves
  // the wording open.
  for (Case c : {Case{"Missing", "cannot be read"}, Case{"Bad Syntax", "not valid JSON"}, Case{"Folder", ""}}) {
    SCOPED_TRACE(c.name);
    AssetError e = Error([&] { Assets::LoadJson(c.name); });
    const std::string path = (folder.path() / "config" / (std::string(c.name) + ".json")).string();
    EXPECT_EQ(e.file(), path);
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
  }
}

TEST_F(AssetsTest, FieldErrorsNameTheFileAndTheFieldPath) {
  folder.Write("config/Units.json", R"({"name": "Swordwrath", "hp": "lots", "attack": {"range": 1.5},
                                        "waves": [{"count": 3}, {"count": "x"}], "tags": 5})");
  const Json j = Assets::LoadJson("Units");
  const std::string file = (folder.path() / "config/Units.json").string();
  const JsonReader r(j, file);
  struct Case { const char* why; std::function<void()> read; const char* field; };
  // Paths join names with dots and count elements from zero, so the bad count of the second wave
  // is waves[1].count. With two waves, index 5 does not exist and the path stops at waves[5]. When
  // the parent has the wrong kind, the parent is named: asking tags for x reports tags.
  const Case cases[] = {
      {"missing", [&] { r.Get<int>("gold"); }, "gold"},
      {"wrong type", [&] { r.Get<int>("hp"); }, "hp"},
      {"wrong type with a fallback", [&] { r.Get<int>("hp", 100); }, "hp"},
      {"nested missing", [&] { r.Child("attack").Get<float>("speed"); }, "attack.speed"},
      {"in an array element", [&] { r.Child("waves").Element(1).Get<int>("count"); }, "waves[1].count"},
      {"past the end of an array", [&] { r.Child("waves").Element(5).Get<int>("count"); }, "waves[5]"},
      {"element of a non-array", [&] { r.Child("tags").Element(0); }, "tags[0]"},
      {"field of a non-object", [&] { r.Child("tags").Get<int>("x"); }, "tags"},
      {"explicit failure", [&] { r.Fail("name", "is not a known unit"); }, "name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    AssetError e = Error(c.read);
    EXPECT_EQ(e.file(), file);
    EXPECT_EQ(e.field(), c.field);
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    // The closing quote matters: 'waves[5]' does not match a message that names waves[5].count.
    EXPECT_NE(std::string(e.what()).find(std::string("'") + c.field + "'"), std::string::npos) << e.what();
  }
  // A fallback replaces an absent field only; hp above has a fallback of 100 and must still fail
  // for its wrong type.
  EXPECT_EQ(r.Get<int>("gold", 7), 7) << "a missing field with a fallback is fine";
  EXPECT_EQ(r.Child("attack").Get<float>("range"), 1.5f);
}

TEST_F(AssetsTest, LoadAllReadsAFolderAndNamesTheBadFile) {
  folder.Write("config/BonusItem/HelpfulItem/Shield.json", R"({"cost": 5})");
  folder.Write("config/BonusItem/HelpfulItem/Potion.json", R"({"cost": 3})");
  folder.Write("config/BonusItem/HelpfulItem/notes.txt", "ignored");
  // Keys are file names without the extension, and notes.txt is left out, hence two entries.
  auto all = Assets::LoadAllJson("BonusItem/HelpfulItem");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.at("Shield")["cost"], 5);
  EXPECT_EQ(all.at("Potion")["cost"], 3);

  // The two good files are still there, so one bad file has to fail the whole load instead of
  // giving a partial result.
  folder.Write("config/BonusItem/HelpfulItem/Broken.json", "[1, 2");
  AssetError bad = Error([] { Assets::LoadAllJson("BonusItem/HelpfulItem"); });
  EXPECT_EQ(bad.file(), (folder.path() / "config/BonusItem/HelpfulItem/Broken.json").string());

  // Here the error names the folder, with no .json added.
  AssetError missing = Error([] { Assets::LoadAllJson("NoSuchFolder"); });
  EXPECT_EQ(missing.file(), (folder.path() / "config/NoSuchFolder").string());
}

}  // namespace
