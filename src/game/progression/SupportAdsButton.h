#pragma once
// The battle's support offer: a button that offers a random group of free troops for watching
// an advertisement. Each offer names a troop template and 3 to 5 troops; the first two offers
// come from the early classes (Sword, Spear, Archer), later ones from any of six.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rc {
class Image;
class Text;
}  // namespace rc

class SupportAdsButton : public rc::Component {
  RC_COMPONENT(SupportAdsButton)

 public:
  /// The picture of each troop template index (game-icons names).
  std::array<std::string, 10> iconSprites{"broadsword", "wizard-staff", "spear-hook",    "war-pick", "bow-arrow",
                                          "giant",      "watchtower",   "health-normal", "crown",    "crown"};
  rc::Ref<rc::Image> icon;
  rc::Ref<rc::Text> amountText;
  /// The offer: a troop template index and how many.
  int troopType = 0;
  int amount = 3;
  /// Template indices an offer may name; the first three are the early offers.
  std::array<int, 6> canSpawnTroopType{0, 2, 4, 1, 5, 8};
  /// Offers made so far.
  int clickedTime = 0;

  void Start() override;
  /// Makes a new offer.
  void Init();
};
