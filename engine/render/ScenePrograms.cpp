/*
 * Turns a draw's features and light mask into a compiled program that is current and holds the
 * right uniforms. Use packs the lights, takes their counts to find a variant through Get, then
 * compares the variant's frame number and light mask with the current ones to send only what is
 * stale. BeginFrame must run before a frame's first Use, since it moves the number on which that
 * comparison rests.
 */
#include "engine/render/ScenePrograms.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Material.h"
#include "engine/render/Shaders.h"

namespace engine {
namespace {

static_assert(SceneLights::kMax == shaders::kMaxLights, "the shader's light arrays hold the lights chosen");
static_assert(SceneLights::kMax < 16, "a variant's key holds each count in four bits");

// Features fill bits 0 to 3, spots 4 to 7, points 8 to 11: features 6 with 2 spots and 1 point
// give 6 + 32 + 256 = 294.
uint32_t KeyOf(uint32_t features, int spots, int points) {
  return features | static_cast<uint32_t>(spots) << 4 | static_cast<uint32_t>(points) << 8;
}

}  // namespace

uint32_t ScenePrograms::FeaturesOf(const Material& m) {
  const uint32_t textured = m.texture.empty() ? 0 : kTextured;
  if (m.outline) return kOutline | textured;
  return (m.useVertexColour ? kVertexColour : 0) | textured | (m.unlit ? 0 : kLit);
}

std::string ScenePrograms::Defines(uint32_t features, int spots, int points) {
  std::string d;
  if (features & kVertexColour) d += "#define VERTEX_COLOUR\n";
  if (features & kTextured) d += "#define TEXTURED\n";
  if (features & kLit) d += Str("#define LIT\n#define SPOTS ", spots, "\n#define POINTS ", points, "\n");
  if (features & kOutline) d += "#define OUTLINE\n";
  return d;
}

bool ScenePrograms::Build(bool gles) {
  Release();
  gles_ = gles;
  // Outline combines only with texture, so 10 of the 16 sets are compiled.
  for (uint32_t f = 0; f < 16; ++f) {
    if ((f & kOutline) && (f & (kVertexColour | kLit))) continue;  // no material asks for these
    if (!Get(f, 0, 0)->ok) return false;
  }
  return Get(kLit | kTextured | kVertexColour, 1, 1)->ok;
}

void ScenePrograms::Release() {
  variants_.clear();
  frame_ = 0;
}

void ScenePrograms::BeginFrame(const FrameValues& values) {
  values_ = values;
  ++frame_;
  // Mask bits index this frame's light list, so an equal mask from the last frame may mean other
  // lights. With at most 8 lights, no real mask has all bits set.
  packedMask_ = ~0u;
}

ScenePrograms::Variant* ScenePrograms::Get(uint32_t features, int spots, int points) {
  // A variant that fails to build stays in the map with ok false, so later draws neither compile
  // nor log it again.
  auto [it, fresh] = variants_.try_emplace(KeyOf(features, spots, points));
  if (fresh) {
    it->second = std::make_unique<Variant>();
    Variant& v = *it->second;
    v.ok = v.program.Build(Str("scene ", features, " with ", spots, " spots and ", points, " points"),
                           shaders::kSceneVertex, shaders::kSceneFragment, gles_, Defines(features, spots, points));
    if (v.ok) {
      v.program.Use();
      gl::Uniform1i(v.program.Uniform("uTexture"), 0);
    }
  }
  return it->second.get();
}

void ScenePrograms::SendFrameValues(Variant& v) {
  const ShaderProgram& p = v.program;
  const FrameValues& f = values_;
  gl::UniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, &f.viewProj[0][0]);
  gl::Uniform3f(p.Uniform("uCameraPos"), f.eye.x, f.eye.y, f.eye.z);
  gl::Uniform3f(p.Uniform("uFogColour"), f.fogColour.x, f.fogColour.y, f.fogColour.z);
  gl::Uniform1f(p.Uniform("uFogDensity"), f.fogDensity);
  gl::Uniform3f(p.Uniform("uAmbient"), f.ambient.x, f.ambient.y, f.ambient.z);
  gl::Uniform3f(p.Uniform("uSunDirection"), f.sunDirection.x, f.sunDirection.y, f.sunDirection.z);
  gl::Uniform3f(p.Uniform("uSunColour"), f.sunColour.x, f.sunColour.y, f.sunColour.z);
  v.frame = frame_;
  // Forces the lights to be sent again, which is why Use calls this before it compares masks.
  v.lightMask = ~0u;
}

const ShaderProgram* ScenePrograms::Use(uint32_t features, const SceneLights& lights, uint32_t mask) {
  const bool lit = (features & kLit) != 0;
  if (lit && mask != packedMask_) {
    lights.Pack(mask, packed_);
    packedMask_ = mask;
  }
  // Masks with equal counts share a variant, hence the separate check of which lights it holds.
  Variant& v = lit ? *Get(features, packed_.spots, packed_.count - packed_.spots) : *Get(features, 0, 0);
  if (!v.ok) return nullptr;
  v.program.Use();
  if (v.frame != frame_) SendFrameValues(v);
  if (lit && v.lightMask != mask && packed_.count > 0) {
    const ShaderProgram& p = v.program;
    gl::Uniform4fv(p.Uniform("uLightPosition"), packed_.count, &packed_.position[0][0]);
    gl::Uniform4fv(p.Uniform("uLightColour"), packed_.count, &packed_.colour[0][0]);
    gl::Uniform4fv(p.Uniform("uLightDirection"), packed_.count, &packed_.direction[0][0]);
    gl::Uniform1fv(p.Uniform("uLightInner"), packed_.count, packed_.inner);
  }
  if (lit) v.lightMask = mask;
  return &v.program;
}

}  // namespace engine
