#pragma once
// Timed sequences: C++20 coroutines that run on the main thread and wait between steps.
//
//   Sequence Blink() {
//     for (;;) { lamp->SetEnabled(!lamp->Enabled()); co_await Wait(0.5f); }
//   }
//   handle = StartSequence(Blink());   // runs at once up to its first wait
//
// Awaitables: NextFrame(), Wait(gameSeconds) (stands still while the time scale is 0),
// WaitRealtime(seconds), WaitUntil(predicate), and another Sequence (runs nested, resumes the
// caller when it ends). Every wait resumes on a later frame, never the frame it began in.
// The scheduler resumes all sequences at one point of the frame, after OnUpdate. A stopped
// sequence is never resumed again; its frame (and the locals in it) is destroyed.
// Frames and the scheduler's bookkeeping live in recycled storage (engine/core/Recycler.h), so
// a sequence started after another ended takes its memory back instead of new heap.
#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Recycler.h"

namespace engine {

class Component;
struct SequenceRunner;

class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    SequenceRunner* runner = nullptr;
    std::coroutine_handle<> continuation;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t bytes) { return recycler::Take(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { recycler::Give(frame, bytes); }
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence runs it nested inside the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  friend class SequenceScheduler;
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until };

// What the innermost running coroutine of one started sequence is waiting for.
struct SequenceRunner : RecycledStorage {
  Sequence root;
  std::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  int64_t suspendedFrame = 0;
  bool (*check)(void*) = nullptr;
  void* checkArg = nullptr;
  Component* owner = nullptr;
  std::shared_ptr<struct SequenceState> state;
  bool running = false;
  bool finished = false;
};

struct SequenceState {
  bool active = true;  // false once finished or stopped
  bool stopRequested = false;
};

// The handle that StartSequence returns; it can stop the sequence and tell whether it runs.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::shared_ptr<SequenceState> state) : state_(std::move(state)) {}
  bool IsRunning() const { return state_ && state_->active && !state_->stopRequested; }
  void Stop() {
    if (state_) state_->stopRequested = true;
  }
  bool Valid() const { return static_cast<bool>(state_); }
  bool operator==(const SequenceHandle& o) const { return state_ == o.state_; }

 private:
  std::shared_ptr<SequenceState> state_;
};

namespace detail {
void Suspend(Sequence::Handle h, WaitKind kind, double until);
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { detail::Suspend(h, WaitKind::NextFrame, 0.0); }
  void await_resume() const noexcept {}
};

struct Wait {
  explicit Wait(float gameSeconds) : seconds(gameSeconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitRealtime {
  explicit WaitRealtime(float realSeconds) : seconds(realSeconds) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first later frame at which the predicate is true.
// The predicate must own nothing that needs destroying (capture by reference or pointer, e.g.
// [this] or [&handle]): g++ 12 destroys a lambda temporary inside a co_await expression twice,
// which frees a captured shared_ptr or Ref one time too many. The check below makes that a
// compile error instead of a crash on some later frame. The predicate lives in the coroutine's
// frame while it waits, so waiting allocates nothing.
template <typename Predicate>
struct WaitUntil {
  static_assert(std::is_trivially_destructible_v<Predicate>,
                "WaitUntil: capture by reference or pointer; a predicate that owns state is destroyed twice by g++ 12");
  explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
  Predicate predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) {
    detail::Suspend(h, WaitKind::Until, 0.0);
    SequenceRunner* r = h.promise().runner;
    r->check = [](void* p) { return static_cast<bool>((*static_cast<Predicate*>(p))()); };
    r->checkArg = &predicate;
  }
  void await_resume() const noexcept {}
};

// Runs every started sequence of one world.
class SequenceScheduler {
 public:
  SequenceScheduler() { runners_.reserve(64); }  // room for what a level runs at once
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;
  ~SequenceScheduler();

  // Runs the sequence at once up to its first wait and keeps it, owned by `owner`.
  SequenceHandle Start(Sequence sequence, Component* owner);
  // The fixed point of the frame at which waiting sequences resume.
  void ResumeAll();
  // Stops every sequence owned by the component (destroyed or deactivated).
  void StopAllOwnedBy(const Component* owner);
  void StopAll();
  int RunningCount() const;

 private:
  void Collect();
  void DestroyRunner(SequenceRunner& r);
  std::vector<std::unique_ptr<SequenceRunner>> runners_;
  bool resuming_ = false;
};

}  // namespace engine
