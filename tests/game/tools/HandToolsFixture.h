#pragma once
// The player's view and hand (the interaction world) with what the tools in the hand reach: a
// camera to aim through, the status manager with its ammunition display and win banner, the
// information panel, the player with the metal detector, and a revolver as the level has it.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "game/economy/InfoPanelController.h"
#include "game/player/PlayerController.h"
#include "game/status/GameStatusManager.h"
#include "game/tools/MetalDedektorController.h"
#include "game/tools/RevolverGun.h"
#include "tests/game/interaction/InteractionFixture.h"
#include "tests/game/kitchen/KitchenFixture.h"

namespace game::testing {

class HandToolsTest : public InteractionTest {
 protected:
  static constexpr const char* kRevolverTemplate = "TestRevolver";

  HandToolsTest() {
    engine::WorldBatch batch(W());
    view_->AddComponent<engine::Camera>();
    engine::SceneObject& status = Make("GameStatus");
    status_ = &status.AddComponent<GameStatusManager>();
    ammoPanel_ = &Make("AmmoPanel");
    ammoPanel_->SetActive(false);
    status_->ammoPanel = ammoPanel_;
    status_->ammoText = &Make("AmmoText", &ammoPanel_->GetTransform()).AddComponent<engine::Label>();
    status_->winAnimator = &AnimatorWith(status, {"in"});
    engine::SceneObject& loading = Make("Loading");
    status_->loadingGroup = &loading.AddComponent<engine::PanelGroup>();

    engine::SceneObject& info = Make("InfoPanel");
    info_ = &info.AddComponent<InfoPanelController>();
    info_->canvasGroup = &info.AddComponent<engine::PanelGroup>();
    info_->infoText = &Make("InfoText", &info.GetTransform()).AddComponent<engine::Label>();

    engine::SceneObject& player = Make("Player");
    player.AddComponent<PlayerController>().controlsLocked = true;
    detector_ = &player.AddComponent<MetalDedektorController>();
  }

  // A revolver item named `name` straight ahead, `slots` bullets in its cylinder, its gun on a child.
  RevolverGun& Revolver(int slots = 5, const std::string& name = "Revolver") {
    engine::SceneObject& item = Item(name, 1.0f);
    engine::WorldBatch batch(W());
    engine::SceneObject& barrel = Make("Barrel", &item.GetTransform());
    RevolverGun& gun = barrel.AddComponent<RevolverGun>();
    for (int i = 0; i < slots; ++i) gun.bulletRenderers.emplace_back(&Make("Bullet", &barrel.GetTransform()));
    gun.animator = &AnimatorWith(barrel, {RevolverGun::kDrawTrigger, RevolverGun::kShootTrigger});
    gun.audioSource = &barrel.AddComponent<engine::AudioSource>();
    gun.shootSound = LongClip("bang");
    gun.noAmmoSound = LongClip("click");
    gun.loadSound = LongClip("load");
    gun.drawSound = LongClip("draw");
    gun.hitLayer = engine::LayerMask::All().Without(carriedLayer_);
    return gun;
  }
  std::string AmmoText() const { return status_->ammoText->text; }
  std::string InfoText() const { return info_->infoText->text; }

  GameStatusManager* status_ = nullptr;
  engine::SceneObject* ammoPanel_ = nullptr;
  InfoPanelController* info_ = nullptr;
  MetalDedektorController* detector_ = nullptr;
};

}  // namespace game::testing
