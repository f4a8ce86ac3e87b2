#pragma once
// The --report snapshot: every scene object (name, tag, layer, active, world position) and
// the fields each component reports, as one JSON document, with a "stateHash" of the objects so
// two runs of one seed can be compared at a glance.
#include <string>

namespace engine {

class World;

std::string WriteReportJson(const World& world);

}  // namespace engine
