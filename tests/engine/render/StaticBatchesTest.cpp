// Scenery that stands still is drawn merged, and anything that stops standing still, changes or
// goes away is drawn on its own again at once: never twice, never missing.
#include "engine/render/StaticBatches.h"

#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/WorldTest.h"

namespace engine {
namespace {

class StaticBatchesTest : public testing::WorldTest {
 protected:
  MeshRenderer& Crate(const char* name, const Vec3& at, const Vec4& colour = Vec4(1)) {
    SceneObject& o = Make(name);
    o.GetTransform().SetPosition(at);
    return o.AddComponent<MeshRenderer>(MeshBuilder::Box(Vec3(1)), Material::Make(colour));
  }
  // One frame of the renderer's walk: every enabled renderer offered, then the update. Returns
  // which of `watched` were claimed by a batch.
  std::vector<bool> Offer(const std::vector<MeshRenderer*>& watched) {
    ++frame_;
    std::vector<bool> claimed(watched.size(), false);
    for (MeshRenderer* r : W().FindObjectsOfType<MeshRenderer>()) {
      if (!r->Enabled()) continue;
      const bool c = batches_.Claim(*r, r->GetTransform().LocalToWorld(), frame_);
      for (size_t i = 0; i < watched.size(); ++i)
        if (watched[i] == r) claimed[i] = c;
    }
    batches_.Update(frame_);
    return claimed;
  }
  // Offers until whatever stood still from the first offer has stood still long enough.
  void Settle(const std::vector<MeshRenderer*>& watched) {
    for (int i = 0; i <= StaticBatches::kSettleFrames; ++i) Offer(watched);
  }
  size_t MergedVertices() const {
    size_t n = 0;
    for (const StaticBatches::Batch& b : batches_.Batches()) n += b.members.empty() ? 0 : b.mesh->vertices.size();
    return n;
  }

  MeshPtr box_ = MeshBuilder::Box(Vec3(1));
  StaticBatches batches_;
  uint64_t frame_ = 0;
};

TEST_F(StaticBatchesTest, StillScenerySharesOneMeshInWorldSpaceOnceSettled) {
  MeshRenderer& a = Crate("A", {1, 0, 1});
  MeshRenderer& b = Crate("B", {3, 0, 1});
  // First seen, then still for the frames it takes.
  for (int i = 0; i < StaticBatches::kSettleFrames; ++i) EXPECT_EQ(Offer({&a, &b}), std::vector<bool>({false, false}));
  EXPECT_EQ(Offer({&a, &b}), std::vector<bool>({true, true}));
  ASSERT_EQ(batches_.Batches().size(), 1u);
  const StaticBatches::Batch& batch = batches_.Batches()[0];
  EXPECT_EQ(batch.mesh->vertices.size(), 2 * box_->vertices.size());
  EXPECT_EQ(batch.mesh->indices.size(), 2 * box_->indices.size());
  // B's corners lie round x = 3, in world space.
  const Vec3& last = batch.mesh->vertices.back().position;
  EXPECT_NEAR(last.x, 3.0f, 0.51f);
  EXPECT_EQ(batch.material->colour, Vec4(1));
  const int rebuilds = batches_.Rebuilds();
  Offer({&a, &b});
  EXPECT_EQ(batches_.Rebuilds(), rebuilds);  // standing still costs nothing
}

TEST_F(StaticBatchesTest, WhatChangesIsDrawnOnItsOwnAtOnceAndItsBatchIsBuiltWithoutIt) {
  struct Case {
    const char* what;
    void (*change)(MeshRenderer&, World&);
    bool comesBack;  // rejoins after standing still again
  };
  const Case cases[] = {
      {"moved", [](MeshRenderer& r, World&) { r.GetTransform().SetPosition({1, 0.5f, 1}); }, true},
      {"its colour changed", [](MeshRenderer& r, World&) { r.GetMaterial()->colour = Vec4(0.5f); }, true},
      {"another mesh", [](MeshRenderer& r, World&) { r.mesh = MeshBuilder::Box(Vec3(0.5f)); }, true},
      {"its mesh edited", [](MeshRenderer& r, World&) { r.mesh->MarkChanged(); }, true},
      {"an outline added", [](MeshRenderer& r, World&) {
         auto outline = Material::Make(Vec4(1));
         outline->outline = true;
         r.materials.push_back(outline);
       }, false},
      {"made transparent", [](MeshRenderer& r, World&) { r.GetMaterial()->transparent = true; }, false},
      {"switched off", [](MeshRenderer& r, World&) { r.SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    batches_ = StaticBatches();
    MeshRenderer& stays = Crate("Stays", {2, 0, 2});
    MeshRenderer& changes = Crate("Changes", {1, 0, 1});
    Settle({&stays, &changes});
    ASSERT_EQ(Offer({&stays, &changes}), std::vector<bool>({true, true}));
    c.change(changes, W());
    EXPECT_EQ(Offer({&stays, &changes}), std::vector<bool>({true, false}));
    EXPECT_EQ(MergedVertices(), stays.mesh->vertices.size()) << "the batch still held what left it";
    Settle({&stays, &changes});
    EXPECT_EQ(Offer({&stays, &changes})[1], c.comesBack);
    W().Destroy(stays.Object());
    W().Destroy(changes.Object());
    Step();
  }
}

TEST_F(StaticBatchesTest, ADestroyedRendererLeavesItsBatch) {
  MeshRenderer& a = Crate("A", {1, 0, 1});
  MeshRenderer& b = Crate("B", {2, 0, 1});
  Settle({&a, &b});
  W().Destroy(b.Object());
  Step();
  Offer({&a});
  EXPECT_EQ(MergedVertices(), box_->vertices.size());
}

TEST_F(StaticBatchesTest, LooksAndSquaresOfTheLevelKeepBatchesApart) {
  MeshRenderer& white = Crate("White", {1, 0, 1});
  MeshRenderer& red = Crate("Red", {2, 0, 1}, Vec4(1, 0, 0, 1));
  MeshRenderer& whiteToo = Crate("WhiteToo", {3, 0, 2}, Vec4(1));  // another material, the same look
  MeshRenderer& far = Crate("Far", {1, 0, 1 + 2 * StaticBatches::kCellSize});
  Settle({&white, &red, &whiteToo, &far});
  ASSERT_EQ(batches_.Batches().size(), 3u);
  std::vector<size_t> sizes;
  for (const StaticBatches::Batch& b : batches_.Batches()) sizes.push_back(b.members.size());
  EXPECT_EQ(sizes, std::vector<size_t>({2, 1, 1}));
}

TEST_F(StaticBatchesTest, AMirroredPlacementKeepsItsTrianglesFacingOut) {
  MeshRenderer& plain = Crate("Plain", {1, 0, 1});
  MeshRenderer& mirrored = Crate("Mirrored", {1, 0, 5});
  mirrored.GetTransform().SetLocalScale({-1, 1, 1});
  Settle({&plain, &mirrored});
  ASSERT_EQ(batches_.Batches().size(), 1u);
  const Mesh& m = *batches_.Batches()[0].mesh;
  // Each triangle turns the same way about its vertices' normal as the box's own first one does.
  auto turn = [](const Mesh& mesh, size_t i) {
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const Vec3 face = glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a.position,
                                 mesh.vertices[mesh.indices[i + 2]].position - a.position);
    return glm::dot(face, a.normal) > 0.0f;
  };
  const bool boxTurn = turn(*box_, 0);
  for (size_t i = 0; i < m.indices.size(); i += 3) ASSERT_EQ(turn(m, i), boxTurn) << "triangle " << i / 3;
}

}  // namespace
}  // namespace engine
