/*
 * Turns a marked-up string into self-contained lines and draws them from the top down. Layout is
 * the shared step: it splits and wraps the text, carries open colours over breaks and picks the
 * shrink factor, then keeps the result until an input changes. Measuring and drawing both go
 * through it, so with wrap or bestFit on, a call with another width rebuilds the lines, and a
 * reference obtained from Lines then shows the new ones.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UiRenderBridge.h"

namespace rc {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Walks `line` and keeps `open` as the colour tags still open at its end.
void TrackTags(std::string_view line, std::vector<std::string>& open) {
  size_t i = 0;
  while ((i = line.find('<', i)) != std::string_view::npos) {
    std::string_view rest = line.substr(i);
    if (rest.starts_with(kOpen)) {
      size_t end = rest.find('>');
      if (end == std::string_view::npos) return;
      open.emplace_back(rest.substr(0, end + 1));
      i += end + 1;
    } else if (rest.starts_with(kClose)) {
      if (!open.empty()) open.pop_back();
      i += kClose.size();
    } else {
      ++i;
    }
  }
}

}  // namespace

std::string Text::StripMarkup(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    std::string_view rest = s.substr(i);
    if (rest.starts_with(kOpen)) {
      size_t end = rest.find('>');
      // A tag without its '>' falls through and is copied as plain characters, one at a time.
      if (end != std::string_view::npos) { i += end + 1; continue; }
    } else if (rest.starts_with(kClose)) {
      i += kClose.size();
      continue;
    }
    out.push_back(s[i++]);
  }
  return out;
}

float Text::MeasureWidth(std::string_view marked) const {
  return UiRenderBridge::MeasureText(StripMarkup(marked), fontSize, face).x;
}

float Text::LineHeight() {
  // Refreshes the cache at the last width, so a changed text or font counts but the wrapping width
  // stays.
  Layout(laidWidth_);
  return lineHeight_ * fitScale_ * lineSpacing;
}

void Text::Layout(float width) {
  // Width matters only with wrap or bestFit; otherwise PreferredSize's width of 0 and DrawUi's
  // real width share one result.
  if (laidText_ == text && laidSize_ == fontSize && laidFace_ == face && laidWrap_ == wrap && laidFit_ == bestFit &&
      (!(wrap || bestFit) || laidWidth_ == width))
    return;
  laidText_ = text;
  laidSize_ = fontSize;
  laidFace_ = face;
  laidWrap_ = wrap;
  laidFit_ = bestFit;
  laidWidth_ = width;
  fitScale_ = 1.f;
  lines_.clear();
  float measured = UiRenderBridge::MeasureText("Ag", fontSize, face).y;
  // Fallback when the measured height is not positive: a size of 32 gives 40.
  lineHeight_ = measured > 0.f ? measured : fontSize * 1.25f;

  std::vector<std::string> raw;
  std::string_view all = text;
  while (true) {
    size_t nl = all.find('\n');
    std::string_view para = all.substr(0, nl);
    if (!wrap || width <= 0.f) {
      raw.emplace_back(para);
    } else {
      // Greedy: add words while the line still fits; a single long word gets its own line.
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && MeasureWidth(candidate) > width) {
          raw.push_back(line);
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        if (sp == std::string_view::npos) break;
        i = sp + 1;
      }
      raw.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    all = all.substr(nl + 1);
  }
  // Carry colours that stay open across a break onto the next line, so each line stands alone.
  std::vector<std::string> open;
  for (const std::string& r : raw) {
    std::string line;
    for (const std::string& tag : open) line += tag;
    line += r;
    // The line already begins with the carried tags, so tracking restarts from empty; otherwise
    // they would be counted twice.
    open.clear();
    TrackTags(line, open);
    lines_.push_back(std::move(line));
  }
  if (bestFit && width > 0.f) {
    float widest = 0.f;
    for (const std::string& l : lines_) widest = std::max(widest, MeasureWidth(l));
    // A width of 200 with a widest line of 250 gives 0.8; with 500 it stops at 0.5 and the text
    // overhangs.
    if (widest > width) fitScale_ = std::max(0.5f, width / widest);
  }
}

const std::vector<std::string>& Text::Lines(float width) {
  Layout(width);
  return lines_;
}

Vector2 Text::PreferredSize() {
  // Width 0 turns off both wrapping and fitting, whatever the flags say.
  const auto& lines = Lines(0.f);
  float w = 0.f;
  for (const std::string& l : lines) w = std::max(w, MeasureWidth(l));
  return {w, LineHeight() * float(lines.size())};
}

void Text::DrawUi(UiDrawContext& ctx, const Rect& rect, const UiState& state) {
  // This form also rejects a NaN scale, and the division by k below needs it positive.
  if (text.empty() || fontSize <= 0.f || !(state.scale > 0.f)) return;
  const float k = state.scale;
  Rect r{rect.x + state.offset.x, rect.y + state.offset.y, rect.w, rect.h};
  const auto& lines = Lines(r.w / k);  // laid out at the unscaled size, drawn scaled
  float lineHeight = lineHeight_ * fitScale_ * lineSpacing * k;
  float total = lineHeight * float(lines.size());
  // The anchors are numbered row by row: MiddleRight is 5, so column 2 and row 1.
  int column = int(alignment) % 3, row = int(alignment) / 3;
  // Canvas y grows upwards, so this is the upper edge of the block: with r.y 0, r.h 100 and total
  // 40, the middle row starts at 70.
  float top = row == 0 ? r.y + r.h : row == 1 ? r.y + (r.h + total) * 0.5f : r.y + total;
  if (!ctx.IsVisible({r.x - r.w, top - total, r.w * 3.f, total})) return;  // wide: text may overhang
  float x = column == 0 ? r.x : column == 1 ? r.x + r.w * 0.5f : r.x + r.w;
  TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  Color c = Shade(color, state);
  Color oc = Shade(outlineColor, state);
  float size = ctx.Px(fontSize * fitScale_ * k), outline = ctx.Px(outlineWidth * fitScale_ * k);
  for (size_t i = 0; i < lines.size(); ++i) {
    Vector2 at = ctx.ToWindow(Vector2{x, top - lineHeight * float(i)});
    ctx.list().Text(at, lines[i], size, c, align, face, outline, oc);
  }
}

}  // namespace rc
