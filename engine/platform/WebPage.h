#pragma once
// The windowed platform's dealings with the page around the canvas when the game runs in a
// browser; every function does nothing elsewhere. The page (web/index.html) mounts the saved
// preferences, offers a fullscreen button on phones and passes "?test" on as the test mode, in
// which the game reports on the console what a browser test checks: the scene it shows, WebGL
// errors, the frame times.
namespace engine {

class World;

namespace web {

// The window and its context exist: the page may show the canvas.
void Started(World& world);
// After each frame: tells the page which scene shows, and prints the test mode's console lines.
void FrameEnded(World& world);
// The browser let go of a captured mouse on its own (the player pressed Esc, which the page
// never sees then): true once for each such loss.
bool PointerLockLostByBrowser(bool captured);
// A real mouse button (not a finger) was pressed; from then on the mouse may be captured.
void MouseClicked();
bool MouseCapturable();
// Fullscreen is the page's: a browser grants it only inside a click or touch, so the page
// applies the wish at the next one when it cannot at once.
void SetFullscreen(bool on);
void Stopped();

}  // namespace web
}  // namespace engine
