/*
 * Drives a room reverb and per-voice low-pass filters through OpenAL's effects extension, whose
 * functions are looked up at run time. Create builds one effect, one auxiliary slot and two
 * filters for each voice; after that Update moves the fade and swaps presets, while Route sets
 * what a voice sends. The two meet in current_: Route sends nothing while it is Open, and
 * LoadPreset changes it once Update has brought level_ down to zero. Without the extension's
 * headers, the second half supplies bodies that touch no device.
 */
#include "engine/audio/OpenAlEffects.h"

#include <algorithm>
#include <cmath>

// A build without the EFX headers (the browser's OpenAL) plays dry: Create answers nullptr.
#if defined(__has_include)
#if __has_include(<AL/efx.h>) && __has_include(<AL/efx-presets.h>)
#define BAZU_AUDIO_EFX 1
#endif
#endif

#ifdef BAZU_AUDIO_EFX
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>
#endif

#include "engine/core/Log.h"

namespace engine {

#ifdef BAZU_AUDIO_EFX

// Each pointer stays null until LoadAll has found it, so none may be called before that.
struct OpenAlEffects::Functions {
  LPALGENEFFECTS genEffects = nullptr;
  LPALDELETEEFFECTS deleteEffects = nullptr;
  LPALEFFECTI effecti = nullptr;
  LPALEFFECTF effectf = nullptr;
  LPALEFFECTFV effectfv = nullptr;
  LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
  LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
  LPALAUXILIARYEFFECTSLOTI sloti = nullptr;
  LPALAUXILIARYEFFECTSLOTF slotf = nullptr;
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;
  bool eax = false;  // the extended reverb; else the standard one

  template <typename F>
  static bool Load(F& fn, const char* name) {
    fn = reinterpret_cast<F>(alGetProcAddress(name));
    return fn != nullptr;
  }
  // The chain stops at the first name that is not found and leaves the later pointers null; true
  // means that every one of them can be called.
  bool LoadAll() {
    return Load(genEffects, "alGenEffects") && Load(deleteEffects, "alDeleteEffects") && Load(effecti, "alEffecti") &&
           Load(effectf, "alEffectf") && Load(effectfv, "alEffectfv") &&
           Load(genSlots, "alGenAuxiliaryEffectSlots") && Load(deleteSlots, "alDeleteAuxiliaryEffectSlots") &&
           Load(sloti, "alAuxiliaryEffectSloti") && Load(slotf, "alAuxiliaryEffectSlotf") &&
           Load(genFilters, "alGenFilters") && Load(deleteFilters, "alDeleteFilters") && Load(filteri, "alFilteri") &&
           Load(filterf, "alFilterf");
  }
};

namespace {

EFXEAXREVERBPROPERTIES Preset(RoomReverb room) {
  switch (room) {
    case RoomReverb::WoodenRoom: return EFX_REVERB_PRESET_WOODEN_MEDIUMROOM;
    case RoomReverb::SmallWoodenRoom: return EFX_REVERB_PRESET_WOODEN_SMALLROOM;
    case RoomReverb::StoneRoom: return EFX_REVERB_PRESET_STONEROOM;
    case RoomReverb::Open: break;
  }
  // LoadPreset returns early for Open, so this value is there to give every path a result.
  return EFX_REVERB_PRESET_PLAIN;
}

}  // namespace

std::unique_ptr<OpenAlEffects> OpenAlEffects::Create(void* alcDevice, int slots) {
  if (!alcDevice || !alcIsExtensionPresent(static_cast<ALCdevice*>(alcDevice), "ALC_EXT_EFX")) return nullptr;
  std::unique_ptr<OpenAlEffects> out(new OpenAlEffects());
  out->fn_ = std::make_unique<Functions>();
  Functions& f = *out->fn_;
  if (!f.LoadAll()) return nullptr;
  // Clears any error left by earlier calls, as the test below must see only this effect's creation
  // and type.
  alGetError();
  f.genEffects(1, &out->effect_);
  f.effecti(out->effect_, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
  // Setting an unsupported type raises an error, which is how a device without the extended reverb
  // is told apart. Reading the error also clears it, so the next check covers just the fallback
  // type and the slot.
  f.eax = alGetError() == AL_NO_ERROR;
  if (!f.eax) f.effecti(out->effect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
  f.genSlots(1, &out->slot_);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("the sound device has EFX but no reverb slot: rooms sound dry");
    f.deleteEffects(1, &out->effect_);
    return nullptr;
  }
  // A negative count would become a huge size_t, so it is taken as 0; Route then ignores every
  // slot index.
  out->routing_.resize(static_cast<size_t>(std::max(slots, 0)));
  // Each voice needs two filters because its direct sound stays at full gain while the gain of the
  // send filter carries the room share.
  for (Routing& r : out->routing_) {
    f.genFilters(1, &r.direct);
    f.genFilters(1, &r.send);
    f.filteri(r.direct, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    f.filteri(r.send, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
  }
  // The slot starts silent to match level_, and pushedLevel_ records this so that Update makes no
  // gain call until the level moves.
  f.slotf(out->slot_, AL_EFFECTSLOT_GAIN, 0.0f);
  out->pushedLevel_ = 0.0f;
  out->LoadPreset(RoomReverb::Open);
  return out;
}

OpenAlEffects::~OpenAlEffects() {
  if (!fn_) return;
  Functions& f = *fn_;
  for (Routing& r : routing_) {
    f.deleteFilters(1, &r.direct);
    f.deleteFilters(1, &r.send);
  }
  // Detached first, so the slot holds no effect when it is deleted. Sources must no longer send
  // into the slot by then, as OpenAL refuses to delete one in use.
  f.sloti(slot_, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
  f.deleteSlots(1, &slot_);
  f.deleteEffects(1, &effect_);
}

void OpenAlEffects::LoadPreset(RoomReverb room) {
  Functions& f = *fn_;
  // Set on both paths, because Update compares it with target_ to see that the swap is done.
  current_ = room;
  if (room == RoomReverb::Open) {
    // Out of doors nothing is sent and the slot holds no effect: the reverb costs nothing.
    f.sloti(slot_, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
    return;
  }
  const EFXEAXREVERBPROPERTIES p = Preset(room);
  const unsigned e = effect_;
  // Both branches write the same preset. The standard reverb has no parameters for low-frequency
  // gain and decay, panning, echo, modulation or the reference frequencies, so those preset fields
  // are dropped.
  if (f.eax) {
    f.effectf(e, AL_EAXREVERB_DENSITY, p.flDensity);
    f.effectf(e, AL_EAXREVERB_DIFFUSION, p.flDiffusion);
    f.effectf(e, AL_EAXREVERB_GAIN, p.flGain);
    f.effectf(e, AL_EAXREVERB_GAINHF, p.flGainHF);
    f.effectf(e, AL_EAXREVERB_GAINLF, p.flGainLF);
    f.effectf(e, AL_EAXREVERB_DECAY_TIME, p.flDecayTime);
    f.effectf(e, AL_EAXREVERB_DECAY_HFRATIO, p.flDecayHFRatio);
    f.effectf(e, AL_EAXREVERB_DECAY_LFRATIO, p.flDecayLFRatio);
    f.effectf(e, AL_EAXREVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
    f.effectf(e, AL_EAXREVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
    f.effectfv(e, AL_EAXREVERB_REFLECTIONS_PAN, p.flReflectionsPan);
    f.effectf(e, AL_EAXREVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
    f.effectf(e, AL_EAXREVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
    f.effectfv(e, AL_EAXREVERB_LATE_REVERB_PAN, p.flLateReverbPan);
    f.effectf(e, AL_EAXREVERB_ECHO_TIME, p.flEchoTime);
    f.effectf(e, AL_EAXREVERB_ECHO_DEPTH, p.flEchoDepth);
    f.effectf(e, AL_EAXREVERB_MODULATION_TIME, p.flModulationTime);
    f.effectf(e, AL_EAXREVERB_MODULATION_DEPTH, p.flModulationDepth);
    f.effectf(e, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
    f.effectf(e, AL_EAXREVERB_HFREFERENCE, p.flHFReference);
    f.effectf(e, AL_EAXREVERB_LFREFERENCE, p.flLFReference);
    f.effectf(e, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
    f.effecti(e, AL_EAXREVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
  } else {
    f.effectf(e, AL_REVERB_DENSITY, p.flDensity);
    f.effectf(e, AL_REVERB_DIFFUSION, p.flDiffusion);
    f.effectf(e, AL_REVERB_GAIN, p.flGain);
    f.effectf(e, AL_REVERB_GAINHF, p.flGainHF);
    f.effectf(e, AL_REVERB_DECAY_TIME, p.flDecayTime);
    f.effectf(e, AL_REVERB_DECAY_HFRATIO, p.flDecayHFRatio);
    f.effectf(e, AL_REVERB_REFLECTIONS_GAIN, p.flReflectionsGain);
    f.effectf(e, AL_REVERB_REFLECTIONS_DELAY, p.flReflectionsDelay);
    f.effectf(e, AL_REVERB_LATE_REVERB_GAIN, p.flLateReverbGain);
    f.effectf(e, AL_REVERB_LATE_REVERB_DELAY, p.flLateReverbDelay);
    f.effectf(e, AL_REVERB_AIR_ABSORPTION_GAINHF, p.flAirAbsorptionGainHF);
    f.effectf(e, AL_REVERB_ROOM_ROLLOFF_FACTOR, p.flRoomRolloffFactor);
    f.effecti(e, AL_REVERB_DECAY_HFLIMIT, p.iDecayHFLimit);
  }
  // A slot copies its effect when it is attached: attach again after every change.
  f.sloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
}

void OpenAlEffects::Update(float seconds) {
  // The part of the 0..1 range to move: 0.07 seconds gives 0.07 / 0.35 = 0.2, so a full fade takes
  // about five such updates. Negative, infinite and NaN times count as 0 and leave the level where
  // it is.
  const float step = (std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f) / kFadeSeconds;
  // If the target returns to the current room during the fade out, this test turns false and the
  // level climbs back without a reload.
  if (target_ != current_) {
    // Out to silence first; the new room is loaded where nothing of the old one is heard.
    level_ = std::max(0.0f, level_ - step);
    // The fade in starts with the next update, not this one. Coming from Open the level is already
    // 0, so the room is loaded at once.
    if (level_ <= 0.0f) LoadPreset(target_);
  } else {
    const float want = current_ == RoomReverb::Open ? 0.0f : 1.0f;
    level_ = level_ < want ? std::min(want, level_ + step) : std::max(want, level_ - step);
  }
  if (level_ != pushedLevel_) {
    fn_->slotf(slot_, AL_EFFECTSLOT_GAIN, level_);
    pushedLevel_ = level_;
  }
}

void OpenAlEffects::Route(int slot, unsigned source, float highFrequencyGain, float roomSend) {
  if (slot < 0 || static_cast<size_t>(slot) >= routing_.size()) return;
  // Holds the values last handed to OpenAL, not those last asked for, so slow drift still gets
  // through: from 0.500, a request of 0.506 is skipped but 0.512 is applied.
  Routing& r = routing_[static_cast<size_t>(slot)];
  const bool inRoom = current_ != RoomReverb::Open;
  const float hf = std::clamp(highFrequencyGain, 0.0f, 1.0f), send = inRoom ? std::clamp(roomSend, 0.0f, 1.0f) : 0.0f;
  // Changes below what an ear tells apart are not worth a call into the mixer.
  if (std::abs(hf - r.highGain) < 0.01f && std::abs(send - r.roomSend) < 0.01f) return;
  Functions& f = *fn_;
  f.filterf(r.direct, AL_LOWPASS_GAIN, 1.0f);
  f.filterf(r.direct, AL_LOWPASS_GAINHF, std::max(hf, 0.001f));
  // A source takes a copy of the filter's settings when it is attached, so it must be attached
  // again after each change; the same holds for the send below.
  alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(r.direct));
  f.filterf(r.send, AL_LOWPASS_GAIN, send);
  f.filterf(r.send, AL_LOWPASS_GAINHF, std::max(hf, 0.001f));
  // A share of 0 connects the voice to no slot at all. The 0 after the slot is the index of the
  // source's send.
  alSource3i(source, AL_AUXILIARY_SEND_FILTER, send > 0.0f ? static_cast<ALint>(slot_) : AL_EFFECTSLOT_NULL, 0,
             static_cast<ALint>(r.send));
  r.highGain = hf;
  r.roomSend = send;
}

void OpenAlEffects::Forget(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= routing_.size()) return;
  // Route clamps its values to 0..1, so -1 is at least 1 away from them and the next call reaches
  // the device even with unchanged values.
  routing_[static_cast<size_t>(slot)].highGain = routing_[static_cast<size_t>(slot)].roomSend = -1.0f;
}

#else  // no EFX in this build

// The type must be complete here, since the destructor below destroys a unique_ptr to it.
struct OpenAlEffects::Functions {};
std::unique_ptr<OpenAlEffects> OpenAlEffects::Create(void*, int) { return nullptr; }
OpenAlEffects::~OpenAlEffects() = default;
void OpenAlEffects::LoadPreset(RoomReverb room) { current_ = room; }
void OpenAlEffects::Update(float) {}
void OpenAlEffects::Route(int, unsigned, float, float) {}
void OpenAlEffects::Forget(int) {}

#endif

}  // namespace engine
