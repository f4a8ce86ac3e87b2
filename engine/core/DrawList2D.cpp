/*
 * Keeps textures in one process-wide map under ids counted up from 1, which leaves 0 free to mean
 * no texture.
 */
#include "engine/core/DrawList2D.h"

#include <map>

namespace engine {
namespace {
struct Store {
  std::map<uint32_t, Texture2D> textures;
  uint32_t next = 1;
};
Store& S() {
  static Store s;
  return s;
}
}  // namespace

uint32_t TextureStore2D::Add(Picture picture, bool nearest) {
  const uint32_t id = S().next++;
  S().textures[id] = Texture2D{std::move(picture), 1, nearest};
  return id;
}

void TextureStore2D::Update(uint32_t id, Picture picture) {
  auto it = S().textures.find(id);
  if (it == S().textures.end()) return;
  it->second.picture = std::move(picture);
  ++it->second.version;
}

Texture2D* TextureStore2D::Get(uint32_t id) {
  auto it = S().textures.find(id);
  return it == S().textures.end() ? nullptr : &it->second;
}

// The id counter runs on, so an id from before does not pick up a texture added later.
void TextureStore2D::Clear() { S().textures.clear(); }

}  // namespace engine
