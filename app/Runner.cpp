/*
 * Takes the game from parsed options to an exit code: output paths are checked, then assets,
 * random seed, preferences and clock are set up, then the world and platform are built and the
 * start scene loaded. The frame and finish functions share one RunState and are handed to
 * RunFrameLoop; finish calls the platform's Finish, writes the report and saves the preferences. A
 * refused option gives 2, and a failure of the platform or of writing the report gives 1.
 */
#include "app/Runner.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/OutputPaths.h"
#include "content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/PlatformFactory.h"
#include "engine/scene/ReportWriter.h"
#include "engine/scene/World.h"

namespace app {
namespace {

// Where /proc/self/exe cannot be read, argv0 stands in, and a null argv0 becomes an empty string.
std::string ExecutablePath(const char* argv0) {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0 ? argv0 : "") : p.string();
}

uint32_t ClockSeed() {
  return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A failed open or write leaves the stream in a failed state, and flushing first brings out errors
// on text still in the buffer, so the one result covers all three.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int Run(const Options& o, const char* argv0) {
  using engine::Log;
  using engine::Str;
  const auto wallStart = std::chrono::steady_clock::now();
  if (const std::string error = CheckOutputPaths(o); !error.empty()) {
    std::fprintf(stderr, "bazubazu: %s\n", error.c_str());
    return 2;
  }

  engine::Resources::SetAssetsDir(o.assetsDir.empty() ? engine::Resources::FindAssetsDir(ExecutablePath(argv0))
                                                      : o.assetsDir);
  std::error_code ec;
  if (!std::filesystem::is_directory(engine::Resources::AssetsDir(), ec)) {
    Log::Error(Str("assets folder ", engine::Resources::AssetsDir(),
                   " not found: the game goes on without its task file and fonts"));
  }
  engine::Random::Seed(o.seed ? *o.seed : ClockSeed());
  engine::Prefs::Open(o.prefsPath.empty() ? engine::Prefs::DefaultPath() : o.prefsPath);
  // Set after Open so that they apply to the opened preferences, in command-line order.
  for (const PrefOverride& p : o.prefs) {
    if (const auto* i = std::get_if<int32_t>(&p.value)) engine::Prefs::SetInt(p.key, *i);
    else engine::Prefs::SetFloat(p.key, std::get<float>(p.value));
  }
  engine::Time::Reset();

  engine::PlatformOptions platformOptions;
  platformOptions.headless = o.headless;
  platformOptions.screenshotPath = o.screenshotPath;
  platformOptions.inputScriptPath = o.inputPath;

  // The run's state lives on the heap: in a browser the page's frames drive the loop after this
  // function has long returned (see RunFrameLoop).
  struct RunState {
    engine::World world;
    std::unique_ptr<engine::Platform> platform;
    int64_t frames = 0;
    int exitCode = 0;
  };
  auto run = std::make_shared<RunState>();
  engine::World& world = run->world;
  content::RegisterContent();
  run->platform = engine::CreatePlatform(platformOptions);
  if (!run->platform) return 1;
  engine::Platform* platform = run->platform.get();
  content::InstallSystems(world, *platform);
  if (o.autoplay && !content::StartAutoplay(world, o.soak)) {
    std::fprintf(stderr, "bazubazu: --autoplay is not available in this build\n");
    return 2;
  }
  const int startScene = o.scene.value_or(0);
  if (!engine::Scenes::Find(startScene)) {
    std::fprintf(stderr, "bazubazu: --scene %d: there is no such scene\n", startScene);
    return 2;
  }
  // A bad input script is a bad option: its error names the line, and the exit code is 2.
  if (!o.inputPath.empty() && !engine::InputScript().Load(o.inputPath)) return 2;
  if (!platform->Start(world)) return 1;
  world.LoadSceneNow(startScene);

  // Both functions hold their own copy of the options and a share of RunState, because a reference
  // to Run's locals or arguments would dangle once it had returned.
  auto frame = [run, o] {
    // Tested before the frame, so --frames 0 runs none and --frames 3 stops when the count is 3.
    if (o.frames && run->frames >= *o.frames) return false;
    // The small allowance absorbs rounding in the clock: with --seconds 1, a time of 0.9999995
    // already ends the run.
    if (o.seconds && engine::Time::RealTime() + 1e-6 >= *o.seconds) return false;
    if (!run->platform->PumpEvents(run->world)) return false;
    run->world.Frame(run->platform->FrameSeconds());
    run->platform->EndFrame(run->world);
    ++run->frames;
    // The frame that asks to quit has been finished and counted by now.
    return !run->world.QuitRequested();
  };
  auto finish = [run, o, wallStart] {
    engine::World& world = run->world;
    // A failed Finish outweighs the code the game asked to quit with; with no request the code is
    // 0.
    run->exitCode = run->platform->Finish(world) ? world.QuitRequested().value_or(0) : 1;
    if (!o.reportPath.empty() && !WriteFile(o.reportPath, engine::WriteReportJson(world))) {
      Log::Error(Str("cannot write the report to ", o.reportPath));
      run->exitCode = 1;
    }
    engine::Prefs::Save();

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("bazubazu: %lld frames, %.3f s game time, %.3f s wall time\n", static_cast<long long>(run->frames),
                engine::Time::GameTime(), wall);
    std::fflush(stdout);
  };
  engine::RunFrameLoop(o.headless, std::move(frame), std::move(finish));
  return run->exitCode;
}

}  // namespace app
