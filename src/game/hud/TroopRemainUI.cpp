/*
 * Writes a count into its label, 3 becoming "x3".
 */
#include "game/hud/TroopRemainUI.h"

#include <string>

#include "engine/ui/Text.h"

void TroopRemainUI::UpdateInfor(int amount) {
  if (rc::Text* t = amountText.Get()) t->text = "x" + std::to_string(amount);
}
