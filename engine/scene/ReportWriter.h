#pragma once
// The --report snapshot: every scene object (name, tag, layer, active, world position) and
// the fields each component reports, as one JSON document.
#include <string>

namespace engine {

class World;

std::string WriteReportJson(const World& world);

}  // namespace engine
