/*
 * Drives timed coroutines. Start puts a Sequence in a heap-held runner and runs it up to its first
 * wait; a wait goes through detail::Suspend, which records in the runner what to wait for and
 * which frame is innermost, and ResumeAll resumes that frame once Ready agrees. A nested sequence
 * shares its parent's runner and hands control back through FinalAwaiter. Stopping sets a flag in
 * the shared state, and Collect frees the runner afterwards.
 */
#include "engine/scene/Sequence.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace engine {

// A nested sequence makes its caller the leaf again before transferring to it, so the next resume
// targets the right frame. A root has no continuation: it marks the runner finished and stays
// suspended until its owner destroys the frame.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    p.runner->leaf = p.continuation;
    return p.continuation;
  }
  if (p.runner) p.runner->finished = true;
  return std::noop_coroutine();
}

// Rethrows the current exception to reach its message. Nothing propagates: the coroutine goes on
// to its final suspend, so a parent awaiting a failed child continues as if the child had ended
// normally.
void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(Str("a sequence failed: ", e.what()));
  } catch (...) {
    Log::Error("a sequence failed with an unknown exception");
  }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.runner = parent.promise().runner;
  child.continuation = parent;
  child.runner->leaf = handle_;
  // Returning the handle starts the child by symmetric transfer, so nesting does not deepen the
  // call stack.
  return handle_;
}

namespace detail {
void Suspend(Sequence::Handle h, WaitKind kind, double until) {
  SequenceRunner* r = h.promise().runner;
  r->wait = kind;
  r->until = until;
  r->suspendedFrame = Time::FrameCount();
  // Drops the previous predicate, whose storage may be gone; WaitUntil sets its own after this
  // call.
  r->check = nullptr;
  r->checkArg = nullptr;
  r->leaf = h;
}
}  // namespace detail

void Wait::await_suspend(Sequence::Handle h) const {
  detail::Suspend(h, WaitKind::GameTime, Time::GameTime() + static_cast<double>(seconds));
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
  detail::Suspend(h, WaitKind::RealTime, Time::RealTime() + static_cast<double>(seconds));
}

SequenceScheduler::~SequenceScheduler() { StopAll(); }

SequenceHandle SequenceScheduler::Start(Sequence sequence, Component* owner) {
  if (!sequence.Valid()) return {};
  auto runner = std::make_unique<SequenceRunner>();
  runner->root = std::move(sequence);
  runner->root.handle_.promise().runner = runner.get();
  runner->leaf = runner->root.handle_;
  runner->owner = owner;
  runner->state = MakeRecycledShared<SequenceState>();
  SequenceHandle handle(runner->state);
  SequenceRunner* r = runner.get();
  runners_.push_back(std::move(runner));
  if (owner) ++owner->sequenceCount_;
  // While this is set, Collect leaves the runner alone, even if the body starts another sequence
  // that ends at once and triggers a Collect.
  r->running = true;
  r->leaf.resume();
  r->running = false;
  if (r->finished || r->state->stopRequested) {
    r->state->active = false;
    // Collecting inside ResumeAll would shift the entries under its index; it collects by itself
    // after its loop.
    if (!resuming_) Collect();
  }
  return handle;
}

static bool Ready(const SequenceRunner& r) {
  // A wait begun in frame 10 is not ready before frame 11, even with a duration of zero.
  if (Time::FrameCount() <= r.suspendedFrame) return false;
  switch (r.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return Time::GameTime() >= r.until;
    case WaitKind::RealTime: return Time::RealTime() >= r.until;
    case WaitKind::Until: return r.check && r.check(r.checkArg);
  }
  return true;
}

void SequenceScheduler::ResumeAll() {
  resuming_ = true;
  // Sequences started while resuming join the list and are looked at (they wait a frame).
  for (size_t i = 0; i < runners_.size(); ++i) {
    SequenceRunner& r = *runners_[i];
    if (r.finished || !r.state->active || r.state->stopRequested) continue;
    if (!Ready(r)) continue;
    r.wait = WaitKind::None;
    r.running = true;
    runners_[i]->leaf.resume();
    runners_[i]->running = false;
  }
  resuming_ = false;
  Collect();
}

void SequenceScheduler::StopAllOwnedBy(const Component* owner) {
  if (!owner || owner->sequenceCount_ == 0) return;
  for (auto& r : runners_)
    if (r->owner == owner) r->state->stopRequested = true;
  if (!resuming_) Collect();
}

void SequenceScheduler::StopAll() {
  for (auto& r : runners_) r->state->stopRequested = true;
  Collect();
}

int SequenceScheduler::RunningCount() const {
  int n = 0;
  for (const auto& r : runners_)
    if (!r->finished && r->state->active && !r->state->stopRequested) ++n;
  return n;
}

void SequenceScheduler::DestroyRunner(SequenceRunner& r) {
  r.state->active = false;
  if (r.owner) --r.owner->sequenceCount_;
  r.owner = nullptr;
  r.root = Sequence();  // destroys the root frame and, through it, any nested frames
}

void SequenceScheduler::Collect() {
  size_t keep = 0;
  for (size_t i = 0; i < runners_.size(); ++i) {
    SequenceRunner& r = *runners_[i];
    // A sequence that stops itself is still on the stack: it is destroyed on a later pass.
    const bool dead = (r.finished || r.state->stopRequested || !r.state->active) && !r.running;
    if (dead) {
      DestroyRunner(r);
      runners_[i].reset();
    } else {
      // Compacts in place and keeps the start order: with A, dead B, C, C moves to slot 1 and the
      // list shrinks to two.
      if (keep != i) runners_[keep] = std::move(runners_[i]);
      ++keep;
    }
  }
  runners_.resize(keep);
}

}  // namespace engine
