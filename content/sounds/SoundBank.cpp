/*
 * Renders the recipes of seven groups into audio clips and keeps them in one shared bank, searched
 * by family name. Build runs one job per group, and Make plays each recipe into a synth with its
 * own seed. Generate stores the result once, and the lookups call it first, so whichever comes
 * first pays for the rendering.
 */
#include "content/sounds/SoundBank.h"

#include <array>
#include <functional>

#include "content/sounds/SoundRecipes.h"
#include "engine/core/Log.h"
#include "engine/core/Parallel.h"

namespace content {
namespace {

using sounds::SoundRecipe;

// Each clip has a seed of its own, so adding a sound never changes the others.
uint32_t ClipSeed(uint32_t seed, std::string_view family, int variant) {
  // An FNV-1a hash with the seed mixed into its start value and the variant folded in last. It
  // depends on the family's name, not its place in a list, so reordering recipes changes no clip
  // but renaming a family does.
  uint32_t h = 2166136261u ^ seed;
  for (char c : family) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return (h ^ static_cast<uint32_t>(variant + 1)) * 16777619u;
}

SoundBank::Entry Make(const SoundRecipe& recipe, uint32_t seed) {
  SoundBank::Entry entry{recipe.family, recipe.loop, {}};
  for (int v = 0; v < recipe.variants; ++v) {
    // A loop of 2 s is rendered as 2.25 s, and MakeLoop below gets the same 0.25 s to fold back.
    const float extra = recipe.loop ? sounds::kLoopCrossfade : 0.0f;
    engine::Synth s(recipe.seconds + extra, SoundBank::kSampleRate, ClipSeed(seed, recipe.family, v));
    recipe.make(s, v);
    if (recipe.loop) s.MakeLoop(sounds::kLoopCrossfade);
    else s.FadeOut(0.01f);
    // Comes after the loop or fade step, so the peak is set on the finished samples.
    s.Normalize(recipe.peak);
    const std::string name = recipe.variants > 1 ? entry.family + "_" + std::to_string(v + 1) : entry.family;
    entry.clips.push_back(s.ToClip(name));
  }
  return entry;
}

std::vector<SoundBank::Entry> gBank;

const SoundBank::Entry* FindEntry(std::string_view family) {
  // Uses the default seed, so another seed has to reach Generate before the first lookup.
  SoundBank::Generate();
  for (const auto& e : gBank)
    if (e.family == family) return &e;
  engine::Log::Warning(engine::Str("there is no sound named \"", family, "\""));
  return nullptr;
}

}  // namespace

std::vector<SoundBank::Entry> SoundBank::Build(uint32_t seed) {
  const std::array groups = {sounds::FootstepRecipes(), sounds::KitchenRecipes(), sounds::ToolRecipes(),
                             sounds::MonsterRecipes(), sounds::WorldRecipes(), sounds::InterfaceRecipes(),
                             sounds::AmbienceRecipes()};
  // One job per group: the groups are independent and each clip depends only on its seed.
  std::vector<std::vector<Entry>> made(groups.size());
  std::vector<std::function<void()>> jobs;
  for (size_t i = 0; i < groups.size(); ++i)
    jobs.push_back([&groups, &made, i, seed] {
      for (const SoundRecipe& r : groups[i]) made[i].push_back(Make(r, seed));
    });
  // The jobs hold references to locals and `made` is read next, so RunAll must return only when
  // they have finished. Each job writes only its own slot, which needs no lock and keeps the group
  // order.
  engine::RunAll(std::move(jobs));
  std::vector<Entry> out;
  for (auto& group : made)
    for (Entry& e : group) out.push_back(std::move(e));
  return out;
}

void SoundBank::Generate(uint32_t seed) {
  if (gBank.empty()) gBank = Build(seed);
}

const std::vector<SoundBank::Entry>& SoundBank::Entries() {
  Generate();
  return gBank;
}

engine::AudioClipPtr SoundBank::Get(std::string_view family, int variant) {
  const Entry* e = FindEntry(family);
  if (!e) return nullptr;
  const int count = static_cast<int>(e->clips.size());
  // The second step brings negative variants into range: with 3 clips, -1 gives 2 and 4 gives 1.
  return e->clips[static_cast<size_t>(((variant % count) + count) % count)];
}

const std::vector<engine::AudioClipPtr>& SoundBank::Family(std::string_view family) {
  static const std::vector<engine::AudioClipPtr> kNone;
  const Entry* e = FindEntry(family);
  return e ? e->clips : kNone;
}

std::vector<std::string> SoundBank::FamilyNames() {
  std::vector<std::string> names;
  for (const auto& e : Entries()) names.push_back(e.family);
  return names;
}

}  // namespace content
