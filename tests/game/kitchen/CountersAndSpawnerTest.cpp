// The counter panels over the stations and the scattering of the loose items.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kitchen/ItemSpawner.h"
#include "game/player/PlayerController.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

using engine::Vec3;

// Drives the counter panel and the item spawner in a headless world and judges them by what ends
// up in the scene. The counter tests change rows through the manager by index and read them back
// from the row's own objects, text or icon. The spawner tests register plain templates, lay out a
// row of points, run frames, then look at the copies by name and at the warnings in the log.
// Several cases share one world, so the spawner tests clear the earlier case's objects before
// building the next.
class CountersTest : public testing::KitchenTest {
 protected:
  // What the player reads on counter `index`: its text while shown, "done" for the icon alone.
  std::string Shown(const IngredientManager& counters, int index) const {
    // The caller must pass an index within the list; nothing here checks it.
    const IngredientRequirement& c = *counters.ingredients[static_cast<size_t>(index)];
    const bool text = c.amountText->Object().ActiveSelf();
    const bool icon = c.completedIcon->ActiveSelf();
    // Exactly one of the two may be active. Equal flags mean both or neither, and the string
    // returned then matches no expected value, so the comparison fails.
    if (text == icon) return "both or neither";
    return icon ? "done" : c.amountText->text;
  }
};

struct CounterCase {
  const char* what;
  int required;
  std::vector<int> steps;           // -1 a decrease, +1 an increase, through the panel
  std::vector<std::string> shown;   // after the first frame, then after each step
};

TEST_F(CountersTest, ACounterShowsWhatIsMissingOrItsDoneIcon) {
  // In the first row the third decrease meets a counter already at 0 and must stop there. The
  // increase after it therefore gives "x1"; a counter that had slipped to -1 would still be at 0.
  const CounterCase cases[] = {
      {"two needed, counted down and back up", 2, {-1, -1, -1, +1}, {"x2", "x1", "done", "done", "x1"}},
      {"none needed is done from the first frame", 0, {+1, -1, -1}, {"done", "x1", "done", "done"}},
      {"no upper bound", 3, {+1, +1}, {"x3", "x4", "x5"}},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.what);
    IngredientManager& counters = Counters({c.required});
    Step();
    std::vector<std::string> shown{Shown(counters, 0)};
    for (int step : c.steps) {
      if (step < 0)
        counters.DecreaseIngredient(0);
      else
        counters.IncreaseIngredient(0);
      shown.push_back(Shown(counters, 0));
    }
    EXPECT_EQ(shown, c.shown);
    // Reads the number behind the icon, since "done" alone would not reveal an amount below zero.
    EXPECT_GE(Missing(counters, 0), 0);
  }
}

TEST_F(CountersTest, StationsAddressCountersByTheirPlaceAndOutsideTheListNothingChanges) {
  IngredientManager& counters = Counters({1, 2, 3});
  Step();
  // Just below the list, one past the end of its three rows, and far beyond it.
  for (int index : {-1, 3, 100}) {
    counters.DecreaseIngredient(index);
    counters.IncreaseIngredient(index);
  }
  // Row 1 goes from 2 to 1 while its neighbours keep 1 and 3, so an index off by one would show up
  // in the labels.
  counters.DecreaseIngredient(1);
  EXPECT_EQ(Shown(counters, 0), "x1");
  EXPECT_EQ(Shown(counters, 1), "x1");
  EXPECT_EQ(Shown(counters, 2), "x3");
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0);
}

// The expected forward runs from the eye to the panel. With the panel at (2, 1, 2) and the eye at
// (2, 1, -3) the offset is (0, 0, 5), which normalizes to (0, 0, 1).
TEST_F(CountersTest, ThePanelTurnsAwayFromThePlayersViewAndKeepsItsOrientationWhenTooClose) {
  engine::SceneObject& view = Make("View");
  {
    engine::WorldBatch batch(W());
    PlayerController& controls = Make("Player").AddComponent<PlayerController>();
    controls.controlsLocked = true;
    // The test never hands the view to the panel; this field is the only link it sets up between
    // them.
    controls.cameraTransform = &view;
  }
  IngredientManager& counters = Counters({1});
  counters.GetTransform().SetPosition({2, 1, 2});

  // The order matters: the third eye is about 0.07 m away, so its expected forward is simply what
  // the second case left behind.
  struct Case {
    Vec3 eye;
    Vec3 forward;  // expected
  } cases[] = {
      {{2, 1, -3}, {0, 0, 1}},
      {{7, 1, 2}, {-1, 0, 0}},
      {{2, 1.05f, 2.05f}, {-1, 0, 0}},  // closer than 0.1 m: as it was
      {{2, 4, 5}, glm::normalize(Vec3(0, -3, -3))},
  };
  for (const Case& c : cases) {
    view.GetTransform().SetPosition(c.eye);
    Step();
    const Vec3 forward = counters.GetTransform().Forward();
    EXPECT_NEAR(forward.x, c.forward.x, 1e-3f);
    EXPECT_NEAR(forward.y, c.forward.y, 1e-3f);
    EXPECT_NEAR(forward.z, c.forward.z, 1e-3f);
    // Forward alone would also match a panel that had rolled upside down about that axis.
    EXPECT_GT(counters.GetTransform().Up().y, 0.0f) << "the panel stays upright";
  }
}

class SpawnerTest : public testing::KitchenTest {
 protected:
  SpawnerTest() {
    testing::RegisterItemTemplate("TestSack");
    testing::RegisterItemTemplate("TestLog");
  }
  // Points lie 2 apart along x at the same height and depth, so x alone tells which point a copy
  // took.
  ItemSpawner& Spawner(int points) {
    engine::WorldBatch batch(W());
    ItemSpawner& spawner = Make("Spawner").AddComponent<ItemSpawner>();
    for (int i = 0; i < points; ++i) {
      engine::SceneObject& point = Make("Point");
      point.GetTransform().SetPosition({static_cast<float>(i) * 2, 0.1f, 3});
      spawner.spawnPoints.emplace_back(&point);
    }
    return spawner;
  }
};

struct SpawnCase {
  const char* what;
  int points;
  // Every copy that finds no point costs one warning. With 1 point, 2 flour and 3 wood, one flour
  // is placed, and 1 + 3 copies give 4 warnings.
  int flour, wood;  // copies asked for
  int flourPlaced, woodPlaced;
  int warnings;
};

TEST_F(SpawnerTest, EachCopyTakesItsOwnPointAndSurplusCopiesAreWarnedAbout) {
  const SpawnCase cases[] = {
      {"room for everything", 5, 2, 2, 2, 2, 0},
      {"earlier kinds get their points first", 3, 2, 2, 2, 1, 1},
      {"far too many", 1, 2, 3, 1, 0, 4},
      {"no points at all", 0, 1, 0, 0, 0, 1},
  };
  for (const SpawnCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (engine::SceneObject* root : W().RootObjects())
      if (root->Name() == "Flour" || root->Name() == "Wood" || root->Name() == "Spawner" || root->Name() == "Point")
        W().Destroy(*root);
    // Removes the marked objects now, so the next frame does not run the old spawner and Named
    // finds only this case's copies.
    W().FlushDestroyed();
    log_.Clear();
    ItemSpawner& spawner = Spawner(c.points);
    // Flour gets a fixed turn of 90 degrees about y and a loose body, wood a random turn and a
    // kinematic one; the checks below tell the kinds apart by that.
    spawner.spawnableItems = {{"TestSack", c.flour, "Flour", false, Vec3(0, 90, 0), false},
                              {"TestLog", c.wood, "Wood", true, Vec3(0), true}};
    Step();
    Step();  // a second frame spawns nothing more
    EXPECT_EQ(static_cast<int>(Named("Flour").size()), c.flourPlaced);
    EXPECT_EQ(static_cast<int>(Named("Wood").size()), c.woodPlaced);
    int warnings = 0;
    for (const engine::LogLine& line : log_.Lines())
      if (line.level == engine::LogLevel::Warning && line.text.find("Yeterli spawn noktası kalmadı!") == 0) ++warnings;
    EXPECT_EQ(warnings, c.warnings);

    // Only x and z identify a point, because a loose copy may have begun to fall during the two
    // frames.
    std::set<std::pair<float, float>> used;
    for (const std::string name : {"Flour", "Wood"})
      for (engine::SceneObject* item : Named(name)) {
        const Vec3 p = item->GetTransform().Position();
        EXPECT_TRUE(used.insert({p.x, p.z}).second) << "two items share the point at x=" << p.x;
        EXPECT_EQ(item->GetComponent<engine::RigidBody>()->IsKinematic(), name == "Wood");
        if (name == "Wood") {
          EXPECT_NEAR(p.y, 0.1f, 1e-4f) << "a kinematic copy stays where it was put";
        } else {
          EXPECT_NEAR(item->GetTransform().EulerAngles().y, 90.0f, 0.01f);
        }
      }
    EXPECT_EQ(spawner.AvailableSpawnPoints(), c.points - c.flourPlaced - c.woodPlaced);
  }
}

TEST_F(SpawnerTest, RandomRotationsDifferAndSeededRunsRepeat) {
  std::vector<Vec3> first;
  for (int run = 0; run < 2; ++run) {
    // Seeding again before each run has to bring back the same placement.
    engine::Random::Seed(7);
    for (engine::SceneObject* root : W().RootObjects())
      if (root->Name() == "Wood" || root->Name() == "Spawner" || root->Name() == "Point") W().Destroy(*root);
    W().FlushDestroyed();
    ItemSpawner& spawner = Spawner(4);
    spawner.spawnableItems = {{"TestLog", 4, "Wood", true, Vec3(0), false}};
    Step();
    std::vector<Vec3> placed;
    for (engine::SceneObject* wood : Named("Wood")) placed.push_back(wood->GetTransform().Position());
    // Stops here on a wrong count, since the first two copies are indexed below.
    ASSERT_EQ(placed.size(), 4u);
    if (run == 0) {
      first = placed;
      const engine::Quat a = Named("Wood")[0]->GetTransform().Rotation();
      const engine::Quat b = Named("Wood")[1]->GetTransform().Rotation();
      // A quaternion and its negative are the same rotation, hence the absolute value. The limit
      // asks for a difference of more than about 1.6 degrees.
      EXPECT_LT(std::abs(glm::dot(a, b)), 0.9999f) << "two random orientations came out the same";
    } else {
      EXPECT_EQ(placed, first);
    }
  }
}

}  // namespace
}  // namespace game
