#include "engine/ui/Image.h"

#include <unordered_map>

#include "engine/core/DrawList2D.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// One texture per picture name for the whole program.
uint32_t TextureForPicture(const std::string& name) {
  static std::unordered_map<std::string, uint32_t> textures;
  if (auto it = textures.find(name); it != textures.end() && TextureStore2D::Get(it->second)) return it->second;
  const Picture& p = Resources::LoadPicture(name);  // warns once for an unknown name, below
  const uint32_t id = p.Empty() ? 0 : TextureStore2D::Add(p);
  if (id) textures[name] = id;
  return id;
}

}  // namespace

uint32_t Image::ResolvedTexture() {
  if (texture) return TextureStore2D::Get(texture) ? texture : 0;
  if (picture.empty()) return 0;
  if (!resolved_ || resolvedName_ != picture ||
      (resolvedTexture_ && !TextureStore2D::Get(resolvedTexture_))) {
    resolvedName_ = picture;
    resolvedTexture_ = TextureForPicture(picture);
    resolved_ = true;  // an unknown name is not looked up (and warned about) every frame
  }
  return resolvedTexture_;
}

}  // namespace engine
