/*
 * Builds the level's whole interface under one canvas and hands back references to the parts that
 * other code drives. The controls come first, then the pause panel, then the remaining screens and
 * overlays, each step filling its share of the same LevelHud. Placement is relative to anchors,
 * with x running right and y running down from the top left. The win and blood overlays are driven
 * by small animators whose "alpha" value is bound to the colours on screen.
 */
#include "content/level/LevelHud.h"

#include "content/level/UiKit.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayout.h"

namespace content {
using namespace engine;
using ui::Place;

namespace {

// Fades an overlay in and out on the trigger "in": the win banner and the blood on the screen.
std::shared_ptr<const AnimatorController> FlashController(const char* name, float in, float hold, float out,
                                                           float peak) {
  // Holds alpha at zero, so the overlay is invisible until it is triggered.
  auto idle = std::make_shared<AnimationClip>(std::string(name) + "Idle");
  idle->Float("alpha", {{0.0f, 0.0f}});
  auto flash = std::make_shared<AnimationClip>(std::string(name) + "Flash");
  // Each key adds to the time before it. The blood's 0.08, 0.6 and 1.6 give keys at 0, 0.08, 0.68
  // and 2.28 s, peaking at 0.75; the win banner holds its peak for a full minute.
  flash->Float("alpha", {{0.0f, 0.0f}, {in, peak}, {in + hold, peak}, {in + hold + out, 0.0f}});
  // The overlay starts 15% too large and settles to its true size while it fades in.
  flash->Scale("", {{0.0f, Vec3(1.15f)}, {in, Vec3(1.0f)}});
  auto c = std::make_shared<AnimatorController>(name);
  c->AddTrigger("in");
  c->AddState("Idle", idle);
  c->AddState("Flash", flash);
  // Allowing the state to enter itself lets a second trigger restart a flash that is still
  // running, as when one hit follows another.
  c->AddAnyStateTransition("Flash", {When::Trigger("in")}, {.allowSelf = true});
  c->AddTransition("Flash", "Idle", {}, {.exitTime = 1.0f});
  return c;
}

Animator& FlashOverlay(World& w, const char* name, Transform* parent, const Place& place, Vec4 colour,
                       const char* picture, std::shared_ptr<const AnimatorController> controller) {
  Image& image = ui::Picture(w, name, parent, place, picture, colour);
  // The overlay can cover the whole screen, so it must not catch touches meant for what lies
  // beneath, even while its alpha is zero.
  image.raycastTarget = false;
  // The binding holds a Ref and tests it on every call, so it does nothing once the image is gone.
  Ref<Image> ref(&image);
  Animator& a = image.Object().AddComponent<Animator>(std::move(controller));
  a.BindFloat("alpha", [ref](float v) {
    if (ref) ref->colour.w = v;
  });
  return a;
}

// Builds what the player touches and reads during play. Most of it hangs under the controls panel
// and is hidden along with it; the pause button and the run timer hang on the canvas itself and do
// not depend on that panel.
void BuildControls(World& w, Transform* canvas, LevelHud& hud) {
  PanelGroup& controls = ui::Panel(w, "Controls", canvas, Place::Fill(), true, Vec4(0));
  hud.controls = Ref<PanelGroup>(&controls);
  Transform* c = &controls.GetTransform();

  // Left half: the sticky area under the fixed stick, so a touch anywhere there can float it.
  Image& sticky = ui::Picture(w, "StickyArea", c, {{0, 0.25f}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "White",
                              Vec4(1, 1, 1, 0));
  // The picture has zero alpha: it is there for its rectangle, which covers the left half of the
  // screen from a quarter of the way down.
  hud.stickyArea = Ref<UiRect>(sticky.Object().GetComponent<UiRect>());
  SceneObject& moveArea = ui::Rect(w, "MoveStick", c, Place::At({0, 1}, {270, -270}, {320, 320}));
  hud.moveArea = Ref<UiRect>(moveArea.GetComponent<UiRect>());
  // The knob is a child of the base, and the base of the move area, so moving the base carries the
  // knob with it.
  Image& base = ui::Picture(w, "MoveBase", &moveArea.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {300, 300}),
                            "StickRing", Vec4(1, 1, 1, 0.55f));
  hud.moveBase = Ref<UiRect>(base.Object().GetComponent<UiRect>());
  Image& knob = ui::Picture(w, "MoveKnob", &base.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {130, 130}),
                            "StickKnob", Vec4(1, 1, 1, 0.8f));
  knob.raycastTarget = false;
  hud.moveKnob = Ref<UiRect>(knob.Object().GetComponent<UiRect>());

  // Right half: the look pad; its base floats to where the finger lands.
  Image& look = ui::Picture(w, "LookPad", c, {{0.5f, 0.2f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "White",
                            Vec4(1, 1, 1, 0));
  hud.lookArea = Ref<UiRect>(look.Object().GetComponent<UiRect>());
  Image& lookBase = ui::Picture(w, "LookBase", &look.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {220, 220}),
                                "StickRing", Vec4(1, 1, 1, 0.05f));
  // Base and knob take no touches, so these reach the look pad itself and are not cut off where
  // the ring happens to float.
  lookBase.raycastTarget = false;
  hud.lookBase = Ref<UiRect>(lookBase.Object().GetComponent<UiRect>());
  Image& lookKnob = ui::Picture(w, "LookKnob", &lookBase.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {90, 90}),
                                "StickKnob", Vec4(1, 1, 1, 0.07f));
  lookKnob.raycastTarget = false;
  hud.lookKnob = Ref<UiRect>(lookKnob.Object().GetComponent<UiRect>());

  // Run, with the stamina bar under it.
  Button& run = ui::MakeButton(w, "RunButton", c, Place::At({1, 1}, {-230, -300}, {170, 170}), "", "IconRun");
  hud.runButton = Ref<Button>(&run);
  ui::Picture(w, "StaminaBack", c, Place::At({1, 1}, {-230, -190}, {180, 18}), "White", Vec4(0, 0, 0, 0.5f))
      .raycastTarget = false;
  // The bar is 172 by 12 on a back of 180 by 18 with the same centre, which leaves a rim of 4
  // units at the sides and 3 above and below. The horizontal fill lets it shorten without changing
  // its rectangle.
  Image& stamina = ui::Picture(w, "StaminaBar", c, Place::At({1, 1}, {-230, -190}, {172, 12}), "White",
                               Vec4(0.95f, 0.78f, 0.25f, 0.9f));
  stamina.fillMethod = FillMethod::Horizontal;
  stamina.raycastTarget = false;
  hud.staminaBar = Ref<Image>(&stamina);

  Button& pause = ui::MakeButton(w, "PauseButton", canvas, Place::At({1, 0}, {-90, 90}, {110, 110}), "", "IconPause");
  hud.pauseButton = Ref<Button>(&pause);

  for (int i = 0; i < 3; ++i) {
    // The hearts sit at x = 75, 170 and 265; at 80 units wide they have gaps of 15. Index 0 in
    // `lives` is the leftmost, named Life1.
    Image& heart = ui::Picture(w, "Life" + std::to_string(i + 1), c,
                               Place::At({0, 0}, {75.0f + 95.0f * static_cast<float>(i), 75}, {80, 80}), "IconHeart",
                               Vec4(0.85f, 0.1f, 0.12f, 1));
    heart.raycastTarget = false;
    hud.lives.push_back(Ref<Image>(&heart));
  }
  Label& timer = ui::Text(w, "RunTimer", canvas, Place::At({0.5f, 0}, {0, 70}, {360, 80}), "00:00:00", 54);
  timer.style.fontStyle = FontStyle::Bold;
  hud.timerText = Ref<Label>(&timer);
  hud.timerRoot = Ref<SceneObject>(&timer.Object());
}

void BuildPausePanel(World& w, Transform* canvas, LevelHud& hud) {
  PanelGroup& pause = ui::Panel(w, "PausePanel", canvas, Place::Fill(), false, Vec4(0, 0, 0, 0.6f));
  hud.pausePanel = Ref<PanelGroup>(&pause);
  Transform* p = &pause.GetTransform();
  ui::Text(w, "Title", p, Place::At({0.5f, 0.2f}, {0, 0}, {800, 120}), "<b>PAUSED</b>", 84);
  SceneObject& sens = ui::Rect(w, "SensGroup", p, Place::At({0.5f, 0.5f}, {0, -20}, {720, 260}));
  // The text and the button row are both given the same place, so it is the layout that sets them
  // one below the other. Together they need 70 + 24 + 120 = 214 of the group's 260 units.
  VerticalLayout& layout = sens.AddComponent<VerticalLayout>();
  layout.spacing = 24;
  hud.sensGroup = Ref<UiRect>(sens.GetComponent<UiRect>());
  Label& text = ui::Text(w, "SensText", &sens.GetTransform(), Place::At({0.5f, 0}, {0, 0}, {720, 70}),
                         "Look Sensitivity: 1.75", 44);
  hud.sensText = Ref<Label>(&text);
  SceneObject& row = ui::Rect(w, "SensButtons", &sens.GetTransform(), Place::At({0.5f, 0}, {0, 0}, {720, 120}));
  // The two buttons are centred at a quarter and three quarters of the 720-unit row, at 180 and
  // 540, which leaves 140 units between them.
  hud.sensDownButton = Ref<Button>(&ui::MakeButton(w, "SensDown", &row.GetTransform(),
                                                   Place::At({0.25f, 0.5f}, {0, 0}, {220, 110}), "-"));
  hud.sensUpButton = Ref<Button>(&ui::MakeButton(w, "SensUp", &row.GetTransform(),
                                                 Place::At({0.75f, 0.5f}, {0, 0}, {220, 110}), "+"));
  hud.resumeButton = Ref<Button>(&ui::MakeButton(w, "Resume", p, Place::At({0.5f, 0.78f}, {-220, 0}, {380, 120}),
                                                 "Resume"));
  hud.cameraModeButton = Ref<Button>(&ui::MakeButton(w, "CameraMode", p,
                                                     Place::At({0.5f, 0.78f}, {220, 0}, {380, 120}), "Camera"));
}

// Builds the screens that start hidden, and the two overlays that start transparent. They are made
// after the controls and the pause panel so that they lie over them.
void BuildScreens(World& w, Transform* canvas, LevelHud& hud) {
  PanelGroup& camera = ui::Panel(w, "CameraModePanel", canvas, Place::Fill(), false, Vec4(0));
  hud.cameraModePanel = Ref<PanelGroup>(&camera);
  hud.exitCameraModeButton = Ref<Button>(&ui::MakeButton(w, "ExitCameraMode", &camera.GetTransform(),
                                                         Place::At({1, 0}, {-150, 90}, {240, 100}), "Exit"));

  PanelGroup& over = ui::Panel(w, "GameOverPanel", canvas, Place::Fill(), false, Vec4(0.18f, 0.0f, 0.0f, 0.85f));
  hud.gameOverPanel = Ref<PanelGroup>(&over);
  Transform* o = &over.GetTransform();
  Label& title = ui::Text(w, "Title", o, Place::At({0.5f, 0.3f}, {0, 0}, {1200, 160}), "<b>GAME OVER</b>", 110);
  title.style.colour = Vec4(0.9f, 0.15f, 0.1f, 1);
  hud.replayButton = Ref<Button>(&ui::MakeButton(w, "Replay", o, Place::At({0.5f, 0.62f}, {-230, 0}, {400, 130}),
                                                 "Replay"));
  hud.menuButton = Ref<Button>(&ui::MakeButton(w, "Menu", o, Place::At({0.5f, 0.62f}, {230, 0}, {400, 130}), "Menu"));
  Button& revive = ui::MakeButton(w, "Revive", o, Place::At({0.5f, 0.8f}, {0, 0}, {620, 130}), "Revive (watch an ad)");
  revive.Object().SetActive(false);  // offered once rewarded advertisements exist
  // The reference is kept although the button is inactive, so that it can be switched on later
  // without a search.
  hud.reviveButton = Ref<Button>(&revive);

  PanelGroup& loading = ui::Panel(w, "LoadingPanel", canvas, Place::Fill(), false, Vec4(0, 0, 0, 1));
  ui::Text(w, "Text", &loading.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {800, 120}), "Loading...", 64);
  hud.loadingPanel = Ref<PanelGroup>(&loading);

  Animator& win = FlashOverlay(w, "WinBanner", canvas, Place::At({0.5f, 0.4f}, {0, 0}, {1400, 260}),
                               Vec4(0, 0, 0, 0), "White", FlashController("WinBanner", 0.4f, 60.0f, 0.5f, 0.7f));
  Label& winText = ui::Text(w, "Text", &win.GetTransform(), Place::Fill(), "<b>YOU ESCAPED!</b>", 120);
  // The text starts at zero alpha like its background, or it would show before the banner is
  // triggered.
  winText.style.colour = Vec4(1.0f, 0.85f, 0.3f, 0.0f);
  Ref<Label> winRef(&winText);
  // Text and background fade from the one animated value. The background peaks at 0.7, so the text
  // divides by that to become fully opaque: 0.35 gives it 0.5, and 0.7 gives it 1. The divisor has
  // to match the peak passed to FlashController above.
  win.BindFloat("alpha", [winRef, bg = Ref<Image>(win.Object().GetComponent<Image>())](float v) {
    if (winRef) winRef->style.colour.w = std::min(1.0f, v / 0.7f);
    if (bg) bg->colour.w = v;
  });
  hud.winBanner = Ref<Animator>(&win);

  hud.bloodOverlay = Ref<Animator>(&FlashOverlay(w, "BloodOverlay", canvas, Place::Fill(), Vec4(0.55f, 0, 0, 0),
                                                 "White", FlashController("Blood", 0.08f, 0.6f, 1.6f, 0.75f)));
}

}  // namespace

// The canvas must exist before the three builders run, since they hang their parts on its
// transform. The result holds references only; the objects themselves belong to the world.
LevelHud BuildLevelHud(World& world) {
  LevelHud hud;
  SceneObject& canvasObject = world.CreateObject("LevelCanvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.referenceResolution = Vec2(1920, 1080);
  canvas.matchWidthOrHeight = 0.5f;
  hud.canvas = Ref<SceneObject>(&canvasObject);
  Transform* c = &canvasObject.GetTransform();
  BuildControls(world, c, hud);
  BuildPausePanel(world, c, hud);
  BuildScreens(world, c, hud);
  return hud;
}

}  // namespace content
