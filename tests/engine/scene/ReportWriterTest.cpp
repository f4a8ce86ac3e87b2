#include "engine/scene/ReportWriter.h"

#include <nlohmann/json.hpp>

#include "tests/support/WorldTest.h"

namespace engine {
namespace {

// Reports one figure of the game and one of the machine it runs on.
class Gauge : public Component {
 public:
  int coins = 0;
  std::string heap;

  void Report(ReportFields& fields) const override {
    fields.Set("coins", coins);
    fields.SetMachine("heap", heap);
  }
};

class ReportWriterTest : public testing::WorldTest {
 protected:
  Gauge& gauge_ = Make("Till").AddComponent<Gauge>();

  nlohmann::json Report(int coins, const std::string& heap) {
    gauge_.coins = coins;
    gauge_.heap = heap;
    return nlohmann::json::parse(WriteReportJson(W()));
  }
};

TEST_F(ReportWriterTest, TheHashFollowsTheGameAndNotTheMachine) {
  const nlohmann::json first = Report(3, "27 MB");
  const std::string hash = first["stateHash"];
  struct Case {
    int coins;
    const char* heap;
    bool sameHash;
  } cases[] = {
      {3, "27 MB", true},
      {3, "28 MB", true},   // the allocator took another megabyte: the game is where it was
      {4, "27 MB", false},  // one coin more
  };
  for (const Case& c : cases) {
    const nlohmann::json doc = Report(c.coins, c.heap);
    EXPECT_EQ(doc["stateHash"] == hash, c.sameHash) << c.coins << " coins, " << c.heap;
    // The machine's figure is still written, for a reader.
    ASSERT_EQ(doc["objects"].size(), 1u);
    const nlohmann::json& fields = doc["objects"][0]["components"]["Gauge"];
    EXPECT_EQ(fields["coins"], c.coins);
    EXPECT_EQ(fields["heap"], c.heap);
  }
}

}  // namespace
}  // namespace engine
