#pragma once
// The monster on a small navigation world with the player of PlayerFixture, the services its
// catch reaches (the status manager with three lives, the hand, the information panel) and the
// player's camera shake and screen transition. The navigation ground spans (0, 0, 0) to
// (30, 0, 30); the physics ground under it is the player fixture's "Grass" box.
#include <memory>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/render/CameraShake.h"
#include "engine/render/ScreenTransition.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"
#include "game/economy/InfoPanelController.h"
#include "game/interaction/PickupSystem.h"
#include "game/monster/BazuBazuAI.h"
#include "game/status/GameStatusManager.h"
#include "tests/game/economy/CountedSounds.h"
#include "tests/game/player/PlayerFixture.h"

namespace game::testing {

using engine::Ref;
using AIState = BazuBazuAI::AIState;
using AIDifficulty = BazuBazuAI::AIDifficulty;

class MonsterFixture : public PlayerFixture {
 protected:
  static constexpr float kEyeHeight = 0.4f;  // low enough to keep the feet in the cone at the catch

  MonsterFixture() {
    engine::WorldBatch batch(W());
    auto data = std::make_shared<engine::TerrainData>(61, Vec3(30, 10, 30));
    Make("NavGround").AddComponent<engine::Terrain>(data);
    playerLayer_ = engine::Layers::Define("Player");
    player_->Object().SetLayer(playerLayer_);
    // The sensor looks at the body's origin: keep it inside the capsule, not on its tip, so a
    // ray to it always meets the body first.
    mover_->SetCentre({0, 0.9f, 0});
    shake_ = &camera_->Object().AddComponent<engine::CameraShake>();
    player_->transitionEffect = &canvasObject_->AddComponent<engine::ScreenTransition>();
    hand_ = &Make("Hand").AddComponent<PickupSystem>();
    hand_->holdPoint = &Make("HoldPoint", &camera_->GetTransform());
    MakeStatus(3);
    MakeInfoPanel();
  }

  void MakeStatus(int lives) {
    status_ = &Make("GameStatus").AddComponent<GameStatusManager>();
    for (int i = 0; i < lives; ++i) {
      engine::SceneObject& icon = Make("Life", &canvasObject_->GetTransform());
      icon.AddComponent<engine::UiRect>();
      status_->lifeImages.emplace_back(&icon.AddComponent<engine::Image>());
    }
    engine::SceneObject& panel = Make("GameOver", &canvasObject_->GetTransform());
    panel.AddComponent<engine::UiRect>();
    status_->gameOverGroup = &panel.AddComponent<engine::PanelGroup>();
  }
  void MakeInfoPanel() {
    engine::SceneObject& panel = Make("InfoPanel", &canvasObject_->GetTransform());
    info_ = &panel.AddComponent<InfoPanelController>();
    info_->canvasGroup = &panel.AddComponent<engine::PanelGroup>();
    infoText_ = &Make("InfoText", &panel.GetTransform()).AddComponent<engine::Label>();
    info_->infoText = infoText_;
  }

  static std::shared_ptr<engine::AnimatorController> MonsterController() {
    auto c = std::make_shared<engine::AnimatorController>("Monster");
    c->AddBool("isWalking");
    c->AddBool("isRunning");
    c->AddTrigger("hit");
    c->AddState("Idle");
    return c;
  }

  // The monster standing at `at` facing +z, its eyes kEyeHeight up, seeing the player's layer.
  // Call Step() after any further wiring: the monster starts on its first frame.
  BazuBazuAI& MakeMonster(const Vec3& at) {
    engine::WorldBatch batch(W());
    engine::SceneObject& body = Make("BazuBazu");
    body.GetTransform().SetPosition(at);
    agent_ = &body.AddComponent<engine::NavAgent>();
    agent_->speed = 6;
    agent_->stoppingDistance = 0.2f;
    animator_ = &body.AddComponent<engine::Animator>(MonsterController());
    engine::SceneObject& eyes = Make("Eyes", &body.GetTransform());
    eyes.GetTransform().SetLocalPosition({0, kEyeHeight, 0});
    sensor_ = &eyes.AddComponent<CharacterSensor>();
    sensor_->layerMask = engine::LayerMask::Of(playerLayer_);
    monsterFeet_ = &Make("Feet", &body.GetTransform()).AddComponent<engine::AudioSource>();
    ai_ = &body.AddComponent<BazuBazuAI>();
    ai_->sensor = sensor_;
    ai_->playerTransform = &player_->Object();
    ai_->cameraShake = shake_;
    status_->bazuBazuAI = ai_;
    return *ai_;
  }

  engine::SceneObject& MakePoint(const char* name, const Vec3& at) {
    engine::SceneObject& point = Make(name);
    point.GetTransform().SetPosition(at);
    return point;
  }

  // Puts the player somewhere at once, as a respawn does.
  void PutPlayer(const Vec3& at) {
    mover_->SetEnabled(false);
    player_->GetTransform().SetPosition(at);
    mover_->SetEnabled(true);
  }
  // The player `metres` ahead of the monster's eyes along the ground.
  void PutPlayerAhead(float metres) {
    const engine::Transform& t = ai_->GetTransform();
    Vec3 forward = t.Forward();
    forward.y = 0;
    PutPlayer(t.Position() + glm::normalize(forward) * metres + Vec3(0, 0.05f, 0));
  }
  // One field of a component's report.
  static engine::ReportValue Reported(const engine::Component& c, std::string_view key) {
    engine::ReportFields fields;
    c.Report(fields);
    for (const auto& [k, v] : fields.Fields().fields)
      if (k == key) return v;
    return engine::ReportValue{nullptr};
  }
  static float Flat(const Vec3& a, const Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }
  Vec3 MonsterAt() const { return ai_->GetTransform().Position(); }

  int playerLayer_ = -1;
  engine::CameraShake* shake_ = nullptr;
  PickupSystem* hand_ = nullptr;
  GameStatusManager* status_ = nullptr;
  InfoPanelController* info_ = nullptr;
  engine::Label* infoText_ = nullptr;
  engine::NavAgent* agent_ = nullptr;
  engine::Animator* animator_ = nullptr;
  CharacterSensor* sensor_ = nullptr;
  engine::AudioSource* monsterFeet_ = nullptr;
  BazuBazuAI* ai_ = nullptr;
};

}  // namespace game::testing
