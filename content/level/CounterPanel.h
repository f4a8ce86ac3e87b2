#pragma once
// The floating counter panel over a station: a small world-space board, one row per thing the
// station still needs ("Flour x1"), each row turning into a tick once nothing is missing. The
// panel turns to face the player by itself and fades away while a wall hides it from the view.
#include <initializer_list>

#include "engine/scene/World.h"

namespace game {
class IngredientManager;
}

namespace content {

struct CounterRow {
  const char* caption;  // what the row counts, in English (the player reads it in their language)
  int required;
};

// A panel at `localAt` under `parent` with its rows in order (row i is counter i).
game::IngredientManager& BuildCounterPanel(engine::World& world, engine::Transform* parent, const engine::Vec3& localAt,
                                           std::initializer_list<CounterRow> rows);

}  // namespace content

namespace engine {
class Label;
}

namespace content {

// A single large line floating over a station or a dough (a countdown), turned to the player like
// the counters and hidden behind walls like them. `localAt` is under `parent`.
engine::Label& BuildFloatingLabel(engine::World& world, const char* name, engine::Transform* parent,
                                  const engine::Vec3& localAt, float fontSize);

}  // namespace content
