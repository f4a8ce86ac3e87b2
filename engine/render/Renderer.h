#pragma once
// The GL renderer, a WorldSystem that the windowed platform adds. Each drawn frame it draws the
// main camera's view into a low-resolution target (RenderSettings::internalHeight), scales it up
// to the window with nearest filtering, then draws the screen effects (blood, screen transition)
// and the interface's 2D list at full resolution. Mesh renderers that share a mesh and a material
// become one instanced draw call. With no drawable area (minimised, 0 × 0) it draws nothing and
// the game runs on.
// No GL type appears here: the platform hands over its GL loader as a plain function.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/DrawList2D.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneLights.h"
#include "engine/render/ViewCulling.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Light;
class ScenePrograms;
class ShaderProgram;
class GpuMeshCache;
class GpuTextureCache;
class Batch2D;
class ParticleBatch;
class StaticBatches;
class SceneTarget;
class TerrainRenderer;
struct RenderSettings;

class Renderer : public WorldSystem, public Trackable {
 public:
  using ProcLoader = void* (*)(const char* name);
  struct Stats {
    int drawCalls = 0;   // everything: sky, scene, particles, upscale, 2D
    int sceneDrawCalls = 0;
    int instances = 0;
    long long triangles = 0;
    int particles = 0;
    int lights = 0;
  };

  Renderer();
  ~Renderer() override;
  int Order() const override { return SystemOrder::kRender; }

  // The renderer of a world, or nullptr (headless).
  static Renderer* Of(const World& world) { return world.GetSystem<Renderer>(); }

  // Loads GL and compiles the shaders; false with the error logged (the program exits 1).
  bool Init(ProcLoader loader, bool gles);
  // Frees every GL object; call while the context still exists.
  void Shutdown();
  bool Ready() const { return ready_; }
  bool Gles() const { return gles_; }

  // The window's drawable size in pixels; 0 in either means nothing is drawn.
  void SetDrawableSize(int width, int height);
  void SetMinimised(bool minimised) { minimised_ = minimised; }
  bool CanDraw() const { return ready_ && !minimised_ && drawWidth_ > 0 && drawHeight_ > 0; }

  void OnDraw(World& world) override;
  // Draws one frame into the window's back buffer; false when nothing can be drawn.
  bool DrawFrame(World& world);
  // The window's back buffer as drawn (call after DrawFrame, before the swap), rows from the top.
  Picture ReadPixels() const;
  // Waits until the GPU has finished the frame (benchmarks time frames with it).
  void WaitForGpu() const;

  const Stats& LastStats() const { return stats_; }
  int InternalWidth() const;
  int InternalHeight() const;
  // Vertices sent by partial mesh updates since the last call.
  size_t TakePartialUploadVertexCount();

 private:
  // The lights that reach a draw, as bits of SceneLights' list: a draw is shaded by those alone.
  using LightMask = uint32_t;
  struct IndexRun {
    uint32_t first = 0, count = 0;
    LightMask lights = 0;  // reaching every block of the run
  };
  // The instances of one mesh in one material.
  struct Bucket {
    MeshPtr mesh;
    MaterialPtr material;
    LightMask lights = 0;  // reaching any of its instances
    std::vector<Mat4> matrices;
    std::vector<IndexRun> runs;  // the parts of the mesh in view (the ground's blocks); empty: all of it
    size_t firstInstance = 0;
    bool late = false;  // the ground: drawn after what stands on it, which hides much of it
  };
  struct Key {
    uint64_t mesh;
    const Material* material;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material); }
  };

  void DrawScene(World& world, const Camera& camera);
  void CollectDraws(World& world, const Mat4& viewProj);
  // Files one instance whose world sphere is (centre, radius) with the others of its mesh and
  // material.
  void Add(const MeshPtr& mesh, const MaterialPtr& material, const Mat4& model, const Vec3& centre, float radius);
  Bucket& BucketFor(const MeshPtr& mesh, const MaterialPtr& material, bool late);
  LightMask LightsReaching(const Material& material, const Vec3& min, const Vec3& max) const;
  void AddGround(TerrainRenderer& terrain);
  void SetLights(World& world, const Vec3& eye);
  void DrawBuckets(int pass, bool late = false);
  void BuildEffects(World& world);

  bool ready_ = false;
  bool gles_ = false;
  bool minimised_ = false;
  int drawWidth_ = 0, drawHeight_ = 0;
  uint32_t instanceBuffer_ = 0, emptyVao_ = 0;
  uint64_t frame_ = 0;
  uint32_t bloodTexture_ = 0;
  std::unique_ptr<ScenePrograms> scene_;
  std::unique_ptr<ShaderProgram> sky_;
  std::unique_ptr<SceneTarget> target_;
  std::unique_ptr<GpuMeshCache> meshes_;
  std::unique_ptr<GpuTextureCache> textures_;
  std::unique_ptr<Batch2D> batch_;
  std::unique_ptr<ParticleBatch> particles_;
  std::unique_ptr<StaticBatches> statics_;
  std::vector<Bucket> buckets_;
  std::unordered_map<Key, size_t, KeyHash> bucketIndex_;
  std::vector<Mat4> instanceData_;
  ViewCulling culling_;
  std::vector<IndexRun> groundRuns_;
  Vec3 eye_{0};
  SceneLights lights_;
  DrawList2D uiList_, effectsList_;
  Ref<Camera> projectorCamera_;
  Stats stats_;
};

}  // namespace engine
