#pragma once
// The diagnostics overlay: a block of white text at the top left of the screen with frames per
// second, frame time, the heap in use, the total the allocator holds, and the screen mode. It
// measures over each second of real time, whatever the game clock does. At its creation it
// turns vertical sync off and asks for `targetFps`. One overlay lives for the whole
// application (a later copy removes itself). It shows while `showFPS` is true: the preference
// `showPrefKey` (1 unless stored otherwise) decides at creation, `toggleKey` flips it.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Rect2D.h"
#include "engine/ui/TextStyle.h"
#include "game/status/PrefKeys.h"

namespace game {

class AndroidPerfOverlay : public engine::Component {
 public:
  static AndroidPerfOverlay* Instance();
  static bool showFPS;

  int targetFps = 60;
  std::string showPrefKey = PrefKeys::kPerfOverlay;
  std::string toggleKey = "F3";  // as the platform names keys
  float fps = 0;
  int frames = 0;
  float secondCounter = 0;

  // The five lines, from the measurement and the engine's figures now.
  std::string Text() const;
  static std::string FormatText(float fps, size_t heapInUse, size_t heapTotal, int width, int height, float hertz);
  // Where the text goes on a screen of this size, in pixels.
  static engine::Rect2D TextRect(int screenWidth, int screenHeight);
  // The style of the first drawing (none before it).
  const std::optional<engine::TextStyle>& Style() const { return style_; }

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 public:
  void OnDrawOverlay() override;

 private:
  std::optional<engine::TextStyle> style_;
};

}  // namespace game
