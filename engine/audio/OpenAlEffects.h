#pragma once
// OpenAL Soft's effects extension (EFX) on an open device: one reverb slot for the room the
// listener is in, and per output voice a low-pass on the direct sound (muffling through walls)
// and a send into the room. Made only when the build has the EFX headers and the device has
// the extension; otherwise the device plays dry and none of this exists. A room change fades
// the reverb out, swaps the preset at silence and fades it in, so the tail never jumps. Out in
// the open nothing is sent and no effect runs.
#include <memory>
#include <vector>

#include "engine/audio/AudioMix.h"

namespace engine {

class OpenAlEffects {
 public:
  // nullptr when the build or the device has no EFX. The device's context must be current.
  static std::unique_ptr<OpenAlEffects> Create(void* alcDevice, int slots);
  // The context must still be current.
  ~OpenAlEffects();
  OpenAlEffects(const OpenAlEffects&) = delete;
  OpenAlEffects& operator=(const OpenAlEffects&) = delete;

  void SetRoom(RoomReverb room) { target_ = room; }
  RoomReverb Room() const { return current_; }
  // 0..1, how loud the room's reverb is now (0 while open or faded out for a swap).
  float RoomLevel() const { return level_; }
  // Moves the room's fade along by `seconds` of output.
  void Update(float seconds);
  // The direct-path treble (0..1) and the share sent into the room (0..1) of the voice on
  // `slot`, which plays on OpenAL source `source`. Calls the device only on a change.
  void Route(int slot, unsigned source, float highFrequencyGain, float roomSend);
  // A slot that starts a new clip is routed afresh.
  void Forget(int slot);

  // Seconds of a full fade out or in.
  static constexpr float kFadeSeconds = 0.35f;

 private:
  OpenAlEffects() = default;
  void LoadPreset(RoomReverb room);

  struct Functions;
  std::unique_ptr<Functions> fn_;
  unsigned effect_ = 0, slot_ = 0;
  struct Routing {
    unsigned direct = 0, send = 0;  // filter objects
    float highGain = -1.0f, roomSend = -1.0f;
  };
  std::vector<Routing> routing_;
  RoomReverb current_ = RoomReverb::Open, target_ = RoomReverb::Open;
  float level_ = 0.0f, pushedLevel_ = -1.0f;
};

}  // namespace engine
