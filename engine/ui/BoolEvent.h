#pragma once
// An event with one bool argument (a toggle's new state, a setting switched on or off).
#include "engine/core/Event.h"

namespace engine {

using BoolEvent = Event<bool>;

}  // namespace engine
