/*
 * Blends a set of looping beds and timed calls around the active listener. Each unpaused frame
 * finds the room the listener is in, moves one indoor blend toward 0 or 1, then derives the beds'
 * levels and treble from it. The calls count down afterwards, and a call that falls due is placed
 * using the room index stored earlier in the same frame. OnStart has to run first, because it
 * seeds the generator that every random draw advances.
 */
#include "game/ambient/AmbienceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace game {
using namespace engine;

namespace {
constexpr float kTwoPi = 6.2831853f;

// The min and max stop the step at the target: 0.9 moving toward 1.0 by 0.3 ends on 1.0.
float MoveToward(float value, float target, float maxStep) {
  return value < target ? std::min(target, value + maxStep) : std::max(target, value - maxStep);
}
}  // namespace

float AmbienceMixer::Uniform(float lo, float hi) {
  // Unsigned overflow wraps by definition, which this generator relies on. The shift keeps the
  // upper 24 bits, which a float holds exactly, so dividing by 2^24 gives a fraction from 0 to
  // just under 1.
  state_ = state_ * 1664525u + 1013904223u;
  return lo + (hi - lo) * static_cast<float>(state_ >> 8) / 16777216.0f;
}

// The first room that matches wins, so list order decides where rooms overlap. Points exactly on a
// wall count as inside.
int AmbienceMixer::RoomAt(const Vec3& point) const {
  for (size_t i = 0; i < rooms.size(); ++i) {
    const Room& r = rooms[i];
    if (point.y < r.floor || point.y > r.ceiling) continue;
    const float yaw = glm::radians(r.yawDegrees);
    const float dx = point.x - r.centre.x, dz = point.z - r.centre.y;
    // Into the room's own frame: x along its width, z along its depth.
    const float lx = dx * std::cos(yaw) - dz * std::sin(yaw), lz = dx * std::sin(yaw) + dz * std::cos(yaw);
    if (std::abs(lx) <= r.halfSize.x && std::abs(lz) <= r.halfSize.y) return static_cast<int>(i);
  }
  return -1;
}

float AmbienceMixer::TargetVolume(const Bed& bed) const {
  const float place = math::Lerp(bed.outdoors, bed.indoors, indoors_);
  // Returning here also keeps a zero period out of the division below.
  if (bed.swellDepth <= 0.0f || bed.swellSeconds <= 0.0f) return math::Clamp01(place);
  // Two slow waves out of step, so the rise and fall never settles into an obvious beat.
  const float p = clock_ / bed.swellSeconds;
  // The weights add up to 1, so the wave stays within -1 to 1.
  const float wave = 0.6f * std::sin(kTwoPi * p) + 0.4f * std::sin(kTwoPi * p * 2.37f + 1.1f);
  // The crest leaves the level whole and the trough removes swellDepth of it: a place of 0.8 with
  // a depth of 0.5 moves between 0.8 and 0.4.
  return math::Clamp01(place * (1.0f - bed.swellDepth * 0.5f * (1.0f - wave)));
}

void AmbienceMixer::MakeSpeaker(Call& call) {
  // One speaker a call, made once: a call sounds without making an object.
  AudioSource& s = GetWorld().CreateObject("AmbienceCall", &GetTransform()).AddComponent<AudioSource>();
  s.spatialBlend = 1.0f;
  s.minDistance = 2.0f;
  call.speaker = Ref<AudioSource>(&s);
}

void AmbienceMixer::OnStart() {
  state_ = seed ? seed : 1u;
  for (Bed& bed : beds) {
    AudioSource* s = bed.source.Get();
    if (!s) continue;
    s->loop = true;
    // Set outright, with no glide, since there is no earlier level to step from.
    s->volume = TargetVolume(bed);
    if (s->clip && !s->IsPlaying()) s->Play();
    // Each bed starts at its own point of its loop: two of the same length never beat together.
    if (s->clip) s->SetPlaybackTime(Uniform(0.0f, s->clip->Length()));
  }
}

void AmbienceMixer::OnUpdate() {
  const float dt = Time::DeltaTime();
  if (dt <= 0.0f) return;  // paused: the mix holds where it was
  clock_ += dt;
  const AudioListener* ears = AudioWorld::Of(GetWorld()).ActiveListener();
  if (!ears) return;
  const Vec3 at = ears->GetTransform().Position();
  const int room = RoomAt(at);
  // The reverb is sent only on a change. room_ begins at -1, so a start in the open sends nothing.
  if (room != room_) {
    room_ = room;
    AudioWorld::Of(GetWorld()).SetRoom(room >= 0 ? rooms[static_cast<size_t>(room)].reverb : RoomReverb::Open);
  }
  // A frame of 0.03 s in a 1.2 s crossfade moves the blend by 0.025; a crossfade of zero completes
  // in one frame.
  const float fade = crossfadeSeconds > 0.0f ? dt / crossfadeSeconds : 1.0f;
  indoors_ = MoveToward(indoors_, room >= 0 ? 1.0f : 0.0f, fade);
  const float step = maxStepPerSecond * dt;
  for (Bed& bed : beds) {
    AudioSource* s = bed.source.Get();
    if (!s) continue;
    s->volume = MoveToward(s->volume, TargetVolume(bed), step);
    s->occlusion.highFrequencyGain = math::Lerp(1.0f, bed.indoorTreble, indoors_);
    // Picks a bed up again if it has stopped, but leaves a disabled source alone.
    if (s->clip && !s->IsPlaying() && s->IsActiveAndEnabled()) s->Play();
  }
  for (Call& call : calls) {
    if (call.clips.empty()) continue;
    if (!call.speaker) MakeSpeaker(call);
    // The first wait is drawn too, so a call does not sound the moment the level begins.
    if (call.timer < 0.0f) call.timer = Uniform(call.everySeconds.x, call.everySeconds.y);
    call.timer -= dt;
    if (call.timer > 0.0f) continue;
    // Drawn again before the indoor test, so an indoor call that falls due outside loses its turn
    // and does not wait at the door.
    call.timer = Uniform(call.everySeconds.x, call.everySeconds.y);
    if (call.indoorsOnly && room < 0) continue;
    PlayCall(call, at);
  }
}

void AmbienceMixer::PlayCall(Call& call, const Vec3& ears) {
  // The 0.999 keeps the index below the size: with three clips the largest product is 2.997, which
  // truncates to 2.
  const AudioClipPtr& clip = call.clips[static_cast<size_t>(Uniform(0.0f, 0.999f) * call.clips.size())];
  // Stays at the listener when the call has no distance and the listener is in no room.
  Vec3 from = ears;
  if (call.distance > 0.0f) {
    const float angle = Uniform(0.0f, kTwoPi);
    // The lift scales with distance: 30 units out also puts the call 9 units up.
    from += Vec3(std::cos(angle), 0.3f, std::sin(angle)) * call.distance;
  } else if (room_ >= 0) {
    // Somewhere in the walls of the room round the listener.
    const Room& r = rooms[static_cast<size_t>(room_)];
    from = Vec3(r.centre.x + Uniform(-r.halfSize.x, r.halfSize.x), ears.y + 0.8f,
                r.centre.y + Uniform(-r.halfSize.y, r.halfSize.y));
  }
  AudioSource* s = call.speaker.Get();
  if (!s || !s->IsActiveAndEnabled()) return;
  s->GetTransform().SetPosition(from);
  // Set at each call, so a speaker assigned from outside is routed like one made here.
  s->group = AudioGroup::Ambience;
  s->priority = AudioPriority::Background;
  // The far limit never drops below the near one: a reach of 1 with a minimum of 2 becomes 2.
  s->maxDistance = std::max(call.reach, s->minDistance);
  // Heard from indoors, a far call comes through the room's walls muffled.
  const bool throughWalls = call.distance > 0.0f && room_ >= 0;
  s->occlusion.gain = throughWalls ? 0.6f : 1.0f;
  s->occlusion.highFrequencyGain = throughWalls ? 0.3f : 1.0f;
  s->PlayOneShot(clip, math::Clamp01(call.volume));
}

void AmbienceMixer::Report(ReportFields& fields) const {
  fields.Set("indoors", indoors_);
  fields.Set("room", room_);
}

}  // namespace game
