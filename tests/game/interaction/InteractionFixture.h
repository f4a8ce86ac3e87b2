#pragma once
// The player's view, hand and interface in a headless world with physics: a camera at eye
// height looking along +z with the targeting on it, a hold point in front of it, the interact,
// drop and use buttons bound as the level binds them, the price panel, the crosshair and a
// wallet. Items are boxes placed straight ahead at a given distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"
#include "game/economy/MoneyController.h"
#include "game/interaction/BuyableItem.h"
#include "game/interaction/IInteractable.h"
#include "game/interaction/InteractionController.h"
#include "game/interaction/PickupSystem.h"
#include "tests/game/economy/CountedSounds.h"
#include "tests/support/WorldTest.h"

namespace game::testing {

// A station that says yes or no to what the hand holds and counts its uses.
class TestStation : public engine::Component, public IInteractable {
 public:
  bool answer = true;
  int uses = 0;
  std::string offeredCarried = "(never asked)";

  bool CanInteract(const engine::SceneObject* carried) override {
    offeredCarried = carried ? carried->Name() : "";
    return answer;
  }
  void Interact() override { ++uses; }
};

// A table case's test name from its `what`: "a pickable within reach" → APickableWithinReach.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  bool upper = true;
  for (const char* p = info.param.what; *p; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) {
      name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

inline constexpr float kEyeHeight = 1.6f;
inline constexpr float kItemSize = 0.4f;

// A box item with a single-material renderer and a highlight that is off, as the level makes them.
inline engine::SceneObject& BuildItem(engine::World& world, const std::string& name, const std::string& tag) {
  engine::SceneObject& item = world.CreateObject(name);
  item.SetTag(tag);
  item.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(kItemSize));
  item.AddComponent<engine::MeshRenderer>(nullptr, engine::Material::Make({1, 1, 1, 1}));
  item.AddComponent<engine::OutlineHighlight>().SetEnabled(false);
  return item;
}

class InteractionTest : public engine::testing::WorldTest {
 public:
  using WorldTest::W;
  static constexpr const char* kShelfEggTemplate = "TestShelfEgg";

  InteractionTest() {
    engine::Layers::ResetForTests();
    carriedLayer_ = engine::Layers::Define(PickupSystem::kCarriedLayer);
    untargetedLayer_ = engine::Layers::Define("RaycastNull");
    audio_ = &W().AddSystem<engine::AudioWorld>(engine::AudioSettings{.maxVoices = 1024});
    Make("Ears").AddComponent<engine::AudioListener>();
    engine::Templates::Register(kShelfEggTemplate, [](engine::World& w) -> engine::SceneObject& {
      engine::SceneObject& egg = BuildItem(w, "ShelfEgg", InteractionController::kPickableTag);
      egg.AddComponent<engine::RigidBody>();
      BuyableItem& tag = egg.AddComponent<BuyableItem>();
      tag.price = 30;
      tag.oneTimePurchase = false;
      return egg;
    });

    engine::WorldBatch batch(W());
    view_ = &Make("PlayerCamera");
    view_->GetTransform().SetPosition({0, kEyeHeight, 0});
    hold_ = &Make("HoldPoint", &view_->GetTransform());
    hold_->GetTransform().SetLocalPosition({0.3f, -0.3f, 0.5f});

    interactButton_ = &MakeButton("InteractButton");
    dropButton_ = &MakeButton("DropButton");
    useButton_ = &Make("UseButton");
    engine::SceneObject& panel = Make("BuyPanel");
    panel.AddComponent<engine::UiRect>();
    buyPanel_ = &panel.AddComponent<engine::PanelGroup>();
    priceText_ = &Make("PriceText", &panel.GetTransform()).AddComponent<engine::Label>();
    crosshair_ = &Make("Crosshair").AddComponent<engine::UiRect>();

    engine::SceneObject& wallet = Make("Wallet");
    insufficientText_ = &Make("InsufficientText").AddComponent<engine::Label>();
    wallet_ = &wallet.AddComponent<MoneyController>();
    wallet_->insufficientText = insufficientText_;

    engine::SceneObject& handObject = Make("Hand");
    handSource_ = &handObject.AddComponent<engine::AudioSource>();
    hand_ = &handObject.AddComponent<PickupSystem>();
    hand_->holdPoint = hold_;
    hand_->audioSource = handSource_;
    hand_->pickupSound = LongClip("pickup");
    hand_->dropSound = LongClip("drop");
    hand_->dropButton = dropButton_;
    hand_->useButton = useButton_;

    aim_ = &view_->AddComponent<InteractionController>();
    aim_->interactButton = interactButton_;
    aim_->crosshairImage = crosshair_;
    aim_->buyPanel = buyPanel_;
    aim_->priceText = priceText_;

    // As the level binds them: the buttons call the handlers.
    engine::Ref<InteractionController> aim(aim_);
    engine::Ref<PickupSystem> hand(hand_);
    interactButton_->GetComponent<engine::Button>()->onClick.Add([aim] {
      if (aim) aim->OnInteractPressed();
    });
    dropButton_->GetComponent<engine::Button>()->onClick.Add([hand] {
      if (hand) hand->Drop();
    });
  }

  // An item straight ahead whose near face is `distance` from the eye.
  engine::SceneObject& Item(const std::string& name, float distance,
                            const std::string& tag = InteractionController::kPickableTag) {
    return ItemAt(name, {0, kEyeHeight, distance + kItemSize * 0.5f}, tag);
  }
  engine::SceneObject& ItemAt(const std::string& name, const engine::Vec3& position,
                              const std::string& tag = InteractionController::kPickableTag) {
    engine::WorldBatch batch(W());  // its collider joins where it stands
    engine::SceneObject& item = BuildItem(W(), name, tag);
    item.GetTransform().SetPosition(position);
    return item;
  }
  // Puts an object somewhere by hand; the physics sees it there at once.
  void Place(engine::SceneObject& object, const engine::Vec3& position) {
    object.GetTransform().SetPosition(position);
    engine::PhysicsWorld::Of(W()).SyncTransforms();
  }
  // A station on `object` that answers `answer`.
  static TestStation& Station(engine::SceneObject& object, bool answer) {
    TestStation& s = object.AddComponent<TestStation>();
    s.answer = answer;
    return s;
  }
  BuyableItem& ForSale(engine::SceneObject& item, int price, bool oneTime = true) {
    BuyableItem& tag = item.AddComponent<BuyableItem>();
    tag.price = price;
    tag.oneTimePurchase = oneTime;
    return tag;
  }
  // Puts `amount` in the wallet at once.
  void Earn(int amount) { wallet_->SetMoneyInstantly(amount, false); }

  // Presses as a finger does: a hidden button does not click.
  bool PressInteract() { return interactButton_->GetComponent<engine::Button>()->Click(); }
  bool PressDrop() { return dropButton_->GetComponent<engine::Button>()->Click(); }
  // Turns the view by `yaw` degrees (0 looks along +z, 180 at nothing).
  void Turn(float yaw) { view_->GetTransform().SetEulerAngles({0, yaw, 0}); }

  // Whether the player sees a line round the object: its highlight is on and its renderer draws it.
  static bool Outlined(const engine::SceneObject& item) {
    const auto* outline = item.GetComponent<engine::OutlineHighlight>();
    const auto* renderer = item.GetComponent<engine::MeshRenderer>();
    if (!outline || !renderer || !outline->Enabled() || !outline->OutlineMaterial()->visible) return false;
    const auto& drawn = renderer->materials;
    return std::find(drawn.begin(), drawn.end(), outline->OutlineMaterial()) != drawn.end();
  }
  std::string TargetName() const { return aim_->Target() ? aim_->Target()->Name() : ""; }
  std::string CarriedName() const { return hand_->GetCarriedObject() ? hand_->GetCarriedObject()->Name() : ""; }
  int Sounds() const { return audio_->ActiveVoiceCount(); }

  engine::AudioWorld* audio_ = nullptr;
  int carriedLayer_ = -1;
  int untargetedLayer_ = -1;
  engine::SceneObject* view_ = nullptr;
  engine::SceneObject* hold_ = nullptr;
  engine::SceneObject* interactButton_ = nullptr;
  engine::SceneObject* dropButton_ = nullptr;
  engine::SceneObject* useButton_ = nullptr;
  engine::PanelGroup* buyPanel_ = nullptr;
  engine::Label* priceText_ = nullptr;
  engine::UiRect* crosshair_ = nullptr;
  engine::Label* insufficientText_ = nullptr;
  MoneyController* wallet_ = nullptr;
  engine::AudioSource* handSource_ = nullptr;
  PickupSystem* hand_ = nullptr;
  InteractionController* aim_ = nullptr;

 private:
  engine::SceneObject& MakeButton(const char* name) {
    engine::SceneObject& b = Make(name);
    b.AddComponent<engine::UiRect>();
    b.AddComponent<engine::Button>();
    return b;
  }
};

}  // namespace game::testing
