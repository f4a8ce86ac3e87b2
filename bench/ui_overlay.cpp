// The interface's frame cost: a game HUD of panels, buttons, labels with markup and a
// checklist, with a finger dragging, routed and drawn into the 2D list each frame.
#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include "AllocationCounter.h"

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/device/InputEvent.h"
#include "engine/device/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayout.h"

namespace {

using namespace engine;

// Adds a child object with a UiRect and hands back the rect, through which callers reach the
// object to add more components. The pivot is set to zero before Place, so that the position given
// is meant as the rect's corner and not its middle.
UiRect& Element(World& world, const char* name, Transform& parent, Vec2 topLeft, Vec2 size) {
  UiRect& r = world.CreateObject(name, &parent).AddComponent<UiRect>();
  r.pivot = Vec2{0};
  r.Place(topLeft, size);
  return r;
}

void BuildHud(World& world) {
  SceneObject& root = world.CreateObject("Canvas");
  root.AddComponent<Canvas>();
  Transform& t = root.GetTransform();
  for (int i = 0; i < 8; ++i) {  // buttons with icons and captions
    // Buttons run leftwards from x = 1500 to 450 in steps of 150; at 130 wide they leave gaps of
    // 20.
    UiRect& b = Element(world, "Button", t, {1500.0f - i * 150.0f, 900}, {130, 130});
    b.Object().AddComponent<Image>().picture = "White";
    b.Object().AddComponent<Button>();
    Label& l = Element(world, "Caption", b.GetTransform(), {0, 100}, {130, 30}).Object().AddComponent<Label>();
    l.text = "<b>Use</b>";
    l.style.alignment = TextAlign::Centre;
  }
  UiRect& panel = Element(world, "TaskPanel", t, {20, 20}, {500, 400});
  panel.Object().AddComponent<PanelGroup>();
  panel.Object().AddComponent<Image>().colour = {0, 0, 0, 0.5f};
  auto& layout = panel.Object().AddComponent<VerticalLayout>();
  layout.spacing = 4;
  for (int i = 0; i < 6; ++i) {
    // The rows all get the same position, leaving it to the panel's VerticalLayout to stack them:
    // six of 40 with five gaps of 4 need 260 of the panel's 400.
    UiRect& row = Element(world, "Row", panel.GetTransform(), {0, 0}, {10, 40});
    Label& l = row.Object().AddComponent<Label>();
    l.text = "<color=#FFF928>Find</color> the <i>flour</i> and the egg";
  }
  UiRect& bar = Element(world, "Stamina", t, {700, 40}, {400, 20});
  Image& fill = bar.Object().AddComponent<Image>();
  fill.fillMethod = FillMethod::Radial;
  fill.fillAmount = 0.6f;
  Element(world, "Money", t, {1600, 40}, {300, 60}).Object().AddComponent<Label>().text = "1250 $";
  UiRect& stick = Element(world, "Stick", t, {100, 700}, {300, 300});
  stick.onDrag.Add([](const PointerEventData&) {});
}

// Times input, the world's frame and the building of the 2D list together; nothing is sent to a
// GPU here.
void BM_HudFrame(benchmark::State& state) {
  Screen::Set(1920, 1080);
  Time::Reset();
  World world;
  BuildHud(world);
  DrawList2D list;
  world.Frame(1.0f / 60);
  float x = 200;
  InputEvent down;
  down.type = InputEventType::FingerDown;
  down.finger = 1;
  // The middle of Stick as BuildHud places it: 100 + 150 across, 700 + 150 down.
  down.position = {250, 850};
  // Pushed once and never followed by a release, so the moves in the loop carry on one drag of
  // finger 1.
  InputQueue::Push(down);
  long long allocations = 0, frames = 0;
  for (auto _ : state) {
    const long long before = gAllocations.load();
    InputEvent drag;
    drag.type = InputEventType::FingerMove;
    drag.finger = 1;
    // Sweeps x from 200 to 301 and jumps back, which stays within Stick's span of 100 to 400.
    x = x > 300 ? 200 : x + 1;
    drag.position = {x, 850};
    InputQueue::Push(drag);
    world.Frame(1.0f / 60);
    // The list is reused between iterations, so it is emptied to hold one frame's vertices, which
    // the counter below reports.
    list.Clear();
    Overlay2D::Build(world, list);
    benchmark::DoNotOptimize(list.vertices.data());
    if (++frames > 10) allocations += gAllocations.load() - before;  // after the warm-up
  }
  // Only frames from the eleventh on are summed, hence the divisor: 25 frames give 15 counted.
  // With ten or fewer the result is 0 because nothing was measured.
  state.counters["allocs/frame"] = frames > 10 ? static_cast<double>(allocations) / (frames - 10) : 0;
  state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

// Lays out a lone label, without a world or drawing, to show the cost of markup and wrapping by
// themselves.
void BM_LabelLayout(benchmark::State& state) {
  Label label;
  label.text = "<color=#FFF928><size=30>Best Time:</size> 01:23</color>\n<color=#FFFFFF><size=30>Last "
               "Time:</size> 02:00</color> and a longer sentence that has to wrap over a few lines";
  float width = 400;
  for (auto _ : state) {
    // Runs from 401 to 421, then back to 400, so no two iterations in a row ask for the same
    // width.
    width = width > 420 ? 400 : width + 1;  // a new layout each time
    benchmark::DoNotOptimize(label.Layout({width, 300}, 1.0f).Quads().data());
  }
}
BENCHMARK(BM_LabelLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
