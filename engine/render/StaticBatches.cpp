/*
 * Keeps a record of each offered renderer and gathers those that have stood still into shared
 * world-space meshes. In each frame the Claim calls come first, stamping each renderer with the
 * frame number, then Update, which drops the unstamped and rebuilds the batches marked dirty.
 * Members refer to their batch by index; batches are never removed, so those indices hold, and an
 * emptied batch is taken up again by the next renderer of its look and square.
 */
#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

StaticBatches::Look LookOf(const Material& m) {
  return {m.colour, m.emissive, m.texture, m.useVertexColour, m.unlit, m.doubleSided};
}

bool SameLook(const StaticBatches::Look& look, const Material& m) {
  return look.colour == m.colour && look.emissive == m.emissive && look.texture == m.texture &&
         look.useVertexColour == m.useVertexColour && look.unlit == m.unlit && look.doubleSided == m.doubleSided;
}

// Rounded down, not towards zero: -1 m falls in cell -1 and 1 m in cell 0, where a plain cast
// would put both in 0.
int CellOf(float metres) { return static_cast<int>(std::floor(metres / StaticBatches::kCellSize)); }

}  // namespace

const MaterialPtr* StaticBatches::MergeableMaterial(const MeshRenderer& r) {
  if (r.materials.size() != 1 || !r.mesh || r.mesh->vertices.size() > kMaxMemberVertices) return nullptr;
  const MaterialPtr& m = r.materials.front();
  if (!m || !m->visible || m->outline || m->transparent) return nullptr;
  return &m;
}

bool StaticBatches::Claim(const MeshRenderer& renderer, const Mat4& model, uint64_t frame) {
  auto [it, fresh] = members_.try_emplace(&renderer);
  Member& m = it->second;
  if (!fresh && m.renderer.Get() != &renderer) {  // a new renderer where a destroyed one lived
    Leave(&renderer, m);
    m = Member{};
    fresh = true;
  }
  if (fresh) m.renderer = &renderer;
  m.seen = frame;
  const MaterialPtr* material = MergeableMaterial(renderer);
  if (!material) {  // not to be merged (an outline, transparent, too large): nothing copied each frame
    Leave(&renderer, m);
    m.material = nullptr;  // so that it settles anew once it may be merged
    return false;
  }
  // Comparing pointers alone would miss a material edited in place, so its values are also checked
  // against the look the batch was founded on.
  const bool unchanged = !fresh && m.material == *material && m.mesh == renderer.mesh &&
                         m.meshEdits == renderer.mesh->EditCount() && m.model == model &&
                         (m.batch < 0 || SameLook(batches_[static_cast<size_t>(m.batch)].look, **material));
  if (!unchanged) {
    Leave(&renderer, m);
    m.mesh = renderer.mesh;
    m.meshEdits = renderer.mesh->EditCount();
    m.material = *material;
    m.model = model;
    m.stillFrames = 0;
    return false;
  }
  if (m.batch >= 0) return true;
  // The claim that records a new state leaves the count at 0; the 30th unchanged claim after it
  // joins the batch.
  if (++m.stillFrames < kSettleFrames) return false;
  Join(&renderer, m);
  return true;
}

void StaticBatches::Join(const MeshRenderer* renderer, Member& m) {
  // The middle of the bounds picks the square, so a mesh lying across a border goes whole into one
  // batch.
  const Vec3 centre = Vec3(m.model * Vec4(m.mesh->BoundsCentre(), 1.0f));
  const int cx = CellOf(centre.x), cz = CellOf(centre.z);
  int found = -1;
  for (size_t i = 0; i < batches_.size() && found < 0; ++i)
    if (batches_[i].cellX == cx && batches_[i].cellZ == cz && SameLook(batches_[i].look, *m.material))
      found = static_cast<int>(i);
  if (found < 0) {
    Batch b;
    b.look = LookOf(*m.material);
    b.cellX = cx;
    b.cellZ = cz;
    b.mesh = std::make_shared<Mesh>();
    // A copy, so that later edits to the renderer's own material don't recolour the other members.
    b.material = std::make_shared<Material>(*m.material);
    batches_.push_back(std::move(b));
    found = static_cast<int>(batches_.size()) - 1;
  }
  Batch& b = batches_[static_cast<size_t>(found)];
  b.members.push_back(renderer);
  b.dirty = true;
  m.batch = found;
}

void StaticBatches::Leave(const MeshRenderer* renderer, Member& m) {
  if (m.batch < 0) return;
  Batch& b = batches_[static_cast<size_t>(m.batch)];
  std::erase(b.members, renderer);
  b.dirty = true;
  m.batch = -1;
}

void StaticBatches::Update(uint64_t frame) {
  for (auto it = members_.begin(); it != members_.end();) {
    if (it->second.seen == frame) {
      ++it;
    } else {
      // Leaving comes before erasing and rebuilding: Rebuild looks up its members with at(), which
      // throws for one no longer recorded.
      Leave(it->first, it->second);
      it = members_.erase(it);
    }
  }
  for (size_t i = 0; i < batches_.size(); ++i)
    if (batches_[i].dirty) Rebuild(static_cast<int>(i));
}

void StaticBatches::Rebuild(int index) {
  Batch& b = batches_[static_cast<size_t>(index)];
  b.dirty = false;
  ++rebuilds_;
  Mesh& out = *b.mesh;
  out.vertices.clear();
  out.indices.clear();
  for (const MeshRenderer* renderer : b.members) {
    const Member& m = members_.at(renderer);
    MeshBuilder::AppendPart(out, {m.mesh.get(), m.model, Vec4(0)});
  }
  out.MarkChanged();
}

}  // namespace engine
