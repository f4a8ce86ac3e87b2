#pragma once
// Every sound of the game, synthesised at start-up from a seed (the same sounds every run)
// and looked up by family name: a family holds the variants of one sound ("footstep_grass"
// has several steps, "ui_click" one). Loops ("..._loop") end where they begin.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

class SoundBank {
 public:
  static constexpr uint32_t kDefaultSeed = 0xBA2B0u;
  static constexpr int kSampleRate = 22050;

  // Makes every sound the first time; later calls do nothing. Get and Family call it too.
  static void Generate(uint32_t seed = kDefaultSeed);
  // Variant `variant` of a family (wrapping round its count); nullptr with a warning when the
  // family is unknown.
  static engine::AudioClipPtr Get(std::string_view family, int variant = 0);
  // All variants of a family; empty with a warning when unknown.
  static const std::vector<engine::AudioClipPtr>& Family(std::string_view family);
  static std::vector<std::string> FamilyNames();

  struct Entry {
    std::string family;
    bool loop = false;
    std::vector<engine::AudioClipPtr> clips;
  };
  // A fresh set made from `seed`, outside the shared bank (tests compare two of them).
  static std::vector<Entry> Build(uint32_t seed);
  static const std::vector<Entry>& Entries();
};

}  // namespace content
