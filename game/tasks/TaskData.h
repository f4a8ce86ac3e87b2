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
  // (with a warning naming them). Malformed JSON gives nothing and an error in `error`.
  static std::optional<TaskDataList> Parse(std::string_view json, std::string* error = nullptr);
};

}  // namespace game
