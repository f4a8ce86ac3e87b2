#pragma once
// Draws every particle of the frame as camera-facing quads: one call for the blended kinds
// (smoke, dust) and one for the glowing kinds (fire, sparks), after the opaque scene.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class World;
struct RenderSettings;

class ParticleBatch {
 public:
  ParticleBatch() = default;
  ParticleBatch(const ParticleBatch&) = delete;
  ParticleBatch& operator=(const ParticleBatch&) = delete;
  ~ParticleBatch();

  bool Init(bool gles);
  void Release();
  // Returns the draw calls made; `particles` receives how many were drawn.
  int Draw(const World& world, const Mat4& viewProj, const Mat4& viewToWorld, const RenderSettings& settings,
           int& particles);

 private:
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Vec4 colour;
  };
  ShaderProgram program_;
  uint32_t vao_ = 0, vbo_ = 0;
  std::vector<Vertex> blended_, additive_;
};

}  // namespace engine
