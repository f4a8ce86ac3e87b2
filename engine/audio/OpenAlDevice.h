#pragma once
// The OpenAL Soft output: a device and context, a fixed pool of mono sources ("slots") that
// the audio world assigns to its voices, and one buffer per clip. Every OpenAL call of the
// game is in OpenAlDevice.cpp. Positions arrive already in the listener's space: the device
// only pans and mixes; fall-off is computed by the audio world so that it is the same headless.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

class OpenAlDevice {
 public:
  enum class Kind { System, Loopback };
  // nullptr (with a warning) when the device cannot be opened.
  static std::unique_ptr<OpenAlDevice> Open(Kind kind, int slots, int loopbackSampleRate);
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  int SlotCount() const { return static_cast<int>(sources_.size()); }
  // Binds `clip` to the slot, `offset` seconds in; it sounds from the next Update with a rate.
  void Start(int slot, const AudioClipPtr& clip, float offsetSeconds);
  // gain 0..1; direction in listener space (+X right, +Y up, +Z ahead; zero: non-directional);
  // rate: clip seconds per second of output (0 holds the slot paused).
  void Update(int slot, float gain, const Vec3& direction, float rate, bool loop);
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
};

}  // namespace engine
