#include <string>
#include <vector>

#include "tests/support/WorldTest.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Writes "<name>.<hook>" for every hook it receives.
class Recorder : public Component {
 public:
  Recorder(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}
  std::function<void()> onUpdate;
  std::function<void()> onCreate;

 protected:
  void OnCreate() override {
    Log("create");
    if (onCreate) onCreate();
  }
  void OnStart() override { Log("start"); }
  void OnEnable() override { Log("enable"); }
  void OnDisable() override { Log("disable"); }
  void OnDestroy() override { Log("destroy"); }
  void OnUpdate() override {
    Log("update");
    if (onUpdate) onUpdate();
  }
  void OnLateUpdate() override { Log("late"); }
  void OnFixedUpdate() override { Log("fixed"); }

 private:
  void Log(const char* hook) { calls_.push_back(name_ + "." + hook); }
  std::string name_;
  Calls& calls_;
};

class LifecycleTest : public testing::WorldTest {
 protected:
  Recorder& Add(SceneObject& o, const std::string& name) { return o.AddComponent<Recorder>(name, calls); }
  Calls Take() {
    Calls c;
    c.swap(calls);
    return c;
  }
  Calls calls;
};

TEST_F(LifecycleTest, OneFrameInOrderAcrossObjects) {
  SceneObject& a = Make("A");
  SceneObject& parent = Make("Parent");
  parent.SetActive(false);
  SceneObject& child = Make("Child", &parent.GetTransform());
  SceneObject& b = Make("B");
  Recorder* late = nullptr;
  {
    WorldBatch batch(W());
    Add(a, "a");
    Add(child, "child");  // under an inactive parent: nothing until the parent is activated
    Recorder& rb = Add(b, "b");
    rb.SetEnabled(false);  // created, but neither enabled nor started
    late = &rb;
  }
  EXPECT_EQ(Take(), (Calls{"a.create", "a.enable", "b.create"}));

  // Frame 1: a 1/50 s frame runs exactly one fixed step.
  Recorder& ra = *a.GetComponent<Recorder>();
  ra.onUpdate = [&] {
    if (Time::FrameCount() != 1) return;
    // Made during an update: created at once, started next frame.
    SceneObject& c = W().CreateObject("C");
    Add(c, "c");
    W().Destroy(c);  // ...and destroyed in the same frame: gone at its end, never started
    SceneObject& d = W().CreateObject("D");
    Add(d, "d");
  };
  Step(1, 0.02f);
  // The fixed step comes before the start phase, so a new component's first fixed update is
  // on its second frame; c was destroyed before it ever started.
  EXPECT_EQ(Take(), (Calls{"a.start", "a.update", "c.create", "c.enable", "d.create", "d.enable", "a.late",
                           "c.disable", "c.destroy"}));

  // Frame 2: the inactive parent is activated and the disabled component enabled, mid-frame.
  ra.onUpdate = [&] {
    parent.SetActive(true);
    late->SetEnabled(true);
  };
  Step(1, 0.02f);
  EXPECT_EQ(Take(), (Calls{"a.fixed", "d.start", "a.update", "child.create", "child.enable", "b.enable",
                           "d.update", "a.late", "d.late"}));

  // Frame 3: the late starters start before anyone updates.
  ra.onUpdate = nullptr;
  Step(1, 0.0f);
  EXPECT_EQ(Take(), (Calls{"child.start", "b.start", "a.update", "child.update", "b.update", "d.update",
                           "a.late", "child.late", "b.late", "d.late"}));
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndReactivationDoesNotCreateAgain) {
  SceneObject& parent = Make("Parent");
  SceneObject& child = Make("Child", &parent.GetTransform());
  Add(parent, "p");
  Add(child, "c");
  Step(1, 0.0f);
  Take();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  Step(1, 0.0f);
  parent.SetActive(true);
  Step(1, 0.0f);
  EXPECT_EQ(Take(), (Calls{"p.disable", "c.disable", "p.enable", "c.enable", "p.update", "c.update", "p.late",
                           "c.late"}));
}

TEST_F(LifecycleTest, ComponentsOfABatchFindEachOtherInCreate) {
  SceneObject& o = Make("O");
  bool sawSibling = false;
  {
    WorldBatch batch(W());
    Recorder& first = Add(o, "first");
    first.onCreate = [&] {
      std::vector<Recorder*> siblings;
      o.GetComponents(siblings);
      sawSibling = siblings.size() == 2;
    };
    Add(o, "second");
    EXPECT_TRUE(calls.empty());
  }
  std::vector<Recorder*> all;
  o.GetComponents(all);
  EXPECT_EQ(all.size(), 2u);
  EXPECT_TRUE(sawSibling);
  EXPECT_EQ(Take(), (Calls{"first.create", "first.enable", "second.create", "second.enable"}));
}

TEST_F(LifecycleTest, FindsComponentsInChildrenIncludingInactiveWhenAsked) {
  SceneObject& root = Make("Root");
  SceneObject& hidden = Make("Hidden", &root.GetTransform());
  SceneObject& deep = Make("Deep", &hidden.GetTransform());
  Add(deep, "deep");
  hidden.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(W().FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(W().FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_EQ(root.GetTransform().Find("Hidden/Deep"), &deep.GetTransform());
  EXPECT_EQ(deep.GetComponentInParent<Recorder>(), deep.GetComponent<Recorder>());
}

}  // namespace
}  // namespace engine
