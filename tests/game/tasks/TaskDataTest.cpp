#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/tasks/TaskData.h"

namespace game {
namespace {

TEST(TaskData, OnlyTheExactKeyTrGivesTurkish) {
  const LocalizedText text{"Un bul", "Find the flour"};
  const ChecklistItem row{"un_bul", "Un bul", "Find the flour"};
  for (const char* key : {"en", "EN", "de", "", "TR", "tr "}) {
    EXPECT_EQ(text.Item(key), "Find the flour") << key;
    EXPECT_EQ(row.Item(key), "Find the flour") << key;
  }
  EXPECT_EQ(text.Item("tr"), "Un bul");
  EXPECT_EQ(row.Item("tr"), "Un bul");
}

TEST(TaskData, AbsentAndMistypedMembersLeaveFieldsEmpty) {
  engine::LogCapture log;
  auto list = TaskDataList::Parse(R"({
    "tasks": [
      {"id": 4},
      {"icon": "Box", "header": {"en": "Only English"}, "checklist": []},
      {"id": "seven", "header": "not an object", "checklist": [{"id": 5, "en": "row"}]},
      {"id": 1, "unknown": true}
    ],
    "extra": 12
  })");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->tasks.size(), 4u);
  EXPECT_EQ(list->tasks[0].id, 4);
  EXPECT_TRUE(list->tasks[0].header.en.empty());
  EXPECT_TRUE(list->tasks[0].checklist.empty());
  EXPECT_EQ(list->tasks[1].id, 0);
  EXPECT_EQ(list->tasks[1].header.en, "Only English");
  EXPECT_TRUE(list->tasks[1].header.tr.empty());
  EXPECT_EQ(list->tasks[2].id, 0);
  ASSERT_EQ(list->tasks[2].checklist.size(), 1u);
  EXPECT_TRUE(list->tasks[2].checklist[0].id.empty());
  EXPECT_EQ(list->tasks[2].checklist[0].en, "row");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);  // id, header, row id
}

TEST(TaskData, MalformedJsonIsAnErrorNotACrash) {
  for (const char* text : {"", "{", "{\"tasks\": [", "\xff\xfe", "[1, 2"}) {
    std::string error;
    EXPECT_FALSE(TaskDataList::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
  auto notAnArray = TaskDataList::Parse(R"({"tasks": {"id": 1}})");
  ASSERT_TRUE(notAnArray);
  EXPECT_TRUE(notAnArray->tasks.empty());
}

TEST(TaskData, TheShippedFileHasEveryTaskWithItsRowsInOrder) {
  engine::Resources::SetAssetsDir(BAZU_ASSETS_DIR);
  auto text = engine::Resources::LoadText("tasks");
  ASSERT_TRUE(text);
  auto list = TaskDataList::Parse(*text);
  ASSERT_TRUE(list);
  std::map<int, const TaskData*> byId;
  for (const TaskData& t : list->tasks) byId[t.id] = &t;
  ASSERT_EQ(byId.size(), 8u);
  const std::map<int, std::vector<std::string>> rows = {
      {0, {"un_bul", "yumurta_bul", "karistir"}},
      {1, {}},
      {2, {"odun_koy", "pide_yap"}},
      {3, {"pide_koy"}},
      {4, {}},
      {5, {"metal_al", "kablo_al", "batarya_al", "kart_al"}},
      {6, {}},
      {7, {}},
  };
  for (const auto& [id, ids] : rows) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(byId.count(id));
    const TaskData& t = *byId[id];
    EXPECT_FALSE(t.header.en.empty());
    EXPECT_FALSE(t.header.tr.empty());
    EXPECT_FALSE(t.description.en.empty());
    EXPECT_FALSE(t.description.tr.empty());
    EXPECT_FALSE(t.icon.empty());
    ASSERT_EQ(t.checklist.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
      EXPECT_EQ(t.checklist[i].id, ids[i]);
      EXPECT_FALSE(t.checklist[i].en.empty());
      EXPECT_FALSE(t.checklist[i].tr.empty());
    }
  }
}

}  // namespace
}  // namespace game
