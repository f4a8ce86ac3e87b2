/*
 * Passes both interaction calls on to the target, fetched anew on each call, unless it is null or
 * this relay itself, which would call itself without end.
 */
#include "game/interaction/UseRelay.h"

namespace game {

bool UseRelay::CanInteract(const engine::SceneObject* carriedObj) {
  IInteractable* whole = target.Get();
  return whole && whole != this && whole->CanInteract(carriedObj);
}

void UseRelay::Interact() {
  IInteractable* whole = target.Get();
  if (whole && whole != this) whole->Interact();
}

}  // namespace game
