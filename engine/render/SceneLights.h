#pragma once
// The point and spot lights chosen for a frame, and which of them reach a part of the scene.
// A light's contribution is exactly nothing past its range, so a draw is shaded with only the
// lights whose range reaches its box: the same picture, far fewer lights to loop over for
// what stands away from them. No GL here.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Light;
class World;

class SceneLights {
 public:
  static constexpr int kMax = 8;
  // As the scene shader reads them, the spots first: position and 1 / range, colour (w 1 for a
  // spot), direction and the cosine of the cone's edge, and 1 / (the cosine where the cone is at
  // full strength - the edge's cosine). Reciprocals, so that a pixel's light has no division.
  struct Packed {
    Vec4 position[kMax];
    Vec4 colour[kMax];
    Vec4 direction[kMax];
    float inner[kMax];
    int count = 0;
    int spots = 0;  // the first `spots` are spots, the rest points
  };

  // Picks the frame's lights: the first enabled directional light as the moon or sun, and the
  // kMax point and spot lights whose reach ends nearest the eye, the spots first, each kind in
  // that order.
  void Gather(World& world, const Vec3& eye);
  int Count() const { return all_.count; }
  const Vec3& SunDirection() const { return sunDirection_; }  // the way its light travels
  const Vec3& SunColour() const { return sunColour_; }        // black when there is none

  // Bit i for each light whose range (and a spot's cone) reaches the world box.
  uint32_t Reaching(const Vec3& min, const Vec3& max) const;
  // The lights of `mask`, in their order.
  void Pack(uint32_t mask, Packed& out) const;

 private:
  struct Candidate {
    const Light* light;
    float score;
  };
  void Add(const Light& light);
  bool SpotConeReaches(int i, const Vec3& min, const Vec3& max) const;

  Packed all_;
  float ranges_[kMax] = {};
  Vec3 sunDirection_{0, -1, 0};
  Vec3 sunColour_{0};
  std::vector<Candidate> candidates_;
};

}  // namespace engine
