#pragma once
// Keeps a miner's floating gold label reading the right way round while the miner faces left.
#include "engine/core/Component.h"

class MinerGoldText : public rc::Component {
  RC_COMPONENT(MinerGoldText)

 public:
  void Update() override {
    rc::GameObject* p = gameObject().parent();
    if (!p) return;
    float sx = p->transform.localScale.x;
    if (sx == -1.f) transform().localScale = {-1.f, 1.f, 1.f};
    else if (sx == 1.f) transform().localScale = {1.f, 1.f, 1.f};
  }
};
