#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

namespace rc {

namespace {
// A NaN key would break the sort's ordering (and std::sort with it): it sorts as 0.
float KeyOf(const Drawable* d) { return std::isnan(d->sortKey) ? 0.f : d->sortKey; }
}  // namespace

void SceneDrawer::Fill(DrawList& list) {
  list.Clear();
  order_.clear();
  for (Drawable* d : Drawable::Live())
    if (d->isActiveAndEnabled()) order_.push_back(d);
  std::sort(order_.begin(), order_.end(), [](const Drawable* a, const Drawable* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    if (KeyOf(a) != KeyOf(b)) return KeyOf(a) > KeyOf(b);
    return a->creationOrder() < b->creationOrder();
  });
  for (Drawable* d : order_) d->Draw(list);
}

}  // namespace rc
