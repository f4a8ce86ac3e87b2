#pragma once
// The scene shader in variants, one for each kind of surface the materials ask for (with or
// without vertex colours, with or without a texture, lit or unlit, the enlarged hull of an
// outline) and, when lit, for each number of spot and point lights that reach the draw. A
// software rasteriser (llvmpipe) runs both sides of every branch for every pixel, and a loop
// over a count held in a uniform once more with every pixel masked off, so a draw runs exactly
// the code its material and its lights need. The variants without lights are built at the start
// (a broken shader shows then); the lit ones the first time a draw needs them, and kept.
// Each variant keeps what it was last sent: the frame's values (camera, fog, ambient light, the
// sun) reach a variant the first time it is used in a frame, the lights when they change.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/SceneLights.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

struct Material;

class ScenePrograms {
 public:
  // What a variant draws with. An outline is unlit and ignores the vertex colours.
  static constexpr uint32_t kVertexColour = 1, kTextured = 2, kLit = 4, kOutline = 8;

  struct FrameValues {
    Mat4 viewProj{1.0f};
    Vec3 eye{0};
    Vec3 ambient{0};
    Vec3 fogColour{0};
    float fogDensity = 0;  // 0: no fog
    Vec3 sunDirection{0, -1, 0};  // the way its light travels
    Vec3 sunColour{0};
  };

  // The features a material is drawn with.
  static uint32_t FeaturesOf(const Material& m);
  // The #define lines of a variant.
  static std::string Defines(uint32_t features, int spots, int points);

  // Builds the variants without lights and one with a spot and a point; false (the error
  // logged) when one fails.
  bool Build(bool gles);
  void Release();
  // Starts a frame: every variant is sent these values before its first draw.
  void BeginFrame(const FrameValues& values);
  // Makes current the variant for `features` and, when lit, the lights of `mask`
  // (SceneLights::Reaching), sent to it if it does not hold them; nullptr when the variant
  // cannot be built (logged once).
  const ShaderProgram* Use(uint32_t features, const SceneLights& lights, uint32_t mask);
  // How many variants have been built.
  size_t BuiltCount() const { return variants_.size(); }

 private:
  struct Variant {
    ShaderProgram program;
    bool ok = false;
    uint64_t frame = 0;        // the frame whose values it holds
    uint32_t lightMask = ~0u;  // the lights it holds; all bits: none sent this frame
  };
  Variant* Get(uint32_t features, int spots, int points);
  void SendFrameValues(Variant& v);

  bool gles_ = false;
  std::unordered_map<uint32_t, std::unique_ptr<Variant>> variants_;
  FrameValues values_;
  uint64_t frame_ = 0;
  SceneLights::Packed packed_;
  uint32_t packedMask_ = ~0u;  // the lights in packed_ this frame
};

}  // namespace engine
