// The pictures the content draws: the task icons and the icons of the level's interface.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/pictures/InterfaceIcons.h"
#include "content/pictures/TaskIcons.h"
#include "engine/core/Resources.h"
#include "game/tasks/TaskData.h"

namespace content {
namespace {

// Share of the picture's pixels that are clearly drawn, and a fingerprint of their colours.
struct Coverage {
  // A fraction from 0 to 1 of width times height, so it compares across picture sizes.
  float opaque = 0;
  long long colourSum = 0;
};
Coverage Measure(const engine::Picture& p) {
  Coverage c;
  int n = 0;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    // Counts pixels of at least half opacity: alpha 127 is skipped and 128 counts, which keeps
    // faint antialiased edges out of both figures.
    if (p.rgba[i + 3] < 128) continue;
    ++n;
    // Unequal weights make swapped channels show: (10, 20, 30) adds 340 but (30, 20, 10) adds 260.
    // Where a pixel lies does not enter the sum.
    c.colourSum += p.rgba[i] * 3 + p.rgba[i + 1] * 5 + p.rgba[i + 2] * 7;
  }
  c.opaque = static_cast<float>(n) / static_cast<float>(p.width * p.height);
  return c;
}

TEST(TaskIcons, EveryIconTheTaskFileNamesIsARegisteredDistinctPicture) {
  engine::Resources::ClearPictures();
  RegisterTaskIcons();
  engine::Resources::SetAssetsDir(BAZU_ASSETS_DIR);
  auto list = game::TaskDataList::Parse(engine::Resources::LoadText("tasks").value_or(""));
  ASSERT_TRUE(list);
  std::set<long long> fingerprints;
  for (const game::TaskData& task : list->tasks) {
    SCOPED_TRACE(task.icon);
    const engine::Picture& picture = engine::Resources::LoadPicture(task.icon);
    // These asserts stop the test before Measure divides by the picture's area.
    ASSERT_EQ(picture.width, kTaskIconSize);
    ASSERT_EQ(picture.rgba.size(), size_t(kTaskIconSize * kTaskIconSize * 4));
    const Coverage c = Measure(picture);
    EXPECT_GT(c.opaque, 0.6f) << "a round badge fills most of the square";
    // A disc touching all four sides covers pi/4, about 0.785 of the square, which lies between
    // the bounds; a filled square gives 1.0 and fails.
    EXPECT_LT(c.opaque, 0.85f) << "the corners stay clear";
    fingerprints.insert(c.colourSum);
  }
  // The set keeps equal sums once, so two tasks naming the same icon fail here as well.
  EXPECT_EQ(fingerprints.size(), list->tasks.size()) << "no two tasks share a picture";
  EXPECT_TRUE(DrawTaskIcon("NotAnIcon").Empty());
}

TEST(InterfaceIcons, EveryIconOfTheLevelsInterfaceIsADrawnDistinctPicture) {
  engine::Resources::ClearPictures();
  RegisterInterfaceIcons();
  const char* names[] = {"Crosshair", "StickKnob", "StickRing", "TickMark", "CheckBox", "IconInteract", "IconDrop",
                         "IconUse",   "IconRun",   "IconPause", "IconHeart", "IconCoin", "IconBullet"};
  // Pictures compared by their pixels' text, as g++ 12 misreads a set of byte vectors.
  std::set<std::string> shapes;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const engine::Picture& picture = engine::Resources::LoadPicture(name);
    ASSERT_FALSE(picture.Empty());
    const Coverage c = Measure(picture);
    EXPECT_GT(c.opaque, 0.01f) << "something is drawn";
    // A picture whose background was left opaque would measure 1.0.
    EXPECT_LT(c.opaque, 0.9f) << "on clear ground";
    // The whole pixel buffer is the key, so unlike colourSum it also tells apart shapes drawn in
    // the same colours.
    shapes.insert(std::string(picture.rgba.begin(), picture.rgba.end()));
  }
  EXPECT_EQ(shapes.size(), std::size(names)) << "no two icons alike";
}

}  // namespace
}  // namespace content
