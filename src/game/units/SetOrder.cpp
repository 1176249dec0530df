/*
 * Sets one order at start for the object's drawables: y 3.7 gives 103, y -3.7 gives 97.
 */
#include "game/units/SetOrder.h"

#include "engine/render/Drawable.h"

void SetOrder::Start() {
  int order = OrderFor(transform().position().y);
  for (rc::Drawable* d : gameObject().GetComponentsInChildren<rc::Drawable>(true)) d->sortingOrder = order;
}
