#include "game/tasks/TaskData.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace game {
namespace {
using engine::JsonNode;
using engine::Log;
using engine::Str;

// A member that is there but of another type is worth a warning: the text was written by hand.
std::string Text(const JsonNode& parent, std::string_view key, std::string_view where) {
  const JsonNode v = parent[key];
  if (!v.IsNull() && !v.IsString()) Log::Warning(Str("tasks: ", where, ".", key, " is not a string, left empty"));
  return v.AsString();
}

LocalizedText Localized(const JsonNode& parent, std::string_view key, std::string_view where) {
  const JsonNode v = parent[key];
  if (!v.IsNull() && !v.IsObject()) Log::Warning(Str("tasks: ", where, ".", key, " is not an object, left empty"));
  const std::string at = Str(where, ".", key);
  return {Text(v, "tr", at), Text(v, "en", at)};
}

}  // namespace

std::optional<TaskDataList> TaskDataList::Parse(std::string_view json, std::string* error) {
  std::optional<JsonNode> doc = JsonNode::Parse(json, error);
  if (!doc) return std::nullopt;
  TaskDataList list;
  const JsonNode tasks = (*doc)["tasks"];
  if (!tasks.IsNull() && !tasks.IsArray()) Log::Warning("tasks: \"tasks\" is not an array, no tasks read");
  for (size_t i = 0; i < tasks.Size() && tasks.IsArray(); ++i) {
    const JsonNode t = tasks.At(i);
    const std::string where = Str("tasks[", i, "]");
    TaskData task;
    const JsonNode id = t["id"];
    if (!id.IsNull() && !id.IsInteger()) Log::Warning(Str("tasks: ", where, ".id is not a whole number, 0 used"));
    task.id = id.AsInt(0);
    task.icon = Text(t, "icon", where);
    task.header = Localized(t, "header", where);
    task.description = Localized(t, "description", where);
    const JsonNode rows = t["checklist"];
    for (size_t r = 0; r < rows.Size() && rows.IsArray(); ++r) {
      const JsonNode row = rows.At(r);
      const std::string rowWhere = Str(where, ".checklist[", r, "]");
      task.checklist.push_back({Text(row, "id", rowWhere), Text(row, "tr", rowWhere), Text(row, "en", rowWhere)});
    }
    list.tasks.push_back(std::move(task));
  }
  return list;
}

}  // namespace game
