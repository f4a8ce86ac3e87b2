#pragma once
// Work handed to the main thread. Platform services (advertising, store review) may answer on
// threads of their own; what they report is posted here, from any thread, and runs on the main
// thread at one point of the frame: the input phase, after the interface's pointer events and
// before any component updates. A service's answer therefore acts like input.
//
//   auto done = MainThreadQueue::Bind<int>([this](int code) { ... });  // on the main thread
//   std::thread([done] { done(7); }).detach();                        // the body runs next frame
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/WorldSystem.h"

namespace engine {

class MainThreadQueue : public WorldSystem {
 public:
  using Action = std::function<void()>;

  // The world's drain point, made on first use. Call on the main thread.
  static MainThreadQueue& Of(World& world);
  // Any thread: `action` runs on the main thread at the next drain.
  static void Post(Action action);
  // Runs what was posted so far, in order. Actions posted meanwhile wait for the next drain.
  static void Drain();
  // Drops everything posted and not yet run.
  static void Clear();
  static size_t Pending();
  // The thread that drains the queue: the one that made a drain point last.
  static bool OnMainThread();

  // Wraps `action` so that calling the result, on any thread, posts it here with its arguments
  // (named: Bind<int, std::string>(...)). Makes the current world's drain point: call it on the
  // main thread.
  template <typename... Args>
  static std::function<void(Args...)> Bind(std::type_identity_t<std::function<void(Args...)>> action) {
    EnsureDrainPoint();
    return [action = std::move(action)](Args... args) { Post([action, args...]() { action(args...); }); };
  }

  int Order() const override { return SystemOrder::kServices; }
  void OnInput(World& world) override;

 private:
  static void EnsureDrainPoint();
};

}  // namespace engine
