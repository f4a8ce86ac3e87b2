// The level's sound as a listener hears it, rendered through the loopback device: a walk from
// the porch to the market and back at night is never silent, never clips, and goes quieter and
// dull indoors; the monster's steps at 20 and 25 m stand out of the night; the chase music
// ducks the night; the pause silences the world. The walk is written to a WAV file for review
// (BAZU_SOUND_WAV names it; scripts/record-walk.sh makes its spectrogram).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/level/LevelContext.h"
#include "content/level/LevelMap.h"
#include "content/level/MonsterWake.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioWorld.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Terrain.h"
#include "game/monster/BazuBazuAI.h"
#include "game/player/JoystickRight.h"
#include "tests/content/LevelFixture.h"

namespace content {
namespace {
using namespace engine;

constexpr int kRate = 22050;

// Loudness of interleaved stereo frames [from, to).
float Rms(const std::vector<float>& lr, size_t from, size_t to) {
  to = std::min(to, lr.size() / 2);
  if (from >= to) return 0.0f;
  double sum = 0.0;
  for (size_t i = 2 * from; i < 2 * to; ++i) sum += double(lr[i]) * lr[i];
  return static_cast<float>(std::sqrt(sum / double(2 * (to - from))));
}

// The loudest 50 ms of a recording: how a thud stands out of a steady bed.
float LoudestMoment(const std::vector<float>& lr) {
  const size_t window = kRate / 20;
  float loudest = 0.0f;
  for (size_t from = 0; from + window <= lr.size() / 2; from += window / 2)
    loudest = std::max(loudest, Rms(lr, from, from + window));
  return loudest;
}

float Peak(const std::vector<float>& lr) {
  float peak = 0.0f;
  for (float s : lr) peak = std::max(peak, std::abs(s));
  return peak;
}

void WriteWav(const std::string& path, const std::vector<float>& lr, int rate) {
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(lr.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(2), u32(static_cast<uint32_t>(rate)), u32(static_cast<uint32_t>(rate) * 4), u16(4), u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float s : lr) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

class LevelSound : public testing::LevelFixture {
 protected:
  void SetUp() override {
    AudioWorld::SetDefaultSettings({.device = AudioDevice::Loopback, .loopbackSampleRate = kRate});
    LevelFixture::SetUp();
    AudioWorld::SetDefaultSettings({});
    audio = &AudioWorld::Of(W());
    ASSERT_EQ(audio->Device(), AudioDevice::Loopback);
    // The monster sleeps through the walk: its sounds are tried on their own below.
    if (MonsterWake* wake = W().FindObjectOfType<MonsterWake>()) wake->graceSeconds = 1e6f;
    terrain = W().FindObjectOfType<Terrain>();
    monster = W().FindObjectOfType<game::BazuBazuAI>();
    ASSERT_NE(monster, nullptr);
  }
  void TearDown() override {
    AudioWorld::SetDefaultSettings({});
    LevelFixture::TearDown();
  }
  void PutPlayer(Vec2 at, float yaw) {
    auto* mover = player->Object().GetComponent<CharacterMover>();
    mover->SetEnabled(false);
    player->GetTransform().SetPosition(OnGround(terrain, at) + Vec3(0, 0.15f, 0));
    mover->SetEnabled(true);
    player->joystickRight->rotX = yaw;
  }
  // Walks the player at `speed` along the corners, a frame at a time.
  void Walk(std::initializer_list<Vec2> corners, float speed = 1.6f) {
    const Vec2* from = nullptr;
    for (const Vec2& to : corners) {
      if (from) {
        const Vec2 way = to - *from;
        const float length = glm::length(way);
        const float yaw = std::atan2(way.x, way.y) * math::kRadToDeg;
        for (float d = 0; d < length; d += speed * kFrame) {
          PutPlayer(*from + way * (d / length), yaw);
          Step();
        }
      }
      from = &to;
    }
  }
  AudioSource* Bed(const char* name) {
    SceneObject* o = W().Find(name);
    return o ? o->GetComponent<AudioSource>() : nullptr;
  }

  AudioWorld* audio = nullptr;
  const Terrain* terrain = nullptr;
  game::BazuBazuAI* monster = nullptr;
};

TEST_F(LevelSound, AWalkToTheMarketAndBackIsNeverSilentAndNeverClips) {
  const Vec2 porch = LevelMap::At("Spawn"), market = LevelMap::At("MarketSquare");
  PutPlayer(porch, 0);
  StepSeconds(2.0f);  // the beds come in after the intro
  audio->ClearRendered();
  Walk({porch, Vec2(6, 8), market, Vec2(6, 8), porch});
  const std::vector<float> walk = audio->RenderedSamples();
  const size_t second = kRate;
  ASSERT_GT(walk.size() / 2, 40 * second);
  float quietest = 1.0f, loudest = 0.0f;
  for (size_t from = 0; from + second <= walk.size() / 2; from += second / 4) {
    const float level = Rms(walk, from, from + second);
    quietest = std::min(quietest, level);
    loudest = std::max(loudest, level);
  }
  const float peak = Peak(walk), bed = Rms(walk, 0, walk.size() / 2);
  std::printf("walk: %.1f s, RMS %.4f (%.1f dBFS), quietest second %.4f (%.1f dBFS), loudest %.4f, peak %.3f\n",
              static_cast<float>(walk.size() / 2) / kRate, bed, 20 * std::log10(bed), quietest,
              20 * std::log10(quietest), loudest, peak);
  const char* named = std::getenv("BAZU_SOUND_WAV");
  WriteWav(named && *named ? named : ::testing::TempDir() + "level_walk.wav", walk, kRate);
  EXPECT_GT(quietest, 0.004f) << "a second of silence outdoors (below -48 dBFS)";
  EXPECT_LT(peak, 0.99f) << "clipping";
}

TEST_F(LevelSound, IndoorsTheWindDropsAndTheHouseIsARoom) {
  AudioSource* wind = Bed("Wind");
  ASSERT_NE(wind, nullptr);
  PutPlayer(LevelMap::At("Yard"), 0);
  StepSeconds(3.0f);
  const float outside = wind->HeardVolume();
  audio->ClearRendered();
  StepSeconds(2.0f);
  const float outsideRms = Rms(audio->RenderedSamples(), 0, SIZE_MAX);
  PutPlayer({0, -10}, 180);
  StepSeconds(3.0f);
  EXPECT_LT(wind->HeardVolume(), 0.5f * outside);
  EXPECT_EQ(audio->Room(), RoomReverb::WoodenRoom);
  if (audio->HasRoomEffects()) {
    EXPECT_GT(audio->RoomLevel(), 0.99f);
  }
  audio->ClearRendered();
  StepSeconds(2.0f);
  const float insideRms = Rms(audio->RenderedSamples(), 0, SIZE_MAX);
  std::printf("yard RMS %.4f, farmhouse RMS %.4f\n", outsideRms, insideRms);
  EXPECT_LT(insideRms, outsideRms);
  EXPECT_GT(insideRms, 0.001f) << "quiet, not dead";
}

TEST_F(LevelSound, TheMonstersStepsCarryFurtherThanItSees) {
  // In the north of the yard, looking east down the road; the truck has driven off (its engine
  // is not the night's).
  const Vec2 ears(0, 10);
  PutPlayer(ears, 90);
  std::vector<AudioSource*> truck;
  W().Find("DeliveryTruck")->GetComponentsInChildren(truck);
  for (AudioSource* engine : truck) engine->mute = true;
  StepSeconds(2.0f);
  audio->ClearRendered();
  StepSeconds(2.0f);
  const float night = LoudestMoment(audio->RenderedSamples());
  // Awake but held still across open ground, stepping twice a second.
  monster->SetPassive(false);
  monster->SetEnabled(false);
  monster->agent->SetEnabled(false);
  const auto& steps = SoundBank::Family("monster_step_grass");
  struct Case {
    float metres, overTheNight;
  };
  // At 20 m a step stands well out of the night; at 25 m, past its 21 m of sight, it is still
  // as loud as the loudest moment of the night.
  for (const Case c : {Case{20.0f, 1.5f}, Case{25.0f, 1.0f}}) {
    monster->GetTransform().SetPosition(OnGround(terrain, ears + Vec2(c.metres, 0)));
    audio->ClearRendered();
    for (int i = 0; i < 4; ++i) {
      monster->footstepSource->PlayOneShot(steps[static_cast<size_t>(i) % steps.size()]);
      StepSeconds(0.5f);
    }
    const float withSteps = LoudestMoment(audio->RenderedSamples());
    std::printf("loudest 50 ms of the night %.4f, of its steps at %.0f m %.4f\n", night, c.metres, withSteps);
    EXPECT_GT(withSteps, c.overTheNight * night) << c.metres << " m";
    EXPECT_LT(Peak(audio->RenderedSamples()), 0.99f);
  }
}

TEST_F(LevelSound, ThroughTheFarmhouseWallTheMonsterComesMuffled) {
  monster->SetPassive(false);
  monster->SetEnabled(false);
  monster->agent->SetEnabled(false);
  monster->GetTransform().SetPosition(OnGround(terrain, {0, -19}));  // behind the back wall
  struct Case {
    const char* where;
    Vec2 at;
    bool muffled;
  };
  for (const Case c : {Case{"in the kitchen", {0, -10}, true}, Case{"round the back", {1, -16.5f}, false},
                       Case{"in the kitchen again", {-2, -9}, true}}) {
    PutPlayer(c.at, 180);
    StepSeconds(1.0f);
    SCOPED_TRACE(c.where);
    for (const Ref<AudioSource>& s : {monster->footstepSource, monster->voiceSource}) {
      EXPECT_EQ(s->occlusion.gain < 0.99f, c.muffled);
      EXPECT_EQ(s->occlusion.highFrequencyGain < 0.5f, c.muffled);
    }
  }
}

TEST_F(LevelSound, TheChaseMusicDucksTheNightAndThePauseSilencesTheWorld) {
  AudioSource* wind = Bed("Wind");
  ASSERT_NE(wind, nullptr);
  PutPlayer(LevelMap::At("Yard"), 0);
  StepSeconds(2.0f);
  const float calm = wind->HeardVolume() / std::max(wind->volume, 1e-3f);
  monster->SetPassive(false);
  monster->SetEnabled(false);
  monster->chaseMusicSource->volume = 0.8f;
  monster->chaseMusicSource->Play();
  StepSeconds(1.5f);
  const float ducked = wind->HeardVolume() / std::max(wind->volume, 1e-3f);
  EXPECT_NEAR(calm, 1.0f, 1e-3f);
  EXPECT_LT(ducked, 0.4f) << "the night steps back for the chase";
  monster->chaseMusicSource->Stop();
  Time::SetTimeScale(0.0f);
  Step(2);
  audio->ClearRendered();
  StepSeconds(1.0f);
  const float paused = Rms(audio->RenderedSamples(), 0, SIZE_MAX);
  std::printf("ducked to %.2f; paused RMS %.6f\n", ducked, paused);
  EXPECT_LT(paused, 1e-4f);
}

}  // namespace
}  // namespace content
