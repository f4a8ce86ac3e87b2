#pragma once
// The level's interface, laid out for a phone in landscape (reference 1920 × 1080) and usable
// with a mouse: the movement stick and its sticky area, the look pad, run with its stamina bar,
// pause, three lives, the run timer, and the pause, camera-mode, game-over, loading, win and
// blood screens.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"

namespace content {

struct LevelHud {
  engine::Ref<engine::SceneObject> canvas;
  engine::Ref<engine::PanelGroup> controls;
  // Movement stick: the fixed base with its knob, and the left-half area used in sticky mode.
  engine::Ref<engine::UiRect> moveArea, moveBase, moveKnob, stickyArea;
  // Look pad: the right-half area, the floating base and its knob.
  engine::Ref<engine::UiRect> lookArea, lookBase, lookKnob;
  engine::Ref<engine::Button> runButton, pauseButton;
  engine::Ref<engine::Image> staminaBar;
  std::vector<engine::Ref<engine::Image>> lives;
  engine::Ref<engine::SceneObject> timerRoot;
  engine::Ref<engine::Label> timerText;
  engine::Ref<engine::PanelGroup> pausePanel;
  engine::Ref<engine::Button> resumeButton, sensUpButton, sensDownButton, cameraModeButton;
  engine::Ref<engine::Label> sensText;
  engine::Ref<engine::UiRect> sensGroup;
  engine::Ref<engine::PanelGroup> cameraModePanel;
  engine::Ref<engine::Button> exitCameraModeButton;
  engine::Ref<engine::PanelGroup> gameOverPanel;
  engine::Ref<engine::Button> replayButton, menuButton, reviveButton;
  engine::Ref<engine::PanelGroup> loadingPanel;
  engine::Ref<engine::Animator> winBanner;
  engine::Ref<engine::Animator> bloodOverlay;
};

LevelHud BuildLevelHud(engine::World& world);

}  // namespace content
