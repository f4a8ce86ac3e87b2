/*
 * Registers the picture through a function that builds it: 8 by 8 pixels, 256 bytes of 255.
 */
#include "engine/ui/UiSprites.h"

#include "engine/core/Resources.h"

namespace engine {

void UiSprites::Register() {
  Resources::RegisterPicture("White", [] {
    Picture p;
    p.width = p.height = 8;
    p.rgba.assign(static_cast<size_t>(p.width * p.height * 4), 255);
    return p;
  });
}

}  // namespace engine
