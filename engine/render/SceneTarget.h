#pragma once
// The low-resolution picture the scene is drawn into (a colour texture and a depth buffer) and
// its scaling up over the window with nearest filtering. The scaling is drawn as a textured
// rectangle with no depth test and no blending rather than blitted: Mesa's software rasteriser
// blits through a general shader that costs nearly twice as much a pixel, and into a window
// without a depth buffer it draws such a rectangle from a BGRA texture as a plain scaled copy.
#include <cstdint>

#include "engine/render/ShaderProgram.h"

namespace engine {

class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;
  ~SceneTarget();

  bool Init(bool gles);
  void Release();
  // Makes the target `width` × `height` (kept while the size stays) and binds it for drawing.
  void Bind(int width, int height);
  // Draws the picture over the whole of the bound framebuffer's viewport.
  void DrawUpscaled();
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  ShaderProgram program_;
  bool gles_ = false;
  uint32_t fbo_ = 0, colour_ = 0, depth_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
