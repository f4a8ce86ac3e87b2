/*
 * Creates interface objects under a given parent and hands back the component that a caller is
 * likely to adjust next. Rect makes the object and copies the Place into its UiRect, and the other
 * builders start from it, so placement is applied in one spot. MakeButton also calls Picture and
 * Text to put the icon and caption on child objects.
 */
#include "content/level/UiKit.h"

#include "game/frontend/ButtonPressEffect.h"

namespace content::ui {
using namespace engine;

SceneObject& Rect(World& w, std::string name, Transform* parent, const Place& place) {
  SceneObject& o = w.CreateObject(std::move(name), parent);
  UiRect& r = o.AddComponent<UiRect>();
  r.anchorMin = place.anchorMin;
  r.anchorMax = place.anchorMax;
  r.pivot = place.pivot;
  r.anchoredPosition = place.position;
  r.sizeDelta = place.size;
  return o;
}

Image& Picture(World& w, std::string name, Transform* parent, const Place& place, std::string picture, Vec4 colour) {
  Image& image = Rect(w, std::move(name), parent, place).AddComponent<Image>();
  image.picture = std::move(picture);
  image.colour = colour;
  return image;
}

Label& Text(World& w, std::string name, Transform* parent, const Place& place, std::string text, float fontSize,
            TextAlign align) {
  Label& label = Rect(w, std::move(name), parent, place).AddComponent<Label>();
  label.text = std::move(text);
  label.style.fontSize = fontSize;
  label.style.alignment = align;
  label.style.colour = kTextColour;
  return label;
}

Button& MakeButton(World& w, std::string name, Transform* parent, const Place& place, std::string caption,
                   std::string icon) {
  SceneObject& o = Rect(w, std::move(name), parent, place);
  Image& back = o.AddComponent<Image>();
  back.picture = "White";
  // A button with an icon gets a fainter plate, alpha 0.45 against 0.92. This has to be asked
  // before the icon string is moved from below.
  back.colour = icon.empty() ? kButtonColour : Vec4(0.1f, 0.1f, 0.1f, 0.45f);
  Button& button = o.AddComponent<Button>();
  o.AddComponent<game::ButtonPressEffect>();  // every button of the game gives a little under the finger
  if (!icon.empty()) {
    // The icon is a square of 0.7 of the shorter side: a 200 by 60 button gets 42 by 42. With a
    // caption too, it sits higher, at 0.4 of the height.
    const float side = std::min(place.size.x, place.size.y) * 0.7f;
    Image& i = Picture(w, "Icon", &o.GetTransform(), Place::At({0.5f, caption.empty() ? 0.5f : 0.4f}, {0, 0}, {side, side}),
                       std::move(icon), kTextColour);
    // The icon covers part of the button, so it is left out of pointer hits and a press there
    // falls to the background.
    i.raycastTarget = false;
  }
  if (!caption.empty()) {
    Place fill = Place::Fill();
    // The text grows with the button but stays at 20 or more: height 100 gives 38, height 40 would
    // give 15.2 and gets 20.
    Text(w, "Caption", &o.GetTransform(), fill, std::move(caption), std::max(20.0f, place.size.y * 0.38f));
  }
  return button;
}

PanelGroup& Panel(World& w, std::string name, Transform* parent, const Place& place, bool shown, Vec4 background) {
  SceneObject& o = Rect(w, std::move(name), parent, place);
  // A background with zero alpha adds no Image at all, just the group.
  if (background.w > 0.0f) {
    Image& back = o.AddComponent<Image>();
    back.picture = "White";
    back.colour = background;
  }
  PanelGroup& g = o.AddComponent<PanelGroup>();
  g.Set(shown);
  return g;
}

}  // namespace content::ui
