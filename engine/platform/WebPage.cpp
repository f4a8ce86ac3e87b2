#include "engine/platform/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/ReportWriter.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"

namespace engine::web {
namespace {

World* gWorld = nullptr;
bool gTestMode = false;
bool gLocked = false;
bool gMouseClicked = false;
int gScene = -1;
std::string gReport;

struct FrameTimes {
  std::chrono::steady_clock::time_point last{};
  double sum = 0, worst = 0;
  int count = 0;
} gTimes;

constexpr int kFramesPerTimeLine = 120;

void PrintLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void TimeFrame() {
  const auto now = std::chrono::steady_clock::now();
  if (gTimes.last != std::chrono::steady_clock::time_point{}) {
    const double ms = std::chrono::duration<double, std::milli>(now - gTimes.last).count();
    gTimes.sum += ms;
    gTimes.worst = std::max(gTimes.worst, ms);
    ++gTimes.count;
  }
  gTimes.last = now;
  if (gTimes.count < kFramesPerTimeLine) return;
  char line[96];
  std::snprintf(line, sizeof line, "bazu-test: frame-ms mean %.2f worst %.2f over %d", gTimes.sum / gTimes.count,
                gTimes.worst, gTimes.count);
  PrintLine(line);
  gTimes = FrameTimes{now};
}

}  // namespace

void Started(World& world) {
  gWorld = &world;
  gTestMode = EM_ASM_INT({ return Module.bazuTestMode ? 1 : 0; }) != 0;
  EM_ASM({ if (Module.bazuStarted) Module.bazuStarted(); });
}

void FrameEnded(World& world) {
  const SceneInfo& scene = world.ActiveScene();
  if (scene.number != gScene && !world.SceneLoadPending()) {
    gScene = scene.number;
    // The page keeps its own buttons out of the way of the scene's (see web/index.html).
    EM_ASM({ if (Module.bazuScene) Module.bazuScene($0); }, scene.number);
    if (gTestMode) PrintLine("bazu-test: scene " + std::to_string(scene.number) + " " + scene.name);
  }
  if (!gTestMode) return;
  // A WebGL error stays set until read: one read a frame names the frame it happened in.
  const int error = EM_ASM_INT({ return (typeof GLctx !== 'undefined' && GLctx) ? GLctx.getError() : 0; });
  if (error != 0) PrintLine("bazu-test: webgl error " + std::to_string(error));
  TimeFrame();
}

bool PointerLockLostByBrowser(bool captured) {
  EmscriptenPointerlockChangeEvent status{};
  const bool locked = emscripten_get_pointerlock_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isActive;
  const bool lost = gLocked && !locked && captured;
  gLocked = locked;
  return lost;
}

void MouseClicked() { gMouseClicked = true; }
bool MouseCapturable() { return gMouseClicked; }

void SetFullscreen(bool on) {
  EM_ASM({ if (Module.bazuSetFullscreen) Module.bazuSetFullscreen($0 != 0); }, on ? 1 : 0);
}

void Stopped() {
  gWorld = nullptr;
  EM_ASM({ if (Module.bazuStopped) Module.bazuStopped(); });
}

}  // namespace engine::web

// For the page and its tests: the scene as --report writes it (the text stays valid until the
// next call).
// Beside the scene's own report, "ui": where each shown interface rectangle is on the canvas
// (in its pixels), so that a test presses what a player would see.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bazu_web_report() {
  using namespace engine;
  using namespace engine::web;
  if (!gWorld) return "{}";
  nlohmann::json report = nlohmann::json::parse(WriteReportJson(*gWorld), nullptr, false);
  nlohmann::json ui = nlohmann::json::array();
  for (const auto& object : gWorld->Objects()) {
    const UiRect* rect = object->ActiveInHierarchy() ? object->GetComponent<UiRect>() : nullptr;
    if (!rect) continue;
    const Rect2D r = rect->ScreenRect();
    const Button* button = object->GetComponent<Button>();
    ui.push_back({{"name", object->Name()},
                  {"rect", {r.x, r.y, r.width, r.height}},
                  {"button", button != nullptr},
                  {"interactable", button && button->IsInteractable()}});
  }
  report["ui"] = std::move(ui);
  gReport = report.dump();
  return gReport.c_str();
}

#else

namespace engine::web {

void Started(World&) {}
void FrameEnded(World&) {}
bool PointerLockLostByBrowser(bool) { return false; }
void MouseClicked() {}
bool MouseCapturable() { return true; }
void SetFullscreen(bool) {}
void Stopped() {}

}  // namespace engine::web

#endif
