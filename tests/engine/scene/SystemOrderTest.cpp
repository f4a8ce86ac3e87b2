// The world calls its systems by their order at every frame point, whatever order they were
// made in; one made while the others are called joins at its own place.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/WorldTest.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

class Noting : public WorldSystem {
 public:
  Noting(Lines& lines, std::string name, int order) : lines_(lines), name_(std::move(name)), order_(order) {}
  int Order() const override { return order_; }
  void OnInput(World&) override { Note("input"); }
  void OnFixedStep(World&, float) override { Note("fixed"); }
  void OnAfterSequences(World&, float) override { Note("sequences"); }
  void OnAfterLateUpdate(World&) override { Note("late"); }
  void OnDraw(World&) override { Note("draw"); }
  void OnSceneUnloading(World&) override { Note("unloading"); }
  void OnSceneBuilt(World&) override { Note("built"); }

 protected:
  void Note(const char* point) { lines_.push_back(name_ + " " + point); }
  Lines& lines_;

 private:
  std::string name_;
  int order_;
};

struct MadeInOrder {
  std::vector<int> orders;  // as they are made; each is named by its order and its rank among equals
};
void PrintTo(const MadeInOrder& c, std::ostream* os) {
  for (int order : c.orders) *os << order << ' ';
}

class SystemsByOrder : public testing::WorldTest, public ::testing::WithParamInterface<MadeInOrder> {};

TEST_P(SystemsByOrder, AtEveryPointOfTheFrame) {
  Lines lines;
  std::vector<int> seen;
  for (int order : GetParam().orders) {
    const long rank = std::count(seen.begin(), seen.end(), order);
    seen.push_back(order);
    W().AddSystem<Noting>(lines, std::to_string(order) + (rank ? "b" : ""), order);
  }
  Scenes::Clear();
  Scenes::Register(0, "Empty", [](World&) {});
  W().LoadScene(0);
  Step(1, 0.025f);  // one fixed step
  Scenes::Clear();

  Lines expected;
  for (const char* point : {"input", "fixed", "sequences", "late", "draw", "unloading", "built"})
    for (const char* name : {"100", "200", "200b", "300"}) expected.push_back(std::string(name) + " " + point);
  EXPECT_EQ(lines, expected);
}

// Equal orders keep the order they were made in (the "b" is the later of the two 200s).
INSTANTIATE_TEST_SUITE_P(MadeInAnyOrder, SystemsByOrder,
                         ::testing::Values(MadeInOrder{{100, 200, 200, 300}}, MadeInOrder{{300, 200, 100, 200}},
                                           MadeInOrder{{200, 300, 200, 100}}, MadeInOrder{{200, 100, 300, 200}}));

// At its first input it makes one system that goes before it and one that goes after it.
class Maker : public Noting {
 public:
  using Noting::Noting;
  void OnInput(World& world) override {
    Note("input");
    if (made_) return;
    made_ = true;
    world.AddSystem<Noting>(lines_, "before", 100);
    world.AddSystem<Noting>(lines_, "after", 300);
  }

 private:
  bool made_ = false;
};

class SystemMadeDuringAPoint : public testing::WorldTest {};

TEST_F(SystemMadeDuringAPoint, IsCalledThereOnlyIfItsPlaceIsStillToCome) {
  Lines lines;
  W().AddSystem<Noting>(lines, "first", 50);
  W().AddSystem<Maker>(lines, "maker", 200);
  Step(1, 0.01f);  // no fixed step
  EXPECT_EQ(lines, (Lines{"first input", "maker input", "after input",                                //
                          "first sequences", "before sequences", "maker sequences", "after sequences",  //
                          "first late", "before late", "maker late", "after late",                      //
                          "first draw", "before draw", "maker draw", "after draw"}));
}

}  // namespace
}  // namespace engine
