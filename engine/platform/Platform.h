#pragma once
// What the frame loop needs from the machine: a clock, events, and (windowed) a place to draw.
// HeadlessPlatform runs with no window and no sound at a fixed frame time; the windowed
// platform opens an SDL window with a GL context.
#include <memory>
#include <string>

namespace engine {

class World;

struct PlatformOptions {
  bool headless = false;
  std::string screenshotPath;  // PNG of the last frame, written before exit
  std::string inputScriptPath; // timed input replayed through the device path
  int windowWidth = 1280;
  int windowHeight = 720;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Opens what it needs; false with an error line when it cannot (the program exits 1).
  virtual bool Start(World& world) = 0;
  // Handles the machine's events for this frame; false when the player closed the game.
  virtual bool PumpEvents(World& world) = 0;
  // Seconds this frame counts for (headless: a fixed 1/60 s).
  virtual float FrameSeconds() = 0;
  // After the world's frame: present what was drawn, wait for the frame rate.
  virtual void EndFrame(World& world) = 0;
  // Before exit: the screenshot, closing the window.
  virtual bool Finish(World& world) = 0;
  virtual bool Headless() const = 0;
};

}  // namespace engine
