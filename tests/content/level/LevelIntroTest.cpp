// The level's intro as content builds it, over a stand-in for the player's rig: what is seen
// and heard while it plays, and that it ends exactly on the player's own view.
#include "content/Content.h"
#include "content/level/IntroBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/ui/Button.h"
#include "game/frontend/FirstCinematicController.h"
#include "tests/support/WorldTest.h"

namespace content {
namespace {
using namespace engine;

// SetUp builds the rig and the intro and takes one step, so each test starts one frame into the
// timeline. The raw pointers lead to objects of the test's world.
class LevelIntroTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    RegisterContent();
    AudioWorld::Of(W());
    {
      WorldBatch batch(W());
      player = &Make("Player");
      // Unturned, the player carries the eye straight above it: 2.15 + 1.62 puts the camera at
      // height 3.77, looking 8 degrees off level. The intro has to finish on this view.
      player->GetTransform().SetPositionAndRotation({0, 2.15f, -4.5f}, math::Identity());
      SceneObject& eye = Make("PlayerCamera", &player->GetTransform());
      eye.GetTransform().SetLocalPosition({0, 1.62f, 0});
      eye.GetTransform().SetLocalEulerAngles({8, 0, 0});
      playerCamera = &eye.AddComponent<Camera>();
      playerCamera->fieldOfView = 65.0f;
      eye.AddComponent<AudioListener>();
      eye.AddComponent<Light>(Light::Type::Spot).range = 22.0f;
      controls = &Make("Controls");
      // The rig is complete before the intro is built round it. The two objects handed over are
      // the ones the tests expect switched off while it plays and on again afterwards.
      intro = &BuildLevelIntro(W(), {Ref<SceneObject>(player), Ref<SceneObject>(controls)});
    }
    timeline = W().Find("IntroDirector")->GetComponent<TimelinePlayer>();
    introCamera = W().Find("IntroCamera")->GetComponent<Camera>();
    Step();
  }

  // False for an object that is missing as well as for one hidden by itself or a parent; where a
  // test means gone for good it checks Find for null.
  bool Shown(const char* name) {
    SceneObject* o = W().Find(name);
    return o && o->ActiveInHierarchy();
  }
  static float Gap(const Transform& a, const Transform& b) { return glm::length(a.Position() - b.Position()); }

  SceneObject* player = nullptr;
  SceneObject* controls = nullptr;
  Camera* playerCamera = nullptr;
  Camera* introCamera = nullptr;
  TimelinePlayer* timeline = nullptr;
  game::FirstCinematicController* intro = nullptr;
};

TEST_F(LevelIntroTest, ShowsTheTitleAndTheFarmerWalkingToTheDoorThroughItsOwnCamera) {
  EXPECT_GE(timeline->Duration(), 10.0f);
  EXPECT_LE(timeline->Duration(), 15.0f);
  EXPECT_EQ(Camera::Main(W()), introCamera);
  EXPECT_FALSE(player->ActiveSelf());
  EXPECT_FALSE(controls->ActiveSelf());
  EXPECT_TRUE(Shown("IntroSkipButton"));
  EXPECT_FALSE(Shown("IntroTitle")) << "the title comes in after the opening";

  SceneObject* farmer = W().Find("IntroFarmer");
  ASSERT_NE(farmer, nullptr);
  const Vec3 start = farmer->GetTransform().Position();
  StepSeconds(2.0f);
  EXPECT_TRUE(Shown("IntroTitle"));
  const Vec3 walked = farmer->GetTransform().Position() - start;
  // The product is 2.55, so a straight-line distance between 1.95 and 3.15 passes.
  EXPECT_NEAR(glm::length(walked), 1.5f * 1.7f, 0.6f) << "an old man's pace";
  // Both vectors have length one, so 0.95 allows about 18 degrees between his heading and his
  // path.
  EXPECT_GT(glm::dot(glm::normalize(walked), farmer->GetTransform().Forward()), 0.95f) << "he faces where he walks";

  StepSeconds(6.0f);
  EXPECT_FALSE(Shown("IntroTitle"));
  EXPECT_LT(Gap(introCamera->GetTransform(), farmer->GetTransform()), 8.0f) << "the camera follows him to the house";

  const AudioSource* door = W().Find("IntroDoorSound")->GetComponent<AudioSource>();
  bool doorHeard = false;
  // Looks after every step, for at most 240 steps, and stops at the first one with the sound
  // playing, so the time checked below is when the door was first heard.
  for (int i = 0; i < 60 * 4 && !doorHeard; ++i) {
    Step();
    doorHeard = door->IsPlaying();
  }
  EXPECT_TRUE(doorHeard);
  EXPECT_GT(timeline->CurrentTime(), 9.0f);
  StepSeconds(1.5f);
  EXPECT_FALSE(Shown("IntroFarmer")) << "gone in at the door";
}

TEST_F(LevelIntroTest, EndsOnThePlayersOwnViewAndHandsItOver) {
  // Stops just short of the end, while the intro's camera still has the view; the half second
  // further down then carries the timeline past its end.
  StepSeconds(timeline->Duration() - 0.2f);
  EXPECT_LT(Gap(introCamera->GetTransform(), playerCamera->GetTransform()), 1e-3f);
  EXPECT_LT(math::Angle(introCamera->GetTransform().Rotation(), playerCamera->GetTransform().Rotation()), 0.1f);
  // Compared exactly, unlike position and rotation, which have a small tolerance.
  EXPECT_EQ(introCamera->fieldOfView, playerCamera->fieldOfView) << "no jump of the lens at the hand-over";
  StepSeconds(0.5f);
  EXPECT_TRUE(intro->hasEnded);
  EXPECT_EQ(Camera::Main(W()), playerCamera);
  EXPECT_TRUE(player->ActiveSelf());
  EXPECT_TRUE(controls->ActiveSelf());
  EXPECT_EQ(W().Find("IntroFarmer"), nullptr);
  EXPECT_FALSE(Shown("IntroCanvas"));
  EXPECT_FALSE(Shown("IntroCameraLight")) << "only the player's flashlight is left";
}

TEST_F(LevelIntroTest, TheSkipButtonEndsItWithTheSkipSound) {
  StepSeconds(3.0f);
  // Three seconds in is well before the shortest length allowed, 10 s, so the ending comes from
  // the click.
  W().Find("IntroSkipButton")->GetComponent<Button>()->Click();
  Step();
  EXPECT_TRUE(intro->hasEnded);
  EXPECT_FALSE(timeline->IsPlaying());
  EXPECT_TRUE(player->ActiveSelf());
  EXPECT_EQ(Camera::Main(W()), playerCamera);
  EXPECT_FALSE(Shown("IntroCameraLight"));
  // The skip sound plays from the intro camera's own object, which therefore has to outlast the
  // hand-over although its view and light are finished.
  EXPECT_TRUE(W().Find("IntroCamera")->GetComponent<AudioSource>()->IsPlaying()) << "the skip sound";
  EXPECT_EQ(W().Find("IntroFarmer"), nullptr);
}

}  // namespace
}  // namespace content
