// The monster in the real level: how it is wired, its difficulty from the stored preference,
// its sleep through the intro, what its eyes reach, its ragdoll, and the captions of its sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/level/MonsterBuilder.h"
#include "content/level/SoundCaptions.h"
#include "content/meshes/MonsterModel.h"
#include "content/meshes/Surfaces.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/CameraShake.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Label.h"
#include "tests/content/MonsterFixture.h"

namespace content::testing {
namespace {
using engine::Vec3;

class MonsterLevelTest : public MonsterLevelFixture {
 protected:
  engine::SceneObject& Limb(const char* path) const { return monster->GetTransform().Find(path)->Object(); }
  // The monster standing at `at` facing north (+z), held there: it is asleep.
  void StandMonster(const Vec3& at) {
    ASSERT_TRUE(monster->isPassive);
    monster->agent->Warp(at);
    monster->GetTransform().SetRotation(engine::math::Identity());
  }
  bool SeesPlayer() const {
    return monster->sensor->CanSeeTarget(*player->Object().GetComponent<engine::CharacterMover>());
  }
};

TEST_F(MonsterLevelTest, IsWiredToThePlayerTheStatusManagerAndItsRound) {
  EXPECT_EQ(monster->Object().Name(), "BazuBazu");
  EXPECT_EQ(status->bazuBazuAI.Get(), monster);
  EXPECT_EQ(monster->playerTransform.Get(), &player->Object());
  // Its eyes see the player's layer alone, and the player's body is on it.
  const int playerLayer = engine::Layers::NameToLayer("Player");
  EXPECT_EQ(monster->sensor->layerMask, engine::LayerMask::Of(playerLayer));
  EXPECT_EQ(player->Object().Layer(), playerLayer);
  // The spawn point is where the player starts, facing north; the shake is on the player's camera.
  ASSERT_TRUE(monster->playerSpawnPoint);
  EXPECT_LT(glm::distance(monster->playerSpawnPoint->GetTransform().Position(), Position()), 0.2f);
  EXPECT_EQ(monster->playerSpawnPoint->GetTransform().Rotation(), engine::math::Identity());
  ASSERT_TRUE(monster->cameraShake);
  EXPECT_EQ(monster->cameraShake->Object().Name(), "PlayerCamera");
  // The scream sounds from outside the monster, whose own sources the catch mutes.
  ASSERT_TRUE(monster->jumpscareAudio);
  for (const auto& own : monster->myAudioSources) EXPECT_NE(own.Get(), monster->jumpscareAudio.Get());
  // Every waypoint of the map's round, each on the navigation mesh.
  EXPECT_EQ(monster->patrolPoints.size(), LevelMap::OfKind(PlaceKind::Waypoint).size());
  for (const auto& point : monster->patrolPoints) {
    const Vec3 at = point->GetTransform().Position();
    const auto onMesh = engine::NavigationWorld::Of(W()).SamplePosition(at, 2.0f);
    ASSERT_TRUE(onMesh.has_value()) << point->Name();
    EXPECT_LT(glm::distance(*onMesh, at), 1.0f) << point->Name();
  }
  for (const char* ground : {kGroundGrass, kGroundDirt, kGroundWood, kGroundStone}) {
    const auto steps = std::find_if(monster->footstepData.begin(), monster->footstepData.end(),
                                    [&](const game::FootstepData& d) { return d.groundTag == ground; });
    ASSERT_NE(steps, monster->footstepData.end()) << ground;
    EXPECT_FALSE(steps->footstepClips.empty()) << ground;
  }
  EXPECT_FALSE(monster->searchVoiceClips.empty());
  EXPECT_FALSE(monster->faintClips.empty());
}

TEST_F(MonsterLevelTest, ItsLimbsWaitAsARagdollHeldByJoints) {
  EXPECT_EQ(monster->Object().GetComponent<engine::RigidBody>(), nullptr);
  ASSERT_TRUE(monster->mainCollider);
  EXPECT_TRUE(monster->mainCollider->Enabled());
  EXPECT_EQ(monster->ragdollBodies.size(), meshes::MonsterJoints().size());
  for (const meshes::MonsterJoint& j : meshes::MonsterJoints()) {
    engine::SceneObject& limb = Limb(j.path);
    ASSERT_NE(limb.GetComponent<engine::RigidBody>(), nullptr) << j.path;
    EXPECT_TRUE(limb.GetComponent<engine::RigidBody>()->IsKinematic()) << j.path;
    EXPECT_FALSE(limb.GetComponent<engine::Collider>()->Enabled()) << j.path;
    // Every limb but the hips is held to the one above it.
    EXPECT_EQ(limb.GetComponent<engine::BallJoint>() != nullptr, std::string_view(j.path) != "Pelvis") << j.path;
  }
}

TEST_F(MonsterLevelTest, SleepsThroughTheIntroAndItsGraceThenWakes) {
  EXPECT_TRUE(monster->isPassive);
  StepSeconds(MonsterWake::kDefaultGrace - 1.0f);
  EXPECT_TRUE(monster->isPassive);
  EXPECT_FALSE(wake->Woken());
  StepSeconds(1.5f);
  EXPECT_TRUE(wake->Woken());
  EXPECT_FALSE(monster->isPassive);
  EXPECT_TRUE(monster->canDoJumpscare);
}

TEST_F(MonsterLevelTest, ItsEyesHoldThePlayerFromTheEdgeOfSightDownToTheCatch) {
  const Vec3 from = GroundAt("Yard") + Vec3(0, 0, -10);
  StandMonster(from);
  for (float metres : {20.5f, 15.0f, 8.0f, 4.0f, 2.0f, 1.5f, 1.2f}) {
    PutPlayer(from + Vec3(0, 0.1f, metres));
    StepSeconds(0.35f);  // a whole pass of the sensor
    EXPECT_TRUE(SeesPlayer()) << metres << " m ahead";
  }
  // Off to the side of the cone, and behind it, nothing.
  for (Vec3 offset : {Vec3(6, 0.1f, 6), Vec3(0, 0.1f, -5)}) {
    PutPlayer(from + offset);
    StepSeconds(0.35f);
    EXPECT_FALSE(SeesPlayer()) << offset.x << ", " << offset.z;
  }
}

TEST_F(MonsterLevelTest, ThePlacesToHideBlockItsSight) {
  struct Case {
    const char* hide;
    const char* cover;
  };
  for (Case c : {Case{"HideBehindCrates", "CrateStack"}, Case{"HideBehindBarrels", "Barrels"},
                 Case{"HideBehindStalls", "MarketStall2"}, Case{"HideBehindBales", "HayBales"}}) {
    // The monster 10 m beyond the cover, looking over it at the hiding place.
    const Vec3 hide = GroundAt(c.hide), cover = GroundAt(c.cover);
    Vec3 away = cover - hide;
    away.y = 0;
    away = glm::normalize(away);
    StandMonster(cover + away * 10.0f);
    monster->GetTransform().SetRotation(engine::math::LookRotation(-away, engine::math::kUp));
    PutPlayer(hide + Vec3(0, 0.1f, 0));
    StepSeconds(0.35f);
    EXPECT_FALSE(SeesPlayer()) << c.hide;
    // Stepping out in front of the cover, the player is seen.
    PutPlayer(cover + away * 5.0f + Vec3(0, 0.1f, 0));
    StepSeconds(0.35f);
    EXPECT_TRUE(SeesPlayer()) << c.hide << ", stepped out";
  }
}

TEST_F(MonsterLevelTest, AShotDropsItAsARagdollThatGetsUpWholeInSmoke) {
  WakeNow();
  engine::SceneObject& pelvis = Limb("Pelvis");
  const Vec3 restLocal = pelvis.GetTransform().LocalPosition();
  monster->Stun();
  EXPECT_TRUE(monster->isRagdoll);
  EXPECT_FALSE(monster->mainCollider->Enabled());
  EXPECT_FALSE(pelvis.GetComponent<engine::RigidBody>()->IsKinematic());
  EXPECT_TRUE(pelvis.GetComponent<engine::Collider>()->Enabled());
  StepSeconds(2.0f);
  // It has fallen in one piece: the hips lie low, every limb still at its joint.
  EXPECT_LT(pelvis.GetTransform().Position().y - monster->GetTransform().Position().y, 0.7f);
  for (const meshes::MonsterJoint& j : meshes::MonsterJoints()) {
    const auto* joint = Limb(j.path).GetComponent<engine::BallJoint>();
    if (!joint) continue;
    EXPECT_TRUE(joint->IsConnected()) << j.path;
    const engine::Transform& parent = *Limb(j.path).GetTransform().Parent();
    EXPECT_LT(glm::distance(Limb(j.path).GetTransform().Position(), parent.TransformPoint(j.at)), 0.15f) << j.path;
  }
  EXPECT_TRUE(W().Find("InfoText")->GetComponent<engine::Label>()->text.find("5 seconds") != std::string::npos);
  StepSeconds(3.1f);
  EXPECT_FALSE(monster->isRagdoll);
  EXPECT_TRUE(pelvis.GetComponent<engine::RigidBody>()->IsKinematic());
  EXPECT_FALSE(pelvis.GetComponent<engine::Collider>()->Enabled());
  EXPECT_NE(W().Find(kMonsterSmoke), nullptr);
  StepSeconds(0.5f);
  EXPECT_LT(glm::distance(pelvis.GetTransform().LocalPosition(), restLocal), 0.01f) << "the body stands up again";
}

class MonsterDifficultyTest : public MonsterLevelFixture, public ::testing::WithParamInterface<int> {
 protected:
  MonsterDifficultyTest() : MonsterLevelFixture(GetParam()) {}
};

TEST_P(MonsterDifficultyTest, TheStoredDifficultyTakesAtTheStartOfTheLevel) {
  const bool hard = GetParam() == 3;
  EXPECT_EQ(static_cast<int>(monster->difficulty), GetParam());
  ASSERT_TRUE(monster->targetRenderer);
  EXPECT_EQ(monster->targetRenderer->GetMaterial() == monster->horrorMaterial, hard);
  EXPECT_FLOAT_EQ(monster->voiceSource->pitch, hard ? 0.8f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EasyMediumHard, MonsterDifficultyTest, ::testing::Values(1, 2, 3));

class MonsterCaptionsTest : public MonsterLevelFixture, public ::testing::WithParamInterface<int> {
 protected:
  MonsterCaptionsTest() : MonsterLevelFixture(2, GetParam()) {}
  std::string Shown() { return W().Find("Captions")->GetComponent<engine::Label>()->text; }
};

TEST_P(MonsterCaptionsTest, NameTheSoundsOfTheHuntWhenTheyAreOn) {
  const bool on = GetParam() == 1;
  WakeNow();
  // It walks its round unseeing, the player a few metres off: its tread.
  monster->ignorePlayerTimer = 1000;
  const Vec3 at = monster->GetTransform().Position();
  PutPlayer(at + Vec3(6, 0.2f, 0));
  ASSERT_TRUE(StepUntil([&] { return monster->footstepSource->IsPlaying(); }, 3));
  Step();
  EXPECT_EQ(Shown().find("[footsteps nearby]") != std::string::npos, on) << Shown();
  // It spots the player ahead of it: the shriek and the music.
  Vec3 ahead = monster->GetTransform().Forward();
  ahead.y = 0;
  PutPlayer(monster->GetTransform().Position() + glm::normalize(ahead) * 5.0f + Vec3(0, 0.2f, 0));
  monster->ignorePlayerTimer = 0;
  ASSERT_TRUE(StepUntil([&] { return monster->state == AIState::Chase; }, 1));
  Step();
  EXPECT_EQ(Shown().find("[it found you]") != std::string::npos, on) << Shown();
  EXPECT_EQ(Shown().find("[chase music]") != std::string::npos, on) << Shown();
  if (!on) {
    EXPECT_EQ(Shown(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, MonsterCaptionsTest, ::testing::Values(1, 0));

}  // namespace
}  // namespace content::testing
