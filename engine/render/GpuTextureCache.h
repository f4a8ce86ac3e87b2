#pragma once
// GL textures made from pictures: material textures by picture name (nearest filtering, repeating,
// as the low-resolution look wants) and interface textures by TextureStore2D id (uploaded again
// when their version changes). Id 0 and unknown ids give a plain white texture.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Resources.h"

namespace engine {

class GpuTextureCache {
 public:
  GpuTextureCache() = default;
  GpuTextureCache(const GpuTextureCache&) = delete;
  GpuTextureCache& operator=(const GpuTextureCache&) = delete;
  ~GpuTextureCache();

  uint32_t White();
  uint32_t ForPicture(const std::string& name);
  uint32_t ForOverlay(uint32_t id);
  void Release();

 private:
  struct Overlay {
    uint32_t texture = 0;
    uint64_t version = 0;
  };
  static uint32_t Make(const Picture& picture, bool nearest, bool repeat, uint32_t reuse = 0);
  uint32_t white_ = 0;
  std::unordered_map<std::string, uint32_t> pictures_;
  std::unordered_map<uint32_t, Overlay> overlays_;
};

}  // namespace engine
