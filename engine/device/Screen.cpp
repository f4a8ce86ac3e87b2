/*
 * Keeps one record of screen size, refresh rate, density and fullscreen flag for the whole
 * program, starting at 1280 × 720, 60 Hz and 96 dpi.
 */
#include "engine/device/Screen.h"

#include <algorithm>

namespace engine {
namespace {
struct ScreenState {
  int width = 1280;
  int height = 720;
  float refresh = 60.0f;
  float dpi = 96.0f;
  bool fullscreen = false;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::RefreshRate() { return S().refresh; }
float Screen::Dpi() { return S().dpi; }
bool Screen::Fullscreen() { return S().fullscreen; }
// Negative sizes become 0 and non-positive rates or densities their defaults; the fullscreen flag
// is untouched.
void Screen::Set(int width, int height, float refreshRate, float dpi) {
  S().width = std::max(0, width);
  S().height = std::max(0, height);
  S().refresh = refreshRate > 0 ? refreshRate : 60.0f;
  S().dpi = dpi > 0 ? dpi : 96.0f;
}
void Screen::SetFullscreen(bool on) { S().fullscreen = on; }

}  // namespace engine
