/*
 * A dig works on a copy of part of the height data: DigAt turns the world point into sample
 * indices, reads the block round it, lets Lower cut it and writes it back only when a sample went
 * down. Such digs alone raise digCount_ and reach the linked counter. When the count meets
 * digLimit, CloseDigging moves the terrain to another layer, once.
 */
#include "game/tools/TerrainDigSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/Terrain.h"
#include "game/kitchen/IngredientManager.h"
#include "game/status/PrefKeys.h"
#include "game/tasks/TaskManager.h"

namespace game {

TerrainDigSystem* TerrainDigSystem::Instance() { return engine::SingleInstance<TerrainDigSystem>::Get(); }

void TerrainDigSystem::OnCreate() {
  engine::SingleInstance<TerrainDigSystem>::Replace(*this);
  // The level builds its height data afresh at every load, so digging changes only this run's
  // ground; the terrain, its collider and its mesh all share that data.
  if (!terrain) {
    engine::Log::Warning(engine::Str("terrain digging on \"", Object().Name(), "\" has no terrain: nothing can be dug"));
    return;
  }
  terrainData_ = terrain->SharedData();
  heightmapResolution_ = terrainData_->Resolution();
}

void TerrainDigSystem::DigAt(const engine::Vec3& worldPos) {
  engine::Terrain* ground = terrain.Get();
  // The resolution was stored in OnCreate for this very height data, so a terrain that has since
  // been given other data is refused.
  if (!ground || !terrainData_ || &ground->Data() != terrainData_.get()) {
    engine::Log::Warning(engine::Str("terrain digging on \"", Object().Name(), "\" has no terrain to dig"));
    return;
  }
  const engine::Vec3 t = ground->GetTransform().Position();
  const engine::Vec3 size = terrainData_->Size();
  const int res = heightmapResolution_;
  // The centre sample, scaled by the resolution itself and cut towards zero.
  const int cx = static_cast<int>((worldPos.x - t.x) / size.x * static_cast<float>(res));
  const int cz = static_cast<int>((worldPos.z - t.z) / size.z * static_cast<float>(res));
  // The radius in samples is taken along x and used for both axes: 2 m on a terrain 100 m wide
  // with 513 samples is 10.26, so 10.
  const int r = static_cast<int>(std::nearbyint(digRadius / size.x * static_cast<float>(res)));  // ties to even
  // The upper ends are exclusive, and clamping trims the block at the terrain's edge: cx = 3 with
  // r = 10 gives 0 to 13, a width of 13.
  const int x0 = std::clamp(cx - r, 0, res), x1 = std::clamp(cx + r, 0, res);
  const int z0 = std::clamp(cz - r, 0, res), z1 = std::clamp(cz + r, 0, res);
  const int w = x1 - x0, h = z1 - z0;
  // A radius that rounds to 0 ends here too, before Lower divides by it.
  if (w < 1) return;
  terrainData_->GetHeights(x0, z0, w, h, block_);
  // The floor as a normalised height: a point at y = 10 on a terrain based at 0 and 50 high, with
  // a depth of 2, gives 8 / 50 = 0.16.
  const float floor = std::clamp((worldPos.y - maxDigDepthMeters - t.y) / size.y, 0.0f, 1.0f);
  if (!Lower(x0, z0, w, h, static_cast<float>(cx), static_cast<float>(cz), static_cast<float>(r), floor)) return;
  terrainData_->SetHeights(x0, z0, w, h, block_);

  ++digCount_;
  if (IngredientManager) {
    IngredientManager->DecreaseIngredient(0);
  } else if (!warnedUncounted_) {  // once: a warning each dig would flood the log (and build a text each time)
    warnedUncounted_ = true;
    engine::Log::Warning(engine::Str("terrain digging on \"", Object().Name(), "\" has no counter station to count the dig"));
  }
  if (digCount_ >= digLimit && !layerChanged_) CloseDigging();
}

bool TerrainDigSystem::Lower(int x0, int z0, int w, int h, float cx, float cz, float r, float floor) {
  bool changed = false;
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < h; ++j) {
      const float dx = (static_cast<float>(x0 + i) - cx) / r;
      const float dz = (static_cast<float>(z0 + j) - cz) / r;
      const float d = std::sqrt(dx * dx + dz * dz);
      if (d > 1.0f) continue;
      // A cosine bell: k is 1 at the centre, 0.5 half-way out and 0 at the rim, so with digDepth
      // at 0.01 the half-way sample sinks by 0.005.
      const float k = std::cos(d * engine::math::kPi) * 0.5f + 0.5f;
      // The block is stored in rows along x, one row per z: with w = 20, i = 3 and j = 2 the index
      // is 43.
      float& height = block_[static_cast<size_t>(j * w + i)];
      if (height <= floor + kFloorMargin) continue;
      // The rim (k = 0) keeps its height: only a sample that really goes down makes the dig count.
      const float lowered = std::max(height - k * digDepth, floor);
      if (lowered >= height) continue;
      height = lowered;
      changed = true;
    }
  }
  return changed;
}

void TerrainDigSystem::CloseDigging() {
  TaskManager* tasks = TaskManager::Instance();
  // The tutorial is switched off only if the digging task is the current one; otherwise its
  // preference is left alone.
  if (tasks && tasks->CurrentTaskID() == kDiggingTask) {
    tasks->HideTask();
    engine::Prefs::SetInt(PrefKeys::kTutorialEnabled, 0);
    engine::Prefs::Save();
  }
  const int layer = engine::Layers::Define(disableLayerName);
  terrain->Object().SetLayer(layer);
  if (extraObjectToDisable) extraObjectToDisable->SetLayer(layer);
  layerChanged_ = true;
  engine::Log::Info(engine::Str("Kazı tamamlandı (", digCount_, " kazı): zemin artık kazılamaz."));
}

void TerrainDigSystem::Report(engine::ReportFields& fields) const {
  fields.Set("digCount", digCount_);
  fields.Set("layerChanged", layerChanged_);
  fields.Set("heightmapResolution", heightmapResolution_);
}

}  // namespace game
