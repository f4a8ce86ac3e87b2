/*
 * Drives pose tracks, activation tracks and a sorted list of timed cues from one clock. Play
 * resets the state and applies time 0; each later update advances the time, applies the tracks,
 * then fires the cues that came due. Cues may call back into the player, so a serial number that
 * changes with every start and stop tells the firing loop whether its own play is still the
 * current one.
 */
#include "engine/timeline/TimelinePlayer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

PoseTrack& TimelinePlayer::AddPoseTrack(Ref<SceneObject> target) {
  assert(!playing_ && "tracks are authored before the timeline plays");
  // A deque does not move its elements when it grows at the end, which keeps earlier returned
  // references valid.
  return poseTracks_.emplace_back(std::move(target));
}

ActivationTrack& TimelinePlayer::AddActivation(Ref<SceneObject> target, float start, float end) {
  assert(!playing_ && "tracks are authored before the timeline plays");
  return activations_.emplace_back(std::move(target), start, end);
}

void TimelinePlayer::AddSound(float time, Ref<AudioSource> source, AudioClipPtr clip, float volumeScale) {
  AddCue(time, [source = std::move(source), clip = std::move(clip), volumeScale] {
    if (AudioSource* s = source.Get(); s && clip) s->PlayOneShot(clip, volumeScale);
  });
}

void TimelinePlayer::AddEvent(float time, std::function<void()> callback) {
  assert(callback);
  AddCue(time, std::move(callback));
}

void TimelinePlayer::AddCue(float time, std::function<void()> action) {
  assert(!playing_ && !firing_ && "tracks are authored before the timeline plays");
  assert(std::isfinite(time) && time >= 0.0f);
  const auto at =
      std::upper_bound(cues_.begin(), cues_.end(), time, [](float t, const Cue& c) { return t < c.time; });
  cues_.insert(at, Cue{time, std::move(action)});
}

float TimelinePlayer::Duration() const {
  // A set duration wins even over later content: with 4 s, a cue at 5 s does not fire.
  if (duration > 0.0f) return duration;
  float end = cues_.empty() ? 0.0f : cues_.back().time;
  for (const PoseTrack& t : poseTracks_) end = std::max(end, t.EndTime());
  for (const ActivationTrack& a : activations_) end = std::max(end, a.end);
  return end;
}

void TimelinePlayer::Play() {
  if (playing_) return;
  playing_ = true;
  ++playSerial_;
  time_ = 0.0f;
  nextCue_ = 0;
  playFrame_ = Time::FrameCount();
  // Saves the active flags before ApplyTracks overwrites them.
  for (ActivationTrack& a : activations_) a.Begin();
  ApplyTracks();
  FireCuesUpTo(0.0f);
}

void TimelinePlayer::Stop() {
  if (playing_) Finish();
}

void TimelinePlayer::OnStart() {
  if (playOnStart) Play();
}

void TimelinePlayer::OnUpdate() {
  if (!playing_ || Time::FrameCount() == playFrame_) return;
  const float step = clock == Clock::Game ? Time::DeltaTime() : Time::UnscaledDeltaTime();
  const float end = Duration();
  const bool reachedEnd = time_ + step >= end;
  // Held to the end exactly: at 5.99 of 6 s a step of 0.02 gives 6, not 6.01, so tracks take their
  // end pose and cues at 6 still fire.
  time_ = reachedEnd ? end : time_ + step;
  ApplyTracks();
  // If a cue stopped the play, Finish has already run; if it restarted it, finishing here would
  // end the new play.
  if (FireCuesUpTo(time_) && reachedEnd) Finish();
}

void TimelinePlayer::ApplyTracks() const {
  for (const PoseTrack& t : poseTracks_) t.Apply(time_);
  for (const ActivationTrack& a : activations_) a.Apply(time_);
}

bool TimelinePlayer::FireCuesUpTo(float time) {
  const unsigned serial = playSerial_;
  // A cue that restarts the player enters this method again. Restoring the outer value keeps the
  // guard in AddCue up until the outermost loop is done.
  const bool outerFiring = firing_;
  firing_ = true;  // the list stays put while a cue runs, so it is called where it lies
  bool samePlay = true;
  while (samePlay && nextCue_ < cues_.size() && cues_[nextCue_].time <= time) {
    // The index moves on before the action runs, so a restart inside it can reset the index to 0
    // and have that stand.
    cues_[nextCue_++].action();
    samePlay = playSerial_ == serial;
  }
  firing_ = outerFiring;
  return samePlay;
}

void TimelinePlayer::Finish() {
  // The state is cleared before the notification goes out, so a handler of stopped can call Play
  // and start afresh.
  playing_ = false;
  ++playSerial_;
  time_ = 0.0f;
  for (const ActivationTrack& a : activations_) a.Finish();
  stopped.Invoke(*this);
}

void TimelinePlayer::Report(ReportFields& fields) const {
  fields.Set("playing", playing_);
  fields.Set("time", time_);
  fields.Set("duration", Duration());
}

}  // namespace engine
