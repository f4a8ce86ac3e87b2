#pragma once
// The --report snapshot: every scene object (name, tag, layer, active, world position) and
// the fields each component reports, as one JSON document, with a "stateHash" of the objects so
// two runs of one seed can be compared at a glance. The machine's figures a component reports
// (ReportFields::SetMachine: the heap in use, say) are written but left out of the hash.
#include <string>

namespace engine {

class World;

std::string WriteReportJson(const World& world);

}  // namespace engine
