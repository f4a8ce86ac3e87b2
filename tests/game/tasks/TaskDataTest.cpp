/*
 * Checks how JSON text becomes a list of tasks and how a text picks its language. Parse is strict
 * about syntax and lenient about content: malformed JSON gives no list and an error text, while a
 * mistyped member is left empty with a warning and a task without a usable id is dropped. Most
 * tests feed it short JSON texts and read the warnings through LogCapture. The last one loads the
 * shipped tasks and pins their ids and the order of their rows.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/tasks/TaskData.h"

namespace game {
namespace {

TEST(TaskData, OnlyTheExactKeyTrGivesTurkish) {
  // The values stand in field order, Turkish before English, with the row's id in front.
  const LocalizedText text{"Un bul", "Find the flour"};
  const ChecklistItem row{"un_bul", "Un bul", "Find the flour"};
  // Keys are neither trimmed nor changed in case, so "TR" and "tr " with its space get English
  // just as an unknown or empty key does.
  for (const char* key : {"en", "EN", "de", "", "TR", "tr "}) {
    EXPECT_EQ(text.Item(key), "Find the flour") << key;
    EXPECT_EQ(row.Item(key), "Find the flour") << key;
  }
  EXPECT_EQ(text.Item("tr"), "Un bul");
  EXPECT_EQ(row.Item("tr"), "Un bul");
}

TEST(TaskData, AbsentAndMistypedMembersLeaveFieldsEmpty) {
  // Has to exist before Parse runs, because the warnings are written during parsing.
  engine::LogCapture log;
  auto list = TaskDataList::Parse(R"({
    "tasks": [
      {"id": 4, "header": {"tr": "Kutu", "en": "Box"}, "description": {"tr": "a", "en": "b"}},
      {"id": 2, "icon": "Box", "header": "not an object", "description": {"tr": "a", "en": "b"},
       "checklist": [{"id": 5, "tr": "satir", "en": "row"}], "unknown": true}
    ],
    "extra": 12
  })");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->tasks.size(), 2u);
  EXPECT_EQ(list->tasks[0].id, 4);
  EXPECT_TRUE(list->tasks[0].icon.empty());
  EXPECT_TRUE(list->tasks[0].checklist.empty());
  EXPECT_EQ(list->tasks[1].id, 2);
  EXPECT_EQ(list->tasks[1].icon, "Box");
  EXPECT_TRUE(list->tasks[1].header.en.empty());
  ASSERT_EQ(list->tasks[1].checklist.size(), 1u);
  // A row with a mistyped id stays in the list with an empty id, unlike a task, which is dropped.
  EXPECT_TRUE(list->tasks[1].checklist[0].id.empty());
  EXPECT_EQ(list->tasks[1].checklist[0].en, "row");
  EXPECT_TRUE(log.Contains("tasks[1].header is not an object"));
  EXPECT_TRUE(log.Contains("tasks[1].checklist[0].id is not a string"));
  EXPECT_TRUE(log.Contains("task 2 lacks the Turkish or the English text of header;"));
  // The mistyped header gives two warnings, one for its type and one for the texts it leaves
  // empty, and the row's numeric id gives the third. The absent icon and checklist and the unknown
  // members give none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

TEST(TaskData, ATextMissingInOneLanguageShowsTheOtherWithOneWarningNamingTheTask) {
  engine::LogCapture log;
  auto list = TaskDataList::Parse(R"({"tasks": [
    {"id": 6, "header": {"tr": "Hazine"}, "description": {"en": "Find it"},
     "checklist": [{"id": "a", "tr": "bir", "en": "one"}, {"id": "b", "tr": "iki"}]},
    {"id": 1, "header": {"tr": "Hamur", "en": "Dough"}, "description": {"tr": "Ac", "en": "Roll"}}
  ]})");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->tasks.size(), 2u);
  const TaskData& t = list->tasks[0];
  // The fallback works in both directions: a lone Turkish text answers for "en", and a lone
  // English one for "tr".
  EXPECT_EQ(t.header.Item("en"), "Hazine");
  EXPECT_EQ(t.header.Item("tr"), "Hazine");
  EXPECT_EQ(t.description.Item("tr"), "Find it");
  EXPECT_EQ(t.checklist[0].Item("en"), "one") << "a row with both keeps both";
  EXPECT_EQ(t.checklist[1].Item("en"), "iki");
  // The gaps of one task are gathered into a single warning, with rows named by their position
  // from 0. The complete row checklist[0] is not in it, and task 1 causes none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("task 6 lacks the Turkish or the English text of header, description, checklist[1]"));
}

TEST(TaskData, TasksWithoutAWholeNumberIdAreSkippedAndSharedIdsAreNamed) {
  engine::LogCapture log;
  auto list = TaskDataList::Parse(R"({"tasks": [
    {"id": 3, "header": {"tr": "ilk", "en": "first"}},
    {"header": {"tr": "yok", "en": "no id"}},
    {"id": null, "header": {"tr": "bos", "en": "null id"}},
    {"id": "0", "header": {"tr": "metin", "en": "text id"}},
    {"id": 1.5, "header": {"tr": "kesir", "en": "fraction"}},
    {"id": 4294967296, "header": {"tr": "buyuk", "en": "too large"}},
    {"id": 3, "header": {"tr": "ikinci", "en": "second"}}
  ]})");
  ASSERT_TRUE(list);
  // Task 0 is a real task, so a bad id must not turn into 0. 4294967296 is 2 to the 32nd, and cut
  // to 32 bits it would become exactly that.
  ASSERT_EQ(list->tasks.size(), 2u) << "none of the five without a usable id becomes task 0";
  EXPECT_EQ(list->tasks[0].header.en, "first");
  EXPECT_EQ(list->tasks[1].header.en, "second") << "both kept in file order; the later one wins at lookup";
  // The numbers are positions in the file, counting skipped tasks too. So the second task with id
  // 3 is named tasks[6], although it is at index 1 of the parsed list.
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(log.Contains(engine::Str("tasks[", i, "] has no whole-number id")));
  EXPECT_TRUE(log.Contains("task id 3 is given again in tasks[6] (first in tasks[0]); the later one is used"));
}

TEST(TaskData, MalformedJsonIsAnErrorNotACrash) {
  // Empty text, JSON that breaks off at several depths, and bytes that cannot occur in UTF-8.
  for (const char* text : {"", "{", "{\"tasks\": [", "\xff\xfe", "[1, 2"}) {
    std::string error;
    EXPECT_FALSE(TaskDataList::Parse(text, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(TaskDataList::Parse("{\n  \"tasks\": [}", &error, "assets/tasks.json"));
  // Searching backwards from position 0 can match only at the very start, so the message must
  // begin with the source name passed to Parse.
  EXPECT_EQ(error.rfind("assets/tasks.json: ", 0), 0u) << error;
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  // Well-formed JSON of the wrong shape is no parse error: the list exists but has no tasks.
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
  // The pointers lead into list->tasks, which must stay unchanged while the map is in use. A
  // repeated id would overwrite its entry, so the size below counts different ids.
  for (const TaskData& t : list->tasks) byId[t.id] = &t;
  ASSERT_EQ(byId.size(), 8u);
  // An empty vector means that the task has no checklist.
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
    // Without this check, byId[id] would insert a null pointer for a missing task and the next
    // line would follow it.
    ASSERT_TRUE(byId.count(id));
    const TaskData& t = *byId[id];
    EXPECT_FALSE(t.header.en.empty());
    EXPECT_FALSE(t.header.tr.empty());
    EXPECT_FALSE(t.description.en.empty());
    EXPECT_FALSE(t.description.tr.empty());
    EXPECT_FALSE(t.icon.empty());
    // Must hold before the loop, which uses the expected count to index the task's rows. Order
    // counts as well, since the panel reads ticks by row position.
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
