#pragma once
// The interface's one built-in picture, "White": a plain white square, so that an Image's
// colour alone paints a panel, a bar or a fade. The game's icons are its own content's.
namespace engine {

class UiSprites {
 public:
  static void Register();
};

}  // namespace engine
