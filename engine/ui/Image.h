#pragma once
// A picture in a rectangle: a picture resource by name (generated sprites, task icons) or a
// texture id, tinted by `colour`; none draws the plain colour. Fill shows part of it, for bars
// and radial timers. Disabling the component hides it and takes it out of pointer hits.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
 public:
  std::string picture;    // a name registered with Resources::RegisterPicture
  uint32_t texture = 0;   // a TextureStore2D id; wins over `picture` when set
  Vec4 colour{1};
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;   // 0..1
  int fillOrigin = 0;     // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: from the top
  bool fillClockwise = true;
  bool raycastTarget = true;  // stops pointers (and sends them to the handlers above it)

  // The texture to draw (0: plain colour), resolving `picture` once per name.
  uint32_t ResolvedTexture();
  // Set by a button that tints this image while pressed or disabled.
  void SetTint(const Vec4& tint) { tint_ = tint; }
  Vec4 DrawColour() const { return colour * tint_; }

 private:
  Vec4 tint_{1};
  std::string resolvedName_;
  uint32_t resolvedTexture_ = 0;
  bool resolved_ = false;
};

}  // namespace engine
