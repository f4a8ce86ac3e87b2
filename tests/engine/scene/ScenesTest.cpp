/*
 * Checks when a World changes scenes, what survives the change, how templates build copies and how
 * transforms behave under a new parent. The fixture fills the static scene registry with "Menu"
 * and "Level" and records the names that sceneLoaded reports. LoadSceneNow takes effect before it
 * returns, while LoadScene only books a change that Step carries out at the end of its frame.
 */
#include "engine/scene/SingleInstance.h"
#include "tests/support/WorldTest.h"

namespace engine {
namespace {

// Keeps the first instance for the whole program; a later copy destroys its own object.
class KeepFirst : public Component {
 public:
  static KeepFirst* Instance() { return SingleInstance<KeepFirst>::Get(); }

 protected:
  void OnCreate() override {
    // The first instance to claim wins. A refused one returns before it is marked to survive, so
    // only the holder carries over to the next scene.
    if (!SingleInstance<KeepFirst>::Claim(*this)) {
      GetWorld().Destroy(Object());
      return;
    }
    Object().SetSurvivesSceneLoad(true);
  }
};

class Marker : public Component {};

class ScenesTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    Scenes::Clear();
    Scenes::Register(0, "Menu", [](World& w) {
      w.CreateObject("MenuTitle");
      w.CreateObject("Ads").AddComponent<KeepFirst>();
    });
    Scenes::Register(1, "Level", [](World& w) {
      SceneObject& p = w.CreateObject("Player");
      p.AddComponent<Marker>();
      w.CreateObject("Camera", &p.GetTransform());
    });
    W().sceneLoaded.Add([this](const SceneInfo& s) { loaded.push_back(s.name); });
  }
  void TearDown() override { Scenes::Clear(); }
  std::vector<std::string> loaded;
};

TEST_F(ScenesTest, LoadingReplacesTheSceneAtTheEndOfTheFrame) {
  ASSERT_TRUE(W().LoadSceneNow(0));
  EXPECT_EQ(W().ActiveScene().name, "Menu");
  // A Ref turns false once its object is destroyed, so both can still be asked after the load.
  Ref<SceneObject> title(W().Find("MenuTitle"));
  Ref<SceneObject> ads(W().Find("Ads"));

  ASSERT_TRUE(W().LoadScene(1));
  EXPECT_EQ(W().ActiveScene().number, 0) << "nothing changes before the end of the frame";
  EXPECT_TRUE(title);
  Step();
  EXPECT_EQ(W().ActiveScene().number, 1);
  EXPECT_EQ(W().ActiveScene().name, "Level");
  EXPECT_FALSE(title);
  EXPECT_TRUE(ads) << "an object marked to survive stays";
  ASSERT_NE(W().Find("Player"), nullptr);
  EXPECT_NE(W().Find("Camera"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Menu", "Level"}));
}

TEST_F(ScenesTest, ASurvivingSingleInstanceRemovesItsDuplicates) {
  W().LoadSceneNow(0);
  Ref<KeepFirst> first(KeepFirst::Instance());
  W().LoadScene("Level");
  Step();
  W().LoadScene("Menu");  // the menu again makes a second "Ads"
  Step();
  // The second "Ads" is built at the end of the previous step and asks for its own destruction
  // there; this extra frame lets that take effect before the count.
  Step();
  EXPECT_EQ(first, KeepFirst::Instance());
  EXPECT_TRUE(first);
  EXPECT_EQ(W().FindObjectsOfType<KeepFirst>().size(), 1u);
  EXPECT_EQ(loaded.size(), 3u) << "the notification fires once a load";
}

TEST_F(ScenesTest, UnknownScenesAreRefused) {
  W().LoadSceneNow(0);
  EXPECT_FALSE(W().LoadScene(7));
  EXPECT_FALSE(W().LoadScene("Nowhere"));
  Step();
  EXPECT_EQ(W().ActiveScene().name, "Menu");
  EXPECT_TRUE(log_.Contains("no scene number 7", LogLevel::Error));
}

TEST_F(ScenesTest, TemplatesBuildCopiesThatRememberTheirTemplate) {
  int built = 0;
  Templates::Register("MixingBowl", [&built](World& w) -> SceneObject& {
    ++built;
    SceneObject& bowl = w.CreateObject("MixingBowl");
    w.CreateObject("Whisk", &bowl.GetTransform()).AddComponent<Marker>();
    return bowl;
  });
  SceneObject* bowl = W().Instantiate("MixingBowl", Vec3(1, 2, 3), math::FromEuler({0, 90, 0}));
  ASSERT_NE(bowl, nullptr);
  EXPECT_EQ(bowl->TemplateName(), "MixingBowl");
  EXPECT_NEAR(bowl->GetTransform().Position().x, 1.0f, 1e-5f);
  bowl->SetName("Bowl 2");
  // Copying an object runs its template's builder again, so built goes to 2 and the copy gets its
  // own Whisk; the changed name comes from the object, not the template.
  SceneObject* copy = W().Instantiate(*bowl, Vec3(5, 0, 0), math::Identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(copy->Name(), "Bowl 2");
  EXPECT_NE(copy->GetComponentInChildren<Marker>(), nullptr);

  EXPECT_EQ(W().Instantiate("NoSuchThing"), nullptr);
  EXPECT_TRUE(log_.Contains("no template named \"NoSuchThing\""));
  SceneObject& handMade = Make("HandMade");
  EXPECT_EQ(W().Instantiate(handMade, Vec3(0), math::Identity()), nullptr);
  // The builder holds a reference to the local counter, so it must not stay registered after this
  // test.
  Templates::Clear();
}

TEST_F(ScenesTest, TransformsKeepTheirWorldPlacementWhenReparented) {
  SceneObject& hand = Make("Hand");
  hand.GetTransform().SetPosition({0, 1.5f, 0});
  hand.GetTransform().SetEulerAngles({0, 90, 0});
  hand.GetTransform().SetLocalScale(Vec3(2));
  SceneObject& egg = Make("Egg");
  egg.GetTransform().SetPosition({3, 0, 0});
  // With true the world placement is kept: under a parent of scale 2 the egg's local scale has to
  // become 0.5 for its world scale to stay 1.
  egg.GetTransform().SetParent(&hand.GetTransform(), true);
  EXPECT_NEAR(glm::length(egg.GetTransform().Position() - Vec3(3, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(egg.GetTransform().LossyScale().x, 1.0f, 1e-5f);
  hand.GetTransform().Translate({0, 0, 1}, Space::Self);  // forward is +X after the turn
  // The hand moves one world unit although its scale is 2, so the egg goes from x 3 to 4, not 5.
  EXPECT_NEAR(egg.GetTransform().Position().x, 4.0f, 1e-4f);
  EXPECT_FALSE(hand.GetTransform().SetParent(&egg.GetTransform())) << "no cycles";
  egg.GetTransform().SetParent(nullptr, false);
  EXPECT_NEAR(glm::length(egg.GetTransform().LocalPosition() - egg.GetTransform().Position()), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
