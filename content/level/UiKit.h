#pragma once
// Small builders for the interface of the scenes: rectangles, pictures, texts, buttons and
// panels, with the look every screen of the game shares.
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"

namespace content::ui {

struct Place {
  engine::Vec2 anchorMin{0.5f};
  engine::Vec2 anchorMax{0.5f};
  engine::Vec2 pivot{0.5f};
  engine::Vec2 position{0};
  engine::Vec2 size{100, 100};
  static Place Fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
  // Anchored at a point of the parent (0..1 each way, y down), offset in canvas units.
  static Place At(engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, offset, size};
  }
};

inline const engine::Vec4 kPanelColour{0.05f, 0.05f, 0.07f, 0.82f};
inline const engine::Vec4 kButtonColour{0.16f, 0.15f, 0.14f, 0.92f};
inline const engine::Vec4 kTextColour{0.93f, 0.9f, 0.82f, 1.0f};

engine::SceneObject& Rect(engine::World& w, std::string name, engine::Transform* parent, const Place& place);
engine::Image& Picture(engine::World& w, std::string name, engine::Transform* parent, const Place& place,
                       std::string picture, engine::Vec4 colour = engine::Vec4(1));
engine::Label& Text(engine::World& w, std::string name, engine::Transform* parent, const Place& place,
                    std::string text, float fontSize, engine::TextAlign align = engine::TextAlign::Centre);
// A button with a background, and a caption or an icon (or both), that shrinks a little while pressed.
engine::Button& MakeButton(engine::World& w, std::string name, engine::Transform* parent, const Place& place,
                           std::string caption, std::string icon = "");
engine::PanelGroup& Panel(engine::World& w, std::string name, engine::Transform* parent, const Place& place,
                          bool shown, engine::Vec4 background = kPanelColour);

}  // namespace content::ui
