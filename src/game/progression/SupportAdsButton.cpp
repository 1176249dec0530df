/*
 * Draws a random troop offer and writes it on the button; clickedTime, raised by each Init,
 * decides how wide the draw is.
 */
#include "game/progression/SupportAdsButton.h"

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SupportAdsButton::Start() {
  clickedTime = 0;
  Init();
  clickedTime = 0;  // so the first two offers both count as early ones
}

void SupportAdsButton::Init() {
  // The upper limit is exclusive: while clickedTime is 0, k is 0 to 2, and k = 1 gives troop type
  // 2.
  const int k = rc::Random::Range(0, clickedTime == 0 ? 3 : 6);
  troopType = canSpawnTroopType[size_t(k)];
  amount = rc::Random::Range(3, 6);
  if (rc::Image* i = icon.Get(); i && troopType >= 0 && size_t(troopType) < iconSprites.size() &&
                                 !iconSprites[size_t(troopType)].empty())
    i->icon = iconSprites[size_t(troopType)];
  if (rc::Text* t = amountText.Get()) t->text = "+" + std::to_string(amount);
  clickedTime += 1;
}
