#include "engine/scene/ReportWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
using json = nlohmann::ordered_json;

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
          return a;
        } else if constexpr (std::is_same_v<T, ReportObject>) return ToJson(x);
        else if constexpr (std::is_same_v<T, double>) return std::isfinite(x) ? json(x) : json(nullptr);
        else return json(x);
      },
      v.value);
}

}  // namespace

std::string WriteReportJson(const World& world) {
  json objects = json::array();
  for (const auto& o : world.Objects()) {
    if (!o) continue;
    const Vec3 p = o->GetTransform().Position();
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
      comps[c->TypeName()] = ToJson(fields.Fields());
    }
    obj["components"] = comps;
    objects.push_back(obj);
  }
  json doc = {{"frame", Time::FrameCount()},
              {"time", Time::GameTime()},
              {"scene", {{"number", world.ActiveScene().number}, {"name", world.ActiveScene().name}}},
              {"objects", objects}};
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
