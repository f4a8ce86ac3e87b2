// Where the game's memory goes: plays the menu and then the level for a few seconds each, and
// after each prints the resident size (anonymous and file-backed), the C heap in use, the size
// of the sound bank's samples, and the largest mappings of /proc/self/smaps grouped by what
// backs them (a library's code and data, the heap, anonymous memory).
//   bench_memory_report headless   the game alone: its heap is all ours
//   bench_memory_report window     the same in a window through Mesa: the GL stack comes on top
// scripts/memory-report.sh runs both and sets the environment for a machine without a display.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/LevelDriver.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/MenuScene.h"
#include "content/sounds/SoundBank.h"
#include "engine/device/FramePacing.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/services/HeapStats.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// A field of /proc/self/status in MiB ("VmRSS", "RssAnon", "RssFile").
double StatusMiB(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0 && line.size() > field.size() && line[field.size()] == ':')
      return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
  return 0;
}

// The proportional share of the resident size in MiB: a library's pages that other programs
// map too count for a share only.
double ProportionalMiB() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line))
    if (line.rfind("Pss:", 0) == 0) return std::strtod(line.c_str() + 4, nullptr) / 1024.0;
  return 0;
}

// Resident MiB of each mapping, summed by what backs it: a file's name (its folder dropped), the
// kernel's name in brackets ([heap], [stack]), or [anonymous].
std::map<std::string, double> ResidentByMapping() {
  std::ifstream smaps("/proc/self/smaps");
  std::map<std::string, double> byName;
  std::string line, current = "[anonymous]";
  while (std::getline(smaps, line)) {
    if (line.rfind("Rss:", 0) == 0) {
      byName[current] += std::strtod(line.c_str() + 4, nullptr) / 1024.0;
      continue;
    }
    // A mapping's header: "start-end perms offset dev inode [path]"; field lines have no '-'
    // in their first word.
    std::istringstream header(line);
    std::string range, perms, offset, device, inode, path;
    if (!(header >> range >> perms >> offset >> device >> inode) || range.find('-') == std::string::npos) continue;
    std::getline(header >> std::ws, path);
    if (path.empty()) current = "[anonymous]";
    else if (path[0] == '[') current = path;
    else current = path.substr(path.rfind('/') + 1);
  }
  return byName;
}

double SoundBankMiB() {
  size_t bytes = 0;
  for (const auto& entry : content::SoundBank::Entries())
    for (const auto& clip : entry.clips) bytes += clip->Samples().size() * sizeof(clip->Samples()[0]);
  return static_cast<double>(bytes) / kMiB;
}

// `soundsMade`: the sound bank exists by now (asking for it earlier would make it).
void Report(const char* moment, int largest, bool soundsMade) {
  const engine::HeapUsage heap = engine::HeapStats::Now();
  std::printf("\n== %s\n", moment);
  std::printf("resident %.1f MiB (anonymous %.1f, files %.1f; proportional share %.1f); C heap in use %.1f MiB, held %.1f MiB",
              StatusMiB("VmRSS"), StatusMiB("RssAnon"), StatusMiB("RssFile"), ProportionalMiB(), static_cast<double>(heap.inUse) / kMiB,
              static_cast<double>(heap.obtained) / kMiB);
  if (soundsMade) std::printf("; of it the sound bank's samples %.1f MiB", SoundBankMiB());
  std::printf("\n");
  const auto byName = ResidentByMapping();
  std::vector<std::pair<double, std::string>> sorted;
  for (const auto& [name, mib] : byName) sorted.emplace_back(mib, name);
  std::sort(sorted.rbegin(), sorted.rend());
  std::printf("largest resident mappings (MiB):\n");
  for (int i = 0; i < largest && i < static_cast<int>(sorted.size()); ++i)
    std::printf("  %8.1f  %s\n", sorted[static_cast<size_t>(i)].first, sorted[static_cast<size_t>(i)].second.c_str());
  std::fflush(stdout);
}

void Play(engine::World& world, engine::Platform& platform, bool windowed, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (windowed) platform.PumpEvents(world);
    world.Frame(bench::kLevelFrame);
    if (windowed) platform.EndFrame(world);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "headless";
  const bool windowed = mode == "window";
  if (!windowed && mode != "headless") {
    std::fprintf(stderr, "usage: %s headless|window\n", argv[0]);
    return 2;
  }
  if (windowed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::FramePacing::SetVSync(false);
    engine::FramePacing::SetTargetFrameRate(-1);
  }
  std::printf("memory of the game, %s\n", windowed ? "in a 1280 x 720 window through Mesa" : "headless");
  Report("at start", 6, false);

  engine::World world;
  std::unique_ptr<engine::Platform> platform;
  if (windowed) platform = std::make_unique<engine::SdlPlatform>(engine::PlatformOptions{});
  else platform = std::make_unique<engine::HeadlessPlatform>(engine::PlatformOptions{});

  engine::Log::SetConsoleEnabled(false);
  engine::Prefs::UseMemoryOnly();
  content::RegisterContent();
  content::InstallSystems(world, *platform);
  if (!platform->Start(world)) {
    std::fprintf(stderr, "the platform did not start (no GL context? set SDL_VIDEODRIVER=offscreen)\n");
    return 1;
  }
  Play(world, *platform, windowed, 10);
  Report("started, nothing loaded: in a window the GL context and the renderer's own targets", 8, true);
  world.LoadSceneNow(content::kMenuScene);
  Play(world, *platform, windowed, 180);
  Report("the menu, 3 s in", 12, true);

  // The level as the menu's play button opens it: the menu goes, the level comes.
  world.LoadSceneNow(content::kLevelScene);
  if (!bench::PlayPastIntro(world)) {
    std::fprintf(stderr, "the level did not open\n");
    return 1;
  }
  Play(world, *platform, windowed, 300);
  Report("the level, 5 s into play", 16, true);
  return 0;
}
