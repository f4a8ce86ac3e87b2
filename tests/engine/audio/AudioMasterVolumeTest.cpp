// The player's sound volume scales everything heard, in every world, and bad values are repaired.
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::testing {
namespace {

// Runs one playing source through a list of master volumes and checks both the value kept and the
// volume heard. The setting is static and outlives a world, so the destructor puts it back to 1
// for later tests.
class MasterVolume : public AudioWorldTest {
 protected:
  ~MasterVolume() override { AudioWorld::SetMasterVolume(1.0f); }
};

TEST_F(MasterVolume, ScalesWhatTheListenerHearsOfEverySource) {
  struct Case {
    float set, kept;
  };
  // Out-of-range values go to the nearest limit and NaN to full volume; 0.5 makes the 0.8 source
  // heard at 0.4.
  const Case cases[] = {{1.0f, 1.0f},
                        {0.5f, 0.5f},
                        {0.0f, 0.0f},
                        {1.7f, 1.0f},
                        {-0.2f, 0.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
  auto& near = MakeSource(Vec3(0, 0, 1), SineClip(5.0f));
  near.spatialBlend = 0.0f;
  near.volume = 0.8f;
  near.Play();
  for (const Case& c : cases) {
    AudioWorld::SetMasterVolume(c.set);
    Step(2);
    EXPECT_FLOAT_EQ(AudioWorld::MasterVolume(), c.kept) << c.set;
    EXPECT_FLOAT_EQ(near.HeardVolume(), 0.8f * c.kept) << c.set;
  }
}

}  // namespace
}  // namespace engine::testing
