// A part handing its use to the whole: offered as the whole is offered, used as the whole is
// used, and quiet once the whole is gone or when pointed at itself.
#include <gtest/gtest.h>

#include "game/interaction/UseRelay.h"
#include "tests/support/WorldTest.h"

namespace game {
namespace {

// A whole that says yes only to empty hands and counts its uses.
class CountingWhole : public engine::Component, public IInteractable {
 public:
  bool CanInteract(const engine::SceneObject* carriedObj) override { return carriedObj == nullptr; }
  void Interact() override { ++uses; }
  int uses = 0;
};

class UseRelayTest : public engine::testing::WorldTest {
 public:  // for the cases' arrangements
  UseRelayTest() {
    whole = &Make("Whole").AddComponent<CountingWhole>();
    part = &Make("Part").AddComponent<UseRelay>();
    part->target = whole;
  }
  void Frame() { Step(); }
  CountingWhole* whole = nullptr;
  UseRelay* part = nullptr;
};

TEST_F(UseRelayTest, OffersAndUsesAsTheWholeDoes) {
  EXPECT_TRUE(part->CanInteract(nullptr));
  EXPECT_FALSE(part->CanInteract(&Make("Carried"))) << "the whole says no to a full hand";
  part->Interact();
  part->Interact();
  EXPECT_EQ(whole->uses, 2);
}

TEST_F(UseRelayTest, WithoutAWholeItOffersNothingAndNeverLoopsOnItself) {
  struct Case {
    const char* what;
    void (*arrange)(UseRelayTest&);
  };
  for (Case c : {Case{"no target", [](UseRelayTest& t) { t.part->target.Reset(); }},
                 Case{"its own target", [](UseRelayTest& t) { t.part->target = t.part; }},
                 // last: it leaves no whole behind
                 Case{"the whole destroyed", [](UseRelayTest& t) {
                        t.whole->Object().GetWorld().Destroy(t.whole->Object());
                        t.Frame();
                      }}}) {
    SCOPED_TRACE(c.what);
    part->target = whole;
    c.arrange(*this);
    EXPECT_FALSE(part->CanInteract(nullptr));
    part->Interact();  // harmless: no use reaches anything, and it does not call itself
  }
}

}  // namespace
}  // namespace game
