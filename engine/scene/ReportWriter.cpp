/*
 * Walks the world's objects once, turning each one and its components' reported fields into JSON.
 * Machine figures are set aside during the walk, the hash is taken over the object array, and only
 * then are they merged in. Frame, time and scene stand outside the hashed text. The JSON type
 * keeps insertion order, so the order of objects, components and fields counts towards the hash.
 */
#include "engine/scene/ReportWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
using json = nlohmann::ordered_json;

// Declared ahead because objects and values convert each other recursively.
json ToJson(const ReportValue& v);

json ToJson(const ReportObject& o) {
  json j = json::object();
  for (const auto& [k, v] : o.fields) j[k] = ToJson(v);
  return j;
}

json ToJson(const ReportValue& v) {
  return std::visit(
      [](const auto& x) -> json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) return nullptr;
        else if constexpr (std::is_same_v<T, ReportList>) {
          json a = json::array();
          for (const auto& e : x) a.push_back(ToJson(e));
          // JSON has no NaN or infinity, so these are written as null.
          return a;
        } else if constexpr (std::is_same_v<T, ReportObject>) return ToJson(x);
        else if constexpr (std::is_same_v<T, double>) return std::isfinite(x) ? json(x) : json(nullptr);
        else return json(x);
      },
      v.value);
}

// FNV-1a over the objects' text: a seeded run that repeats frame for frame writes the same
// objects with the same numbers, so the same hash; one moved chicken or one coin more changes it.
std::string StateHash(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  // Bytes are read as unsigned, so those above 127 are not sign-extended before the xor.
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen hex digits, zero-padded, and the terminator.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

}  // namespace

std::string WriteReportJson(const World& world) {
  json objects = json::array();
  // The machine's figures join their components only once the hash is taken.
  struct MachineFields {
    // An index into the array, since a reference would not survive the array growing.
    size_t object;
    std::string component;
    json fields;
  };
  std::vector<MachineFields> machine;
  for (const auto& o : world.Objects()) {
    if (!o) continue;
    const Vec3 p = o->GetTransform().Position();
    // A layer without a name is written as its number instead.
    json obj = {{"name", o->Name()},
                {"tag", o->Tag()},
                {"layer", Layers::LayerToName(o->Layer()).empty() ? json(o->Layer())
                                                                  : json(Layers::LayerToName(o->Layer()))},
                {"active", o->ActiveInHierarchy()},
                {"position", {p.x, p.y, p.z}}};
    json comps = json::object();
    for (const auto& c : o->Components()) {
      ReportFields fields;
      c->Report(fields);
      if (fields.Empty()) continue;
      // Runs even when a component has only machine figures, leaving an empty object that the
      // later merge fills.
      comps[c->TypeName()] = ToJson(fields.Fields());
      if (!fields.MachineFields().fields.empty())
        machine.push_back({objects.size(), c->TypeName(), ToJson(fields.MachineFields())});
    }
    obj["components"] = comps;
    objects.push_back(obj);
  }
  // Invalid UTF-8 in a name is replaced here; the default handler would throw.
  const std::string hash = StateHash(objects.dump(-1, ' ', false, json::error_handler_t::replace));
  for (MachineFields& m : machine) objects[m.object]["components"][m.component].update(m.fields);
  json doc = {{"frame", Time::FrameCount()},
              {"time", Time::GameTime()},
              {"scene", {{"number", world.ActiveScene().number}, {"name", world.ActiveScene().name}}},
              {"stateHash", hash},
              {"objects", std::move(objects)}};
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
