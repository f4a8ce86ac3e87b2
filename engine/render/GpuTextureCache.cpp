/*
 * Turns pictures into GL textures and remembers them until Release. Material pictures are uploaded
 * once per name; overlay textures are checked against their version on each request. Both go
 * through Make, which falls back to a single white pixel when the picture is unusable.
 */
#include "engine/render/GpuTextureCache.h"

#include "engine/core/DrawList2D.h"
#include "engine/render/Gl.h"

namespace engine {

GpuTextureCache::~GpuTextureCache() { Release(); }

uint32_t GpuTextureCache::Make(const Picture& picture, bool nearest, bool repeat, uint32_t reuse) {
  GLuint t = reuse;
  if (!t) gl::GenTextures(1, &t);
  gl::BindTexture(GL_TEXTURE_2D, t);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The pixel data must hold four bytes per pixel: 64 by 32 needs 8192. A shorter array would make
  // GL read past its end.
  const bool ok = !picture.Empty() && picture.rgba.size() >= static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
  static const uint8_t kWhite[4] = {255, 255, 255, 255};
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ok ? picture.width : 1, ok ? picture.height : 1, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, ok ? picture.rgba.data() : kWhite);
  const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  // Only level 0 exists, and GL's default minifying filter expects mipmaps, so the filter must be
  // set.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

uint32_t GpuTextureCache::White() {
  if (!white_) white_ = Make(Picture{}, true, true);
  return white_;
}

uint32_t GpuTextureCache::ForPicture(const std::string& name) {
  auto it = pictures_.find(name);
  if (it != pictures_.end()) return it->second;
  // An unknown name warns once (Resources says which) and draws white from then on.
  const uint32_t t = Make(Resources::LoadPicture(name), true, true);
  pictures_.emplace(name, t);
  return t;
}

uint32_t GpuTextureCache::ForOverlay(uint32_t id) {
  Texture2D* tex = TextureStore2D::Get(id);
  // Returning before the map lookup keeps unknown ids from adding entries.
  if (!tex) return White();
  Overlay& o = overlays_[id];
  if (o.version != tex->version) {
    // Passing the old texture back in keeps its GL name across uploads.
    o.texture = Make(tex->picture, tex->nearest, false, o.texture);
    o.version = tex->version;
  }
  return o.texture;
}

void GpuTextureCache::Release() {
  // Without a context the names are just forgotten.
  if (gl::Loaded()) {
    if (white_) gl::DeleteTextures(1, &white_);
    for (auto& [name, t] : pictures_) gl::DeleteTextures(1, &t);
    for (auto& [id, o] : overlays_) gl::DeleteTextures(1, &o.texture);
  }
  white_ = 0;
  pictures_.clear();
  overlays_.clear();
}

}  // namespace engine
