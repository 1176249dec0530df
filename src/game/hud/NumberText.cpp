/*
 * Formats battle numbers; std::to_chars without a precision picks the fewest digits that still
 * read back as the same float.
 */
#include "game/hud/NumberText.h"

#include <charconv>
#include <cmath>

#include "game/core/GameConstant.h"

std::string NumberText::Shortest(float value) {
  if (!std::isfinite(value)) return "0";
  // -0.f compares equal to 0.f, so this assignment drops the sign.
  if (value == 0.f) value = 0.f;  // no "-0"
  char buf[64];  // fixed notation of the largest float needs 40 digits
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

std::string NumberText::TroopCounter(int count) {
  return std::to_string(count) + "/" + std::to_string(GameConstant::MAX_TROOP);
}
