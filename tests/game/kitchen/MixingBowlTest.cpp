// The mixing bowl: what it takes, when it whisks, the fresh whisk and "karistir", and the fresh
// bowl when the dough is taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kitchen/MixingBowlInteractable.h"
#include "game/kitchen/PickableDough.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game {
namespace {

using engine::Vec3;

// Drives one mixing bowl through whole rounds of baking and watches what comes out. The fixture
// registers a whisk template and a bowl template, then builds a bowl through BuildBowl, the same
// function the bowl template calls when a fresh bowl is wanted. Bring plays the player's part: it
// carries an item, asks CanInteract and then calls Interact. Delays and respawns run on world
// time, so the tests step the world before reading animator triggers, sounds, named objects, task
// rows and the log. Tests with a table of cases tear the old station down and build another, so
// that no state leaks between cases.
struct BowlSounds {
  engine::AudioClipPtr flour, egg, whisk, added;
};

// A bowl as the level builds one: counters (egg, flour, whisk), the whisk model, a dough inside.
MixingBowlInteractable& BuildBowl(engine::World& w, const BowlSounds& sounds) {
  // The batch lives until the function returns, so it spans the creation of the objects and the
  // wiring of their fields.
  engine::WorldBatch batch(w);
  engine::SceneObject& root = w.CreateObject("BowlStation");
  MixingBowlInteractable& bowl = root.AddComponent<MixingBowlInteractable>();
  bowl.animator = &testing::AnimatorWith(root, {"flour", "egg", "whisk"});
  bowl.flourSound = sounds.flour;
  bowl.eggSound = sounds.egg;
  bowl.whiskSound = sounds.whisk;
  bowl.addedSound = sounds.added;
  bowl.whiskRenderer = &w.CreateObject("WhiskInBowl", &root.GetTransform());
  // The station names its own root, so renewing the bowl removes the whisk model with it; the
  // dough is a child too and has to leave for the hand to survive.
  bowl.objectToDestroy = &root;
  // This is the template's name, which the fixture registers; the tests look for the spawned
  // object under the name "Whisk".
  bowl.whiskPrefab = "TestWhisk";
  engine::SceneObject& dough = w.CreateObject("Dough", &root.GetTransform());
  // The dough's link back to its bowl is how using the dough comes to swap the station.
  dough.AddComponent<PickableDough>().bowlReference = &bowl;
  return bowl;
}

class BowlTest : public testing::KitchenTest {
 protected:
  BowlTest() {
    testing::RegisterItemTemplate("TestWhisk", false);
    // The factory keeps its own copy of the clips instead of the fixture's pointer. A fresh bowl
    // therefore plays the same clips the tests count, and the factory does not depend on the
    // fixture's lifetime.
    engine::Templates::Register(MixingBowlInteractable::kTemplateName, [sounds = sounds_](engine::World& w) -> engine::SceneObject& {
      return BuildBowl(w, sounds).Object();
    });
    bowl_ = &BuildBowl(W(), sounds_);
    bowl_->GetTransform().SetPosition({1, 0.9f, 2});
    // One egg, one flour and one whisk are missing, so one round of mixing brings each counter
    // down to 0.
    counters_ = &Counters({1, 1, 1});
    bowl_->ingredientManager = counters_;
    spawnPoint_ = &Make("WhiskSpot");
    spawnPoint_->GetTransform().SetPosition({3, 1, 0});
    bowl_->whiskSpawnPoint = spawnPoint_;
  }
  // Brings `name` to the bowl as the player does: carried, offered, used.
  bool Bring(const std::string& name) {
    // A refused item is never used and stays in the hand; the result tells the caller which way it
    // went.
    engine::SceneObject& item = Carry(name);
    const bool offered = bowl_->CanInteract(&item);
    if (offered) bowl_->Interact();
    return offered;
  }
  // Counts firings instead of giving yes or no, so a second whisking would show as 2.
  int Whisked() const { return testing::Fired(*bowl_->animator, "whisk"); }

  BowlSounds sounds_{testing::LongClip("flour"), testing::LongClip("egg"), testing::LongClip("whisk"),
                   testing::LongClip("added")};
  MixingBowlInteractable* bowl_ = nullptr;
  IngredientManager* counters_ = nullptr;
  engine::SceneObject* spawnPoint_ = nullptr;
};

// The match is on the whole name and its case: "flour" and "Whisk (1)" fail although "Flour" and
// "Whisk" pass. Nothing is put in, so the cases do not affect each other.
TEST_F(BowlTest, ItTakesFlourABrokenEggAndAWhiskByTheirExactNames) {
  struct Case {
    const char* carried;
    bool offered;
  } cases[] = {{"Flour", true}, {"BrokenEgg", true}, {"Whisk", true}, {"Egg", false},
               {"flour", false}, {"Dough", false}, {"Whisk (1)", false}};
  for (const Case& c : cases) {
    engine::SceneObject& item = Make(c.carried);
    EXPECT_EQ(bowl_->CanInteract(&item), c.offered) << c.carried;
  }
  EXPECT_FALSE(bowl_->CanInteract(nullptr));
}

// The item that goes in last decides the delay, so each row differs in its last item.
struct OrderCase {
  const char* what;
  std::vector<const char*> order;
  float delay;         // from the last item to the whisking
  bool whiskWaits;     // the whisk model was shown while it waited
};

TEST_F(BowlTest, AllThreeInTheBowlWhisksAtOnceOrAfterTheFlourOrEggDelay) {
  const OrderCase cases[] = {
      {"whisk last: at once", {"Flour", "BrokenEgg", "Whisk"}, 0.0f, false},
      {"egg last: 1.2 s after it", {"Whisk", "Flour", "BrokenEgg"}, 1.2f, true},
      {"flour last: 2.5 s after it", {"Whisk", "BrokenEgg", "Flour"}, 2.5f, true},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Whisks and sounds are counted afresh in each case; a whisk left by the case before would
    // already make Objects("Whisk") 1 before the 3 s are up.
    for (engine::SceneObject* root : W().RootObjects())
      if (root->Name() == "BowlStation" || root->Name() == "Whisk" || root->Name() == "One shot audio")
        W().Destroy(*root);
    W().FlushDestroyed();
    // The old pointer dangles after the flush, so it is replaced before anything uses it.
    bowl_ = &BuildBowl(W(), sounds_);
    bowl_->ingredientManager = counters_ = &Counters({1, 1, 1});
    bowl_->whiskSpawnPoint = spawnPoint_;
    Step();
    bool whiskShown = false;
    for (const char* item : c.order) {
      ASSERT_TRUE(Bring(item));
      EXPECT_EQ(CarriedName(), "") << item << " is taken out of the hand";
      Step();
      // Gathered over all the steps, because the model is hidden again once the whisking starts.
      // With the whisk last, the whisking begins before this look, so it is never seen and the
      // result stays false.
      whiskShown |= bowl_->whiskRenderer->ActiveSelf();
    }
    EXPECT_EQ(whiskShown, c.whiskWaits);
    // The step after the last item has already used one frame. The 5 s limit ends the loop if the
    // whisking never starts.
    float waited = kFrame;
    while (Whisked() == 0 && waited < 5) {
      Step();
      waited += kFrame;
    }
    // A delay of 0 is seen one frame later at the earliest, hence the lower bound of kFrame; the
    // tolerance of one and a half frames absorbs the rounding of 1.2 s and 2.5 s to whole frames.
    EXPECT_NEAR(waited, std::max(c.delay, kFrame), 1.5f * kFrame);
    EXPECT_EQ(Whisked(), 1);
    EXPECT_FALSE(bowl_->whiskRenderer->ActiveSelf());
    EXPECT_EQ(PlayedAtPoint(sounds_.whisk), 1);
    EXPECT_EQ(PlayedAtPoint(sounds_.added), 3) << "one for each item put in, none for a delayed whisking";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Missing(*counters_, i), 0);

    // The two waits bracket the respawn: 2.9 s after the whisking is too early, and 2.9 + 0.15 =
    // 3.05 s is just past it.
    StepSeconds(2.9f);
    EXPECT_EQ(Objects("Whisk"), 0) << "no fresh whisk before 3 s";
    StepSeconds(0.15f);
    ASSERT_EQ(Objects("Whisk"), 1);
    EXPECT_NEAR(glm::length(Find("Whisk")->GetTransform().Position() - Vec3(3, 1, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(testing::Fired(*bowl_->animator, "flour"), 1);
    EXPECT_EQ(testing::Fired(*bowl_->animator, "egg"), 1);
  }
}

// The tick comes with the fresh whisk. In the second case the single check is the one the test
// made itself, so mixing does not play it again; in the third the open task has no karistir row,
// and the whisk returns all the same.
TEST_F(BowlTest, TheFreshWhiskTicksKaristirAndTask1Follows) {
  struct Case {
    const char* what;
    int task;
    std::vector<const char*> ticked;  // before the mixing
    int karistirChecks;               // "check" animations of the row once the whisk is back
    int taskAfter;                    // 1.4 s after the fresh whisk
  } cases[] = {
      {"during task 0 with flour and egg found", 0, {"un_bul", "yumurta_bul"}, 1, 1},
      {"during task 0 with karistir ticked already", 0, {"karistir"}, 1, 0},
      {"during another task", 2, {}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (engine::SceneObject* root : W().RootObjects())
      if (root->Name() == "BowlStation" || root->Name() == "Whisk" || root->Name() == "TaskPanel") W().Destroy(*root);
    W().FlushDestroyed();
    // A new panel for each case, so ticks from the last one cannot complete a task here.
    MakePanel();
    bowl_ = &BuildBowl(W(), sounds_);
    bowl_->whiskSpawnPoint = spawnPoint_;
    OpenTask(c.task);
    for (const char* row : c.ticked) tasks_->TickChecklistItem(row);
    for (const char* item : {"Flour", "BrokenEgg", "Whisk"}) Bring(item);
    // The whisk goes in last, so the whisking starts at once and 3 s are enough for the fresh one.
    StepSeconds(3.0f);
    EXPECT_EQ(Objects("Whisk"), 1) << "the fresh whisk comes in every case";
    // Stays 0 when the open task has no such row, which is what the third case expects.
    int checks = 0;
    for (const CustomCheckbox* row : tasks_->CurrentChecklistItems())
      if (row->GetID() == "karistir") checks = Checks(*row);
    EXPECT_EQ(checks, c.karistirChecks);
    StepSeconds(1.4f);
    EXPECT_EQ(tasks_->CurrentTaskID(), c.taskAfter);
  }
}

// CanInteract goes by the name alone and does not look at what is already inside; Interact is
// where the second flour is left in the hand, with no further animation or sound.
TEST_F(BowlTest, ASecondFlourIsOfferedButNothingIsTaken) {
  Step();
  Bring("Flour");
  engine::SceneObject& second = Carry("Flour");
  EXPECT_TRUE(bowl_->CanInteract(&second));
  // Cleared so that the success message found below can only come from the second use.
  log_.Clear();
  bowl_->Interact();
  EXPECT_EQ(hand_->GetCarriedObject(), &second);
  EXPECT_EQ(testing::Fired(*bowl_->animator, "flour"), 1);
  EXPECT_TRUE(log_.Contains("✅ Etkileşim başarılı: BowlStation"));
  EXPECT_EQ(PlayedAtPoint(sounds_.flour), 1);
}

TEST_F(BowlTest, WithoutWhiskTemplateOrSpotTheTaskDoesNotAdvance) {
  OpenTaskWithTicked(0, {"un_bul", "yumurta_bul"});
  // Without a spot no whisk can appear, and the row's tick hangs on that whisk, not on the
  // whisking itself. The wait of 3.5 s goes past the moment it would have come.
  bowl_->whiskSpawnPoint = nullptr;
  for (const char* item : {"Flour", "BrokenEgg", "Whisk"}) Bring(item);
  StepSeconds(3.5f);
  EXPECT_TRUE(log_.Contains("❌ Whisk prefabı ya da spawn noktası eksik.", engine::LogLevel::Warning));
  EXPECT_FALSE(tasks_->IsChecklistItemTicked(2));
  EXPECT_EQ(tasks_->CurrentTaskID(), 0);
}

TEST_F(BowlTest, TakingTheDoughPutsItInTheHandAndSwapsTheBowlForAFreshOne) {
  engine::SceneObject& table = Make("Table");
  bowl_->GetTransform().SetParent(&table.GetTransform());
  // Set again after the change of parent, so the place the fresh bowl must take over is known
  // exactly.
  bowl_->GetTransform().SetPosition({1, 0.9f, 2});
  Step();
  for (const char* item : {"Flour", "BrokenEgg", "Whisk"}) Bring(item);
  engine::SceneObject& dough = bowl_->GetTransform().Find("Dough")->Object();
  // The reference turns false when its object is destroyed, whereas bowl_ would dangle; after the
  // step below the test no longer touches bowl_.
  engine::Ref<engine::SceneObject> old(&bowl_->Object());
  auto* pick = dough.GetComponent<PickableDough>();
  ASSERT_NE(pick, nullptr);
  EXPECT_TRUE(pick->CanInteract(nullptr));
  pick->Interact();
  Step();
  EXPECT_FALSE(old) << "the finished bowl is gone";
  EXPECT_EQ(hand_->GetCarriedObject(), &dough) << "the dough survives in the hand";
  ASSERT_EQ(Objects("BowlStation"), 1);
  const engine::SceneObject& fresh = *Find("BowlStation");
  EXPECT_EQ(fresh.GetTransform().Parent(), &table.GetTransform());
  EXPECT_NEAR(glm::length(fresh.GetTransform().Position() - Vec3(1, 0.9f, 2)), 0.0f, 1e-4f);
  const auto* freshBowl = fresh.GetComponent<MixingBowlInteractable>();
  // The fresh bowl starts a new round: nothing inside and no whisk showing, though the old one had
  // all three.
  EXPECT_FALSE(freshBowl->FlourAdded() || freshBowl->EggAdded() || freshBowl->WhiskAdded());
  EXPECT_FALSE(freshBowl->whiskRenderer->ActiveSelf());
  EXPECT_TRUE(log_.Contains("🍲 Yeni karıştırma kabı sahneye eklendi: BowlStation"));
}

TEST_F(BowlTest, WithoutTheBowlTemplateTheOldBowlStaysAndTheDoughIsStillTaken) {
  engine::Templates::Register(MixingBowlInteractable::kTemplateName, {});  // as if the template were missing
  Step();
  engine::SceneObject& dough = bowl_->GetTransform().Find("Dough")->Object();
  // Taking the dough does not depend on the swap. With no replacement to build, the old station is
  // kept, so the kitchen is not left without a bowl.
  dough.GetComponent<PickableDough>()->Interact();
  Step();
  EXPECT_TRUE(log_.Contains("❌ Prefab Resources klasöründe bulunamadı ya da silinecek obje eksik.",
                            engine::LogLevel::Error));
  EXPECT_EQ(Objects("BowlStation"), 1);
  EXPECT_EQ(hand_->GetCarriedObject(), &dough);
}

}  // namespace
}  // namespace game
