/*
 * Builds one rival record from the three keys of its JSON object.
 */
#include "game/core/FakePlayer.h"

#include "game/core/ConfigJson.h"

FakePlayer FakePlayer::FromJson(const rc::JsonReader& r) {
  FakePlayer p;
  p.id = ConfigJson::ReadInt(r, "id");
  p.name = ConfigJson::ReadString(r, "name");
  p.score = ConfigJson::ReadInt(r, "score");
  return p;
}
