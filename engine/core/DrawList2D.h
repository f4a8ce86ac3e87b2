#pragma once
// Two-dimensional drawing handed from the interface to the renderer: coloured, textured
// triangles in screen pixels (origin top left), drawn in order on top of the 3D scene.
// Textures are Pictures kept in the TextureStore2D; a picture's version tells the renderer
// when to upload it again (the glyph atlas grows while text is drawn).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {

struct Vertex2D {
  Vec2 position;  // pixels
  Vec2 uv;
  Vec4 colour;  // straight (not premultiplied) alpha
};

struct DrawCommand2D {
  uint32_t texture = 0;  // 0: plain white
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class DrawList2D {
 public:
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // An axis-aligned quad from p0 (top left) to p1 (bottom right).
  void AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Vec4& colour, uint32_t texture = 0);
  void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, uint32_t texture = 0);
  bool Empty() const { return indices.empty(); }

  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;

 private:
  void Extend(uint32_t texture, uint32_t count);
};

struct Texture2D {
  Picture picture;
  uint64_t version = 1;
  bool nearest = false;  // nearest filtering (pixel-art icons); otherwise linear
};

class TextureStore2D {
 public:
  // Adds a texture and returns its id (never 0).
  static uint32_t Add(Picture picture, bool nearest = false);
  // Replaces a texture's picture and bumps its version.
  static void Update(uint32_t id, Picture picture);
  // The texture, or nullptr for 0 and for unknown ids.
  static Texture2D* Get(uint32_t id);
  static void Clear();
};

class World;

// The meeting point of the interface and the renderer. The interface registers a builder that
// fills the screen's 2D list each drawn frame; the renderer registers a projector that maps a
// world point to screen pixels (x, y) and depth (z, nothing when behind the camera) so that
// world-space labels can be placed. Headless runs have no projector.
class Overlay2D {
 public:
  using Builder = std::function<void(World&, DrawList2D&)>;
  using Projector = std::function<std::optional<Vec3>(const Vec3&)>;
  static void SetBuilder(Builder builder) { BuilderSlot() = std::move(builder); }
  static void Build(World& world, DrawList2D& list) {
    if (BuilderSlot()) BuilderSlot()(world, list);
  }
  static void SetProjector(Projector projector) { ProjectorSlot() = std::move(projector); }
  static std::optional<Vec3> Project(const Vec3& world) {
    return ProjectorSlot() ? ProjectorSlot()(world) : std::nullopt;
  }

 private:
  static Builder& BuilderSlot() {
    static Builder b;
    return b;
  }
  static Projector& ProjectorSlot() {
    static Projector p;
    return p;
  }
};

inline void DrawList2D::Extend(uint32_t texture, uint32_t count) {
  if (commands.empty() || commands.back().texture != texture) {
    commands.push_back({texture, static_cast<uint32_t>(indices.size()) - count, 0});
  }
  commands.back().indexCount += count;
}

inline void DrawList2D::AddQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Vec4& colour, uint32_t texture) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({p0, uv0, colour});
  vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, colour});
  vertices.push_back({p1, uv1, colour});
  vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, colour});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  Extend(texture, 6);
}

inline void DrawList2D::AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, uint32_t texture) {
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
  Extend(texture, 3);
}

}  // namespace engine
