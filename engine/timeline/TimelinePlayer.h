#pragma once
// Plays an authored sequence (the level's intro): over its duration it moves objects along
// keyframed paths, shows objects for stretches of time, plays sounds on sources and calls
// back at set times. It runs on game time unless told to follow real time, so a paused game
// holds the sequence where it is.
//
//   TimelinePlayer& intro = director.AddComponent<TimelinePlayer>();
//   intro.AddPoseTrack(camera).KeyLookingAt(0, {0, 8, 20}, yard).KeyLookingAt(6, {0, 2, 4}, door);
//   intro.AddActivation(title, 1.0f, 5.0f);
//   intro.AddSound(4.5f, doorSource, doorClip);
//   intro.stopped.Add(owner, [](TimelinePlayer&) { /* hand over */ });
//   intro.Play();
//
// A frame of playback: the time moves on, every path and stretch is applied at the new time,
// then the sounds and callbacks whose times were passed fire in time order (those at 0 fire
// when it starts). Play puts everything at time 0 at once, and the time first moves on the
// frame after, so the first frame drawn shows the opening pose. The stopped notification
// comes once per play: when the end is reached, or from Stop. A callback may stop or restart
// the player; the rest of that frame's callbacks are then dropped.
#include <deque>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/PoseTrack.h"

namespace engine {

class AudioSource;

class TimelinePlayer : public Component {
 public:
  enum class Clock { Game, Unscaled };

  Clock clock = Clock::Game;
  bool playOnStart = false;
  // Seconds the sequence lasts; 0 ends it at the last key, stretch end, sound or callback.
  float duration = 0.0f;

  Event<TimelinePlayer&> stopped;

  // Tracks are authored before playing; the references stay valid for the player's life.
  PoseTrack& AddPoseTrack(Ref<SceneObject> target);
  ActivationTrack& AddActivation(Ref<SceneObject> target, float start, float end);
  // Plays `clip` once on `source` at `time` (over whatever else it plays).
  void AddSound(float time, Ref<AudioSource> source, AudioClipPtr clip, float volumeScale = 1.0f);
  void AddEvent(float time, std::function<void()> callback);

  // Starts from the beginning; does nothing while already playing.
  void Play();
  // Ends the play at once (stretches take their after-stop state); nothing when not playing.
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds into the play; 0 when not playing.
  float CurrentTime() const { return time_; }
  float Duration() const;

  void Report(ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  struct Cue {
    float time;
    std::function<void()> action;
  };
  void AddCue(float time, std::function<void()> action);
  void ApplyTracks() const;
  // False when a cue stopped or restarted the play.
  bool FireCuesUpTo(float time);
  void Finish();

  std::deque<PoseTrack> poseTracks_;
  std::deque<ActivationTrack> activations_;
  std::vector<Cue> cues_;  // in time order; equal times in the order they were added
  size_t nextCue_ = 0;
  float time_ = 0.0f;
  bool playing_ = false;
  bool firing_ = false;
  int64_t playFrame_ = -1;  // the frame Play was called in: the time stands still until the next
  unsigned playSerial_ = 0;  // changes with every Play and stop, so a cue can tell it ended the play
};

}  // namespace engine
