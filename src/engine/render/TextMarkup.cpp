/*
 * Splits marked-up text into plain bytes and coloured runs in one forward scan. Parse looks at
 * each '<' in turn, asks ParseColor whether an opening tag names a colour, and passes the literal
 * text before an accepted tag to Append, which grows plain_ and runs_ together. Nesting lives in
 * stack_, whose top colours the text that follows.
 */
#include "engine/render/TextMarkup.h"

#include <cctype>

namespace rc {

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter for UTF-8 text: tolower is undefined for the negative values that bytes above
  // 127 can have as plain char.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr NamedColor kNames[] = {
    {"white", {1, 1, 1, 1}},          {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},            {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},           {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    {"cyan", {0, 1, 1, 1}},           {"magenta", {1, 0, 1, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"gold", {0.96f, 0.77f, 0.09f, 1}},
};

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";
}  // namespace

bool TextMarkup::ParseColor(std::string_view value, Color& out) {
  // Strips one matching pair only; a lone quote is too short and stays, so it matches no name.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (value.empty()) return false;
  if (value[0] == '#') {
    if (value.size() != 7 && value.size() != 9) return false;
    const Color bad{-1, -1, -1, -1};  // FromHex answers this only when the digits are not hex
    Color c = Color::FromHex(value, bad);
    if (c == bad) return false;
    out = c;
    return true;
  }
  for (const NamedColor& n : kNames)
    if (EqualsIgnoreCase(value, n.name)) {
      out = n.color;
      return true;
    }
  return false;
}

void TextMarkup::Append(std::string_view piece, Color c) {
  if (piece.empty()) return;
  // Extending the last run keeps neighbours distinct, even when a nested tag repeats the colour
  // around it.
  if (!runs_.empty() && runs_.back().color == c) {
    runs_.back().length += uint32_t(piece.size());
  } else {
    // The start is the length of plain_ before this piece, so the append must come last.
    runs_.push_back({uint32_t(plain_.size()), uint32_t(piece.size()), c});
  }
  plain_.append(piece);
}

void TextMarkup::Parse(std::string_view text, Color base) {
  plain_.clear();
  runs_.clear();
  stack_.clear();
  // literalFrom marks the first byte not yet emitted; it stays behind i when a '<' is refused.
  size_t i = 0, literalFrom = 0;
  auto current = [&] { return stack_.empty() ? base : stack_.back(); };
  while (i < text.size()) {
    size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) break;
    std::string_view rest = text.substr(lt);
    size_t tagLength = 0;
    if (rest.size() >= kClose.size() && EqualsIgnoreCase(rest.substr(0, kClose.size()), kClose) && !stack_.empty()) {
      // Emitted before the pop, so the text inside the tag still gets the tag's colour.
      Append(text.substr(literalFrom, lt - literalFrom), current());
      stack_.pop_back();
      tagLength = kClose.size();
    } else if (rest.size() > kOpen.size() && EqualsIgnoreCase(rest.substr(0, kOpen.size()), kOpen)) {
      size_t gt = rest.find('>');
      // Searching from 1 skips the tag's own '<'. In "<color=red <b>" the next '<' is at 11 and
      // '>' at 13, so the tag is refused.
      size_t nextLt = rest.find('<', 1);
      Color c;
      if (gt != std::string_view::npos && gt < nextLt &&
          ParseColor(rest.substr(kOpen.size(), gt - kOpen.size()), c)) {
        Append(text.substr(literalFrom, lt - literalFrom), current());
        stack_.push_back(c);
        tagLength = gt + 1;
      }
    }
    if (tagLength == 0) {  // not a tag we read: the '<' is just a character
      i = lt + 1;
      continue;
    }
    i = lt + tagLength;
    literalFrom = i;
  }
  Append(text.substr(literalFrom), current());
}

}  // namespace rc
