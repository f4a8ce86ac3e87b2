#pragma once
// Draws a DrawList2D (the interface, the screen effects) over the window at full resolution:
// one draw call per run of triangles that share a texture, blended in list order.
#include <cstdint>

#include "engine/core/DrawList2D.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class GpuTextureCache;

class Batch2D {
 public:
  Batch2D() = default;
  Batch2D(const Batch2D&) = delete;
  Batch2D& operator=(const Batch2D&) = delete;
  ~Batch2D();

  bool Init(bool gles);
  void Release();
  // Returns the number of draw calls made.
  int Draw(const DrawList2D& list, int width, int height, GpuTextureCache& textures);

 private:
  ShaderProgram program_;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  int screenUniform_ = -1, textureUniform_ = -1;
};

}  // namespace engine
