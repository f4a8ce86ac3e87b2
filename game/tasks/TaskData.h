#pragma once
// The records of the task file (the text resource "tasks"): plain data filled by the reader
// and never changed afterwards. Every text exists in Turkish ("tr") and English ("en").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LocalizedText {
  std::string tr;
  std::string en;
  // "tr" gives the Turkish text; every other key, "en" included, the English one.
  const std::string& Item(std::string_view languageKey) const { return languageKey == "tr" ? tr : en; }
};

struct ChecklistItem {
  std::string id;
  std::string tr;
  std::string en;
  const std::string& Item(std::string_view languageKey) const { return languageKey == "tr" ? tr : en; }
};

struct TaskData {
  int id = 0;
  std::string icon;
  LocalizedText header;
  LocalizedText description;
  std::vector<ChecklistItem> checklist;
};

struct TaskDataList {
  std::vector<TaskData> tasks;

  // Absent members leave their fields empty; members of the wrong type are treated as absent
  // (with a warning naming them). A text missing in one language takes the other's, and a task
  // without a whole-number id is skipped, each with a warning naming the task. Tasks that share an
  // id are all kept, in file order, with a warning. Malformed JSON gives nothing and an error in
  // `error` that starts with `source` (the file's name) when one is given.
  static std::optional<TaskDataList> Parse(std::string_view json, std::string* error = nullptr,
                                           std::string_view source = {});
};

}  // namespace game
