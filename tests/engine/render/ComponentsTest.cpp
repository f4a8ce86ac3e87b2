// The render components in a headless world (no renderer system): cameras answer view rays,
// particles follow the game clock, the outline adds and removes its material, the shake and the
// screen transition run their curves. Nothing here needs GL.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenTransition.h"
#include "tests/support/WorldTest.h"

namespace engine {
namespace {

class RenderComponents : public testing::WorldTest {
 protected:
  // Fixes the picture size the pixel checks rely on: the centre is (640, 360) and the last pixel
  // (1279, 719).
  RenderComponents() { Screen::Set(1280, 720); }
  Camera& MakeCamera(const Vec3& at, const Vec3& euler) {
    SceneObject& o = Make("Eye");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetEulerAngles(euler);
    return o.AddComponent<Camera>();
  }
};

TEST_F(RenderComponents, WorkWithoutARendererSystem) {
  MakeCamera({0, 1, 0}, {0, 0, 0});
  Make("Crate").AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}), Material::Make(Vec4(1)));
  Step(3);
  // Confirms the premise of the test: the steps above really ran with no renderer in the world.
  EXPECT_EQ(Renderer::Of(W()), nullptr);
  EXPECT_NE(Camera::Main(W()), nullptr);
}

TEST_F(RenderComponents, ViewRayThroughAScreenPointProjectsBackOntoThatPoint) {
  Camera& cam = MakeCamera({2, 1.7f, -3}, {15, 30, 0});
  const Vec2 points[] = {{640, 360}, {0, 0}, {1279, 719}, {100, 600}, {1100, 50}};
  for (const Vec2& p : points) {
    const Ray ray = cam.ScreenPointToRay(p);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // Every point along one ray must land on the same pixel. Several distances are needed because
    // a wrong direction could still pass close to the origin.
    for (float d : {1.0f, 7.5f, 60.0f}) {
      const auto back = cam.WorldToScreenPoint(ray.GetPoint(d));
      ASSERT_TRUE(back.has_value());
      EXPECT_NEAR(back->x, p.x, 0.05f);
      EXPECT_NEAR(back->y, p.y, 0.05f);
    }
  }
  const Ray centre = cam.ViewportPointToRay({0.5f, 0.5f});
  EXPECT_GT(glm::dot(centre.direction, cam.GetTransform().Forward()), 0.99999f);
  // The ray starts on the near plane, where the drawn picture starts.
  EXPECT_NEAR(glm::dot(centre.origin - cam.GetTransform().Position(), cam.GetTransform().Forward()), cam.nearClip, 1e-5f);
  // A point one unit behind the eye has no place on the screen, so the result is empty rather than
  // a mirrored pixel.
  EXPECT_FALSE(cam.WorldToScreenPoint(cam.GetTransform().Position() - cam.GetTransform().Forward()).has_value());
}

TEST_F(RenderComponents, ScreenTopIsUpAndRightIsRight) {
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Pixel rows count downwards, so row 0 must look up. The camera is unrotated, which lets the
  // signs of world y and x stand for up and right.
  EXPECT_GT(cam.ScreenPointToRay({640, 0}).direction.y, 0.0f);
  EXPECT_GT(cam.ScreenPointToRay({1279, 360}).direction.x, 0.0f);
}

TEST_F(RenderComponents, MainCameraPrefersTheMarkedOneWithTheHighestDepth) {
  Camera& a = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera& b = MakeCamera({0, 0, 0}, {0, 0, 0});
  a.isMain = false;
  // Both unmarking a and raising b favour b here; the next test separates the two rules.
  b.depth = 2;
  Step();
  EXPECT_EQ(Camera::Main(W()), &b);
  b.SetEnabled(false);
  EXPECT_EQ(Camera::Main(W()), &a);  // no marked camera left: any enabled one
}

TEST_F(RenderComponents, MainCameraIsChosenAmongTheEnabledCamerasOnActiveObjectsOfItsWorld) {
  World other;
  Camera& elsewhere = other.CreateObject("OtherEye").AddComponent<Camera>();
  elsewhere.depth = 9;  // would win, were it in this world
  // The camera in the other world already exists, so finding none here shows that the search does
  // not cross worlds.
  EXPECT_EQ(Camera::Main(W()), nullptr);
  EXPECT_EQ(Camera::Main(other), &elsewhere);

  Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera& second = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera& deep = MakeCamera({0, 0, 0}, {0, 0, 0});
  deep.depth = 5;
  Step();
  struct Case {
    const char* what;
    std::function<void()> change;
    Camera* expected;
  };
  // The changes pile up from row to row, so their order matters. By the fourth row the deep camera
  // is inactive and the second disabled, which leaves only the unmarked first one to fall back on.
  const Case cases[] = {
      {"the deepest marked one", [] {}, &deep},
      {"its object deactivated", [&] { deep.Object().SetActive(false); }, &second},  // equal depths: the last made
      {"the last made disabled", [&] { second.SetEnabled(false); }, &first},
      {"none marked: the first made", [&] { first.isMain = false; }, &first},
      {"it disabled: the next enabled",
       [&] {
         first.SetEnabled(false);
         second.SetEnabled(true);
         second.isMain = false;
       },
       &second},
      {"its object active again", [&] { deep.Object().SetActive(true); }, &deep},
      {"it destroyed", [&] { W().Destroy(deep.Object()); }, &second},
  };
  for (const Case& c : cases) {
    c.change();
    // No step runs between a change and this question, so the answer must follow the current state
    // at once, even straight after a destroy.
    EXPECT_EQ(Camera::Main(W()), c.expected) << c.what;
  }
  Step();  // the destroyed camera is gone for good
  EXPECT_EQ(Camera::Main(W()), &second);
  EXPECT_EQ(Camera::Main(other), &elsewhere);
}

TEST_F(RenderComponents, BurstParticlesLiveTheirLifetimeOnTheGameClock) {
  auto& fx = Make("Puff").AddComponent<ParticleEffect>(ParticleEffect::Kind::Sparks);
  fx.burstCount = 12;
  // With no steady emission the burst is the only source, which makes the count exactly 12.
  fx.ratePerSecond = 0;
  fx.duration = 0.5f;
  // Equal ends of the range give every particle the same life, so all of them end together at 1 s.
  fx.startLifetime = {1.0f, 1.0f};
  Step();
  fx.Play();
  EXPECT_TRUE(fx.IsPlaying());
  EXPECT_EQ(fx.Particles().size(), 12u);
  Time::SetTimeScale(0.0f);  // paused: nothing ages
  // Three seconds is well past the 1 s lifetime, so particles ageing on real time would be gone by
  // now.
  StepSeconds(3.0f);
  EXPECT_EQ(fx.Particles().size(), 12u);
  Time::SetTimeScale(1.0f);
  StepSeconds(0.9f);
  // Emission ended at 0.5 s, but the effect counts as playing while its particles live. At 0.9 s
  // they still do; at 1.1 s they do not.
  EXPECT_TRUE(fx.IsPlaying());
  StepSeconds(0.2f);
  EXPECT_TRUE(fx.Particles().empty());
  EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(RenderComponents, ContinuousEmissionStopsAtItsDurationUnlessLooping) {
  auto& once = Make("Smoke").AddComponent<ParticleEffect>(ParticleEffect::Kind::Smoke);
  auto& loop = Make("Fire").AddComponent<ParticleEffect>(ParticleEffect::Kind::Fire);
  once.duration = 1.0f;
  once.ratePerSecond = 20.0f;
  once.loop = false;
  Step();
  once.Play();
  loop.Play();
  StepSeconds(0.5f);
  // 20 a second for half a second makes 10; the tolerance allows for how emission falls on the
  // steps.
  EXPECT_NEAR(static_cast<float>(once.Particles().size()), 10.0f, 2.0f);
  StepSeconds(0.6f);
  // 1.1 s have passed, just beyond the duration of 1 s.
  EXPECT_FALSE(once.IsEmitting());
  const size_t left = once.Particles().size();
  StepSeconds(5.0f);
  EXPECT_LT(once.Particles().size(), left);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(loop.IsEmitting());
  loop.Stop();
  // Stopping ends the playing state at once, without waiting for particles to die as a natural end
  // does.
  EXPECT_FALSE(loop.IsPlaying());
  StepSeconds(2.0f);
  EXPECT_TRUE(loop.Particles().empty());  // stopped particles finish their lives
}

TEST_F(RenderComponents, ParticleCapHoldsAndPlayOnCreateStartsAtOnce) {
  SceneObject& o = Make("Dust");
  auto& fx = o.AddComponent<ParticleEffect>(ParticleEffect::Kind::Dust);
  fx.burstCount = 500;
  fx.maxParticles = 40;
  // Set after the component is added but before the first step, so the flag has to be read at that
  // step. Play is never called here.
  fx.playOnCreate = true;
  Step();
  EXPECT_TRUE(fx.IsPlaying());
  // The burst of 500 is cut to the cap of 40.
  EXPECT_EQ(fx.Particles().size(), 40u);
}

TEST_F(RenderComponents, OutlineAddsItsMaterialToEveryRendererAndTakesItAwayWhenDestroyed) {
  SceneObject& crate = Make("Crate");
  auto& body = crate.AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}), Material::Make(Vec4(1)));
  SceneObject& lid = Make("Lid", &crate.GetTransform());
  auto& top = lid.AddComponent<MeshRenderer>(MeshBuilder::Box({1, 0.1f, 1}), Material::Make(Vec4(1)));
  auto& outline = crate.AddComponent<OutlineHighlight>();
  // Switched off before its first step, the outline must still add its material, only hidden, so
  // that enabling it later just flips visibility.
  outline.SetEnabled(false);
  Step();
  ASSERT_EQ(body.materials.size(), 2u);
  ASSERT_EQ(top.materials.size(), 2u);
  // Holding the pointer lets the checks below watch the very material the renderer draws with.
  const MaterialPtr line = body.materials[1];
  EXPECT_TRUE(line->outline);
  EXPECT_FALSE(line->visible);  // disabled: not drawn
  outline.SetEnabled(true);
  EXPECT_TRUE(line->visible);
  outline.SetEnabled(false);
  EXPECT_FALSE(line->visible);

  // What the targeting does to an object it hands over: keep the first material only.
  top.materials.resize(1);
  W().Destroy(outline);
  Step();
  EXPECT_EQ(body.materials.size(), 1u);
  EXPECT_EQ(top.materials.size(), 1u);
  EXPECT_FALSE(body.materials[0]->outline);
}

TEST_F(RenderComponents, ShakeSwaysTheViewThenSettlesWithoutMovingThePickingRay) {
  Camera& cam = MakeCamera({0, 1.7f, 0}, {0, 0, 0});
  auto& shake = cam.Object().AddComponent<CameraShake>();
  Step();
  const Ray before = cam.ViewportPointToRay({0.5f, 0.5f});
  shake.ShakeOnce(3.0f, 10.0f, 0.1f, 0.5f);
  // Checked part of the way through, while the sway is still running; the second wait brings the
  // total to 0.75 s, by which time it must be over.
  StepSeconds(0.15f);
  EXPECT_TRUE(shake.IsShaking());
  EXPECT_GT(shake.CurrentAmount(), 0.0f);
  EXPECT_NE(cam.ViewToWorld(), glm::translate(Mat4(1), cam.GetTransform().Position()));
  const Ray during = cam.ViewportPointToRay({0.5f, 0.5f});
  // Exact equality is intended: the picking ray must ignore the sway altogether, so aiming stays
  // steady while the picture moves.
  EXPECT_EQ(during.direction, before.direction);
  StepSeconds(0.6f);
  EXPECT_FALSE(shake.IsShaking());
  // The offset must return to exactly the identity, so repeated shakes leave no drift in the view.
  EXPECT_EQ(shake.Offset(), Mat4(1));
}

TEST_F(RenderComponents, ScreenTransitionUncoversOverItsDurationInRealTimeAndRestarts) {
  auto& fade = Make("Fade").AddComponent<ScreenTransition>();
  fade.duration = 1.0f;
  Step();
  EXPECT_EQ(fade.Coverage(), 0.0f);
  fade.Hide();
  // Covering takes effect in the call itself, before any step.
  EXPECT_EQ(fade.Coverage(), 1.0f);
  Time::SetTimeScale(0.0f);  // runs on real time: a paused game still sees it
  StepSeconds(0.5f);
  // Half of the 1 s duration has passed, so about half remains covered; the tolerance leaves room
  // for step rounding.
  EXPECT_NEAR(fade.Coverage(), 0.5f, 0.05f);
  // Called halfway through, so coverage has to jump back from about 0.5 to 1 and the full duration
  // run again.
  fade.Hide();  // restart from covered
  EXPECT_EQ(fade.Coverage(), 1.0f);
  StepSeconds(1.1f);
  EXPECT_EQ(fade.Coverage(), 0.0f);
  EXPECT_FALSE(fade.Running());
  // The time scale is static, so it is put back to normal for whatever runs next in this process.
  Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace engine
