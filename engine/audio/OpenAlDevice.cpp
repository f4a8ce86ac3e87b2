#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__  // a browser's OpenAL (over WebAudio) has no extensions header
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(Kind kind, int slots, int loopbackSampleRate, bool effects) {
  std::unique_ptr<OpenAlDevice> out(new OpenAlDevice());
  std::vector<ALCint> attributes;
  ALCdevice* device = nullptr;
  if (kind == Kind::Loopback) {
#ifdef __EMSCRIPTEN__
    Log::Warning("a browser's OpenAL has no loopback device (ALC_SOFT_loopback): sounds are not rendered");
    (void)loopbackSampleRate;
    return nullptr;
#else
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    out->renderFn_ = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (!open || !out->renderFn_) {
      Log::Warning("this OpenAL has no loopback device (ALC_SOFT_loopback): sounds are not rendered");
      return nullptr;
    }
    device = open(nullptr);
    out->sampleRate_ = std::clamp(loopbackSampleRate, 8000, 192000);
    // Plain stereo without HRTF, so a test reads left and right as a speaker pair would play them.
    attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                  ALC_FREQUENCY, out->sampleRate_, ALC_HRTF_SOFT, ALC_FALSE};
#endif
  } else {
    device = alcOpenDevice(nullptr);
  }
  if (!device) {
    Log::Warning(kind == Kind::Loopback ? "the OpenAL loopback device did not open: sounds are not rendered"
                                        : "no sound device could be opened: the game plays silent");
    return nullptr;
  }
  out->device_ = device;
  attributes.insert(attributes.end(), {ALC_MONO_SOURCES, std::max(slots, 1), ALC_STEREO_SOURCES, 1, 0});
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Warning("the sound device opened but its OpenAL context did not: the game plays silent");
    if (context) alcDestroyContext(context);
    return nullptr;  // the destructor closes the device
  }
  out->context_ = context;
  // Fall-off and panning blend are ours; OpenAL only pans by direction.
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  out->sources_.resize(static_cast<size_t>(std::max(slots, 0)));
  for (size_t i = 0; i < out->sources_.size(); ++i) {
    alGenSources(1, &out->sources_[i]);
    if (alGetError() != AL_NO_ERROR) {
      Log::Warning(Str("the sound device gives only ", i, " voices of the ", slots, " asked for"));
      out->sources_.resize(i);
      break;
    }
    const ALuint s = out->sources_[i];
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  }
  out->slots_.resize(out->sources_.size());
  if (effects) out->effects_ = OpenAlEffects::Create(device, out->SlotCount());
  return out;
}

OpenAlDevice::~OpenAlDevice() {
  if (context_) {
    MakeCurrent();
    effects_.reset();
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (auto& [id, cached] : buffers_) alDeleteBuffers(1, &cached.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
  }
  if (device_) alcCloseDevice(AsDevice(device_));
}

bool OpenAlDevice::MakeCurrent() {
  // Two worlds (two tests, say) may each hold a device; the current context is process-wide.
  if (alcGetCurrentContext() == AsContext(context_)) return true;
  return alcMakeContextCurrent(AsContext(context_)) == ALC_TRUE;
}

unsigned OpenAlDevice::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip->Id());
  if (it != buffers_.end()) return it->second.buffer;
  if (buffers_.size() >= purgeAt_) ForgetDeadClips();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& pcm = clip->Samples();
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip->SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning(Str("the sound device refused the samples of \"", clip->Name(), "\""));
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.emplace(clip->Id(), CachedBuffer{clip, buffer});
  return buffer;
}

void OpenAlDevice::ForgetDeadClips() {
  // A gone clip's buffer is bound to no source: a voice keeps its clip until its slot stops.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
  purgeAt_ = std::max<size_t>(64, buffers_.size() * 2);
}

void OpenAlDevice::Start(int slot, const AudioClipPtr& clip, float offsetSeconds) {
  if (!MakeCurrent() || slot < 0 || slot >= SlotCount()) return;
  const ALuint s = sources_[static_cast<size_t>(slot)];
  // Rewound rather than stopped: a source in the initial state is what Update starts.
  alSourceRewind(s);
  alSourcei(s, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  alSourcei(s, AL_LOOPING, AL_FALSE);
  // Applied when it plays: the first Update sets gain and direction before anything sounds.
  alSourcef(s, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, clip->Length()));
  slots_[static_cast<size_t>(slot)] = SlotState{.paused = true, .loop = false, .rate = -1.0f};
  if (effects_) effects_->Forget(slot);
}

void OpenAlDevice::Update(int slot, const SlotMix& mix) {
  if (!MakeCurrent() || slot < 0 || slot >= SlotCount()) return;
  const ALuint s = sources_[static_cast<size_t>(slot)];
  SlotState& state = slots_[static_cast<size_t>(slot)];
  const float rate = mix.rate;
  const bool loop = mix.loop;
  alSourcef(s, AL_GAIN, std::clamp(mix.gain, 0.0f, 1.0f));
  // Our space is left-handed with +Z ahead; OpenAL looks down -Z.
  alSource3f(s, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
  if (effects_) effects_->Route(slot, s, mix.highFrequencyGain, mix.roomSend);
  if (loop != state.loop) {
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    state.loop = loop;
  }
  const bool hold = rate <= 0.0f;
  if (!hold && rate != state.rate) {
    alSourcef(s, AL_PITCH, rate);
    state.rate = rate;
  }
  if (hold != state.paused) {
    state.paused = hold;
    ALint playing = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &playing);
    // A slot that already ran out stays silent rather than starting over.
    if (hold && playing == AL_PLAYING) alSourcePause(s);
    if (!hold && (playing == AL_PAUSED || playing == AL_INITIAL)) alSourcePlay(s);
  }
}

void OpenAlDevice::Stop(int slot) {
  if (!MakeCurrent() || slot < 0 || slot >= SlotCount()) return;
  const ALuint s = sources_[static_cast<size_t>(slot)];
  alSourceStop(s);
  alSourcei(s, AL_BUFFER, 0);
}

void OpenAlDevice::SetRoom(RoomReverb room) {
  if (effects_) effects_->SetRoom(room);
}

void OpenAlDevice::Render(float seconds) {
  if (effects_ && MakeCurrent()) effects_->Update(seconds);
  if (!renderFn_ || !MakeCurrent() || !(seconds > 0.0f)) return;
  const double frames = seconds * sampleRate_ + renderDebt_;
  const auto whole = static_cast<ALCsizei>(std::floor(frames));
  renderDebt_ = frames - whole;
  if (whole <= 0) return;
  const size_t start = rendered_.size();
  rendered_.resize(start + static_cast<size_t>(whole) * 2);
#ifndef __EMSCRIPTEN__  // renderFn_ is only ever set where the loopback device exists
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_)(AsDevice(device_), rendered_.data() + start, whole);
#endif
}

}  // namespace engine
