// Frame cost of the real level drawn in a 1280 × 720 window through Mesa (offscreen, no display)
// from four places of the farm: the yard, the farmhouse kitchen, the market and the fields. Each
// is the whole frame (game update, draw, swap) timed to the end of the GPU's work, with the
// frame's draw calls, instances and triangles; and the draw alone, in parts. Run it pinned to
// two cores as a phone would be:
//   LP_NUM_THREADS=2 taskset -c 0,1 build/bench/bench_render_level
// With --shots=DIR it runs no benchmark and writes DIR/<viewpoint>.png of each viewpoint, one after
// the other from a fresh level, to compare the pictures before and after a change to the renderer.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/LevelDriver.h"
#include "bench/RenderCounters.h"
#include "bench/SideBySide.h"
#include "content/level/LevelMap.h"
#include "engine/device/FramePacing.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"

namespace {
using namespace engine;

// Where the player stands (a place of the map, moved by an offset) and what it looks at.
struct Viewpoint {
  const char* label;
  const char* standAt;
  Vec2 offset;
  const char* lookAt;
};
constexpr std::array<Viewpoint, 4> kViewpoints{{
    {"yard", "Spawn", {0, 0}, "BoxTable"},
    {"kitchen", "FarmhouseDoor", {0, -1.5f}, "KitchenTable"},
    {"market", "MarketSquare", {0, -6}, "MarketStall2"},
    {"fields", "Waypoint5", {0, 0}, "Treasure3"},
}};

class LevelWindow {
 public:
  static LevelWindow& Get() {
    static LevelWindow window;
    return window;
  }
  bool Open() const { return open_; }

  void Frame() {
    platform_.PumpEvents(world_);
    world_.Frame(bench::kLevelFrame);
    renderer_->WaitForGpu();
    platform_.EndFrame(world_);
  }

  void DrawOnly() {
    renderer_->DrawFrame(world_);
    renderer_->WaitForGpu();
  }
  // Puts back the builder of the interface's 2D list that the UI system installs.
  void RestoreInterface() {
    Overlay2D::SetBuilder([](World& world, DrawList2D& list) {
      if (UiSystem* ui = world.GetSystem<UiSystem>()) ui->BuildOverlay(list);
    });
  }

  // Puts the player at the viewpoint, turned towards what it looks at, and lets the frame settle.
  void LookFrom(const Viewpoint& v) {
    const Vec2 at = content::LevelMap::At(v.standAt) + v.offset;
    const Vec2 to = content::LevelMap::At(v.lookAt) - at;
    player_->GetTransform().SetPosition({at.x, content::LevelMap::kGroundHeight + 0.2f, at.y});
    look_->rotX = std::atan2(to.x, to.y) * math::kRadToDeg;
    look_->rotY = 0;
    for (int i = 0; i < 20; ++i) Frame();
  }

  void Count(benchmark::State& state) const { bench::CountDrawnFrame(state, *renderer_); }
  bool Shot(const std::string& path) { return platform_.WriteScreenshot(world_, path); }

 private:
  LevelWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    FramePacing::SetVSync(false);
    FramePacing::SetTargetFrameRate(-1);
    open_ = bench::OpenLevel(world_, platform_, true);
    FramePacing::SetTargetFrameRate(-1);  // the level asks for 60 frames a second; this draws flat out
    renderer_ = Renderer::Of(world_);
    look_ = world_.FindObjectOfType<game::JoystickRight>();
    player_ = world_.FindObjectOfType<game::PlayerController>();
    open_ = open_ && renderer_ && look_ && player_;
  }

  World world_;
  SdlPlatform platform_{PlatformOptions{}};
  bool open_ = false;
  Renderer* renderer_ = nullptr;
  game::JoystickRight* look_ = nullptr;
  game::PlayerController* player_ = nullptr;
};

// The draw alone at each viewpoint, without the game's update or the swap, to tell where a
// frame's time goes: arg 1 = 0 the whole picture (scene, scaling up, interface); 1 the scene and
// its scaling up without the interface; 2 the same with the scene drawn 30 pixels high, which
// leaves what the draw costs besides the scene's pixels (the geometry, the calls, the upscale).
void BM_LevelDrawOnly(benchmark::State& state) {
  LevelWindow& w = LevelWindow::Get();
  if (!w.Open()) return state.SkipWithError("no GL context or no level (set SDL_VIDEODRIVER=offscreen)");
  const Viewpoint& v = kViewpoints[static_cast<size_t>(state.range(0))];
  const int part = static_cast<int>(state.range(1));
  w.LookFrom(v);
  RenderSettings& look = RenderSettings::Current();
  const int height = look.internalHeight;
  if (part >= 1) Overlay2D::SetBuilder(nullptr);
  if (part == 2) look.internalHeight = 30;
  for (auto _ : state) w.DrawOnly();
  w.Count(state);
  look.internalHeight = height;
  if (part >= 1) w.RestoreInterface();
  static constexpr const char* kParts[] = {"", ", no interface", ", no interface, 30 px high"};
  state.SetLabel(std::string(v.label) + kParts[part]);
}
BENCHMARK(BM_LevelDrawOnly)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_LevelFrameDrawn(benchmark::State& state) {
  LevelWindow& w = LevelWindow::Get();
  if (!w.Open()) return state.SkipWithError("no GL context or no level (set SDL_VIDEODRIVER=offscreen)");
  const Viewpoint& v = kViewpoints[static_cast<size_t>(state.range(0))];
  w.LookFrom(v);
  for (auto _ : state) w.Frame();
  w.Count(state);
  state.SetLabel(v.label);
}
BENCHMARK(BM_LevelFrameDrawn)
    ->DenseRange(0, kViewpoints.size() - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();  // Mesa draws on threads of its own

}  // namespace

// Writes each viewpoint's picture into `dir`; 1 when the level or a file could not be had.
int WriteShots(const std::string& dir) {
  LevelWindow& w = LevelWindow::Get();
  if (!w.Open()) return 1;
  for (const Viewpoint& v : kViewpoints) {
    w.LookFrom(v);
    if (!w.Shot(dir + "/" + v.label + ".png")) return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  constexpr std::string_view kShots = "--shots=";
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]).starts_with(kShots)) return WriteShots(std::string(argv[i] + kShots.size()));
  return bench::RunSideBySide(argc, argv);
}
