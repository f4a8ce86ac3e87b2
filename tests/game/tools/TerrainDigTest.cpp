// Digging the terrain: which samples a dig lowers and by how much, the floor under the dug
// point, the close of digging after its limit, the cost of a dig on any size of terrain, the
// shovel's swings and the dig ray of the crosshair.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Terrain.h"
#include "game/status/PrefKeys.h"
#include "game/tools/ShovelController.h"
#include "game/tools/TerrainDigSystem.h"
#include "tests/game/tools/ToolsFixture.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kLevel = 0.5f;  // flat ground at half the height size

// Tests dig by calling DigAt with a world point and read the result from the terrain's samples,
// the dig count and the ingredient counter.
class DigTest : public testing::ToolsTest {
 protected:
  // A flat terrain with its corner at `corner` and digging on it.
  TerrainDigSystem& Ground(int resolution = 513, Vec3 size = {100, 10, 100}, Vec3 corner = Vec3(0)) {
    engine::WorldBatch batch(W());
    engine::SceneObject& o = Make("Ground");
    o.SetTag(InteractionController::kDiggableTag);
    o.GetTransform().SetPosition(corner);
    auto data = std::make_shared<engine::TerrainData>(resolution, size);
    // Heights are fractions of the vertical size: 0.5 on a terrain 10 m high puts the ground at 5
    // m.
    for (float& h : data->MutableHeights()) h = kLevel;
    terrain_ = &o.AddComponent<engine::Terrain>(data);
    // One ingredient with five still missing, so each of the first five digs can be read off as
    // one less.
    counters_ = &Counters({5});
    engine::SceneObject& service = Make("TerrainDigging");
    TerrainDigSystem& dig = service.AddComponent<TerrainDigSystem>();
    // A second call points terrain_, counters_ and dig_ at the new objects while the earlier ones
    // stay in the world; a test that still needs them must keep its own reference.
    dig.terrain = terrain_;
    dig.IngredientManager = counters_;
    dig_ = &dig;
    return dig;
  }
  // A fraction of the terrain's height, not metres.
  float H(int x, int z) const { return terrain_->Data().HeightAt(x, z); }
  // The world point over sample (x, z) of the terrain at the origin, on the ground.
  Vec3 Over(float x, float z) const {
    // Undoes the conversion of a dig, which multiplies by the resolution and cuts to a whole
    // sample. On 80 samples over 64 m, 40.5 becomes 32.4 m and comes back as sample 40; the half
    // keeps rounding errors from landing on sample 39.
    const Vec3 size = terrain_->Data().Size();
    const float res = static_cast<float>(terrain_->Data().Resolution());
    return {x * size.x / res, kLevel * size.y, z * size.z / res};
  }

  engine::Terrain* terrain_ = nullptr;
  TerrainDigSystem* dig_ = nullptr;
  IngredientManager* counters_ = nullptr;
};

struct RadiusCase {
  const char* what;
  int resolution;
  float width;
  int lastChanged;  // the farthest sample along the centre row that a dig lowers
};

class DigRadius : public DigTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(DigRadius, TheRadiusInSamplesRoundsToEvenAndTheRimStays) {
  const RadiusCase& c = GetParam();
  Ground(c.resolution, {c.width, 10, c.width});
  Step();
  const int centre = c.resolution / 2;
  // The dig is centred on one sample, so the reach is the same in all four directions.
  dig_->DigAt(Over(static_cast<float>(centre) + 0.5f, static_cast<float>(centre) + 0.5f));
  EXPECT_LT(H(centre + c.lastChanged, centre), kLevel);
  EXPECT_LT(H(centre - c.lastChanged, centre), kLevel);
  EXPECT_LT(H(centre, centre + c.lastChanged), kLevel);
  // Compared exactly: samples from the rim outwards must keep their value and not merely stay
  // close to it.
  EXPECT_EQ(H(centre + c.lastChanged + 1, centre), kLevel);
  EXPECT_EQ(H(centre - c.lastChanged - 1, centre), kLevel);
  EXPECT_EQ(H(centre, centre - c.lastChanged - 1), kLevel);
}

// The radius is 2 m, in samples 2 x resolution / width: 2 x 513 / 100 = 10.26 gives 10, 2 x 80 /
// 64 = 2.5 gives 2, and 2 x 112 / 64 = 3.5 gives 4. The fall-off is zero at the radius itself, so
// the last sample lowered is one less: 9, 1 and 3.
INSTANTIATE_TEST_SUITE_P(Radii, DigRadius,
                         ::testing::Values(RadiusCase{"ten samples on the level s terrain", 513, 100, 9},
                                           RadiusCase{"two and a half down to two", 80, 64, 1},
                                           RadiusCase{"three and a half up to four", 112, 64, 3}),
                         testing::CaseName<RadiusCase>);

TEST_F(DigTest, TheCentreLosesTheFullDepthAndTheFallOffIsACosine) {
  Ground(80, {64, 10, 64});  // 2.5 samples round to 2
  Step();
  dig_->DigAt(Over(40.5f, 40.5f));
  EXPECT_NEAR(H(40, 40), kLevel - 0.01f, 1e-6f);
  // One sample out of a radius of two is half-way, where the cosine fall-off leaves half of 0.01;
  // at two samples it is zero.
  EXPECT_NEAR(H(41, 40), kLevel - 0.005f, 1e-6f) << "half-way out, half the depth";
  EXPECT_EQ(H(38, 40), kLevel) << "the rim";
  EXPECT_EQ(dig_->DigCount(), 1);
  EXPECT_EQ(Missing(*counters_, 0), 4);
}

TEST_F(DigTest, APitStopsAtTheFloorUnderTheDugPointAndAFloorDigCountsNothing) {
  // With a height of 1 m, metres and height fractions are the same number, so maxDigDepthMeters
  // can be compared with H directly.
  Ground(80, {64, 1, 64});  // a digDepth of 0.01 is 1 cm here
  dig_->maxDigDepthMeters = 0.025f;
  // Raised so that the closing of digging does not come into the repeated digs.
  dig_->digLimit = 100;
  Step();
  const Vec3 at = Over(40.5f, 40.5f);
  for (int i = 0; i < 3; ++i) dig_->DigAt(at);
  // 0.01, then 0.02, and the third dig is cut from 0.03 to the floor at 0.025. It still lowers the
  // ground, so it counts.
  EXPECT_NEAR(H(40, 40), kLevel - 0.025f, 1e-6f) << "two full digs and the floor";
  EXPECT_EQ(dig_->DigCount(), 3);
  // The samples beside the centre lose 0.005 a dig and need five digs; the diagonal ones lose less
  // and need more. After 400 the whole pit is at rest, which the comparison below relies on.
  for (int i = 0; i < 400; ++i) dig_->DigAt(at);  // the slopes of the pit reach the floor too
  const std::vector<float> pit = terrain_->Data().Heights();
  const int counted = dig_->DigCount();
  for (int i = 0; i < 5; ++i) dig_->DigAt(at);
  EXPECT_EQ(terrain_->Data().Heights(), pit);
  EXPECT_EQ(dig_->DigCount(), counted) << "a dig that changes nothing does not count";
  EXPECT_NEAR(H(40, 40), kLevel - 0.025f, 1e-6f);
  EXPECT_NEAR(H(39, 39), kLevel - 0.025f, 1e-6f);
  EXPECT_EQ(H(38, 40), kLevel) << "the rim stays";
}

TEST_F(DigTest, APointOffTheTerrainDigsWhatLiesOnItOrNothing) {
  Ground(80, {64, 10, 64});
  Step();
  // -0.1 x 80 / 64 = -0.125 is cut to column 0, and 30 x 80 / 64 = 37.5 to row 37, the sample read
  // next.
  dig_->DigAt({-0.1f, 5, 30});  // cut towards 0: the block starts at column 0
  EXPECT_LT(H(0, 37), kLevel);
  EXPECT_EQ(dig_->DigCount(), 1);
  // Column -12 with a radius of 2 does not reach column 0, so nothing is written and nothing is
  // counted.
  dig_->DigAt({-10, 5, 30});  // the block is empty in x
  dig_->DigAt({30, 5, 90});   // empty in z
  EXPECT_EQ(dig_->DigCount(), 1);
}

struct CloseCase {
  const char* what;
  int shownTask;
  bool tutorialEnds;
};

// The tutorial ends only if the limit is reached during the digging task; the layers close in both
// cases.
class DigLimit : public DigTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(DigLimit, FiveDigsCloseDiggingOnce) {
  const CloseCase& c = GetParam();
  engine::Prefs::SetInt(PrefKeys::kTutorialEnabled, 1);
  Ground(80, {64, 10, 64});
  engine::SceneObject& mound = Make("Mound");
  dig_->extraObjectToDisable = &mound;
  ShowTaskNow(c.shownTask);
  // Six samples apart with a radius of 2, so the pits do not overlap and each dig finds fresh
  // ground to lower.
  for (int i = 0; i < 4; ++i) dig_->DigAt(Over(20.5f + 6.0f * static_cast<float>(i), 20.5f));
  EXPECT_FALSE(dig_->LayerChanged());
  EXPECT_EQ(terrain_->Object().Layer(), 0);
  // The fifth dig reaches the limit: the ground and the extra object change layer together, and
  // the counter is down to 0.
  dig_->DigAt(Over(50.5f, 50.5f));
  EXPECT_TRUE(dig_->LayerChanged());
  const int closed = engine::Layers::NameToLayer("RaycastNull");
  EXPECT_EQ(terrain_->Object().Layer(), closed);
  EXPECT_EQ(mound.Layer(), closed);
  EXPECT_EQ(Missing(*counters_, 0), 0);
  EXPECT_EQ(tasks_->CurrentTaskID(), c.tutorialEnds ? -1 : c.shownTask);
  EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::kTutorialEnabled, -1), c.tutorialEnds ? 0 : 1);

  // Puts the setting and the task back as they were before the close, so that a second close would
  // show in both.
  engine::Prefs::SetInt(PrefKeys::kTutorialEnabled, 1);
  ShowTaskNow(TerrainDigSystem::kDiggingTask);
  const float before = H(60, 60);
  // Called directly: closing moves the ground to another layer but does not switch DigAt off.
  dig_->DigAt(Over(60.5f, 60.5f));
  EXPECT_LT(H(60, 60), before) << "a sixth dig still digs";
  EXPECT_EQ(dig_->DigCount(), 6);
  EXPECT_EQ(tasks_->CurrentTaskID(), TerrainDigSystem::kDiggingTask) << "but closes nothing again";
  EXPECT_EQ(engine::Prefs::GetInt(PrefKeys::kTutorialEnabled, -1), 1);
}

INSTANTIATE_TEST_SUITE_P(Tasks, DigLimit,
                         ::testing::Values(CloseCase{"during the digging task", TerrainDigSystem::kDiggingTask, true},
                                           CloseCase{"during another task", 6, false}),
                         testing::CaseName<CloseCase>);

TEST_F(DigTest, ADigWritesTheSameBlockOnASmallAndALargeTerrain) {
  std::vector<engine::TerrainBlock> written;
  for (int resolution : {129, 1025}) {
    // 128 x 0.25 = 32 m and 1024 x 0.25 = 256 m, so a dig has a radius of 8 samples on both.
    const float width = static_cast<float>(resolution - 1) * 0.25f;  // 25 cm samples on both
    TerrainDigSystem& dig = Ground(resolution, {width, 10, width});
    // Notes each block the terrain reports as changed. Two entries at the end mean one write for
    // each dig, and equal sizes mean the work does not grow with the terrain.
    terrain_->Data().heightsChanged.Add(*terrain_, [&written](const engine::TerrainBlock& b) { written.push_back(b); });
    Step();
    dig.DigAt(Over(64.5f, 64.5f));
  }
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].width, written[1].width);
  EXPECT_EQ(written[0].height, written[1].height);
  EXPECT_EQ(written[0].width, 16) << "2 m at 25 cm a sample, each way";
}

TEST_F(DigTest, TheLatestDiggingServiceTakesOver) {
  Ground(80, {64, 10, 64});
  // Bound before the second Ground call, which overwrites dig_.
  TerrainDigSystem& first = *dig_;
  Ground(80, {64, 10, 64});
  EXPECT_EQ(TerrainDigSystem::Instance(), dig_);
  EXPECT_NE(TerrainDigSystem::Instance(), &first);
}

TEST_F(DigTest, DiggingWithNoCounterStationDigsAndWarnsOnce) {
  Ground(129, {32, 10, 32});
  // Only the counter is missing; the digs still lower the ground and count, and the three of them
  // share one warning.
  dig_->IngredientManager = nullptr;
  const float before = H(64, 64);
  for (int i = 0; i < 3; ++i) dig_->DigAt(Over(64, 64));
  EXPECT_LT(H(64, 64), before);
  EXPECT_EQ(dig_->DigCount(), 3);
  int warnings = 0;
  for (const engine::LogLine& line : log_.Lines())
    warnings += line.text.find("no counter station") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST_F(DigTest, DiggingWithoutATerrainWarns) {
  // Made without Ground, so its terrain is unset; the warning has to name the object that lacks
  // it.
  TerrainDigSystem& lonely = Make("Digging").AddComponent<TerrainDigSystem>();
  lonely.DigAt({0, 0, 0});
  EXPECT_TRUE(log_.Contains("\"Digging\"", engine::LogLevel::Warning));
}

class ShovelTest : public testing::ToolsTest {
 protected:
  // The two clips are separate, since a swing into nothing has its own sound and raises no dust.
  ShovelTest() {
    engine::SceneObject& o = Make("ShovelDigger");
    shovel_ = &o.AddComponent<ShovelController>();
    shovel_->animator = &testing::AnimatorWith(o, {ShovelController::kDigTrigger});
    shovel_->digParticles = &o.AddComponent<engine::ParticleEffect>(engine::ParticleEffect::Kind::Dust);
    shovel_->audioSource = &o.AddComponent<engine::AudioSource>();
    shovel_->digSound = testing::LongClip("thunk");
    shovel_->emptyDigSound = testing::LongClip("swish");
  }
  int Swings() const { return testing::Fired(*shovel_->animator, ShovelController::kDigTrigger); }
  ShovelController* shovel_ = nullptr;
};

TEST_F(ShovelTest, ANewShovelSwingsAtOnceThenWaitsForItsCooldown) {
  Step();
  EXPECT_TRUE(shovel_->CanDig());
  shovel_->Dig();
  EXPECT_FALSE(shovel_->CanDig());
  EXPECT_TRUE(shovel_->digParticles->IsPlaying());
  StepSeconds(1.0f);
  // One second after the first swing both kinds are refused, so Dig and EmptyDig share one
  // cool-down; at 1.55 s it is over.
  shovel_->Dig();
  shovel_->EmptyDig();
  EXPECT_EQ(Swings(), 1);
  StepSeconds(0.55f);
  EXPECT_TRUE(shovel_->CanDig());
  // Removes the dust of the first dig, which could otherwise still be playing and be taken for
  // dust from the empty swing.
  shovel_->digParticles->Clear();
  const int sounds = Sounds();
  shovel_->EmptyDig();
  Step();
  EXPECT_EQ(Swings(), 2);
  EXPECT_EQ(Sounds() - sounds, 1);
  EXPECT_FALSE(shovel_->digParticles->IsPlaying()) << "no dust from a swing into nothing";
}

}  // namespace
}  // namespace game
