#include "game/tasks/TaskData.h"

#include <limits>
#include <map>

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

// A text missing in one language shows the other rather than an empty panel; `missing` collects
// the names of the texts that had to borrow (or have neither).
void FillFromOtherLanguage(std::string& tr, std::string& en, std::string_view name, std::string& missing) {
  if (!tr.empty() && !en.empty()) return;
  if (tr.empty()) tr = en;
  else en = tr;
  missing += Str(missing.empty() ? "" : ", ", name);
}

void FillMissingLanguages(TaskData& task) {
  std::string missing;
  FillFromOtherLanguage(task.header.tr, task.header.en, "header", missing);
  FillFromOtherLanguage(task.description.tr, task.description.en, "description", missing);
  for (size_t r = 0; r < task.checklist.size(); ++r)
    FillFromOtherLanguage(task.checklist[r].tr, task.checklist[r].en, Str("checklist[", r, "]"), missing);
  if (!missing.empty())
    Log::Warning(Str("tasks: task ", task.id, " lacks the Turkish or the English text of ", missing,
                     "; the other language is shown"));
}

// The id a task is shown by; a task without a whole number that fits is no task at all.
std::optional<int> TaskId(const JsonNode& id) {
  constexpr double kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  if (!id.IsInteger() || id.AsNumber() < kLowest || id.AsNumber() > kHighest) return std::nullopt;
  return id.AsInt();
}

}  // namespace

std::optional<TaskDataList> TaskDataList::Parse(std::string_view json, std::string* error, std::string_view source) {
  std::optional<JsonNode> doc = JsonNode::Parse(json, error);
  if (!doc) {
    if (error && !source.empty()) *error = Str(source, ": ", *error);
    return std::nullopt;
  }
  TaskDataList list;
  const JsonNode tasks = (*doc)["tasks"];
  if (!tasks.IsNull() && !tasks.IsArray()) Log::Warning("tasks: \"tasks\" is not an array, no tasks read");
  std::map<int, size_t> firstAt;  // task id -> where it was first given
  for (size_t i = 0; i < tasks.Size() && tasks.IsArray(); ++i) {
    const JsonNode t = tasks.At(i);
    const std::string where = Str("tasks[", i, "]");
    const std::optional<int> id = TaskId(t["id"]);
    if (!id) {
      Log::Warning(Str("tasks: ", where, " has no whole-number id and is skipped"));
      continue;
    }
    if (auto [at, fresh] = firstAt.emplace(*id, i); !fresh)
      Log::Warning(Str("tasks: task id ", *id, " is given again in ", where, " (first in tasks[", at->second,
                       "]); the later one is used"));
    TaskData task;
    task.id = *id;
    task.icon = Text(t, "icon", where);
    task.header = Localized(t, "header", where);
    task.description = Localized(t, "description", where);
    const JsonNode rows = t["checklist"];
    for (size_t r = 0; r < rows.Size() && rows.IsArray(); ++r) {
      const JsonNode row = rows.At(r);
      const std::string rowWhere = Str(where, ".checklist[", r, "]");
      task.checklist.push_back({Text(row, "id", rowWhere), Text(row, "tr", rowWhere), Text(row, "en", rowWhere)});
    }
    FillMissingLanguages(task);
    list.tasks.push_back(std::move(task));
  }
  return list;
}

}  // namespace game
