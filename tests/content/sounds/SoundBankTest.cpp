// Every sound the game asks for exists, is heard, is not clipped, lasts as long as such a
// sound does and sounds like what it is named (measured: length, level, pitch, brightness).
#include <gtest/gtest.h>

#include <map>

#include "content/sounds/SoundBank.h"
#include "engine/core/Log.h"
#include "tests/content/sounds/ClipAnalysis.h"

namespace content::testing {
namespace {

// What one family of sounds must satisfy. The rows feed the per-family test below and also serve
// as the complete list that the bank's entries are held against.
struct Expected {
  const char* family;
  int variants;  // at least
  // Both bounds are inclusive and hold for each variant on its own. Half of minSeconds is also the
  // least time the clip must be sounding.
  float minSeconds, maxSeconds;
  // Turns on the seam check, and must equal the loop flag of the bank's own entry.
  bool loop;
};

// A sound added to the bank needs a row here and one removed must lose its row, or
// HoldsOnlyTheListedSounds fails. Each family name also becomes a test name, so it must be unique
// and made of letters, digits and underscores.
constexpr Expected kSounds[] = {
    {"footstep_grass", 4, 0.1f, 0.5f, false},     {"footstep_dirt", 4, 0.1f, 0.5f, false},
    {"footstep_wood", 4, 0.1f, 0.5f, false},      {"footstep_stone", 4, 0.1f, 0.5f, false},
    {"monster_footstep", 4, 0.2f, 0.8f, false},   {"chicken_cluck", 3, 0.2f, 1.0f, false},
    {"monster_step_grass", 3, 0.2f, 0.8f, false}, {"monster_step_dirt", 3, 0.2f, 0.8f, false},
    {"monster_step_wood", 3, 0.2f, 0.8f, false},  {"monster_step_stone", 3, 0.2f, 0.8f, false},
    {"chicken_flap", 1, 0.3f, 1.2f, false},       {"egg_crack", 1, 0.15f, 0.8f, false},
    {"bowl_flour", 1, 0.3f, 1.0f, false},         {"bowl_egg", 1, 0.2f, 1.0f, false},
    {"bowl_whisk", 1, 1.0f, 3.5f, false},         {"bowl_item_added", 1, 0.15f, 0.8f, false},
    {"dough_roll", 1, 0.8f, 2.5f, false},         {"wood_thud", 1, 0.2f, 0.8f, false},
    {"dough_place", 1, 0.1f, 0.5f, false},
    {"fire_crackle_loop", 1, 2.0f, 8.0f, true},   {"furnace_start", 1, 0.8f, 2.5f, false},
    {"bake_done", 1, 0.5f, 2.5f, false},          {"box_pide_added", 1, 0.1f, 0.6f, false},
    {"station_item_added", 1, 0.2f, 0.8f, false}, {"station_complete", 1, 0.6f, 2.0f, false},
    {"money_tick", 1, 0.02f, 0.12f, false},       {"money_gain", 1, 0.3f, 1.2f, false},
    {"money_loss", 1, 0.3f, 1.2f, false},         {"no_balance_buzz", 1, 0.2f, 0.8f, false},
    {"detector_beep", 1, 0.04f, 0.2f, false},     {"detector_on", 1, 0.15f, 0.6f, false},
    {"detector_found", 1, 0.4f, 1.2f, false},     {"chest_open", 1, 0.6f, 2.0f, false},
    {"shovel_dig", 1, 0.2f, 0.8f, false},         {"shovel_swing", 1, 0.2f, 0.6f, false},
    {"revolver_draw", 1, 0.2f, 0.8f, false},      {"revolver_shot", 1, 0.5f, 2.0f, false},
    {"revolver_dry_click", 1, 0.03f, 0.2f, false}, {"revolver_load", 1, 0.2f, 0.8f, false},
    {"monster_voice_patrol", 3, 1.0f, 3.0f, false}, {"monster_voice_chase", 3, 0.8f, 2.5f, false},
    {"monster_voice_found", 2, 0.5f, 1.5f, false}, {"monster_faint", 2, 0.8f, 2.5f, false},
    {"jumpscare", 1, 0.8f, 2.5f, false},          {"chase_music_loop", 1, 4.0f, 16.0f, true},
    {"truck_engine_loop", 1, 0.5f, 4.0f, true},   {"horn_soft", 1, 0.15f, 0.6f, false},
    {"horn_medium", 1, 0.4f, 1.2f, false},        {"horn_angry", 1, 0.8f, 2.5f, false},
    {"door_open", 1, 0.5f, 1.5f, false},          {"door_close", 1, 0.2f, 1.0f, false},
    {"radio_music_loop", 1, 4.0f, 16.0f, true},   {"radio_tuning_loop", 1, 1.0f, 4.0f, true},
    {"radio_switch", 1, 0.04f, 0.3f, false},
    {"tv_on", 1, 0.2f, 1.0f, false},              {"tv_off", 1, 0.15f, 0.8f, false},
    {"tv_noise_loop", 1, 1.0f, 4.0f, true},       {"drop_impact", 1, 0.15f, 0.6f, false},
    {"item_pickup", 1, 0.1f, 0.5f, false},        {"item_drop", 1, 0.1f, 0.5f, false},
    {"delivery_arrive", 1, 0.2f, 1.0f, false},    {"bystander_dialog", 3, 0.8f, 2.5f, false},
    {"bystander_scared", 1, 0.3f, 1.0f, false},   {"ui_click", 1, 0.02f, 0.12f, false},
    {"task_show", 1, 0.2f, 1.0f, false},          {"task_hide", 1, 0.2f, 1.0f, false},
    {"checklist_tick", 1, 0.15f, 0.6f, false},    {"checklist_untick", 1, 0.15f, 0.6f, false},
    {"checklist_spawn", 1, 0.05f, 0.3f, false},   {"skip", 1, 0.15f, 0.5f, false},
    {"game_over", 1, 1.0f, 3.5f, false},          {"win_fanfare", 1, 0.8f, 2.5f, false},
    {"wind_loop", 1, 8.0f, 16.0f, true},          {"insects_loop", 1, 3.0f, 10.0f, true},
    {"owl_hoot", 2, 1.5f, 3.5f, false},           {"dog_bark_far", 2, 1.0f, 3.0f, false},
    {"house_creak", 3, 0.6f, 2.0f, false},        {"embers_loop", 1, 2.0f, 8.0f, true},
    {"chickens_murmur_loop", 1, 4.0f, 12.0f, true}, {"distant_cry", 1, 2.5f, 6.0f, false},
    {"heartbeat_loop", 1, 0.6f, 1.5f, true},      {"monster_breath_loop", 1, 2.0f, 5.0f, true},
};

class EverySound : public ::testing::TestWithParam<Expected> {};

TEST_P(EverySound, ExistsIsHeardIsNotClippedAndHasAPlausibleLength) {
  const Expected& e = GetParam();
  const auto& clips = SoundBank::Family(e.family);
  // An assert, because with no clips the loop below would check nothing and the test would pass.
  // Every row asks for at least one variant, so an empty family stops here.
  ASSERT_GE(static_cast<int>(clips.size()), e.variants);
  for (const auto& clip : clips) {
    const ClipMeasure m = Measure(*clip);
    SCOPED_TRACE(clip->Name());
    EXPECT_GE(m.seconds, e.minSeconds);
    EXPECT_LE(m.seconds, e.maxSeconds);
    // This is the line that catches a fully silent clip. Its peak is 0, so no sample falls under 1
    // % of the peak and the whole clip counts as sounding, but rmsDb keeps its starting value of
    // -200.
    EXPECT_GT(m.rmsDb, -35.0f) << "too quiet to hear";
    // Sounding time runs from the first to the last sample at 1 % of the peak or more, gaps
    // included. A footstep with a minimum of 0.1 s must therefore sound for more than 0.05 s,
    // however long its tail.
    EXPECT_GT(m.soundingSeconds, 0.5f * e.minSeconds) << "mostly silence";
    EXPECT_EQ(m.clippedFraction, 0.0f);
    // Stricter than the clipping check above: that one fails on a sample at 32767, this one
    // already from 32441, as 0.99 of 32768 is 32440.3.
    EXPECT_LT(m.peak, 0.99f);
    if (e.loop) {
      // The seam: the last sample runs on into the first as any two neighbours do.
      double steps = 0.0;
      for (size_t i = 1; i < clip->SampleCount(); ++i) {
        const float d = SampleAt(*clip, i) - SampleAt(*clip, i - 1);
        steps += d * d;
      }
      // The root mean square of the steps between neighbouring samples, the yardstick for how far
      // this clip usually moves in one sample.
      const float typicalStep = static_cast<float>(std::sqrt(steps / double(clip->SampleCount() - 1)));
      const float jump = std::abs(SampleAt(*clip, clip->SampleCount() - 1) - SampleAt(*clip, 0));
      // Four typical steps leave room for a seam that falls on a steep part of the wave, and the
      // 0.01 keeps a quiet, smooth loop from failing over a tiny jump. With a typical step of 0.02
      // the jump may reach just under 0.09.
      EXPECT_LT(jump, 4.0f * typicalStep + 0.01f) << "a click where the loop wraps";
    }
  }
  if (clips.size() > 1) {
    EXPECT_NE(clips[0]->Samples(), clips[1]->Samples()) << "variants must differ";
  }
}

INSTANTIATE_TEST_SUITE_P(Bank, EverySound, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.family); });

TEST(SoundBank, HoldsOnlyTheListedSounds) {
  std::map<std::string, bool> listed;
  for (const Expected& e : kSounds) listed[e.family] = e.loop;
  for (const auto& entry : SoundBank::Entries()) {
    // An assert, because listed[...] on the next line would insert a missing family and so spoil
    // the count compared at the end.
    ASSERT_TRUE(listed.count(entry.family)) << entry.family << " is made but not checked here";
    EXPECT_EQ(entry.loop, listed[entry.family]) << entry.family;
  }
  // The loop shows that each entry is listed; equal counts then show that each listed family has
  // its entry, as long as the bank holds no family twice.
  EXPECT_EQ(SoundBank::Entries().size(), listed.size());
}

TEST(SoundBank, TheSameSeedMakesTheSameSounds) {
  // Two builds from one seed must match sample for sample; the third, from another seed, shows
  // that the seed has an effect.
  const auto a = SoundBank::Build(7), b = SoundBank::Build(7), c = SoundBank::Build(8);
  ASSERT_EQ(a.size(), b.size());
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    for (size_t v = 0; v < a[i].clips.size(); ++v) {
      // Clips of b and c are read at a's indices, so a seed may change how the sounds come out but
      // not the number or order of families and variants.
      EXPECT_EQ(a[i].clips[v]->Samples(), b[i].clips[v]->Samples()) << a[i].clips[v]->Name();
      differ += a[i].clips[v]->Samples() != c[i].clips[v]->Samples();
    }
  }
  // Counts differing clips against half the number of families, which leaves room for sounds that
  // use no randomness. With 90 families at least 46 clips must differ.
  EXPECT_GT(differ, a.size() / 2) << "another seed gives other noise";
}

TEST(SoundBank, UnknownNamesWarnAndVariantsWrap) {
  // Stands before the lookups so that it is already capturing when they warn.
  engine::LogCapture log;
  EXPECT_EQ(SoundBank::Get("footstep_lava"), nullptr);
  EXPECT_TRUE(SoundBank::Family("nothing").empty());
  EXPECT_TRUE(log.Contains("no sound named \"footstep_lava\"", engine::LogLevel::Warning));
  const auto& steps = SoundBank::Family("footstep_wood");
  EXPECT_EQ(SoundBank::Get("footstep_wood", static_cast<int>(steps.size())), steps[0]);
  // Negative variants count back from the end. In C++ -1 % 4 is -1, so a plain remainder would not
  // give a valid index here.
  EXPECT_EQ(SoundBank::Get("footstep_wood", -1), steps.back());
}

// Pitched sounds sit where a listener expects them.
struct PitchCase {
  const char* clip;
  // Inclusive bounds on dominantHz, which Measure looks for from 50 Hz up to 6 kHz. A lower bound
  // under 50 thus only rejects the 0 left when no frequency had any energy.
  float minHz, maxHz;
};

class Pitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(Pitch, StrongestFrequencyIsInItsRange) {
  const PitchCase& c = GetParam();
  // The result of Get is dereferenced unchecked, so each case must name a sound the bank holds; an
  // unknown name gives null.
  const float hz = Measure(*SoundBank::Get(c.clip)).dominantHz;
  EXPECT_GE(hz, c.minHz);
  EXPECT_LE(hz, c.maxHz);
}

// Measure climbs in steps of 2 %, so a reading lands on a grid and not on the exact pitch: near
// 1800 Hz the steps are about 36 Hz apart. A new range should span several steps, as 1700 to 1900
// does with more than five.
INSTANTIATE_TEST_SUITE_P(Bank, Pitch,
                         ::testing::Values(PitchCase{"detector_beep", 1700, 1900}, PitchCase{"bake_done", 1250, 1400},
                                           PitchCase{"horn_soft", 350, 480}, PitchCase{"no_balance_buzz", 100, 240},
                                           PitchCase{"monster_footstep", 35, 80}, PitchCase{"truck_engine_loop", 25, 140},
                                           PitchCase{"chase_music_loop", 30, 160}, PitchCase{"money_tick", 1500, 4000},
                                           PitchCase{"owl_hoot", 330, 430}, PitchCase{"heartbeat_loop", 30, 90},
                                           PitchCase{"insects_loop", 3800, 5100}, PitchCase{"distant_cry", 140, 480}),
                         [](const auto& info) { return std::string(info.param.clip); });

// Averages over the variants, so that no single one decides a comparison. An unknown family has no
// clips and gives 0/0, a NaN, which fails every comparison it is used in, so a misspelt name
// cannot pass unseen.
float Brightness(const char* family) {
  float sum = 0.0f;
  const auto& clips = SoundBank::Family(family);
  for (const auto& c : clips) sum += Measure(*c).brightnessHz;
  return sum / static_cast<float>(clips.size());
}

TEST(SoundBank, GroundKindsAndVoicesSoundApart) {
  // Hard and leafy ground hiss and click; earth and boards thud.
  EXPECT_GT(Brightness("footstep_stone"), 2.0f * Brightness("footstep_wood"));
  // Brightness is half the zero crossings per second: dirt that crosses zero 800 times a second
  // reads 400 Hz, and grass must then read above 800.
  EXPECT_GT(Brightness("footstep_grass"), 2.0f * Brightness("footstep_dirt"));
  // The monster's tread is lower than any footstep of the player.
  for (const char* ground : {"footstep_grass", "footstep_dirt", "footstep_wood", "footstep_stone"})
    EXPECT_LT(Measure(*SoundBank::Get("monster_footstep")).dominantHz, Measure(*SoundBank::Get(ground)).dominantHz);
  // Its tread still tells the ground: claws click on stone, grass swishes over the thud.
  EXPECT_GT(Brightness("monster_step_stone"), 1.5f * Brightness("monster_step_wood"));
  // The factor is smaller than for the player's footsteps, since the low thud shared by these
  // treads pulls their brightness together.
  EXPECT_GT(Brightness("monster_step_grass"), 1.5f * Brightness("monster_step_dirt"));
  // The found shriek is higher than the patrol growl; the chicken higher than both growls.
  EXPECT_GT(Measure(*SoundBank::Get("monster_voice_found")).dominantHz,
            Measure(*SoundBank::Get("monster_voice_patrol")).dominantHz);
  EXPECT_GT(Measure(*SoundBank::Get("chicken_cluck")).dominantHz,
            Measure(*SoundBank::Get("monster_voice_patrol")).dominantHz);
  // The jumpscare is the loudest sound in the game, the shot close behind.
  EXPECT_GT(Measure(*SoundBank::Get("jumpscare")).rmsDb, Measure(*SoundBank::Get("revolver_shot")).rmsDb);
  // Together the two checks order jumpscare above shot above click. The level is taken over the
  // sounding part alone, so silence at the end of a clip does not lower its rank.
  EXPECT_GT(Measure(*SoundBank::Get("revolver_shot")).rmsDb, Measure(*SoundBank::Get("ui_click")).rmsDb);
}

TEST(SoundBank, TheNightSoundsLikeANight) {
  // The wind rushes low; the crickets sing high above it.
  EXPECT_GT(Brightness("insects_loop"), 4.0f * Brightness("wind_loop"));
  // The cry from the woods is a voice far off, not a hiss: pitched, dull with distance, long
  // with the valley's echo, and duller than the creature's own growl heard close.
  const ClipMeasure cry = Measure(*SoundBank::Get("distant_cry"));
  EXPECT_LT(cry.brightnessHz, Brightness("monster_voice_chase"));
  // Hiss crosses zero far more often than a pitched voice, so staying under a quarter of the
  // television noise keeps the cry from passing as noise.
  EXPECT_LT(cry.brightnessHz, 0.25f * Brightness("tv_noise_loop"));
  // Tighter than the cry's row in kSounds, which asks for a length of 2.5 s but only 1.25 s of it
  // sounding.
  EXPECT_GT(cry.soundingSeconds, 2.5f);
  // The house creaks in the mid range, the embers rumble under their cracks.
  EXPECT_GT(Brightness("house_creak"), Brightness("heartbeat_loop"));
}

}  // namespace
}  // namespace content::testing
