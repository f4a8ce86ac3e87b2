#include "engine/platform/SdlPlatform.h"

#include "engine/device/InputCapture.h"

#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/InputEvent.h"
#include "engine/device/Screen.h"
#include "engine/platform/WebPage.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#if defined(__SANITIZE_ADDRESS__)
// The leak checker of GCC 12's runtime guesses where each dynamic TLS block starts: a block that the
// allocator happens to place 16 bytes past a page boundary is taken for an old glibc's, and the two
// words before it (the allocator's own chunk header) are read as the block's address and size. The
// GL driver's libraries give the main thread such a block, so now and then (about one windowed run
// in sixty) the checker's tracer scanned a made-up range at exit and died ("Tracer caught signal
// 11"). Without the guess nothing goes unchecked: the loader's own allocations, these blocks among
// them, are still roots the checker scans.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace engine {
namespace {

void* LoadGl(const char* name) { return SDL_GL_GetProcAddress(name); }

// Mesa keeps (and never frees) strings and tables made while it loads its driver, then unloads the
// library, so leak reports name no module and cannot be suppressed. What the driver allocates while
// the window and context are made or taken down is not ours to check; everything between is.
class DriverAllocationsIgnored {
 public:
#if defined(__SANITIZE_ADDRESS__)
  DriverAllocationsIgnored() { __lsan_disable(); }
  ~DriverAllocationsIgnored() { __lsan_enable(); }
#endif
};

constexpr const char* kNoWindowHint = "run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display";

// Mesa's software rasteriser starts one thread per CPU of the machine, not per CPU this process may
// use: pinned to two cores it would run fifteen threads on them and lose half its speed to
// switching. Tell it what we have, unless the user already did.
void FitSoftwareRasteriserToCpus() {
#ifndef __EMSCRIPTEN__  // a browser draws through its own GPU process
  cpu_set_t set;
  CPU_ZERO(&set);
  if (std::getenv("LP_NUM_THREADS") || sched_getaffinity(0, sizeof set, &set) != 0) return;
  const int cpus = CPU_COUNT(&set);
  if (cpus > 0) setenv("LP_NUM_THREADS", std::to_string(cpus).c_str(), 0);
#endif
}

// Tries one GL flavour; the window is made again for each try (its pixel format depends on it).
bool TryContext(bool gles, int width, int height, SDL_Window*& window, SDL_GLContext& context) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The scene has its own depth buffer in its low-resolution target; the window only receives
  // the scaled-up picture and the interface. Without a depth buffer there, Mesa's software
  // rasteriser scales the picture up as a plain copy instead of through a shader.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window = SDL_CreateWindow("Bazu Bazu", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return false;
  context = SDL_GL_CreateContext(window);
  if (!context) {
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  return true;
}

}  // namespace

SdlPlatform::SdlPlatform(PlatformOptions options) : options_(std::move(options)) {}

SdlPlatform::~SdlPlatform() { Close(); }

bool SdlPlatform::Start(World& world) {
  if (!options_.inputScriptPath.empty() && !script_.Load(options_.inputScriptPath)) return false;
  FitSoftwareRasteriserToCpus();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Error(Str("cannot open a window (", SDL_GetError(), "): ", kNoWindowHint));
    return false;
  }
  sdlStarted_ = true;
  [[maybe_unused]] DriverAllocationsIgnored driverLoading;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  const int w = std::max(1, options_.windowWidth), h = std::max(1, options_.windowHeight);
  const char* flavour = std::getenv("BAZU_GL");
#ifdef __EMSCRIPTEN__
  const bool esOnly = true;  // a browser offers WebGL 2, which is GLES 3.0
  (void)flavour;
#else
  const bool esOnly = flavour && std::strcmp(flavour, "es") == 0;
#endif
  if (!esOnly && TryContext(false, w, h, window, context)) {
    gles_ = false;
  } else if (TryContext(true, w, h, window, context)) {
    gles_ = true;
  } else {
    Log::Error(Str("cannot open a window with OpenGL 3.3 or OpenGL ES 3.0 (", SDL_GetError(), "): ", kNoWindowHint));
    Close();
    return false;
  }
  window_ = window;
  context_ = context;
  SDL_GL_MakeCurrent(window_, context_);

  Renderer* renderer = Renderer::Of(world);
  if (!renderer) renderer = &world.AddSystem<Renderer>();
  renderer_ = Ref<Renderer>(renderer);
  if (!renderer_->Init(&LoadGl, gles_)) {
    Close();
    return false;
  }
  UpdateDrawableSize();
  // One frame of the empty world: the driver builds its shader variants and starts its threads here.
  renderer_->DrawFrame(world);
  ApplyFramePacing();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
  lastFrame_ = std::chrono::steady_clock::now();
  web::Started(world);
  return true;
}

void SdlPlatform::UpdateDrawableSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  // Mouse positions come in window units; where a window unit is more than one pixel (a browser
  // on a high-density screen) they are scaled to the pixels everything else is measured in.
  pointerScale_ = {windowW > 0 ? static_cast<float>(w) / windowW : 1.0f, windowH > 0 ? static_cast<float>(h) / windowH : 1.0f};
  const Uint32 flags = SDL_GetWindowFlags(window_);
  minimised_ = (flags & SDL_WINDOW_MINIMIZED) != 0;
  SDL_DisplayMode mode;
  float refresh = 60.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    refresh = static_cast<float>(mode.refresh_rate);
  float dpi = 96.0f;
  if (display >= 0) SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr);
  Screen::Set(w, h, refresh, dpi);
  if (renderer_) {
    renderer_->SetDrawableSize(w, h);
    renderer_->SetMinimised(minimised_);
  }
}

void SdlPlatform::OpenController(int index) {
  if (SDL_IsGameController(index) && SDL_GameControllerOpen(index))
    Log::Info(Str("game controller: ", SDL_GameControllerNameForIndex(index)));
}

bool SdlPlatform::PumpEvents(World& world) {
  bool keepRunning = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) keepRunning = false;
    HandleEvent(world, e);
  }
  script_.PushDue(Time::RealTime());
  // The window follows the game's wish for a captured (hidden, relative) mouse.
  // In a browser only after a real click: a touch screen has no mouse to capture, and the
  // browser grants the lock to a click alone.
  const bool captured = InputCapture::MouseCaptured() && web::MouseCapturable();
  if (captured != mouseCaptured_) {
    mouseCaptured_ = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
  }
  // A browser frees a captured mouse on Esc and keeps the key to itself: the game hears it anyway.
  if (web::PointerLockLostByBrowser(mouseCaptured_)) {
    for (InputEventType type : {InputEventType::KeyDown, InputEventType::KeyUp}) {
      InputEvent ev;
      ev.type = type;
      ev.name = "Escape";
      InputQueue::Push(std::move(ev));
    }
  }
  return keepRunning;
}

void SdlPlatform::HandleEvent(World& world, const SDL_Event& e) {
  InputEvent ev;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  switch (e.type) {
    case SDL_QUIT:
      ev.type = InputEventType::Quit;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return;
      // Alt+Enter and F11 are the window's own: fullscreen on and off.
      if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_F11 ||
                                    (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
        Screen::SetFullscreen(!Screen::Fullscreen());
        return;
      }
      ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
      ev.name = SDL_GetKeyName(e.key.keysym.sym);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers come as finger events
      ev.type = InputEventType::MouseMove;
      ev.delta = {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
      ev.position = {e.motion.x * pointerScale_.x, e.motion.y * pointerScale_.y};
      InputQueue::Push(ev);
      ev.type = InputEventType::MousePosition;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
      ev.button = e.button.button;
      ev.position = {e.button.x * pointerScale_.x, e.button.y * pointerScale_.y};
      if (e.type == SDL_MOUSEBUTTONDOWN) web::MouseClicked();
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ev.type = e.type == SDL_FINGERDOWN ? InputEventType::FingerDown
                : e.type == SDL_FINGERUP ? InputEventType::FingerUp
                                         : InputEventType::FingerMove;
      ev.position = {e.tfinger.x * w, e.tfinger.y * h};
      ev.delta = {e.tfinger.dx * w, e.tfinger.dy * h};
      ev.finger = static_cast<int>(e.tfinger.fingerId);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      return;
    case SDL_CONTROLLERAXISMOTION: {
      ev.type = InputEventType::PadAxis;
      const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      ev.name = name ? name : "";
      ev.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::PadButtonDown : InputEventType::PadButtonUp;
      const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      ev.name = name ? name : "";
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          ev.type = focused ? InputEventType::FocusGained : InputEventType::FocusLost;
          InputQueue::Push(ev);
          world.DispatchFocus(focused);
          return;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          UpdateDrawableSize();
          ev.type = InputEventType::Resized;
          ev.position = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
          break;
        default:
          return;
      }
      break;
    default:
      return;
  }
  InputQueue::Push(std::move(ev));
}

float SdlPlatform::FrameSeconds() {
  const auto now = std::chrono::steady_clock::now();
  const float dt = firstFrame_ ? 1.0f / 60.0f : std::chrono::duration<float>(now - lastFrame_).count();
  firstFrame_ = false;
  lastFrame_ = now;
  return dt;
}

void SdlPlatform::ApplyFramePacing() {
#ifdef __EMSCRIPTEN__
  return;  // the browser's animation frames pace (FrameLoop)
#endif
  const int vsync = FramePacing::VSync() ? 1 : 0;
  if (vsync != appliedVsync_) {
    // Some drivers refuse a swap interval, others take it and ignore it: the pacer caps the rate then.
    swapIntervalWorks_ = SDL_GL_SetSwapInterval(vsync) == 0;
    appliedVsync_ = vsync;
    pacer_.Reset();
  }
}

void SdlPlatform::ApplyFullscreen() {
  if (Screen::Fullscreen() == fullscreen_) return;
  fullscreen_ = Screen::Fullscreen();
#ifdef __EMSCRIPTEN__
  web::SetFullscreen(fullscreen_);  // the page resizes the canvas, and SDL follows it
  return;
#endif
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(Str("cannot switch fullscreen: ", SDL_GetError()));
  UpdateDrawableSize();
}

void SdlPlatform::EndFrame(World& world) {
  (void)world;
  if (!window_) return;
#ifdef __EMSCRIPTEN__
  // The browser shows the canvas when the frame's callback returns and paces the frames itself
  // (see FrameLoop): nothing here may wait.
  ApplyFullscreen();
  web::FrameEnded(world);
  return;
#endif
  if (renderer_ && renderer_->CanDraw()) SDL_GL_SwapWindow(window_);
  ApplyFramePacing();
  ApplyFullscreen();
  SDL_DisplayMode mode{};
  const int displayHz = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
  pacer_.EndFrame({FramePacing::TargetFrameRate(), appliedVsync_ == 1 && swapIntervalWorks_,
                   renderer_ && renderer_->CanDraw(), minimised_, displayHz});
}

bool SdlPlatform::WriteScreenshot(World& world, const std::string& path) {
  if (!renderer_ || !renderer_->DrawFrame(world)) {
    Log::Error(Str("--screenshot ", path, ": the window has nothing to draw into (minimised or 0 x 0)"));
    return false;
  }
  const Picture p = renderer_->ReadPixels();
  if (!stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
    Log::Error(Str("--screenshot: cannot write ", path));
    return false;
  }
  Log::Info(Str("screenshot written to ", path, " (", p.width, " x ", p.height, ")"));
  return true;
}

bool SdlPlatform::Finish(World& world) {
  bool ok = true;
  // The last frame is drawn once more into the back buffer (the world has not moved since) and read
  // before any swap, as GL leaves the back buffer undefined after one.
  if (!options_.screenshotPath.empty()) ok = WriteScreenshot(world, options_.screenshotPath);
  Close();
  return ok;
}

void SdlPlatform::Close() {
  [[maybe_unused]] DriverAllocationsIgnored driverUnloading;
  if (renderer_) renderer_->Shutdown();
  renderer_.Reset();
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) web::Stopped();
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}

}  // namespace engine
