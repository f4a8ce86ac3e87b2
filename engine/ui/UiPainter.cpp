#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiTree.h"

namespace engine {

struct UiPainter::Pass {
  DrawList2D* list = nullptr;
  const PointerRouter* pointers = nullptr;
  Canvas* world = nullptr;  // the world canvas being drawn, or null for screen canvases
  float pixelsPerUnit = 1;
  float alpha = 1;  // the canvas's own opacity (a world canvas near the camera fades)

  // Frame space (screen pixels, or world canvas units) to screen pixels.
  bool ToScreen(Vec2 p, Vec2& out) const {
    if (!world) {
      out = p;
      return true;
    }
    std::optional<Vec3> s = Overlay2D::Project(world->WorldPoint(p));
    if (!s) return false;
    out = {s->x, s->y};
    return true;
  }
  // A convex polygon as a fan from its first point.
  void Polygon(const Vec2* points, const Vec2* uvs, int count, const Vec4& colour, uint32_t texture) const {
    Vertex2D v[16];
    for (int i = 0; i < count; ++i) {
      if (!ToScreen(points[i], v[i].position)) return;
      v[i].uv = uvs[i];
      v[i].colour = colour;
    }
    for (int i = 1; i + 1 < count; ++i) list->AddTriangle(v[0], v[i], v[i + 1], texture);
  }
  void Quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, const Vec4& colour, uint32_t texture) const {
    if (!world) {
      list->AddQuad(p0, p1, uv0, uv1, colour, texture);
      return;
    }
    const Vec2 pts[4] = {p0, {p1.x, p0.y}, p1, {p0.x, p1.y}};
    const Vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    Polygon(pts, uvs, 4, colour, texture);
  }
};

namespace {

// The filled part of a unit square (u, v from the top left) as a convex polygon, or several
// fan wedges for a radial fill; returns the number of points (0: nothing shown).
int FillPolygon(FillMethod method, float amount, int origin, bool clockwise, Vec2* out) {
  amount = math::Clamp01(amount);
  if (method == FillMethod::None) amount = 1;
  if (amount <= 0) return 0;
  auto box = [&](float u0, float v0, float u1, float v1) {
    out[0] = {u0, v0}, out[1] = {u1, v0}, out[2] = {u1, v1}, out[3] = {u0, v1};
    return 4;
  };
  switch (method) {
    case FillMethod::None: return box(0, 0, 1, 1);
    case FillMethod::Horizontal: return origin == 0 ? box(0, 0, amount, 1) : box(1 - amount, 0, 1, 1);
    case FillMethod::Vertical: return origin == 0 ? box(0, 1 - amount, 1, 1) : box(0, 0, 1, amount);
    case FillMethod::Radial: break;
  }
  // From the top centre around the middle: split at every eighth of a turn so that the edge
  // between two neighbouring points is a straight piece of the square's border.
  const float sweep = amount * 2 * math::kPi;
  int n = 0;
  out[n++] = {0.5f, 0.5f};
  for (int k = 0;; ++k) {
    const float a = std::min(sweep, k * math::kPi / 4);
    Vec2 d{std::sin(a), -std::cos(a)};
    if (!clockwise) d.x = -d.x;
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    out[n++] = Vec2{0.5f} + d * t;
    if (a >= sweep) break;
  }
  return n;
}

}  // namespace

void UiPainter::DrawImage(Pass& pass, Image& image, const UiNode& node, float alpha) {
  Vec4 colour = image.DrawColour();
  colour.w *= alpha;
  const Rect2D& r = node.frame.local;
  if (colour.w <= 0 || r.width <= 0 || r.height <= 0) return;
  Vec2 uv[10], pts[10];
  const int n = FillPolygon(image.fillMethod, image.fillAmount, image.fillOrigin, image.fillClockwise, uv);
  const uint32_t texture = image.ResolvedTexture();
  if (n == 4 && !pass.world) {  // an axis-aligned quad: the common case
    const Rect2D px = Rect2D::FromCorners(node.frame.Map(r.Min() + uv[0] * r.Size()),
                                          node.frame.Map(r.Min() + uv[2] * r.Size()));
    pass.list->AddQuad(px.Min(), px.Max(), uv[0], uv[2], colour, texture);
    return;
  }
  for (int i = 0; i < n; ++i) pts[i] = node.frame.Map(r.Min() + uv[i] * r.Size());
  pass.Polygon(pts, uv, n, colour, texture);
}

void UiPainter::DrawText(Pass& pass, const TextLayout& layout, const UiFrame& frame, float ppu, float alpha) {
  const uint32_t atlas = GlyphAtlas::Get().Texture();
  const Vec2 min = frame.local.Min();
  // At the canvas's own scale the glyphs land on whole pixels, as they were rasterised.
  const bool exact = !pass.world && frame.scale == Vec2{ppu};
  const Vec2 origin = glm::round(frame.Map(min));
  for (const GlyphQuad& q : layout.Quads()) {
    Vec4 c = q.colour;
    c.w *= alpha;
    if (c.w <= 0) continue;
    if (exact) {
      pass.list->AddQuad(origin + q.p0, origin + q.p1, q.uv0, q.uv1, c, atlas);
    } else {
      const Vec2 a = frame.Map(min + q.p0 / ppu), b = frame.Map(min + q.p1 / ppu);
      pass.Quad(a, b, q.uv0, q.uv1, c, atlas);
    }
  }
}

void UiPainter::Visit(Pass& pass, const UiNode& node) {
  SceneObject& o = *node.object;
  if (Button* b = o.GetComponent<Button>(); b && b->Enabled() && b->targetImage) {
    const bool pressed = node.rect && pass.pointers->IsPressing(*node.rect);
    b->targetImage->SetTint(b->Tint(node.group.interactable, pressed));
  }
  const float alpha = node.group.alpha * pass.alpha;
  if (!node.rect || alpha <= 0) return;
  if (Image* image = o.GetComponent<Image>(); image && image->Enabled()) DrawImage(pass, *image, node, alpha);
  if (Label* label = o.GetComponent<Label>(); label && label->Enabled() && !label->text.empty()) {
    const Vec2 box = node.frame.local.Size() * pass.pixelsPerUnit;
    if (label->style.fontSize * pass.pixelsPerUnit < 3.0f) return;  // too small to read
    DrawText(pass, label->Layout(box, pass.pixelsPerUnit), node.frame, pass.pixelsPerUnit, alpha);
  }
}

bool UiPainter::BeginWorld(Pass& pass, Canvas& canvas) const {
  // Glyphs are rasterised near the size one canvas unit takes on screen, in steps of a half
  // octave so that a moving camera does not fill the atlas with sizes.
  const Vec2 size = canvas.Size(), mid = size * 0.5f;
  std::optional<Vec3> a = Overlay2D::Project(canvas.WorldPoint(mid));
  std::optional<Vec3> b = Overlay2D::Project(canvas.WorldPoint(mid + Vec2{1, 0}));
  if (!a || !b) return false;  // behind the camera, or no projection (headless)
  const float measured = glm::length(Vec2{b->x - a->x, b->y - a->y});
  if (measured <= 1e-4f) return false;
  pass.world = &canvas;
  pass.pixelsPerUnit = std::clamp(std::exp2(std::round(std::log2(measured) * 2) / 2), 0.05f, 8.0f);
  // The nearest corner decides the fade; a corner behind the camera counts as at the eye.
  float nearest = a->z;
  for (const Vec2 corner : {Vec2{0}, Vec2{size.x, 0}, size, Vec2{0, size.y}}) {
    const std::optional<Vec3> c = Overlay2D::Project(canvas.WorldPoint(corner));
    nearest = std::min(nearest, c ? c->z : 0.0f);
  }
  pass.alpha = canvas.NearFade(nearest);
  return pass.alpha > 0;
}

void UiPainter::Build(UiTree& tree, const PointerRouter& pointers, const std::vector<ImmediateLabel>& immediate,
                      size_t immediateCount, DrawList2D& list) {
  GlyphAtlas::Get().BeginFrame();
  tree.RebuildLayouts();
  Pass pass;
  pass.list = &list;
  pass.pointers = &pointers;
  Pass* p = &pass;
  const std::vector<Canvas*>& canvases = tree.Canvases();
  // World canvases far to near by the depth of their centres (in the order made when equal).
  worldOrder_.clear();
  for (size_t i = 0; i < canvases.size(); ++i) {
    if (canvases[i]->mode != CanvasMode::World) continue;
    const std::optional<Vec3> centre = Overlay2D::Project(canvases[i]->WorldPoint(canvases[i]->Size() * 0.5f));
    if (centre) worldOrder_.push_back({centre->z, i, canvases[i]});
  }
  std::sort(worldOrder_.begin(), worldOrder_.end(), [](const DepthOrder& x, const DepthOrder& y) {
    return x.depth != y.depth ? x.depth > y.depth : x.index < y.index;
  });
  for (const DepthOrder& w : worldOrder_)
    if (BeginWorld(pass, *w.canvas)) UiTree::Walk(*w.canvas, [this, p](const UiNode& n) { Visit(*p, n); });
  pass.world = nullptr;
  pass.alpha = 1;
  for (Canvas* canvas : canvases) {
    if (canvas->mode == CanvasMode::World) continue;
    pass.pixelsPerUnit = canvas->ScaleFactor();
    if (pass.pixelsPerUnit <= 0) continue;  // a window of no size shows nothing
    UiTree::Walk(*canvas, [this, p](const UiNode& n) { Visit(*p, n); });
  }
  pass.world = nullptr;
  UiFrame frame;
  for (size_t i = 0; i < immediateCount; ++i) {
    const ImmediateLabel& l = immediate[i];
    scratch_.Build(l.text, l.style, l.rect.Size(), 1.0f);
    frame.local = {0, 0, l.rect.width, l.rect.height};
    frame.origin = l.rect.Min();
    DrawText(pass, scratch_, frame, 1.0f, 1.0f);
  }
}

}  // namespace engine
