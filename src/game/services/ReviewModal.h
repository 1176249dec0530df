#pragma once
// The prompt of the review service: "Enjoying the game? Rate it" with five stars and "Not now",
// over a dimmed screen that takes every pointer, above the battle. Closing it by either way ends
// the review flow; the stars chosen stay with the store (the game is never told).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class ReviewModal : public rc::Component {
 public:
  static constexpr const char* kTitle = "Enjoying the game? Rate it";
  static constexpr int kStars = 5;
  static constexpr int kSortingOrder = 90;

  /// Opens the modal; `closed(stars)` runs once when it closes (0 for "Not now"). Main thread.
  static ReviewModal* Show(std::function<void(int stars)> closed);
  /// The open modal, or null.
  static ReviewModal* Current();

  /// Closes with `stars` (what the buttons do).
  void Close(int stars);

 private:
  std::function<void(int)> closed_;
  rc::SubscriptionBag subscriptions_;
};
