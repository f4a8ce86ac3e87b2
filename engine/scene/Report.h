#pragma once
// The fields a component offers to the --report snapshot: a flat list of named values.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ReportValue;
using ReportList = std::vector<ReportValue>;
struct ReportObject {
  std::vector<std::pair<std::string, ReportValue>> fields;
};

struct ReportValue {
  std::variant<std::nullptr_t, bool, long long, double, std::string, ReportList, ReportObject> value;
};

class ReportFields {
 public:
  void Set(std::string_view key, bool v) { Put(key, ReportValue{v}); }
  void Set(std::string_view key, int v) { Put(key, ReportValue{static_cast<long long>(v)}); }
  void Set(std::string_view key, long long v) { Put(key, ReportValue{v}); }
  void Set(std::string_view key, float v) { Put(key, ReportValue{static_cast<double>(v)}); }
  void Set(std::string_view key, double v) { Put(key, ReportValue{v}); }
  void Set(std::string_view key, std::string_view v) { Put(key, ReportValue{std::string(v)}); }
  void Set(std::string_view key, const char* v) { Put(key, ReportValue{std::string(v ? v : "")}); }
  void Set(std::string_view key, const Vec3& v) {
    Put(key, ReportValue{ReportList{ReportValue{double(v.x)}, ReportValue{double(v.y)}, ReportValue{double(v.z)}}});
  }
  void SetNull(std::string_view key) { Put(key, ReportValue{nullptr}); }
  void Set(std::string_view key, ReportValue v) { Put(key, std::move(v)); }
  // A figure of the machine rather than of the game (the heap in use, say): the report shows it
  // after the other fields, but the state hash leaves it out, so two runs of one seed still agree.
  void SetMachine(std::string_view key, std::string_view v) { Put(machine_, key, ReportValue{std::string(v)}); }

  const ReportObject& Fields() const { return object_; }
  const ReportObject& MachineFields() const { return machine_; }
  bool Empty() const { return object_.fields.empty() && machine_.fields.empty(); }

 private:
  void Put(std::string_view key, ReportValue v) { Put(object_, key, std::move(v)); }
  static void Put(ReportObject& object, std::string_view key, ReportValue v) {
    for (auto& [k, old] : object.fields) {
      if (k == key) {
        old = std::move(v);
        return;
      }
    }
    object.fields.emplace_back(std::string(key), std::move(v));
  }
  ReportObject object_;
  ReportObject machine_;
};

}  // namespace engine
