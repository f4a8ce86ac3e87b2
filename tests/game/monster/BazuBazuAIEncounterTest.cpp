// The monster meets the player: the catch and its timeline, the respawn, the revolver's stun
// with its notice, and the switch to the physics ragdoll and back.
#include <gtest/gtest.h>

#include "engine/audio/AudioWorld.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Registry.h"
#include "game/status/PrefKeys.h"
#include "tests/game/monster/MonsterFixture.h"

namespace game::testing {
namespace {

// The timeline tests share one sequence: MakeCatch builds the scene, Catch steps until the monster
// has the player and stores that moment in caughtAt_, and StepTo moves on to times counted from
// it. StepTo therefore needs Catch first. Moments are checked in pairs, kMargin before and kMargin
// after, so an event that comes too early fails as surely as one that comes too late.
class BazuBazuAIEncounterTest : public MonsterFixture {
 protected:
  static constexpr float kMargin = 0.05f;  // either side of a moment on the timeline

  // The monster at (15, 0, 5) facing +z, the player 6 m ahead of it, a spawn point across the
  // ground and a jumpscare speaker of its own.
  void MakeCatch() {
    MakeMonster(kMonsterStart);
    spawn_ = &MakePoint("PlayerSpawn", kSpawn);
    ai_->playerSpawnPoint = spawn_;
    // The scream sits on an object of its own, outside the monster's sources, because the catch
    // mutes those while the scream must be heard.
    jumpscare_ = &Make("JumpscareSpeaker").AddComponent<engine::AudioSource>();
    jumpscare_->clip = LongClip("scream");
    ai_->jumpscareAudio = jumpscare_;
    ai_->footstepSource = monsterFeet_;
    // The fields above are set before this first frame, and the player comes into view only after
    // it.
    Step();
    PutPlayerAhead(6);
  }
  // Steps to the frame of the catch and remembers its game time.
  void Catch() {
    // Three seconds cover the wait for a sensor pass and the run over the 6 m.
    ASSERT_TRUE(StepUntil([&] { return ai_->state == AIState::Stunned; }, 3)) << "caught";
    caughtAt_ = engine::Time::GameTime();
  }
  // Stops at the first frame at or past the moment. Time does not run back, so calls must go in
  // ascending order, and a moment already passed returns at once.
  void StepTo(double sinceCatch) {
    while (engine::Time::GameTime() < caughtAt_ + sinceCatch) Step();
  }
  // Checks the mute flags alone, whether or not a source is playing. Null references are skipped.
  bool OwnSoundsMuted() const {
    for (const Ref<engine::AudioSource>& s : ai_->myAudioSources)
      if (s && !s->mute) return false;
    return true;
  }
  // The angle between the camera pivot's forward and the line from it to a point kLookHeight above
  // the monster's position. Zero means it looks straight at that point.
  float CameraOffMonster() const {
    const Vec3 eye = pivot_->GetTransform().Position();
    const Vec3 target = MonsterAt() + Vec3(0, MonsterEncounter::kLookHeight, 0);
    return engine::math::Angle(pivot_->GetTransform().Forward(), target - eye);
  }

  static inline const Vec3 kMonsterStart{15, 0, 5};
  static inline const Vec3 kSpawn{5, 0.05f, 25};
  engine::SceneObject* spawn_ = nullptr;
  engine::AudioSource* jumpscare_ = nullptr;
  double caughtAt_ = 0;
};

TEST_F(BazuBazuAIEncounterTest, ACatchRunsItsTimeline) {
  MakeCatch();
  // Something to hold, so that the empty hand after the catch means the item was dropped.
  engine::SceneObject& flour = Make("Flour");
  flour.AddComponent<engine::BoxCollider>().SetSize(Vec3(0.2f));
  flour.AddComponent<engine::RigidBody>();
  hand_->Pickup(flour);
  // A voice already playing, so that the silence checked below has to come from the catch.
  ai_->voiceSource->clip = LongClip("growl");
  ai_->voiceSource->Play();
  Catch();

  // 0 s: locked, empty hands, wider view, the monster faces the player, its sounds muted, the scream.
  EXPECT_TRUE(player_->controlsLocked);
  EXPECT_EQ(std::get<std::string>(Reported(*ai_, "state").value), "Stunned");
  EXPECT_FALSE(hand_->HasObject());
  EXPECT_FALSE(ai_->canDoJumpscare);
  EXPECT_TRUE(agent_->IsStopped());
  EXPECT_TRUE(animator_->IsTriggerSet("hit"));
  EXPECT_FALSE(animator_->GetBool("isRunning"));
  Vec3 toPlayer = player_->GetTransform().Position() - MonsterAt();
  // Height is dropped, since only the heading is compared.
  toPlayer.y = 0;
  EXPECT_LT(engine::math::Angle(ai_->GetTransform().Forward(), toPlayer), 1.0f);
  EXPECT_TRUE(OwnSoundsMuted());
  EXPECT_FALSE(ai_->voiceSource->IsPlaying());
  EXPECT_TRUE(jumpscare_->IsPlaying());
  EXPECT_FALSE(jumpscare_->mute);
  // The first check comes just after the snap should be complete.
  StepTo(MonsterEncounter::kCameraSnapTime + kMargin);
  EXPECT_LT(CameraOffMonster(), 1.0f) << "the camera turned to the monster within a tenth of a second";
  EXPECT_GT(camera_->fieldOfView, kStartFov);

  // 0.6 s: shake and blood.
  StepTo(0.6 - kMargin);
  EXPECT_FALSE(shake_->IsShaking());
  EXPECT_FALSE(blood_->IsTriggerSet("in"));
  StepTo(0.6 + kMargin);
  EXPECT_TRUE(shake_->IsShaking());
  EXPECT_TRUE(blood_->IsTriggerSet("in"));

  // 1.5 s: a life lost, both put back, the view reset.
  StepTo(1.5 - kMargin);
  EXPECT_EQ(status_->currentLives, 3);
  EXPECT_EQ(ai_->state, AIState::Stunned);
  StepTo(1.5 + kMargin);
  EXPECT_EQ(status_->currentLives, 2);
  EXPECT_EQ(ai_->state, AIState::Patrol);
  EXPECT_TRUE(ai_->canDoJumpscare);
  // The timer starts at 5 s with the respawn, and by now it has lost only the margin and about a
  // frame, which leaves more than 4.9.
  EXPECT_GT(ai_->ignorePlayerTimer, 4.9f);
  EXPECT_LT(Flat(MonsterAt(), kMonsterStart), 0.1f);
  EXPECT_LT(Flat(player_->GetTransform().Position(), kSpawn), 0.1f);
  EXPECT_FALSE(OwnSoundsMuted());
  EXPECT_TRUE(player_->transitionEffect->Running());
  // The respawn moves the player at 1.5 s but gives control back only at 2.0 s, under cover of the
  // running transition.
  EXPECT_TRUE(player_->controlsLocked);

  // 2.0 s: control comes back.
  StepTo(2.0 - kMargin);
  EXPECT_TRUE(player_->controlsLocked);
  StepTo(2.0 + kMargin);
  EXPECT_FALSE(player_->controlsLocked);
  // The view eases back instead of jumping, so it is checked a full second after control returns.
  StepTo(3.0);
  EXPECT_NEAR(camera_->fieldOfView, kStartFov, 0.5f);
}

TEST_F(BazuBazuAIEncounterTest, TheLastLifeStillRespawnsAndLeavesTheMonsterPassive) {
  // Two of the three lives go beforehand, so the catch takes the last one.
  status_->LoseLife();
  status_->LoseLife();
  MakeCatch();
  Catch();
  StepTo(1.5 + kMargin);
  EXPECT_EQ(status_->currentLives, 0);
  EXPECT_TRUE(status_->isGameOver);
  // The life is lost within the respawn, and the monster is found passive a frame later.
  Step();
  EXPECT_TRUE(ai_->isPassive);
  StepTo(2.0 + kMargin);
  EXPECT_FALSE(player_->controlsLocked) << "the respawn finishes";
  EXPECT_EQ(status_->gameOverGroup->alpha, 1.0f) << "the game-over panel is shown";
  EXPECT_EQ(std::get<bool>(Reported(*status_, "gameOverShown").value), true);
  EXPECT_EQ(std::get<bool>(Reported(*ai_, "isPassive").value), true);

  PutPlayer(kMonsterStart + Vec3(0, 0.05f, 3));
  // Seven seconds outlast the 5 s for which any respawn makes it ignore the player, so only
  // passivity can explain that no chase begins.
  StepSeconds(7);
  EXPECT_EQ(ai_->state, AIState::Patrol);
  EXPECT_FALSE(player_->controlsLocked) << "no second catch";
  EXPECT_EQ(status_->currentLives, 0);
}

TEST_F(BazuBazuAIEncounterTest, WithoutASpawnPointThePlayerStaysButStillLosesALife) {
  MakeCatch();
  // Cleared after MakeCatch, which sets it. The rest of the catch must run as usual, with a
  // warning in the log instead of the move.
  ai_->playerSpawnPoint = nullptr;
  Catch();
  const Vec3 caughtAt = player_->GetTransform().Position();
  StepTo(2.0 + kMargin);
  EXPECT_LT(Flat(player_->GetTransform().Position(), caughtAt), 0.1f);
  EXPECT_EQ(status_->currentLives, 2);
  EXPECT_FALSE(player_->controlsLocked);
  EXPECT_TRUE(log_.Contains("spawn point", engine::LogLevel::Warning));
}

TEST_F(BazuBazuAIEncounterTest, AfterARespawnItIgnoresThePlayerForFiveSeconds) {
  MakeCatch();
  spawn_->GetTransform().SetPosition(kMonsterStart + Vec3(0, 0.05f, 6));  // right in front of its start
  Catch();
  StepTo(1.5 + kMargin);
  ASSERT_EQ(ai_->state, AIState::Patrol);
  // The ignore time starts at the respawn, 1.5 s after the catch, so it ends at 6.5 s. This stops
  // 0.2 s short of that.
  StepTo(1.5 + 4.8);
  EXPECT_EQ(ai_->state, AIState::Patrol);
  EXPECT_FALSE(sensor_->GetVisibleObjects().empty()) << "standing in plain sight";
  // The remaining 0.2 s and up to 0.25 s until the next sensor pass stay within the 0.6 s.
  EXPECT_TRUE(StepUntil([&] { return ai_->state == AIState::Chase; }, 0.6f));
}

TEST_F(BazuBazuAIEncounterTest, TheStunNoticeSaysHowLongItIsGone) {
  // The time is rounded to whole seconds with halves going up, and is given in minutes only when
  // the result is a multiple of 60. So 90 stays in seconds and 120 becomes 2 minutes. 180.5
  // becomes 181 seconds, where rounding to even would give 180 and so minutes.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{5, "5 seconds"},   {90, "90 seconds"}, {120, "2 minutes"},  {60, "1 minutes"},
               {7.5f, "8 seconds"}, {0.4f, "0 seconds"}, {180.5f, "181 seconds"}};
  for (const auto& c : cases) EXPECT_EQ(MonsterEncounter::DurationText(c.seconds), c.text) << c.seconds;

  MakeMonster(kMonsterStart);
  Step();
  ai_->Stun();
  EXPECT_EQ(infoText_->text, "<i>Bazu Bazu Kelmo</i> is gone for <b>5 seconds</b>.");
}

TEST_F(BazuBazuAIEncounterTest, TheStunNoticeIsInTurkishWhenThatIsTheStoredLanguage) {
  // Stored before the monster is made, so the language is in place when the notice is written.
  engine::Prefs::SetInt(PrefKeys::kLanguage, 1);
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{120, "<i>Bazu Bazu Kelmo</i> <b>2 dakika</b> boyunca ortadan kayboldu."},
               {7.5f, "<i>Bazu Bazu Kelmo</i> <b>8 saniye</b> boyunca ortadan kayboldu."}};
  MakeMonster(kMonsterStart);
  Step();
  for (const auto& c : cases) {
    // The duration is read anew at each Stun, and the second shot lands while the first still
    // holds, so its notice must replace the earlier text.
    ai_->stunDuration = c.seconds;
    ai_->Stun();
    EXPECT_EQ(infoText_->text, c.text) << c.seconds;
  }
}

TEST_F(BazuBazuAIEncounterTest, TwoShotsThreeSecondsApartKeepItDownUntilEightSeconds) {
  MakeMonster(kMonsterStart);
  ai_->Object().AddComponent<engine::CapsuleCollider>();
  engine::SceneObject& faint = Make("FaintVoice", &ai_->GetTransform());
  ai_->ragdollAudioSource = &faint.AddComponent<engine::AudioSource>();
  ai_->faintClips = {LongClip("ugh"), LongClip("oof")};
  // A waypoint to walk to, so that lying still below is the stun's doing and not a lack of
  // somewhere to go.
  ai_->patrolPoints = {&MakePoint("Waypoint", {15, 0, 25})};
  ai_->sensor = nullptr;
  Step();
  ASSERT_TRUE(ai_->selfCollider);
  const double shot = engine::Time::GameTime();
  const auto until = [&](double t) {
    while (engine::Time::GameTime() < shot + t) Step();
  };
  ai_->Stun();
  const Vec3 downAt = MonsterAt();
  until(3);
  // The second shot starts the 5 s anew: 3 + 5 = 8, where the first alone would have ended at 5.
  ai_->Stun();
  // It is already down when the second shot comes, so no second faint sound may join the first.
  EXPECT_EQ(engine::AudioWorld::Of(W()).ActiveVoiceCount(), 1) << "one faint sound";
  until(8 - kMargin);
  EXPECT_TRUE(ai_->isRagdoll);
  EXPECT_FALSE(ai_->selfCollider->Enabled());
  EXPECT_LT(Flat(MonsterAt(), downAt), 0.01f) << "it lies where it fell";
  EXPECT_EQ(ai_->state, AIState::Patrol) << "a stun leaves the state alone";
  until(8 + kMargin);
  EXPECT_FALSE(ai_->isRagdoll);
  EXPECT_TRUE(ai_->selfCollider->Enabled());
  // The timer of the first shot must not be left running behind the second.
  EXPECT_FALSE(ai_->stunCoroutine.IsRunning());
}

TEST_F(BazuBazuAIEncounterTest, TheRagdollSwitchesBodiesCollidersAndSounds) {
  MakeMonster(kMonsterStart);
  auto& main = ai_->Object().AddComponent<engine::CapsuleCollider>();
  ai_->mainCollider = &main;
  std::vector<engine::RigidBody*> bodies;
  std::vector<engine::Collider*> limbs;
  engine::Transform* parent = &ai_->GetTransform();
  // Each limb hangs from the one before, giving the chain Spine, Arm, Leg, so the brain has to
  // search below its direct children. Bodies start kinematic and limb colliders off, the state in
  // which the animation drives them.
  for (const char* name : {"Spine", "Arm", "Leg"}) {
    engine::SceneObject& limb = Make(name, parent);
    engine::RigidBody& body = limb.AddComponent<engine::RigidBody>();
    body.SetKinematic(true);
    engine::BoxCollider& collider = limb.AddComponent<engine::BoxCollider>();
    collider.SetSize(Vec3(0.2f));
    collider.SetEnabled(false);
    bodies.push_back(&body);
    limbs.push_back(&collider);
    parent = &limb.GetTransform();
  }
  // The leg is the last of the chain, so switching it off takes no other limb with it.
  limbs.back()->Object().SetActive(false);  // gathered though inactive
  engine::SceneObject& faint = Make("FaintVoice", &ai_->GetTransform());
  ai_->ragdollAudioSource = &faint.AddComponent<engine::AudioSource>();
  ai_->faintClips = {LongClip("ugh"), LongClip("oof")};
  ai_->footstepSource = monsterFeet_;
  engine::Templates::Register("TestSmoke", [](engine::World& w) -> engine::SceneObject& {
    engine::SceneObject& o = w.CreateObject("Smoke");
    engine::ParticleEffect& p = o.AddComponent<engine::ParticleEffect>();
    // One second of emission plus the longest particle life of 2 s gives the 3 s expected in the
    // first case below.
    p.duration = 1;
    p.startLifetime = {1, 2};
    return o;
  });
  // Without a particle effect there is no length to derive, and the object is kept for 5 s.
  engine::Templates::Register("TestDust", [](engine::World& w) -> engine::SceneObject& { return w.CreateObject("Dust"); });
  Step();
  engine::AudioWorld& audio = engine::AudioWorld::Of(W());

  const struct {
    const char* smoke;
    // The object is looked up by the name its template gives it, not by the name the template is
    // registered under.
    const char* object;
    float lifetime;
  } cases[] = {{"TestSmoke", "Smoke", 3}, {"TestDust", "Dust", 5}};
  int32_t lastFaint = -1;
  for (const auto& c : cases) {
    ai_->ragdollSmokePrefab = c.smoke;
    ai_->SetRagdoll(true);
    ai_->SetRagdoll(true);  // already down: nothing more
    EXPECT_FALSE(animator_->Enabled());
    EXPECT_FALSE(agent_->Enabled());
    EXPECT_FALSE(main.Enabled());
    for (engine::RigidBody* b : bodies) EXPECT_FALSE(b->IsKinematic()) << b->Object().Name();
    for (engine::Collider* l : limbs) EXPECT_TRUE(l->Enabled()) << l->Object().Name();
    Step();
    EXPECT_EQ(audio.ActiveVoiceCount(), 1) << "one faint sound";
    EXPECT_TRUE(ai_->ragdollAudioSource->IsPlaying());
    // The last index carries over from case to case, so with two clips the second fall must use
    // the other one.
    EXPECT_NE(ai_->lastFaintIdx, lastFaint) << "not the same faint sound twice in a row";
    lastFaint = ai_->lastFaintIdx;
    EXPECT_FALSE(ai_->ragdollAudioSource->mute);
    EXPECT_TRUE(ai_->voiceSource->mute);
    EXPECT_TRUE(monsterFeet_->mute);
    // Cut short so that the next case starts from silence and again counts exactly one voice.
    ai_->ragdollAudioSource->Stop();

    ai_->SetRagdoll(false);
    EXPECT_TRUE(animator_->Enabled());
    EXPECT_TRUE(agent_->Enabled());
    EXPECT_TRUE(main.Enabled());
    for (engine::RigidBody* b : bodies) EXPECT_TRUE(b->IsKinematic()) << b->Object().Name();
    for (engine::Collider* l : limbs) EXPECT_FALSE(l->Enabled()) << l->Object().Name();
    EXPECT_FALSE(ai_->voiceSource->mute);
    engine::SceneObject* smoke = W().Find(c.object);
    ASSERT_NE(smoke, nullptr) << c.smoke;
    EXPECT_LT(Flat(smoke->GetTransform().Position(), MonsterAt()), 0.01f);
    // The two waits look a tenth of a second either side of the lifetime: at 2.9 and 3.1 s for the
    // smoke, at 4.9 and 5.1 s for the dust.
    StepSeconds(c.lifetime - 0.1f);
    EXPECT_NE(W().Find(c.object), nullptr) << c.smoke;
    StepSeconds(0.2f);
    EXPECT_EQ(W().Find(c.object), nullptr) << c.smoke << " is gone after its effect";
  }
  // The templates are registered globally and not in this test's world, so they are removed for
  // the tests that follow.
  engine::Templates::Clear();
}

}  // namespace
}  // namespace game::testing
