// What the crosshair offers and what the interact button then does: buying, using, picking up.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "game/interaction/MoneyModel.h"
#include "tests/game/interaction/InteractionFixture.h"

namespace game {
namespace {

using testing::InteractionTest;
using testing::kEyeHeight;
using testing::TestStation;

// ------------------------------------------------------------------ what is offered

struct OfferCase {
  // Also becomes the test's name through CaseName, which drops spaces and punctuation, so two rows
  // have to differ in letters or digits.
  const char* what;
  // Builds the scene ahead and returns the object the crosshair should offer (null for none).
  std::function<engine::SceneObject*(InteractionTest&)> arrange;
  // The expected isLookingAtTarget. It is separate from the offer, because digging ground with the
  // shovel in hand gives focus while offering nothing.
  bool focused;
  const char* price;  // the price panel's text; nullptr when the panel is hidden
};

// The scene is built by the row's arrange function inside the test body, when the fixture's
// pointers are already set.
class OfferTest : public InteractionTest, public ::testing::WithParamInterface<OfferCase> {};

constexpr const char* kPickable = InteractionController::kPickableTag;

// Distances run to the near face of the box, whose centre is 0.2 farther on. With a reach of 3, a
// face at 2.9 is found although the centre is at 3.1, and a face at 3.1 is missed. The rows
// written as (item, nullptr) build the item for its effect and expect no offer.
const OfferCase kOffers[] = {
    {"a pickable within reach", [](InteractionTest& t) { return &t.Item("Flour", 2.9f); }, true, nullptr},
    {"a pickable just beyond the reach of 3 units", [](InteractionTest& t) { return (t.Item("Flour", 3.1f), nullptr); },
     false, nullptr},
    {"a longer reach finds it",
     [](InteractionTest& t) {
       t.aim_->raycastDistance = 3.5f;
       return &t.Item("Flour", 3.1f);
     },
     true, nullptr},
    {"a pickable for sale shows its price",
     [](InteractionTest& t) {
       engine::SceneObject& lamp = t.Item("Lamp", 2);
       t.ForSale(lamp, 40);
       return &lamp;
     },
     true, "40 $"},
    {"a price tag switched off takes it off sale",
     [](InteractionTest& t) {
       engine::SceneObject& lamp = t.Item("Lamp", 2);
       // The tag stays on the lamp but is disabled, so the lamp is still offered as a plain
       // pick-up, without a price.
       t.ForSale(lamp, 40).SetEnabled(false);
       return &lamp;
     },
     true, nullptr},
    {"a station that accepts what is carried",
     [](InteractionTest& t) {
       // Without the pickable tag, only the station's answer can make the bowl an offer.
       engine::SceneObject& bowl = t.Item("Bowl", 2, "Untagged");
       t.Station(bowl, true);
       return &bowl;
     },
     true, nullptr},
    {"a station that says no",
     [](InteractionTest& t) {
       t.Station(t.Item("Bowl", 2, "Untagged"), false);
       return static_cast<engine::SceneObject*>(nullptr);
     },
     false, nullptr},
    {"a station that says no but can be picked up",
     [](InteractionTest& t) {
       engine::SceneObject& dough = t.Item("Dough", 2, kPickable);
       t.Station(dough, false);
       return &dough;
     },
     true, nullptr},
    {"an untagged box", [](InteractionTest& t) { return (t.Item("Crate", 2, "Untagged"), nullptr); }, false, nullptr},
    {"a pickable moved to the untargeted layer",
     [](InteractionTest& t) {
       // The flour stands where it would otherwise be offered; only its layer differs.
       t.Item("Flour", 2).SetLayer(t.untargetedLayer_);
       return static_cast<engine::SceneObject*>(nullptr);
     },
     false, nullptr},
    {"the nearer of two objects",
     [](InteractionTest& t) {
       // The far item is made first, so picking the first one created would fail. Both lie within
       // the reach of 3.
       t.Item("Far", 2.5f);
       return &t.Item("Near", 1);
     },
     true, nullptr},
    {"ground to dig with empty hands",
     [](InteractionTest& t) { return (t.Item("Ground", 2, InteractionController::kDiggableTag), nullptr); }, false,
     nullptr},
    {"ground to dig with the shovel in hand: the crosshair grows, nothing is offered",
     [](InteractionTest& t) {
       // BuildItem sets no position, and the shovel goes straight into the hand without being
       // aimed at.
       t.hand_->Pickup(testing::BuildItem(t.W(), InteractionController::kShovelName, kPickable));
       t.Item("Ground", 2, InteractionController::kDiggableTag);
       return static_cast<engine::SceneObject*>(nullptr);
     },
     true, nullptr},
    {"ground to dig with another tool in hand",
     [](InteractionTest& t) {
       // A tool counts as the shovel only under kShovelName; this other name leaves the crosshair
       // unfocused.
       t.hand_->Pickup(testing::BuildItem(t.W(), "ShovelDiggerOld", kPickable));
       t.Item("Ground", 2, InteractionController::kDiggableTag);
       return static_cast<engine::SceneObject*>(nullptr);
     },
     false, nullptr},
};

TEST_P(OfferTest, TheCrosshairOffersWhatItLooksAt) {
  const OfferCase& c = GetParam();
  engine::SceneObject* expected = c.arrange(*this);
  Step(2);

  EXPECT_EQ(aim_->Target(), expected);
  EXPECT_EQ(interactButton_->ActiveSelf(), expected != nullptr) << "the interact button shows only for an offer";
  EXPECT_EQ(aim_->isLookingAtTarget, c.focused);
  if (expected) {
    EXPECT_TRUE(Outlined(*expected));
  }
  // Looks through the whole world, so a highlight left on an object that is not offered fails the
  // case.
  for (const auto& object : W().Objects())
    if (object.get() != expected) {
      EXPECT_FALSE(Outlined(*object)) << object->Name() << " is outlined";
    }
  EXPECT_EQ(buyPanel_->alpha, c.price ? 1.0f : 0.0f);
  EXPECT_EQ(buyPanel_->interactable, c.price != nullptr);
  EXPECT_EQ(buyPanel_->blocksInput, c.price != nullptr);
  EXPECT_EQ(priceText_->text, c.price ? c.price : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, OfferTest, ::testing::ValuesIn(kOffers), testing::CaseName<OfferCase>);

TEST_F(InteractionTest, TheOfferFollowsTheViewAndTheHighlightMovesWithIt) {
  engine::SceneObject& flour = Item("Flour", 2);
  // The box is 0.4 wide, so a centre at x = 2.2 puts its near face 2 units away, the same as the
  // flour's.
  engine::SceneObject& egg = ItemAt("Egg", {2.2f, kEyeHeight, 0});  // to the right
  Step();
  EXPECT_EQ(TargetName(), "Flour");
  Turn(90);
  Step();
  EXPECT_EQ(TargetName(), "Egg");
  EXPECT_TRUE(Outlined(egg));
  EXPECT_FALSE(Outlined(flour));
  Turn(180);
  Step();
  EXPECT_EQ(aim_->Target(), nullptr);
  EXPECT_FALSE(Outlined(egg));
  EXPECT_FALSE(interactButton_->ActiveSelf());
  EXPECT_EQ(aim_->hittingObject.Get(), &egg) << "the last object hit is kept while the ray hits nothing";
}

TEST_F(InteractionTest, LookingAwayHidesTheButtonSoARememberedTargetCannotBeTaken) {
  engine::SceneObject& flour = Item("Flour", 2);
  Step();
  Turn(180);
  Step();
  // The controller still remembers the flour after the view has turned away. What stops the
  // pick-up is the hidden button, whose Click returns false.
  EXPECT_EQ(aim_->currentPickable.Get(), &flour);
  EXPECT_FALSE(PressInteract());
  EXPECT_EQ(hand_->GetCarriedObject(), nullptr);
}

TEST_F(InteractionTest, TheCrosshairGrowsTowardsItsFocusedScaleAndBack) {
  Item("Flour", 2);
  Step();
  const float afterOneFrame = crosshair_->GetTransform().LocalScale().x;
  // A frame closes the fraction 5 * kFrame of the remaining gap, and the first gap is 1.3 - 1.0 =
  // 0.3.
  EXPECT_NEAR(afterOneFrame, 1.0f + 0.3f * 5.0f * kFrame, 1e-4f);
  // At that rate, two seconds shrink the gap by a factor of roughly e^10, to about 0.00001, well
  // inside the tolerance of 0.001.
  StepSeconds(2);
  EXPECT_NEAR(crosshair_->GetTransform().LocalScale().x, 1.3f, 1e-3f);
  EXPECT_NEAR(crosshair_->GetTransform().LocalScale().z, 1.3f, 1e-3f);
  Turn(180);
  StepSeconds(2);
  EXPECT_NEAR(crosshair_->GetTransform().LocalScale().y, 1.0f, 1e-3f);
}

// ------------------------------------------------------------------ pressing interact

TEST_F(InteractionTest, PickingUpIsFreeAndTheCarriedItemIsNotTargeted) {
  Earn(100);
  engine::SceneObject& flour = Item("Flour", 2);
  // The egg's near face at 2.5 is behind the flour, which fills 2.0 to 2.4, so it can be targeted
  // only once the flour is out of the way.
  engine::SceneObject& egg = Item("Egg", 2.5f);
  Step();
  ASSERT_TRUE(PressInteract());
  EXPECT_EQ(hand_->GetCarriedObject(), &flour);
  EXPECT_EQ(wallet_->actualMoney, 100);
  Step();
  EXPECT_EQ(aim_->Target(), &egg) << "the crosshair looks past the flour in the hand";
}

struct PurchaseCase {
  const char* what;
  int money;
  int price;
  bool bought;
  int moneyAfter;
};

// Enough means at least the price: 40 buys a lamp for 40 and leaves 0, while 39 buys nothing and
// stays 39.
TEST_F(InteractionTest, APickableForSaleIsBoughtOnlyWithEnoughMoney) {
  const PurchaseCase cases[] = {
      {"plenty of money", 100, 40, true, 60},
      {"exactly the price", 40, 40, true, 0},
      {"one short", 39, 40, false, 39},
      {"a free item with an empty wallet", 0, 0, true, 0},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A lamp bought in the previous row is still in the hand; the loop below clears one that was
    // left unsold.
    hand_->DestroyCarriedObject();
    for (const auto& o : W().Objects())
      if (o->Name() == "Lamp") W().Destroy(*o);
    W().FlushDestroyed();
    // The amount is added to the balance, so the difference is passed: going from 60 left by the
    // first row to 40 takes -20.
    wallet_->SetMoneyInstantly(c.money - wallet_->actualMoney, false);
    // Clears the message of a refused row, which would otherwise still be there when the free item
    // is checked.
    insufficientText_->text.clear();

    engine::SceneObject& lamp = Item("Lamp", 2);
    BuyableItem& tag = ForSale(lamp, c.price);
    Step();
    ASSERT_TRUE(PressInteract());

    EXPECT_EQ(wallet_->actualMoney, c.moneyAfter);
    EXPECT_EQ(hand_->GetCarriedObject() == &lamp, c.bought);
    EXPECT_EQ(tag.Enabled(), !c.bought) << "a bought item is off sale; an unaffordable one stays on it";
    EXPECT_EQ(insufficientText_->text, c.bought ? "" : "Insufficient Balance!");
    // Read before the next Step, so it is the purchase itself that hides the button and not a new
    // look at the scene.
    EXPECT_EQ(interactButton_->ActiveSelf(), !c.bought) << "a purchase forgets the target";
    if (c.bought) {
      EXPECT_FALSE(Outlined(lamp));
    }
    Step();
    if (!c.bought) {
      // The one refused row has a price of 40, so the text can be fixed here.
      EXPECT_EQ(priceText_->text, "40 $") << "still offered for sale";
    }
  }
}

TEST_F(InteractionTest, AOneTimePurchaseBecomesAnOrdinaryPickUp) {
  Earn(100);
  engine::SceneObject& lamp = Item("Lamp", 2);
  ForSale(lamp, 40);
  Step();
  PressInteract();
  ASSERT_EQ(hand_->GetCarriedObject(), &lamp);
  hand_->ForceDrop();
  // The carried lamp is not targeted, so it is dropped and set back with its near face 2 units
  // ahead.
  Place(lamp, {0, kEyeHeight, 2.2f});
  Step();

  EXPECT_EQ(aim_->Target(), &lamp);
  EXPECT_EQ(buyPanel_->alpha, 0.0f) << "no price any more";
  EXPECT_TRUE(Outlined(lamp)) << "it lights up like any pick-up";
  PressInteract();
  EXPECT_EQ(hand_->GetCarriedObject(), &lamp);
  // The first press took 40 of the 100; the second took nothing.
  EXPECT_EQ(wallet_->actualMoney, 60);
}

TEST_F(InteractionTest, ARepeatablePurchaseHandsOutCopiesWithTheSameName) {
  Earn(100);
  // The copies are made from a template, so the shelf egg has to come from one too. The template
  // names it ShelfEgg, and the rename below shows that a copy takes its name from the displayed
  // object.
  engine::SceneObject* shelf = W().Instantiate(kShelfEggTemplate, {0, kEyeHeight, 2.2f}, engine::math::Identity());
  ASSERT_NE(shelf, nullptr);
  shelf->SetName("Egg");
  shelf->GetComponent<engine::RigidBody>()->SetKinematic(true);  // it rests on its shelf
  Step();
  ASSERT_TRUE(Outlined(*shelf));
  ASSERT_TRUE(PressInteract());

  engine::SceneObject* first = hand_->GetCarriedObject();
  ASSERT_NE(first, nullptr);
  // The hand gets a new object while the one on the shelf stays where it is.
  EXPECT_NE(first, shelf);
  EXPECT_EQ(first->Name(), "Egg");
  EXPECT_EQ(first->TemplateName(), kShelfEggTemplate);
  EXPECT_EQ(wallet_->actualMoney, 70);
  EXPECT_FALSE(first->GetComponent<BuyableItem>()->Enabled()) << "the copy carries no price tag";
  EXPECT_FALSE(Outlined(*first)) << "the copy is not highlighted";
  // The copy's material list may still hold the outline material, as long as that material is not
  // drawn.
  for (const engine::MaterialPtr& m : first->GetComponent<engine::MeshRenderer>()->materials)
    if (m->outline) {
      EXPECT_FALSE(m->visible);
    }

  Step();
  EXPECT_TRUE(shelf->GetComponent<BuyableItem>()->Enabled()) << "the displayed egg stays on sale";
  EXPECT_EQ(shelf->GetTransform().Position(), engine::Vec3(0, kEyeHeight, 2.2f));
  EXPECT_EQ(aim_->Target(), shelf);
  EXPECT_EQ(priceText_->text, "30 $");

  ASSERT_TRUE(PressInteract());
  engine::SceneObject* second = hand_->GetCarriedObject();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_NE(second, shelf);
  EXPECT_EQ(second->Name(), "Egg");
  // Two sales at 30 each bring 100 down to 70 and then 40.
  EXPECT_EQ(wallet_->actualMoney, 40);
  // Having no parent means the first copy no longer hangs from the hold point.
  EXPECT_EQ(first->GetTransform().Parent(), nullptr) << "the first copy was let go for the second";
}

TEST_F(InteractionTest, ARepeatableItemThatCannotBeCopiedIsNotPaidFor) {
  // With 100 in the wallet and a price of 30, a lack of money cannot be what stops the sale.
  Earn(100);
  ForSale(Item("Egg", 2), 30, false);  // made by hand, not from a template
  Step();
  PressInteract();
  EXPECT_EQ(wallet_->actualMoney, 100);
  EXPECT_EQ(hand_->GetCarriedObject(), nullptr);
  EXPECT_TRUE(log_.Contains("nothing was sold", engine::LogLevel::Warning));
}

struct StationSaleCase {
  const char* what;
  // When true, the purchase leaves the charge to the station. TestStation takes no money, so the
  // balance stays 100; otherwise it is 100 - 75 = 25.
  bool notInstant;
  int moneyAfter;
};

TEST_F(InteractionTest, AStationForSaleIsUsedAndChargedUnlessItChargesItself) {
  const StationSaleCase cases[] = {
      {"charged by the purchase", false, 25},
      {"charged by the station itself", true, 100},
  };
  for (const StationSaleCase& c : cases) {
    SCOPED_TRACE(c.what);
    wallet_->SetMoneyInstantly(100 - wallet_->actualMoney, false);
    engine::SceneObject& radio = Item("Radio", 2, "Untagged");
    TestStation& station = radio.AddComponent<TestStation>();
    station.answer = false;  // goods are offered whatever the station answers
    ForSale(radio, 75).notInstant = c.notInstant;
    Step();
    ASSERT_EQ(aim_->Target(), &radio);
    PressInteract();
    EXPECT_EQ(station.uses, 1);
    EXPECT_EQ(wallet_->actualMoney, c.moneyAfter);
    EXPECT_EQ(hand_->GetCarriedObject(), nullptr);
    // Removes the radio before the next row puts another in the same place.
    W().Destroy(radio);
    W().FlushDestroyed();
  }
}

TEST_F(InteractionTest, AStationIsAskedWithWhatTheHandHoldsAndAPickableOneThatSaysNoIsTaken) {
  engine::SceneObject& flour = Item("Flour", 1);
  Step();
  PressInteract();
  ASSERT_EQ(hand_->GetCarriedObject(), &flour);

  engine::SceneObject& dough = Item("Dough", 2);
  TestStation& station = dough.AddComponent<TestStation>();
  station.answer = false;
  Step();
  // The station is asked while aiming, before a press, and is told what the hand holds at that
  // moment.
  EXPECT_EQ(station.offeredCarried, "Flour");
  PressInteract();
  EXPECT_EQ(station.uses, 0);
  // The hand held the flour until now, so taking the dough also replaces what was carried.
  EXPECT_EQ(hand_->GetCarriedObject(), &dough) << "picked up instead";

  station.answer = true;
  // A carried item is not targeted, so the dough has to leave the hand before its station can be
  // used.
  hand_->ForceDrop();
  Place(dough, {0, kEyeHeight, 2.2f});
  Step();
  PressInteract();
  EXPECT_EQ(station.uses, 1);
  EXPECT_EQ(hand_->GetCarriedObject(), nullptr) << "used, not picked up";
}

TEST_F(InteractionTest, MoneyOnTheGroundPaysOnceAndIsGone) {
  engine::SceneObject& note = Item("Money", 2, "Untagged");
  note.AddComponent<MoneyModel>();
  Step();
  ASSERT_EQ(aim_->Target(), &note);
  PressInteract();
  PressInteract();  // a second finger in the same frame
  // One payment of 25; a second press that paid again would give 50.
  EXPECT_EQ(wallet_->actualMoney, 25);
  // The note still exists until the frame ends, so a reference can be taken now; it turns empty
  // once the Step has destroyed the object.
  engine::Ref<engine::SceneObject> gone(&note);
  Step();
  EXPECT_FALSE(gone);
  EXPECT_EQ(aim_->Target(), nullptr);
}

TEST_F(InteractionTest, WithoutAWalletMoneyStaysAndNothingIsSold) {
  // The money stands in front of the lamp, so the first press reaches the money and the second,
  // after the note is moved away, reaches the lamp.
  engine::SceneObject& note = Item("Money", 1, "Untagged");
  note.AddComponent<MoneyModel>();
  engine::SceneObject& lamp = Item("Lamp", 2);
  // A price of 0 would suit an empty wallet, so the sale fails because there is no wallet at all.
  ForSale(lamp, 0);
  // From here on wallet_ points to a destroyed component, so neither it nor Earn may be used in
  // the rest of the test.
  W().Destroy(wallet_->Object());
  W().FlushDestroyed();
  Step();
  PressInteract();
  Step();
  EXPECT_TRUE(W().Find("Money")) << "the money is left lying";
  EXPECT_TRUE(log_.Contains("no wallet", engine::LogLevel::Warning));
  Place(note, {0, -10, 0});
  Step();
  PressInteract();
  EXPECT_EQ(hand_->GetCarriedObject(), nullptr);
}

TEST_F(InteractionTest, ASecondControllerOrHandRemovesItsOwnObject) {
  engine::SceneObject& otherCamera = Make("OtherCamera");
  otherCamera.AddComponent<InteractionController>();
  engine::SceneObject& otherHand = Make("OtherHand");
  otherHand.AddComponent<PickupSystem>();
  // The references are taken before the Step in which the extra objects remove themselves, so they
  // can show that the whole objects are gone and not just the components.
  const engine::Ref<engine::SceneObject> camera(&otherCamera), hand(&otherHand);
  Step();
  EXPECT_FALSE(camera);
  EXPECT_FALSE(hand);
  // The instances created first, by the fixture, stay in charge.
  EXPECT_EQ(InteractionController::Instance(), aim_);
  EXPECT_EQ(PickupSystem::Instance(), hand_);
}

TEST_F(InteractionTest, TheReportNamesTheTargetAndTheButton) {
  Item("Flour", 2);
  Step();
  engine::ReportFields fields;
  aim_->Report(fields);
  // Guards the indexing below, which goes by position: the target comes first and the button's
  // visibility second, so a new field placed before them would break these checks.
  ASSERT_GE(fields.Fields().fields.size(), 2u);
  EXPECT_EQ(std::get<std::string>(fields.Fields().fields[0].second.value), "Flour");
  EXPECT_EQ(std::get<bool>(fields.Fields().fields[1].second.value), true);
  Turn(180);
  Step();
  engine::ReportFields none;
  aim_->Report(none);
  // Without a target the field is still reported, holding null and not an empty name.
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(none.Fields().fields[0].second.value));
  EXPECT_EQ(std::get<bool>(none.Fields().fields[1].second.value), false);
}

}  // namespace
}  // namespace game
