#pragma once
// The night around the listener: looping beds (the wind, the insects) whose levels follow
// where the listener stands, out in the open or inside one of the rooms, crossfading as they
// cross a threshold; the wind also rises and falls on its own. Calls from far off (an owl, a
// dog) come now and then from a direction round the listener, and a room's own sounds (the
// house creaking) from inside it. The room the listener is in sets the world's reverb.
// Levels move by at most `maxStepPerSecond`, so no bed ever jumps (no click, no hard cut).
// Its random draws come from a generator of its own, so the game's seeded run is unchanged.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace game {

class AmbienceMixer : public engine::Component {
 public:
  struct Bed {
    engine::Ref<engine::AudioSource> source;  // a loop; started and kept going by the mixer
    float outdoors = 1.0f;                    // volume out in the open
    float indoors = 0.0f;                     // volume in a room
    float indoorTreble = 1.0f;                // what a room's walls let through of its treble
    float swellDepth = 0.0f;                  // 0..1: how far it falls between swells
    float swellSeconds = 20.0f;               // the period of its rise and fall
  };
  struct Room {
    engine::Vec2 centre{0.0f};  // x, z
    engine::Vec2 halfSize{1.0f};
    float yawDegrees = 0.0f;
    engine::RoomReverb reverb = engine::RoomReverb::WoodenRoom;
    float floor = -1e9f, ceiling = 1e9f;  // heights it spans
  };
  struct Call {
    std::vector<engine::AudioClipPtr> clips;
    engine::Vec2 everySeconds{20.0f, 40.0f};  // pause between two calls, min and max
    float distance = 30.0f;                   // from the listener (0: anywhere in its room)
    float volume = 0.6f;
    bool indoorsOnly = false;
    float reach = 80.0f;  // max distance of its speaker
    float timer = -1.0f;  // seconds to the next; negative: not drawn yet
    // Where it sounds from: moved to each call's place (made once when none is given).
    engine::Ref<engine::AudioSource> speaker{};
  };

  std::vector<Bed> beds;
  std::vector<Room> rooms;
  std::vector<Call> calls;
  // Seconds of the crossfade between the open and a room.
  float crossfadeSeconds = 1.2f;
  // A bed's level changes by at most this a second (the ear hears a faster ramp as a step).
  float maxStepPerSecond = 1.0f;
  uint32_t seed = 0x0A1B2C3Du;

  // 0 out in the open .. 1 inside a room, as crossfaded now.
  float Indoors() const { return indoors_; }
  // The room the listener stands in (its index in `rooms`), -1 outside.
  int RoomIndex() const { return room_; }
  // The room holding a point (x, z and height), -1 for none.
  int RoomAt(const engine::Vec3& point) const;
  // The volume a bed is heading for now (before the step limit).
  float TargetVolume(const Bed& bed) const;

  void Report(engine::ReportFields& fields) const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  float Uniform(float lo, float hi);
  void PlayCall(Call& call, const engine::Vec3& ears);
  void MakeSpeaker(Call& call);

  float indoors_ = 0.0f, clock_ = 0.0f;
  int room_ = -1;
  uint32_t state_ = 1;
};

}  // namespace game
