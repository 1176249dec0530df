/*
 * Caches the sibling unit controller that subclass attacks and hooks use.
 */
#include "game/units/ClassPart.h"

#include "game/units/CharacterController2D.h"

void ClassPart::Awake() { characterController = GetComponent<CharacterController2D>(); }
