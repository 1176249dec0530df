/*
 * Fills a scroll view with one button per audio clip name, which plays that clip when clicked.
 * Start does it all in one pass; without a board it does nothing, and without clips it leaves a
 * message instead.
 */
#include "game/app/UiGallerySounds.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

void UiGallerySounds::Start() {
  rc::ScrollRect* view = board.Get();
  if (!view) return;
  std::vector<std::string> names = rc::Audio::ClipNames();
  rc::GameObject* content = &view->content->gameObject();
  if (names.empty()) {
    rc::Text* t = rc::UiBuilder::CreateText("None", content, "No sound recipes were found in assets/sounds.",
                                            rc::UiTheme::SmallSize, rc::UiTheme::TextLight, rc::FontFace::Body,
                                            rc::TextAnchor::UpperLeft);
    t->wrap = true;
    return;
  }
  constexpr int kColumns = 2;
  constexpr float kW = 258.f, kH = 56.f, kGap = 12.f;
  // Rounds up, so an odd last button gets its own row: 5 names make 3 rows and a height of 3 x 68
  // + 12 = 216.
  int rows = int((names.size() + kColumns - 1) / kColumns);
  view->content->sizeDelta = {view->content->sizeDelta.x, float(rows) * (kH + kGap) + kGap};
  for (size_t i = 0; i < names.size(); ++i) {
    rc::Button* b = rc::UiBuilder::CreateButton(names[i], content, names[i], rc::UiTheme::Diamond);
    b->GetComponent<rc::RectTransform>()->Place({0, 1}, {kGap + float(i % kColumns) * (kW + kGap), -kGap - float(i / kColumns) * (kH + kGap)},
                                                {kW, kH}, {0, 1});
    if (rc::GameObject* label = b->gameObject().Find("Label")) {
      rc::Text* t = label->GetComponent<rc::Text>();
      t->fontSize = 22.f;
      t->bestFit = true;  // some sound names are long
      t->GetComponent<rc::RectTransform>()->Stretch(8.f, 0.f, 8.f, 0.f);
    }
    // Copied into the handler, because names is local to Start and gone by the time of a click.
    std::string name = names[i];
    subs_ += b->onClick.Subscribe([name] { rc::Audio::PlayEffect(name); });
  }
}
