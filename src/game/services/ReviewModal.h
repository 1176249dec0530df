#pragma once
// The prompt of the review service, the panel "review": "Enjoying the game? Rate it" with five
// stars (keys 1 to 5) and "Not now" (Escape), over a darkened screen that takes every pointer
// and covers the keys of what lies under it. Closing it by either way ends the review flow; the
// stars chosen stay with the store (the game is never told).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace rc {
class Panel;
}

class ReviewModal : public rc::Component {
 public:
  static constexpr const char* kPanel = "review";
  static constexpr int kStars = 5;

  /// Opens the modal; `closed(stars)` runs once when it closes (0 for "Not now"). Main thread.
  /// Throws rc::AssetError when the panel file is broken.
  static ReviewModal* Show(std::function<void(int stars)> closed);
  /// The open modal, or null.
  static ReviewModal* Current();
  /// Finds every element the modal drives (the binding check of --check-assets too).
  static void Bind(rc::Panel& panel, ReviewModal* modal);

  /// Closes with `stars` (what the buttons do).
  void Close(int stars);

 private:
  std::function<void(int)> closed_;
  rc::SubscriptionBag subscriptions_;
};
