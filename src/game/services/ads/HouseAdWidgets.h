#pragma once
// The pieces every house ad screen is made of, so they share one look: a layer of its own above
// the game's interface, the dark cover that takes every press meant for the game underneath,
// the small "AD" badge, the round close button and the labels in the game's two faces.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeleton.h"

class HouseAdWidgets {
 public:
  /// Sorting orders: the banner above the game's interface, full-screen ads above everything.
  static constexpr int BANNER_ORDER = 500;
  static constexpr int FULL_SCREEN_ORDER = 900;
  static constexpr int APP_OPEN_ORDER = 950;

  /// A canvas object under `parent` (hidden until its screen opens).
  static rc::Canvas* Layer(const std::string& name, rc::GameObject* parent, int sortingOrder);
  /// A full-window cover of `color` that takes every pointer.
  static rc::Image* Cover(rc::GameObject* layer, rc::Color color);
  /// The "AD" badge, its top-left corner at `corner` of `parent` (canvas units from that anchor).
  static rc::Image* Badge(rc::GameObject* parent, rc::Vector2 anchor, rc::Vector2 position);
  /// A round wooden button with a cross, `size` across.
  static rc::Button* CloseButton(rc::GameObject* parent, float size);
  static rc::Text* Label(rc::GameObject* parent, const std::string& name, const std::string& text, float size,
                         rc::Color color, rc::FontFace face, rc::TextAnchor alignment);
  /// An element that shows a rig (filling it; place it), advancing in real time.
  static rc::UiSkeleton* Figure(rc::GameObject* parent, const std::string& name);
  /// Puts rig `rig` in `skin` on the figure and plays `animation`. A rig that cannot be read is
  /// logged once and the figure stays empty; an unknown skin or animation is logged and skipped.
  static void Dress(rc::UiSkeleton& figure, const std::string& rig, const std::string& skin,
                    const std::string& animation, bool loop = true);
  static rc::RectTransform* RT(rc::Component* c) { return c->GetComponent<rc::RectTransform>(); }
};
