/*
 * Builds small pieces of interface from code: a root canvas first, then boxes, captions and
 * buttons hung under whatever parent Transform the caller passes. Captions and buttons both start
 * from a box, so anchors and insets are worked out in one place. Nothing is kept between calls, so
 * a caller that wants to change or remove a piece later works from the reference it gets back.
 */
#include "engine/services/ServiceUi.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

const Vec4 kCaptionColour{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kButtonFace{0.85f, 0.2f, 0.15f, 1.0f};

}  // namespace

SceneObject& ServiceUi::Layer(World& world, std::string name, int sortOrder) {
  SceneObject& root = world.CreateObject(std::move(name));
  root.SetSurvivesSceneLoad(true);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = Vec2(1920, 1080);
  canvas.sortOrder = sortOrder;
  root.AddComponent<PanelGroup>().Show();
  return root;
}

SceneObject& ServiceUi::Box(World& world, std::string name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
                            Vec4 colour, float margin) {
  SceneObject& box = world.CreateObject(std::move(name), &parent);
  UiRect& rect = box.AddComponent<UiRect>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.anchoredPosition = Vec2(0);
  // The size delta counts both sides, so a margin of 10 becomes -20: with the position at zero, 10
  // units come off each edge.
  rect.sizeDelta = Vec2(-2 * margin);
  // Caption relies on this: it passes a zero colour and gets a bare rectangle for its text, with
  // no Image behind it.
  if (colour.a > 0) {
    Image& fill = box.AddComponent<Image>();
    fill.picture = "White";
    fill.colour = colour;
  }
  return box;
}

Label& ServiceUi::Caption(World& world, std::string name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
                          std::string text, float fontSize) {
  SceneObject& box = Box(world, std::move(name), parent, anchorMin, anchorMax, Vec4(0));
  Label& label = box.AddComponent<Label>();
  label.text = std::move(text);
  label.style.fontSize = fontSize;
  label.style.colour = kCaptionColour;
  label.style.alignment = TextAlign::Centre;
  return label;
}

Button& ServiceUi::TextButton(World& world, std::string name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
                              std::string caption) {
  SceneObject& box = Box(world, std::move(name), parent, anchorMin, anchorMax, kButtonFace);
  // Button::OnCreate looks for an Image on its own object to tint. Box has added one here because
  // kButtonFace is opaque.
  Button& button = box.AddComponent<Button>();
  Caption(world, "Caption", box.GetTransform(), Vec2(0), Vec2(1), std::move(caption), 34);
  return button;
}

}  // namespace engine
