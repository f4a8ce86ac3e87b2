#pragma once
// Frame pacing that the game asks for (the latest request holds); the windowed platform follows it.
namespace engine {

class FramePacing {
 public:
  static void SetTargetFrameRate(int fps);  // <= 0: as fast as the display allows
  static int TargetFrameRate();
  static void SetVSync(bool on);
  static bool VSync();
};

}  // namespace engine
