#pragma once
// What the game knows of the screen. The platform sets it; headless runs a 1280 × 720 screen.
namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static float RefreshRate();  // Hz
  static float Dpi();
  static bool Fullscreen();
  static void Set(int width, int height, float refreshRate = 60.0f, float dpi = 96.0f);
  static void SetFullscreen(bool on);
};

}  // namespace engine
