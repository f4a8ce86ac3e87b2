/*
 * Builds the run's readouts and panels and hands them to a GameStatusManager on a new "GameStatus"
 * object. BuildStatus creates the manager first and passes it to the helper builders, which store
 * Refs to their widgets in its fields. Pause, resume and the pause panel's menu button get their
 * click handlers here; the other buttons built here are only handed over as Refs. The win banner
 * and the blood share one pattern: an Animator plays an alpha curve on the trigger "in", and a
 * bound function copies it into colours.
 */
#include "content/level/StatusBuilder.h"

#include <string>

#include "content/level/FreeCamBuilder.h"
#include "content/level/MouseCapture.h"
#include "content/level/UiKit.h"
#include "content/scenes/PlayerSettings.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayout.h"
#include "game/player/PlayerController.h"
#include "game/status/GameStatusManager.h"

namespace content {
using namespace engine;
using ui::Place;

namespace {

// Fades an overlay in and out on the trigger "in": the win banner and the blood on the screen.
std::shared_ptr<const AnimatorController> FlashController(const char* name, float in, float hold, float out,
                                                           float peak) {
  // Idle keeps alpha at 0; Flash raises it to `peak`, holds it and lets it fall. `in`, `hold` and
  // `out` are durations, added up into key times below.
  auto idle = std::make_shared<AnimationClip>(std::string(name) + "Idle");
  idle->Float("alpha", {{0.0f, 0.0f}});
  auto flash = std::make_shared<AnimationClip>(std::string(name) + "Flash");
  flash->Float("alpha", {{0.0f, 0.0f}, {in, peak}, {in + hold, peak}, {in + hold + out, 0.0f}});
  flash->Scale("", {{0.0f, Vec3(1.15f)}, {in, Vec3(1.0f)}});
  auto c = std::make_shared<AnimatorController>(name);
  c->AddTrigger("in");
  c->AddState("Idle", idle);
  c->AddState("Flash", flash);
  // allowSelf lets a trigger that arrives during a flash start it again, so a second one close
  // behind the first still shows.
  c->AddAnyStateTransition("Flash", {When::Trigger("in")}, {.allowSelf = true});
  // No condition, only an exit time: Flash goes back to Idle by itself once its clip has played
  // through.
  c->AddTransition("Flash", "Idle", {}, {.exitTime = 1.0f});
  return c;
}

// The picture is hidden only by its alpha, so callers pass a colour with alpha 0 to keep it unseen
// until the first flash; red, green and blue stay as given.
Animator& FlashOverlay(World& w, const char* name, Transform* parent, const Place& place, Vec4 colour,
                       std::shared_ptr<const AnimatorController> controller) {
  Image& image = ui::Picture(w, name, parent, place, "White", colour);
  // An overlay can fill the screen even while invisible, so it must not take touches meant for the
  // buttons under it.
  image.raycastTarget = false;
  // The binding lives on after this function returns, so it holds a Ref and tests it instead of
  // keeping a plain reference.
  Ref<Image> ref(&image);
  Animator& a = image.Object().AddComponent<Animator>(std::move(controller));
  a.BindFloat("alpha", [ref](float v) {
    if (ref) ref->colour.w = v;
  });
  return a;
}

Ref<Button> ButtonRef(World& w, const char* name, Transform* parent, const Place& place, const char* caption) {
  return Ref<Button>(&ui::MakeButton(w, name, parent, place, caption));
}

// Lives top right, in a row under the money and the pause button, with the controls (the top left
// is the task panel's and the diagnostics overlay's); the timer over the view. The first life is
// the rightmost, so the row shrinks away from the screen's edge as lives go.
void BuildReadouts(LevelContext& level, game::GameStatusManager& m) {
  World& w = level.world;
  for (int i = 0; i < 3; ++i) {
    // Each heart is 80 wide and sits 95 further left than the one before: x is -75, -170 and -265
    // from the right edge, with gaps of 15.
    Image& heart = ui::Picture(w, "Life" + std::to_string(i + 1), level.Controls(),
                               Place::At({1, 0}, {-75.0f - 95.0f * static_cast<float>(i), 200}, {80, 80}), "IconHeart",
                               Vec4(0.85f, 0.1f, 0.12f, 1));
    heart.raycastTarget = false;
    m.lifeImages.push_back(Ref<Image>(&heart));
  }
  Label& timer = ui::Text(w, "RunTimer", level.Readouts(), Place::At({0.5f, 0}, {0, 70}, {360, 80}), "00:00:00", 54);
  timer.style.fontStyle = FontStyle::Bold;
  m.timerText = Ref<Label>(&timer);
  m.timerRoot = Ref<SceneObject>(&timer.Object());
}

// Paused: the sensitivity with its buttons, and a row of resume, camera mode and menu.
Button& BuildPausePanel(LevelContext& level, game::GameStatusManager& m) {
  World& w = level.world;
  PanelGroup& pause = ui::Panel(w, "PausePanel", level.Screens(), Place::Fill(), false, Vec4(0, 0, 0, 0.6f));
  m.pauseCanvasGroup = Ref<PanelGroup>(&pause);
  Transform* p = &pause.GetTransform();
  ui::Text(w, "Title", p, Place::At({0.5f, 0.2f}, {0, 0}, {800, 120}), InLanguage("<b>PAUSED</b>", "<b>DURAKLATILDI</b>"), 84);
  SceneObject& sens = ui::Rect(w, "SensGroup", p, Place::At({0.5f, 0.5f}, {0, -20}, {720, 260}));
  // Stacks the text, 70 high, over the button row, 120 high, with 24 between them: 214 in all,
  // inside the group's 260.
  sens.AddComponent<VerticalLayout>().spacing = 24;
  m.sensGroup = Ref<UiRect>(sens.GetComponent<UiRect>());
  m.sensText = Ref<Label>(&ui::Text(w, "SensText", &sens.GetTransform(), Place::At({0.5f, 0}, {0, 0}, {720, 70}),
                                    "Look Sensitivity: 1.75", 44));
  SceneObject& row = ui::Rect(w, "SensButtons", &sens.GetTransform(), Place::At({0.5f, 0}, {0, 0}, {720, 120}));
  m.sensDownButton = ButtonRef(w, "SensDown", &row.GetTransform(), Place::At({0.25f, 0.5f}, {0, 0}, {220, 110}), "-");
  m.sensUpButton = ButtonRef(w, "SensUp", &row.GetTransform(), Place::At({0.75f, 0.5f}, {0, 0}, {220, 110}), "+");
  Button& resume = ui::MakeButton(w, "Resume", p, Place::At({0.5f, 0.78f}, {-420, 0}, {380, 120}), InLanguage("Resume", "Devam"));
  m.cameraModeButton = ButtonRef(w, "CameraMode", p, Place::At({0.5f, 0.78f}, {0, 0}, {380, 120}), InLanguage("Camera", "Kamera"));
  // Leaves the level the way the game-over panel's menu button does.
  Button& menu = ui::MakeButton(w, "PauseMenu", p, Place::At({0.5f, 0.78f}, {420, 0}, {380, 120}), InLanguage("Menu", "Menü"));
  Ref<game::GameStatusManager> ref(&m);
  menu.onClick.Add(m, [ref] {
    if (ref) ref->OnMenu();
  });
  // Resume is not stored on the manager: the caller needs it, to give it the same handler and
  // input action as the pause button.
  return resume;
}

void BuildScreens(LevelContext& level, game::GameStatusManager& m) {
  World& w = level.world;
  Transform* s = level.Screens();
  // Fully clear, so the view shows through behind the exit button.
  PanelGroup& camera = ui::Panel(w, "CameraModePanel", s, Place::Fill(), false, Vec4(0));
  m.cameraModeCanvasGroup = Ref<PanelGroup>(&camera);
  m.exitCameraModeButton =
      ButtonRef(w, "ExitCameraMode", &camera.GetTransform(), Place::At({1, 0}, {-150, 90}, {240, 100}), InLanguage("Exit", "Çık"));

  PanelGroup& over = ui::Panel(w, "GameOverPanel", s, Place::Fill(), false, Vec4(0.18f, 0.0f, 0.0f, 0.85f));
  m.gameOverGroup = Ref<PanelGroup>(&over);
  Transform* o = &over.GetTransform();
  Label& title = ui::Text(w, "Title", o, Place::At({0.5f, 0.3f}, {0, 0}, {1200, 160}), InLanguage("<b>GAME OVER</b>", "<b>OYUN BİTTİ</b>"), 110);
  title.style.colour = Vec4(0.9f, 0.15f, 0.1f, 1);
  m.replayButton = ButtonRef(w, "Replay", o, Place::At({0.5f, 0.52f}, {-230, 0}, {400, 130}), InLanguage("Replay", "Tekrar"));
  m.menuButton = ButtonRef(w, "Menu", o, Place::At({0.5f, 0.52f}, {230, 0}, {400, 130}), InLanguage("Menu", "Menü"));
  m.reviveButton = ButtonRef(w, "Revive", o, Place::At({0.5f, 0.8f}, {0, 0}, {620, 130}),
                             InLanguage("Revive (watch an ad)", "Canlan (reklam izle)"));

  PanelGroup& loading = ui::Panel(w, "LoadingPanel", s, Place::Fill(), false, Vec4(0, 0, 0, 1));
  ui::Text(w, "Text", &loading.GetTransform(), Place::At({0.5f, 0.5f}, {0, 0}, {800, 120}), InLanguage("Loading...", "Yükleniyor..."), 64);
  m.loadingGroup = Ref<PanelGroup>(&loading);

  // The banner's alpha reaches 0.7 at 0.4 s, holds until 60.4 s and is back at 0 at 60.9 s.
  Animator& win = FlashOverlay(w, "WinBanner", s, Place::At({0.5f, 0.4f}, {0, 0}, {1400, 260}), Vec4(0, 0, 0, 0),
                               FlashController("WinBanner", 0.4f, 60.0f, 0.5f, 0.7f));
  Label& winText = ui::Text(w, "Text", &win.GetTransform(), Place::Fill(), InLanguage("<b>YOU ESCAPED!</b>", "<b>KAÇTIN!</b>"), 120);
  winText.style.colour = Vec4(1.0f, 0.85f, 0.3f, 0.0f);
  // The curve peaks at 0.7 to suit the background, so the text's alpha is scaled up to reach full:
  // 0.35 gives 0.5, and 0.7 gives 1. A change to the peak passed above needs the same change here.
  // The background is set here too, so this binding does not lean on the one FlashOverlay made.
  win.BindFloat("alpha", [text = Ref<Label>(&winText), bg = Ref<Image>(win.Object().GetComponent<Image>())](float v) {
    if (text) text->style.colour.w = std::min(1.0f, v / 0.7f);
    if (bg) bg->colour.w = v;
  });
  m.winAnimator = Ref<Animator>(&win);
}

}  // namespace

void BuildStatus(LevelContext& level) {
  World& world = level.world;
  SceneObject& status = world.CreateObject("GameStatus");
  status.AddComponent<MouseCapture>();
  AudioSource& sfx = status.AddComponent<AudioSource>();
  sfx.ignoreTimeScale = true;  // clicks on the pause panel and the game-over jingle sound while paused
  sfx.group = AudioGroup::Interface;
  game::GameStatusManager& m = status.AddComponent<game::GameStatusManager>();
  m.sfxSource = Ref<AudioSource>(&sfx);
  m.gameOverClip = SoundBank::Get("game_over");
  m.buttonClickClip = SoundBank::Get("ui_click");
  m.controllesCanvasGroup = level.controls;
  BuildReadouts(level, m);
  Button& resume = BuildPausePanel(level, m);
  BuildScreens(level, m);

  // The blood on the screen is the player's when the monster catches them.
  Animator& blood = FlashOverlay(world, "BloodOverlay", level.Screens(), Place::Fill(), Vec4(0.55f, 0, 0, 0),
                                 FlashController("Blood", 0.08f, 0.6f, 1.6f, 0.75f));
  // The blood reaches 0.75 in 0.08 s, holds until 0.68 s and is gone at 2.28 s. The player gets
  // the Animator, whose trigger "in" starts it.
  level.Made<game::PlayerController>("Player").screenBloodAnim = Ref<Animator>(&blood);

  // The pause button, with the controls (so it is gone in camera mode), and the resume button of
  // the pause panel both toggle the pause.
  Button& pause = ui::MakeButton(world, "PauseButton", level.Controls(), Place::At({1, 0}, {-90, 90}, {110, 110}), "",
                                 "IconPause");
  Ref<game::GameStatusManager> ref(&m);
  for (Button* b : {&pause, &resume})
    b->onClick.Add(m, [ref] {
      if (ref) ref->TogglePause();
    });
  // One action covers both buttons because they live in different panels: pause among the
  // controls, resume in the pause panel.
  UiSystem::Of(world).BindButton(InputAction::Pause, {Ref<UiRect>(pause.Object().GetComponent<UiRect>()),
                                                      Ref<UiRect>(resume.Object().GetComponent<UiRect>())});
  BuildFreeCamera(level, m);
}

}  // namespace content
