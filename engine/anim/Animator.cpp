/*
 * Runs one object's state machine against a shared controller. Setters check name and kind through
 * Find and store the value as a double at the parameter's index in values_; transition conditions
 * read the same array when Advance looks for a way out of the state. Entering a state resets its
 * clock and blend, then Advance moves the clock, applies the motion and calls the events passed.
 * States and parameters are held as indices, so they mean nothing under another controller.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// A looping event is called at most this often in one frame, however short its motion.
constexpr int kMaxEventLoopsPerFrame = 16;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

// Drops whatever indexes or points into the old controller; pending events are raw pointers into
// its clips. With state_ at -1 the next Advance enters the default state. Null leaves the animator
// idle, and history_ survives the change.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  warned_.clear();
  pendingEvents_.clear();
  state_ = -1;
  stateTime_ = 0.0;
  justEntered_ = false;
  blendElapsed_ = blendDuration_ = 0.0f;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->Parameters()) values_.push_back(p.defaultValue);
  bindings_.Build(*controller_);
}

void Animator::OnEnable() { AnimatorSystem::Of(GetWorld()).Add(*this); }

void Animator::OnDisable() {
  if (AnimatorSystem* s = GetWorld().GetSystem<AnimatorSystem>()) s->Remove(*this);
}

// ---------------------------------------------------------------- parameters

int Animator::Find(std::string_view name, AnimatorParameterType type) const {
  const int index = controller_ ? controller_->ParameterIndex(name) : -1;
  const bool fits = index >= 0 && controller_->Parameters()[index].type == type;
  if (fits) return index;
  // warned_ holds bare names, so once a name has been warned about, later misuse of it as any kind
  // stays quiet until SetController clears the list.
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    const std::string owner = Object().Name();
    if (!controller_)
      Log::Warning(Str("animator on \"", owner, "\" has no controller; \"", name, "\" is ignored"));
    else if (index < 0)
      Log::Warning(Str("animator on \"", owner, "\": controller \"", controller_->name, "\" has no parameter \"", name,
                       "\""));
    else
      Log::Warning(Str("animator on \"", owner, "\": \"", name, "\" is a ",
                       ParameterTypeName(controller_->Parameters()[index].type), " parameter, not a ",
                       ParameterTypeName(type)));
  }
  return -1;
}

// An equal value returns early, so history_ records changes rather than calls. A trigger is
// recorded at each call, even while it is still set.
void Animator::Set(std::string_view name, AnimatorParameterType type, double value, AnimatorRecordKind kind) {
  const int i = Find(name, type);
  if (i < 0 || (type != AnimatorParameterType::Trigger && values_[i] == value)) return;
  values_[i] = value;
  history_.Add(kind, name, value);
}

void Animator::SetBool(std::string_view name, bool value) {
  Set(name, AnimatorParameterType::Bool, value ? 1.0 : 0.0, AnimatorRecordKind::BoolChanged);
}

void Animator::SetFloat(std::string_view name, float value) {
  // NaN equals nothing, itself included: Set would record it as a change on every call, and both
  // Greater and Less would fail.
  if (!std::isfinite(value)) {
    Log::Warning(Str("animator on \"", Object().Name(), "\": \"", name, "\" cannot be set to ", value));
    return;
  }
  Set(name, AnimatorParameterType::Float, value, AnimatorRecordKind::FloatChanged);
}

void Animator::SetInteger(std::string_view name, int value) {
  Set(name, AnimatorParameterType::Integer, value, AnimatorRecordKind::IntegerChanged);
}

void Animator::SetTrigger(std::string_view name) {
  Set(name, AnimatorParameterType::Trigger, 1.0, AnimatorRecordKind::TriggerSet);
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = Find(name, AnimatorParameterType::Trigger);
  if (i < 0 || values_[i] == 0.0) return;
  values_[i] = 0.0;
  history_.Add(AnimatorRecordKind::TriggerReset, name);
}

bool Animator::GetBool(std::string_view name) const {
  const int i = Find(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[i] != 0.0;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Find(name, AnimatorParameterType::Float);
  return i >= 0 ? static_cast<float>(values_[i]) : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Find(name, AnimatorParameterType::Integer);
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Find(name, AnimatorParameterType::Trigger);
  return i >= 0 && values_[i] != 0.0;
}

// Asks the controller directly, whatever the parameter's kind, so a missing name is not warned
// about as in Find.
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->ParameterIndex(name) >= 0;
}

void Animator::BindFloat(std::string_view channel, std::function<void(float)> set, std::function<float()> get) {
  bindings_.BindFloat(channel, std::move(set), std::move(get));
}

void Animator::BindColor(std::string_view channel, std::function<void(Vec4)> set, std::function<Vec4()> get) {
  bindings_.BindColor(channel, std::move(set), std::move(get));
}

// ---------------------------------------------------------------- states

const std::string& Animator::CurrentStateName() const {
  static const std::string kNone;
  return state_ >= 0 ? controller_->States()[state_].name : kNone;
}

// stateTime_ is not wrapped: 3 s into a looping 1.5 s motion gives 2, which lets an exit time
// count loops. Without a motion the result is 1, so exit times up to 1 pass at once and larger
// ones are not reached.
float Animator::NormalizedTime() const {
  if (state_ < 0) return 0.0f;
  const AnimatorState& s = controller_->States()[state_];
  const float length = s.motion ? s.motion->Length() : 0.0f;
  return length > 0.0f ? static_cast<float>(stateTime_ / length) : 1.0f;
}

float Animator::StateSpeed() const {
  const AnimatorState& s = controller_->States()[state_];
  double speed = s.speed;
  if (s.speedParameter >= 0) speed *= values_[s.speedParameter];
  // A negative speed holds the motion where it is.
  return static_cast<float>(std::max(0.0, speed));
}

// Only reads: a trigger stays set until Fire clears it, so a transition that fails on a later
// condition uses up nothing. The parameter indices were resolved when the controller accepted the
// transition.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.settings.exitTime && NormalizedTime() < *t.settings.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const double v = values_[c.parameterIndex];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v != 0.0; break;
      case ConditionMode::IfNot: ok = v == 0.0; break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// The first transition that holds wins, so order is priority. Without the allowSelf test, a bool
// that stays true would enter its state again on each frame and keep restarting the motion. Needs
// a current state.
int Animator::ChooseTransition() const {
  const std::vector<AnimatorTransition>& all = controller_->Transitions();
  for (int i : controller_->AnyStateTransitions())
    if ((all[i].to != state_ || all[i].settings.allowSelf) && Holds(all[i])) return i;
  for (int i : controller_->States()[state_].transitions)
    if (Holds(all[i])) return i;
  return -1;
}

// Clears just the triggers this transition tests; others stay set. This comes before Enter, so
// history_ shows the trigger consumed and then the state it led to.
void Animator::Fire(int transition) {
  const AnimatorTransition& t = controller_->Transitions()[transition];
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter& p = controller_->Parameters()[c.parameterIndex];
    if (p.type == AnimatorParameterType::Trigger && values_[c.parameterIndex] != 0.0) {
      values_[c.parameterIndex] = 0.0;
      history_.Add(AnimatorRecordKind::TriggerConsumed, p.name);
    }
  }
  Enter(t.to, t.settings.duration);
}

// Starts the state from zero even if it is already the current one, and replaces a blend still
// running. BeginState must come before the state's first Apply.
void Animator::Enter(int state, float blendSeconds) {
  state_ = state;
  stateTime_ = 0.0;
  justEntered_ = true;
  blendElapsed_ = 0.0f;
  blendDuration_ = blendSeconds;
  const AnimatorState& s = controller_->States()[state];
  bindings_.BeginState(Object(), s, state);
  history_.Add(AnimatorRecordKind::StateEntered, s.name);
}

// Takes events in (from, to], so one that falls on a frame boundary is not called in both frames.
// includeStart closes the left end on entry, or an event at time 0 would be missed. Both bounds
// are unwrapped state time.
void Animator::CollectEvents(const AnimationClip& clip, double from, double to, bool includeStart) {
  const double length = clip.Length();
  for (const AnimationEvent& e : clip.Events()) {
    if (!clip.loop || length <= 0.0) {
      if ((includeStart ? e.time >= from : e.time > from) && e.time <= to) pendingEvents_.push_back(&e);
      continue;
    }
    // The event recurs at e.time + k * length; take every k in (from, to].
    double k = includeStart ? 0.0 : std::max(0.0, std::floor((from - e.time) / length));
    while (!includeStart && e.time + k * length <= from) k += 1.0;  // rounding must not call one twice
    // With length 1, an event at 0.2 and a frame from 0.9 to 2.3, k starts at 0, moves to 1
    // because 0.2 is not past 0.9, and the event is queued for 1.2 and 2.2. Repeats beyond the cap
    // are dropped, not carried over.
    for (int n = 0; n < kMaxEventLoopsPerFrame && e.time + k * length <= to; ++n, k += 1.0) pendingEvents_.push_back(&e);
  }
}

void Animator::Advance(float scaledSeconds, float unscaledSeconds) {
  if (!controller_ || controller_->States().empty()) return;
  const float dt = useUnscaledTime ? unscaledSeconds : scaledSeconds;
  // Written as a negation to turn away NaN too. When no time passes, no transition is tried and no
  // trigger is consumed.
  if (!(dt > 0.0f)) return;
  if (state_ < 0)
    Enter(controller_->DefaultState(), 0.0f);
  else if (const int t = ChooseTransition(); t >= 0)
    Fire(t);

  const AnimatorState& state = controller_->States()[state_];
  const double before = stateTime_;
  const bool includeStart = justEntered_;
  justEntered_ = false;
  stateTime_ += static_cast<double>(dt) * StateSpeed();
  // The blend runs on dt alone, whatever the state's speed. The clamp ends it exactly at its
  // duration, which turns InTransition false: 0.09 plus 0.02 of a 0.1 s blend gives 0.1.
  blendElapsed_ = std::min(blendElapsed_ + dt, blendDuration_);
  if (!state.motion) return;

  const AnimationClip& clip = *state.motion;
  const double length = clip.Length();
  // Only the sampling time is wrapped or held; stateTime_ keeps growing for exit times and events.
  // At 5 s, a 2 s motion is sampled at 1 if it loops and at 2 if not.
  const double at = length <= 0.0 ? 0.0 : clip.loop ? std::fmod(stateTime_, length) : std::min(stateTime_, length);
  // A blend of no duration gets weight 1, which also avoids dividing zero by zero.
  bindings_.Apply(clip, state_, static_cast<float>(at), blendDuration_ > 0.0f ? blendElapsed_ / blendDuration_ : 1.0f);

  CollectEvents(clip, before, stateTime_, includeStart);
  if (pendingEvents_.empty()) return;
  // A callback may change the controller or set parameters: the clip stays alive meanwhile,
  // and what it sets acts on the next frame.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  std::vector<const AnimationEvent*> events;
  // Walks a local list because a callback may call SetController, which clears pendingEvents_. The
  // remaining events still run then, from clips that keep holds.
  events.swap(pendingEvents_);
  for (const AnimationEvent* e : events) {
    if (e->callback) e->callback(*this);
    animationEvent.Invoke(e->name);
  }
  if (pendingEvents_.empty()) {
    events.clear();
    pendingEvents_.swap(events);  // keeps the buffer for the next event
  }
}

// ---------------------------------------------------------------- report

void Animator::Report(ReportFields& fields) const {
  fields.Set("controller", controller_ ? controller_->name : std::string());
  fields.Set("enabled", Enabled());
  fields.Set("state", CurrentStateName());
  fields.Set("stateTime", StateTime());
  fields.Set("inTransition", InTransition());
  ReportObject parameters;
  if (controller_) {
    for (size_t i = 0; i < values_.size(); ++i) {
      const AnimatorParameter& p = controller_->Parameters()[i];
      ReportValue v;
      switch (p.type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: v.value = values_[i] != 0.0; break;
        case AnimatorParameterType::Float: v.value = values_[i]; break;
        case AnimatorParameterType::Integer: v.value = static_cast<long long>(values_[i]); break;
      }
      parameters.fields.emplace_back(p.name, std::move(v));
    }
  }
  fields.Set("parameters", ReportValue{std::move(parameters)});
  // The newest few records are enough to see what the game last asked of it.
  constexpr size_t kReported = 8;
  ReportList recent;
  // The sizes are unsigned, so the test must come before the subtraction: 20 records start at
  // index 12, 5 records at 0.
  for (size_t i = history_.Size() > kReported ? history_.Size() - kReported : 0; i < history_.Size(); ++i)
    recent.push_back(ReportValue{AnimatorHistory::Describe(history_.At(i))});
  fields.Set("history", ReportValue{std::move(recent)});
}

}  // namespace engine
