/*
 * Splits strings with colour tags into runs of one colour and compares them with a table of
 * expected pieces. Pieces joins each run's range with the plain text, so a row can state text and
 * colour side by side. The rows cover nesting, letter case, quotes, merged neighbours of one
 * colour, and faulty tags that stay in the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextMarkup.h"

using namespace rc;

namespace {

const Color kBase{0.9f, 0.9f, 0.9f, 1.f};
const Color kRed{1, 0, 0, 1};

struct Piece {
  std::string text;
  Color color;
};

// A run's start and length must count bytes of plain(), as substr does; the accented rows would be
// cut wrongly if they counted characters.
std::vector<Piece> Pieces(const TextMarkup& m) {
  std::vector<Piece> out;
  for (const TextRun& r : m.runs()) out.push_back({m.plain().substr(r.start, r.length), r.color});
  return out;
}

TEST(RenderTextMarkup, ParsesColourTagsAndShowsBrokenOnesAsTyped) {
  struct Case {
    const char* markup;
    std::vector<Piece> expected;
  };
  const Case cases[] = {
      {"", {}},
      {"Gold 250", {{"Gold 250", kBase}}},
      {"Cost <color=#FF0000>150</color> gold", {{"Cost ", kBase}, {"150", kRed}, {" gold", kBase}}},
      {"<color=#00FF00>a<color=#0000FF80>b</color>c</color>d",
       {{"a", {0, 1, 0, 1}}, {"b", {0, 0, 1, 128.f / 255.f}}, {"c", {0, 1, 0, 1}}, {"d", kBase}}},
      {"<COLOR=Red>loud</Color>", {{"loud", kRed}}},
      {"<color=\"red\">quoted</color>", {{"quoted", kRed}}},
      {"<color=red>open to the end", {{"open to the end", kRed}}},
      {"<color=red></color>", {}},
      {"x<color=red>y</color><color=red>z</color>", {{"x", kBase}, {"yz", kRed}}},
      // Broken mark-up stays visible, exactly as typed.
      {"<color=banana>x</color>", {{"<color=banana>x</color>", kBase}}},
      {"a</color>b", {{"a</color>b", kBase}}},
      {"1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
      {"end <color=#FF0000", {{"end <color=#FF0000", kBase}}},
      {"<color=#GG0000>x", {{"<color=#GG0000>x", kBase}}},
      {"<color=#FF00>short", {{"<color=#FF00>short", kBase}}},
      {"<color=<color=red>x", {{"<color=", kBase}, {"x", kRed}}},
      {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
      {"<color=red>a</color></color>", {{"a", kRed}, {"</color>", kBase}}},
      {"héllo <color=red>wörld</color>", {{"héllo ", kBase}, {"wörld", kRed}}},
  };
  TextMarkup m;
  for (const Case& c : cases) {
    m.Parse(c.markup, kBase);
    std::vector<Piece> got = Pieces(m);
    // Ends the test on a mismatch, because the loop below uses got's size to index both vectors.
    ASSERT_EQ(got.size(), c.expected.size()) << c.markup;
    std::string plain;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.expected[i].text) << c.markup;
      EXPECT_EQ(got[i].color, c.expected[i].color) << c.markup << " piece " << i;
      // The expected pieces joined in order must equal the whole plain text, which catches
      // characters that no run covers.
      plain += c.expected[i].text;
    }
    EXPECT_EQ(m.plain(), plain) << c.markup;
  }
}

}  // namespace
