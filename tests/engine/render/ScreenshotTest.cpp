// Real frames through Mesa with no display. What must hold of the pictures, not their exact pixels:
// the LookTest scene's sky melts into the fog at the horizon, the moon lights one side of a block,
// the highlighted crate wears its outline colour, the flashlight pools on the ground, a dig shows
// as a pit (uploading only its block), and the view ray through a screen point hits what is drawn
// there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/scenes/LookScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/render/ScreenTransition.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/scene/Terrain.h"
#include "tests/engine/render/RenderWindow.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {
namespace {

// Loads the look scene into a real window for each test. Projected points are used directly as
// pixel positions, so the camera's screen must have the size of the picture.
class LookScene : public testing::RenderWindowTest {
 protected:
  void SetUp() override {
    RenderWindowTest::SetUp();
    content::RegisterContent();
    ASSERT_TRUE(W().LoadSceneNow(content::kLookSceneNumber));
  }
  Camera& Cam() { return *Camera::Main(W()); }
  // A point with no projection fails the test but still returns (0, 0), so the caller goes on and
  // samples the top left corner.
  Vec2 ScreenOf(const Vec3& world) {
    const auto p = Cam().WorldToScreenPoint(world);
    EXPECT_TRUE(p.has_value());
    return p ? Vec2(p->x, p->y) : Vec2(0);
  }
  Light& FindLight(const char* name) { return *W().Find(name)->GetComponent<Light>(); }
  // Where the flashlight's axis meets the ground (y = 0 in the clearing).
  Vec3 FlashlightSpot() {
    const Transform& t = W().Find("Flashlight")->GetTransform();
    // Solves position.y + d * forward.y = 0: a light 1.5 up with forward.y = -0.5 meets the ground
    // at d = 3. The light has to point downwards; a level one would divide by zero and one
    // pointing up would give a spot behind it.
    const float d = -t.Position().y / t.Forward().y;
    return t.Position() + t.Forward() * d;
  }
};

TEST_F(LookScene, SkyMeltsIntoTheFogAtTheHorizonAndDarkensOverhead) {
  const Picture p = Run(3);
  ASSERT_EQ(p.width, kWidth);
  const Vec3 fog = RenderSettings::Current().fogColour;
  // A point far out at eye height lies on the horizon; just above it is sky or fog-drowned trees.
  const Vec3 eye = Cam().GetTransform().Position();
  const float horizonY = ScreenOf(eye + Vec3(0, 0, 500)).y;
  // Leaves room for the samples, which are taken 6 pixels above the horizon and average one more
  // pixel each way.
  ASSERT_GT(horizonY, 20.0f);
  std::vector<float> errors;
  for (int x = 8; x < kWidth; x += 16) {
    const Vec3 c = ColourAt(p, {static_cast<float>(x), horizonY - 6.0f});
    errors.push_back(glm::length(c - fog));
  }
  // The loop takes 40 samples, at x = 8, 24 and so on to 632, and index 20 is the 21st smallest
  // error. Up to 19 columns may therefore differ from the fog, for instance where something stands
  // before the sky, without failing the test.
  std::nth_element(errors.begin(), errors.begin() + static_cast<long>(errors.size() / 2), errors.end());
  EXPECT_LT(errors[errors.size() / 2], 0.06f) << "the horizon is not the fog colour";
  const float top = Luminance(ColourAt(p, {kWidth * 0.5f, 2.0f}));
  EXPECT_LT(top, Luminance(fog)) << "the sky overhead should be darker than the fog";
}

TEST_F(LookScene, MoonLightsTheBlockOnItsSide) {
  FindLight("Flashlight").SetEnabled(false);  // only the moon (and the ambient) on the block
  const Picture p = Run(2);
  const Transform& block = W().Find("LitBlock")->GetTransform();
  const Vec3 centre = block.Position();
  // Both offsets follow the block's own axes, so the sample points turn with it.
  const Vec3 right = block.TransformDirection({1, 0, 0}) * 0.6f, front = block.TransformDirection({0, 0, -1}) * 0.6f;
  // Turned 45°: its +x face looks right-forward (towards the moon), its -z face left-forward.
  const float lit = Luminance(ColourAt(p, ScreenOf(centre + right), 2));
  const float shade = Luminance(ColourAt(p, ScreenOf(centre + front), 2));
  EXPECT_GT(lit, shade * 1.5f) << "lit " << lit << " shaded " << shade;
  // The ratio alone would accept an almost black picture, such as 0.02 against 0.01; this floor
  // demands visible light.
  EXPECT_GT(lit, 0.15f);
}

TEST_F(LookScene, HighlightedCrateWearsItsOutlineColourOnlyWhileOn) {
  // Counts the pixels near the outline colour in a box of 120 by 120 round the crate's projected
  // centre. The colour is read from the component itself, which still holds it after being
  // disabled, so both counts look for the same thing.
  auto countOutline = [&](const Picture& p) {
    const Vec3 want = Vec3(W().Find("OutlinedCrate")->GetComponent<OutlineHighlight>()->colour);
    const Vec2 c = ScreenOf(W().Find("OutlinedCrate")->GetTransform().Position());
    int n = 0;
    for (int y = static_cast<int>(c.y) - 60; y < static_cast<int>(c.y) + 60; ++y)
      for (int x = static_cast<int>(c.x) - 60; x < static_cast<int>(c.x) + 60; ++x)
        if (glm::length(ColourAt(p, {static_cast<float>(x), static_cast<float>(y)}, 0) - want) < 0.12f) ++n;
    return n;
  };
  const int on = countOutline(Run(2));
  EXPECT_GT(on, 40);
  W().Find("OutlinedCrate")->GetComponent<OutlineHighlight>()->SetEnabled(false);
  // Integer division sets the limit: 57 pixels while on allow at most 4 afterwards. A few scene
  // pixels may happen to be close to the outline colour, so zero is not demanded.
  EXPECT_LT(countOutline(Run(1)), on / 10);
}

TEST_F(LookScene, FlashlightPoolsOnTheGroundAhead) {
  // Projected once and used for both pictures, so the camera must stay still between them.
  // Disabling the light then leaves it as the only intended difference.
  const Vec2 spot = ScreenOf(FlashlightSpot());
  const Picture lit = Run(2);
  FindLight("Flashlight").SetEnabled(false);
  const Picture dark = Run(1);
  const float pool = Luminance(ColourAt(lit, spot, 3));
  EXPECT_GT(pool, Luminance(ColourAt(dark, spot, 3)) * 1.6f);
  // Well outside the cone, at the same depth, the flashlight adds nothing.
  const Vec2 aside(spot.x < kWidth / 2 ? kWidth - 10.0f : 10.0f, spot.y);
  // The aside point lies 10 pixels in from the side farther from the pool: a spot at x 300 is
  // compared with x 630. Equal light there shows that the brighter pool comes from the cone and
  // not from the whole picture changing.
  EXPECT_NEAR(Luminance(ColourAt(lit, aside, 3)), Luminance(ColourAt(dark, aside, 3)), 0.02f);
  EXPECT_GT(pool, Luminance(ColourAt(lit, aside, 3)) * 1.6f);
}

TEST_F(LookScene, ADigShowsAPitAndUploadsOnlyItsBlock) {
  Terrain& ground = *W().Find("Terrain")->GetComponent<Terrain>();
  const Vec3 at = FlashlightSpot();
  const Picture before = Run(2);
  // The result is dropped on purpose: it takes what the first frames counted, so the later reading
  // covers only the dig.
  R().TakePartialUploadVertexCount();
  const Vec3 local = ground.ToLocal(at);
  // Truncated to whole height samples. The write below starts one sample before this one on both
  // axes, which centres its 3 × 3 patch on the flashlight's spot.
  const int cx = static_cast<int>(local.x), cz = static_cast<int>(local.z);
  ground.Data().SetHeights(cx - 1, cz - 1, 3, 3, std::vector<float>(9, 0.25f));  // 1.5 m deep
  const Picture after = Run(1);
  // Three changed heights per side and one bordering vertex at each end give 5. The border's own
  // heights stay, but the slopes next to it change.
  EXPECT_EQ(R().TakePartialUploadVertexCount(), 5u * 5u);
  const Vec2 pit = ScreenOf(at);
  EXPECT_GT(glm::length(ColourAt(after, pit, 3) - ColourAt(before, pit, 3)), 0.05f) << "no pit where the ground was dug";
  // The sky above is untouched.
  EXPECT_LT(glm::length(ColourAt(after, {kWidth * 0.5f, 4}, 2) - ColourAt(before, {kWidth * 0.5f, 4}, 2)), 0.01f);
}

class Picking : public testing::RenderWindowTest {};

TEST_F(Picking, TheViewRayThroughAPointHitsWhatIsDrawnThere) {
  // Fog would tint the boxes, and the colours are compared with a tolerance of only 0.02. The
  // unlit material below keeps lighting out for the same reason.
  RenderSettings::Current().fog = false;
  SceneObject& eye = Make("Eye");
  eye.GetTransform().SetPosition({1, 1.5f, -2});
  // Moved and turned on two axes, so a ray that ignored the camera's position or rotation would
  // put the boxes elsewhere.
  eye.GetTransform().SetEulerAngles({10, 25, 0});
  Camera& cam = eye.AddComponent<Camera>();
  struct Target {
    Vec2 viewport;
    Vec3 colour;
  };
  const Target targets[] = {{{0.5f, 0.5f}, {1, 0, 0}}, {{0.2f, 0.8f}, {0, 1, 0}}, {{0.85f, 0.15f}, {0, 0, 1}},
                            {{0.3f, 0.25f}, {1, 1, 0}}};
  for (const Target& t : targets) {
    auto mat = Material::Make(Vec4(t.colour, 1));
    mat->unlit = true;
    SceneObject& box = Make("Target");
    // Each box is placed by the ray and then looked for by pixel, so the ray and the drawing must
    // agree on the projection.
    box.GetTransform().SetPosition(cam.ViewportPointToRay(t.viewport).GetPoint(4.0f));
    box.AddComponent<MeshRenderer>(MeshBuilder::Box({0.2f, 0.2f, 0.2f}), mat);
  }
  const Picture p = Run(1);
  for (const Target& t : targets) {
    // Viewport y grows upwards and picture rows grow downwards, hence the flip: viewport (0.2,
    // 0.8) is pixel (128, 72).
    const Vec2 px(t.viewport.x * kWidth, (1.0f - t.viewport.y) * kHeight);
    EXPECT_LT(glm::length(ColourAt(p, px, 0) - t.colour), 0.02f) << "at viewport " << t.viewport.x << ", " << t.viewport.y;
  }
}

class Window : public testing::RenderWindowTest {};

TEST_F(Window, MinimisedOrEmptyWindowKeepsTheGameRunningWithoutDrawing) {
  auto& spin = Make("Cube").AddComponent<MeshRenderer>(MeshBuilder::Box({1, 1, 1}), Material::Make(Vec4(1)));
  (void)spin;
  Make("Eye").AddComponent<Camera>();
  Run(1);
  EXPECT_GT(R().LastStats().drawCalls, 0);
  R().SetDrawableSize(0, 0);
  // Time must go on while nothing is drawn: the five frames below have to be counted although the
  // drawable area is empty.
  const int64_t frames = Time::FrameCount();
  Run(5);
  EXPECT_EQ(Time::FrameCount(), frames + 5);
  EXPECT_EQ(R().LastStats().drawCalls, 0);
  // The size is restored before minimising, so the next zero can come only from the minimised
  // state.
  R().SetDrawableSize(kWidth, kHeight);
  R().SetMinimised(true);
  Run(1);
  EXPECT_EQ(R().LastStats().drawCalls, 0);
  R().SetMinimised(false);
  Run(1);
  EXPECT_GT(R().LastStats().drawCalls, 0);
}

TEST_F(Window, ABrokenShaderReportsTheCompilersMessage) {
  ShaderProgram bad;
  // The vertex source is valid and the fragment source uses an undeclared name, so the message has
  // to name the fragment stage.
  EXPECT_FALSE(bad.Build("broken", "void main() { gl_Position = vec4(0.0); }", "void main() { nonsense; }", R().Gles()));
  EXPECT_NE(bad.LastError().find("shader 'broken' (fragment) failed to compile:"), std::string::npos);
  // Longer than its own prefix, so some text from the compiler follows it.
  EXPECT_GT(bad.LastError().size(), std::string("shader 'broken' (fragment) failed to compile: ").size());
  EXPECT_TRUE(log_.Contains("failed to compile", LogLevel::Error));
}

TEST_F(Window, InterfaceListIsDrawnOnTopAtFullResolution) {
  Make("Eye").AddComponent<Camera>();
  Picture white;
  white.width = white.height = 2;
  // Four pixels of four bytes, all 255: opaque white, which leaves the quad's tint as it is.
  white.rgba.assign(16, 255);
  const uint32_t tex = TextureStore2D::Add(white, true);
  Overlay2D::SetBuilder([tex](World&, DrawList2D& list) {
    list.AddQuad({10, 10}, {13, 13}, {0, 0}, {1, 1}, {1, 0, 1, 1});          // 3 × 3 pixels: finer than the 3D target
    list.AddQuad({100, 50}, {200, 90}, {0, 0}, {1, 1}, {0, 1, 1, 0.5f}, tex);  // blended over the scene
  });
  const Picture p = Run(1);
  // Removed so that the next frame shows the bare scene, which the blending check needs as its
  // background.
  Overlay2D::SetBuilder(nullptr);
  const Picture plain = Run(1);
  // Radius 1 round (11, 11) reads pixels 10 to 12, the whole quad, so a soft or shifted edge would
  // spoil the mean. Pixel (14, 14) lies just outside.
  EXPECT_LT(glm::length(ColourAt(p, {11, 11}, 1) - Vec3(1, 0, 1)), 0.01f);
  EXPECT_GT(glm::length(ColourAt(p, {14, 14}, 0) - Vec3(1, 0, 1)), 0.5f);
  const Vec3 behind = ColourAt(plain, {150, 70}, 0);
  // Alpha 0.5 mixes half cyan with half background: over a grey of 0.1 the result is (0.05, 0.55,
  // 0.55).
  EXPECT_LT(glm::length(ColourAt(p, {150, 70}, 0) - (Vec3(0, 1, 1) * 0.5f + behind * 0.5f)), 0.02f);
}

TEST_F(Window, WhatTheFogHidesOrTheViewMissesIsNotDrawnAndSharedMeshesDrawInOneCall) {
  // The far plane lies well beyond the box at 200, so only the fog can be the reason for leaving
  // that box out.
  Make("Eye").AddComponent<Camera>().farClip = 500.0f;
  const MeshPtr box = MeshBuilder::Box({1, 1, 1});
  const MaterialPtr grey = Material::Make(Vec4(0.5f));
  for (const Vec3& at : {Vec3(0, 0, 10), Vec3(2, 0, 12), Vec3(-2, 0, 14), Vec3(0, 0, 200), Vec3(0, 0, -10)}) {
    SceneObject& o = Make("Box");
    o.GetTransform().SetPosition(at);
    o.AddComponent<MeshRenderer>(box, grey);
  }
  RenderSettings::Current().fogDensity = 0.05f;  // hides everything past about 47 m
  Run(1);
  EXPECT_EQ(R().LastStats().instances, 3);  // behind the camera and deep in the fog: left out
  const int calls = R().LastStats().sceneDrawCalls;
  RenderSettings::Current().fog = false;
  Run(1);
  // Without fog the box at 200 returns, while the one behind the camera stays out.
  EXPECT_EQ(R().LastStats().instances, 4);
  EXPECT_EQ(R().LastStats().sceneDrawCalls, calls);  // still one instanced call for the boxes
}

TEST_F(Window, BloodReddensTheEdgesAndATransitionCoversTheScene) {
  Make("Eye").AddComponent<Camera>();
  const Picture plain = Run(1);
  RenderSettings::Current().bloodIntensity = 1.0f;
  const Picture hurt = Run(1);
  const Vec3 edge = ColourAt(hurt, {2, kHeight * 0.5f}, 1), centre = ColourAt(hurt, {kWidth * 0.5f, kHeight * 0.5f}, 1);
  const Vec3 edgeBefore = ColourAt(plain, {2, kHeight * 0.5f}, 1);
  EXPECT_GT(edge.x, edgeBefore.x + 0.1f) << "the screen's edge should turn red";
  EXPECT_GT(edge.x, edge.y * 2.0f);
  EXPECT_LT(glm::length(centre - ColourAt(plain, {kWidth * 0.5f, kHeight * 0.5f}, 1)), 0.02f);
  // Cleared before the fade is tested, as its last check compares with the picture taken before
  // the blood.
  RenderSettings::Current().bloodIntensity = 0.0f;

  auto& fade = Make("Fade").AddComponent<ScreenTransition>();
  fade.duration = 1.0f;
  fade.Hide();
  EXPECT_LT(glm::length(ColourAt(Run(1), {kWidth * 0.5f, kHeight * 0.5f}, 2)), 0.02f) << "covered at the start";
  // Just past the fade's duration of 1 second, so the scene has to be fully visible again.
  StepSeconds(1.1f);
  EXPECT_LT(glm::length(ColourAt(Run(1), {kWidth * 0.5f, kHeight * 0.5f}, 2) - ColourAt(plain, {kWidth * 0.5f, kHeight * 0.5f}, 2)), 0.02f);
}

// --- the real program ---

int RunProgram(const std::string& args, std::string& output) {
  // One file per test process: the flavours may run side by side.
  const std::string out =
      (std::filesystem::temp_directory_path() / ("bazu_render_test_output_" + std::to_string(::getpid()) + ".txt")).string();
  // The command goes through the shell, which lets callers put environment settings before the
  // program's path. Error output joins the same file, so failure messages are captured too.
  const int status = std::system((args + " > " + out + " 2>&1").c_str());
  std::FILE* f = std::fopen(out.c_str(), "rb");
  // Emptied before the file is checked, so a file that cannot be opened gives an empty output and
  // not an old one.
  output.clear();
  if (f) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) output.append(buf, n);
    std::fclose(f);
  }
  // The status is packed: on Linux an exit code of 1 arrives as 256 and is unpacked here. An
  // abnormal end becomes -1, which matches neither the 0 nor the 1 the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The desktop's GL 3.3 core and the phones' GLES 3.0 draw the same scene from the same shaders.
class Program : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Flavours, Program, ::testing::Values("core", "es"));

TEST_P(Program, ScreenshotOfTheLookSceneIsAFoggyNightPng) {
  const std::string flavour = GetParam();
  const std::string png = (std::filesystem::temp_directory_path() / ("bazu_look_test_" + flavour + ".png")).string();
  // Removes the picture of an earlier run, so that a successful load below proves this run wrote
  // one. The flavour in the name keeps the two cases apart.
  std::filesystem::remove(png);
  std::string out;
  const int code = RunProgram("SDL_VIDEODRIVER=offscreen BAZU_GL=" + flavour + " " + BAZU_EXECUTABLE +
                                  " --scene 90 --frames 20 --seed 3 --screenshot " + png,
                              out);
  ASSERT_EQ(code, 0) << out;
  // The space after GL matters: without it the desktop case would also accept "renderer: GLES".
  EXPECT_NE(out.find(flavour == "es" ? "renderer: GLES" : "renderer: GL "), std::string::npos) << out;
  int w = 0, h = 0, n = 0;
  // Asks for 3 channels whatever the file holds, which the i * 3 indexing below relies on.
  unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(data, nullptr) << "not a readable PNG";
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  // A night: dark on the whole, but not black (fog, moonlight, flashlight, fire).
  double sum = 0;
  int bright = 0;
  for (int i = 0; i < w * h; ++i) {
    const double l = (0.2126 * data[i * 3] + 0.7152 * data[i * 3 + 1] + 0.0722 * data[i * 3 + 2]) / 255.0;
    sum += l;
    if (l > 0.5) ++bright;
  }
  stbi_image_free(data);
  const double mean = sum / (w * h);
  // The two limits reject an all-black and a washed-out picture; the bright count then asks for
  // more than 50 of the 921,600 pixels, since a mean says nothing about small lights.
  EXPECT_GT(mean, 0.04);
  EXPECT_LT(mean, 0.35);
  EXPECT_GT(bright, 50) << "the fire and the lit prop should stand out";
}

TEST(ProgramWithoutDisplay, SaysHowToRunAndExitsOne) {
  std::string out;
  // A video driver that does not exist makes the start fail. The program must then exit with 1 and
  // name both ways to run without a display.
  const int code = RunProgram(std::string("SDL_VIDEODRIVER=no-such-driver ") + BAZU_EXECUTABLE + " --scene 90 --frames 1", out);
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
  EXPECT_NE(out.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << out;
}

}  // namespace
}  // namespace engine
