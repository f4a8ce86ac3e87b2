/*
 * Renders sounds into one mono buffer: tones and noise bursts are added on top of what is there,
 * effects then rewrite the whole buffer in place, and ToClip hands it on. Tones and noise draw
 * from the same generator state, so adding, removing or reordering them changes the random values
 * of all that follow. The order of effects matters too: a peak set by Normalize holds only until
 * something else changes the samples, and MakeLoop shortens the buffer.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * math::kPi;
constexpr float kEdgeFade = 0.003f;  // every tone and burst ramps in and out this fast: no clicks

// Band-limiting correction for the jumps of saw and square waves (polyBLEP).
float Blep(float phase, float step) {
  // Smooths one sample on either side of the wrap. With a step of 0.1, phase 0.95 gives 0.25 and
  // phase 0.05 gives -0.25, so the saw passes through 0.65 and -0.65 there instead of 0.9 and
  // -0.9.
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float Oscillator(Wave wave, float phase, float step) {
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    // Runs from 1 at phase 0 down to -1 at 0.5 and back; it has no jump, so it needs no
    // correction.
    case Wave::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Wave::Saw: return 2.0f * phase - 1.0f - Blep(phase, step);
    case Wave::Square:
    case Wave::Pulse25: {
      const float width = wave == Wave::Square ? 0.5f : 0.25f;
      float v = phase < width ? 1.0f : -1.0f;
      v += Blep(phase, step);
      // Shifts the phase so that the falling edge at `width` lands on 0, where Blep expects a
      // jump; the sign is reversed because this one goes down.
      v -= Blep(std::fmod(phase + 1.0f - width, 1.0f), step);
      return v;
    }
  }
  return 0.0f;
}

// Zavalishin's state-variable filter; its cutoff may move from sample to sample.
class Svf {
 public:
  void Set(float cutoff, float q, int rate) {
    // Stays below half the sample rate, where the tangent goes to infinity.
    const float fc = std::clamp(cutoff, 10.0f, 0.45f * static_cast<float>(rate));
    const float g = std::tan(math::kPi * fc / static_cast<float>(rate));
    k_ = 1.0f / std::max(q, 0.05f);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  // ic1_ and ic2_ carry the filter's memory, so samples must go through in order, once each, and
  // after Set: the initial coefficients of 0 pass no signal to v1 and v2.
  float Run(float v0, FilterMode mode) {
    const float v3 = v0 - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode) {
      case FilterMode::LowPass: return v2;
      case FilterMode::HighPass: return v0 - k_ * v1 - v2;
      case FilterMode::BandPass: return v1;
    }
    return v2;
  }

 private:
  float k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f, ic1_ = 0.0f, ic2_ = 0.0f;
};

// Moves by equal ratios: from 400 to 100, the halfway value is 200. `from` must be above 0 when
// there is a glide.
float Glide(float from, float to, float t) { return to > 0.0f ? from * std::pow(to / from, t) : from; }

// The smallest of the three wins, so a sound shorter than two fades never reaches full level.
float EdgeFade(float t, float duration) {
  return std::min({1.0f, t / kEdgeFade, std::max(0.0f, duration - t) / kEdgeFade});
}

}  // namespace

float Envelope::At(float t) const {
  if (t < 0.0f) return 0.0f;
  // An attack of 0 never gets to this division, since t is at least 0 here.
  if (t < attack) return t / attack;
  const float after = t - attack - hold;
  if (after <= 0.0f) return 1.0f;
  // exp(-3) is about 0.05, the level left once `release` has passed.
  return std::exp(-3.0f * after / std::max(release, 1e-4f));
}

Synth::Synth(float seconds, int sampleRate, uint32_t seed)
    : rate_(sampleRate), state_(seed * 2654435761u + 0x9e3779b9u),
      samples_(static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(sampleRate))) {
  // Xorshift would stay at 0 for ever from a state of 0.
  if (state_ == 0) state_ = 1;
}

float Synth::Uniform(float lo, float hi) {
  // xorshift32: small, fast and the same everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, and the factor is 1 / 2^24, so the fraction lies from 0
  // up to just under 1.
  return lo + (hi - lo) * static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

size_t Synth::Index(float seconds) const {
  // Capped at the buffer's length, so sounds that run past the end are cut off there.
  return std::min(samples_.size(), static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(rate_)));
}

void Synth::Add(const Tone& tone) {
  const size_t begin = Index(tone.start), end = Index(tone.start + tone.duration);
  const float dt = 1.0f / static_cast<float>(rate_);
  float phase = Uniform(0.0f, 1.0f);
  for (size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) * dt;
    float f = Glide(tone.frequency, tone.frequencyEnd, t / tone.duration);
    if (tone.vibratoDepth > 0.0f) f *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    // Half a cycle per sample is the highest pitch the rate can hold; the cap also means that one
    // subtraction is enough to wrap the phase.
    const float step = std::min(f * dt, 0.5f);
    float level = tone.amplitude * tone.envelope.At(t) * EdgeFade(t, tone.duration);
    if (tone.tremoloDepth > 0.0f)
      level *= 1.0f - tone.tremoloDepth * 0.5f * (1.0f + std::sin(kTwoPi * tone.tremoloHz * t));
    samples_[i] += level * Oscillator(tone.wave, phase, step);
    phase += step;
    if (phase >= 1.0f) phase -= 1.0f;
  }
}

void Synth::Add(const Noise& noise) {
  const size_t begin = Index(noise.start), end = Index(noise.start + noise.duration);
  const float dt = 1.0f / static_cast<float>(rate_);
  Svf filter;
  float brown = 0.0f;
  for (size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) * dt;
    // Tangent and power are costly, so the sweep moves every 16 samples. The first pass always
    // gets here, which sets the filter before it runs.
    if ((i - begin) % 16 == 0)
      filter.Set(Glide(noise.cutoff, noise.cutoffEnd, t / noise.duration), noise.resonance, rate_);
    const float white = Uniform(-1.0f, 1.0f);
    // A leaky sum of the white noise; the 0.995 keeps it from drifting away.
    brown = 0.995f * brown + 0.06f * white;
    const float raw = (1.0f - noise.brown) * white + noise.brown * brown * 3.0f;
    samples_[i] += noise.amplitude * noise.envelope.At(t) * EdgeFade(t, noise.duration) * filter.Run(raw, noise.mode);
  }
}

void Synth::Click(float start, float amplitude, float centreHz, float decaySeconds) {
  // A release of three decays makes the level fall by a factor of e per `decaySeconds`; after the
  // six decays of the duration about 0.25% is left.
  Add(Noise{.start = start, .duration = decaySeconds * 6.0f, .amplitude = amplitude,
            .envelope = {.attack = 0.0005f, .hold = 0.0f, .release = decaySeconds * 3.0f},
            .mode = FilterMode::BandPass, .cutoff = centreHz, .resonance = 2.0f});
}

void Synth::Mix(const Synth& other, float start, float gain) {
  const size_t begin = Index(start);
  // `begin` never exceeds the buffer's length, so the subtraction cannot wrap.
  const size_t count = std::min(other.samples_.size(), samples_.size() - begin);
  for (size_t i = 0; i < count; ++i) samples_[begin + i] += gain * other.samples_[i];
}

void Synth::Filter(FilterMode mode, float cutoff, float resonance) {
  Svf filter;
  filter.Set(cutoff, resonance, rate_);
  for (float& s : samples_) s = filter.Run(s, mode);
}

void Synth::Saturate(float drive) {
  // Scales so that an input of 1 still comes out as 1; `drive` must not be 0.
  const float norm = 1.0f / std::tanh(drive);
  for (float& s : samples_) s = std::tanh(s * drive) * norm;
}

void Synth::Echo(float delaySeconds, float feedback, int repeats) {
  const size_t delay = std::max<size_t>(1, Index(delaySeconds));
  // Repeats are taken from this copy, so they do not echo each other: a feedback of 0.5 gives
  // gains of 0.5, 0.25 and 0.125.
  const std::vector<float> dry = samples_;
  float gain = 1.0f;
  for (int r = 1; r <= repeats; ++r) {
    gain *= feedback;
    const size_t offset = delay * static_cast<size_t>(r);
    for (size_t i = offset; i < samples_.size(); ++i) samples_[i] += gain * dry[i - offset];
  }
}

void Synth::Normalize(float peak) {
  float loudest = 0.0f;
  for (float s : samples_) loudest = std::max(loudest, std::abs(s));
  // A silent buffer is left as it is instead of being divided by nearly 0.
  if (loudest < 1e-9f) return;
  const float scale = peak / loudest;
  for (float& s : samples_) s *= scale;
}

void Synth::FadeOut(float seconds) {
  const size_t n = std::min(samples_.size(), Index(seconds));
  for (size_t i = 0; i < n; ++i) samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Synth::MakeLoop(float crossfadeSeconds) {
  const size_t n = std::min(samples_.size() / 2, Index(crossfadeSeconds));
  const size_t keep = samples_.size() - n;
  for (size_t i = 0; i < n; ++i) {
    // At i = 0 the head is wholly the sample at `keep`, which followed the new last sample in the
    // original. With 1000 samples and a fade of 100, sample 899 is thus followed by the old 900.
    const float w = static_cast<float>(i) / static_cast<float>(n);
    samples_[i] = samples_[i] * w + samples_[keep + i] * (1.0f - w);
  }
  samples_.resize(keep);
}

AudioClipPtr Synth::ToClip(std::string name) const { return AudioClip::FromSamples(std::move(name), samples_, rate_); }

}  // namespace engine
