#pragma once
// The picture of a gold ore: a rock with bright gold veins and nuggets, smaller and darker once
// nearly spent. It sits on the ore's "picture" child, which the ore hides when exhausted.
#include "engine/render/Drawable.h"

class GoldOre;

class GoldOreView : public rc::Drawable {
  RC_COMPONENT(GoldOreView)

 public:
  void Start() override;
  void Draw(rc::DrawList& list) override;

 private:
  GoldOre* ore_ = nullptr;  // the parent's
  uint32_t seed_ = 0;
};
