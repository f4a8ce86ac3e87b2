#pragma once
// The OpenAL Soft output: a device and context, a fixed pool of mono sources ("slots") that
// the audio world assigns to its voices, and one buffer per clip. Every OpenAL call of the
// game is in OpenAlDevice.cpp, and those of the effects extension in OpenAlEffects.cpp. Positions arrive already in the listener's space: the device
// only pans and mixes; fall-off is computed by the audio world so that it is the same headless.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlEffects.h"
#include "engine/core/Math.h"

namespace engine {

class OpenAlDevice {
 public:
  enum class Kind { System, Loopback };
  // nullptr (with a warning) when the device cannot be opened. Without `effects` the room's
  // reverb and the muffling filters are not used even where the device has them.
  static std::unique_ptr<OpenAlDevice> Open(Kind kind, int slots, int loopbackSampleRate, bool effects = true);
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  int SlotCount() const { return static_cast<int>(sources_.size()); }
  // Binds `clip` to the slot, `offset` seconds in; it sounds from the next Update with a rate.
  void Start(int slot, const AudioClipPtr& clip, float offsetSeconds);
  struct SlotMix {
    float gain = 0.0f;       // 0..1
    Vec3 direction{0.0f};    // listener space (+X right, +Y up, +Z ahead; zero: non-directional)
    float rate = 0.0f;       // clip seconds per second of output (0 holds the slot paused)
    bool loop = false;
    float highFrequencyGain = 1.0f;  // direct-path treble, where the device filters
    float roomSend = 0.0f;           // share into the room's reverb, where the device has one
  };
  void Update(int slot, const SlotMix& mix);
  // Whether the room's reverb and the filters are in use (EFX present and allowed).
  bool HasEffects() const { return effects_ != nullptr; }
  void SetRoom(RoomReverb room);
  // How loud the room's reverb is now, 0..1 (0 without effects).
  float RoomLevel() const { return effects_ ? effects_->RoomLevel() : 0.0f; }
  void Stop(int slot);
  // Loopback: mixes `seconds` of output and appends it to the rendered samples.
  void Render(float seconds);
  const std::vector<float>& Rendered() const { return rendered_; }
  void ClearRendered() { rendered_.clear(); }

 private:
  OpenAlDevice() = default;
  bool MakeCurrent();
  unsigned BufferFor(const AudioClipPtr& clip);
  void ForgetDeadClips();

  struct SlotState {
    bool paused = false;
    bool loop = false;
    float rate = -1.0f;
  };

  void* device_ = nullptr;
  void* context_ = nullptr;
  void* renderFn_ = nullptr;  // alcRenderSamplesSOFT for the loopback device
  int sampleRate_ = 0;
  double renderDebt_ = 0.0;   // fraction of a sample frame carried to the next render
  std::vector<unsigned> sources_;
  std::vector<SlotState> slots_;
  struct CachedBuffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned buffer = 0;
  };
  std::unordered_map<uint64_t, CachedBuffer> buffers_;
  size_t purgeAt_ = 64;
  std::vector<float> rendered_;
  std::unique_ptr<OpenAlEffects> effects_;  // released before the context
};

}  // namespace engine
