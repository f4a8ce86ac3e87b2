#include "content/pictures/TaskIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;

// Shapes are signed distances in pixels (negative inside); coverage of half a pixel either side
// of the edge smooths them, so the pictograms stay clean when the panel scales them.
using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}
Shape Ellipse(Vec2 centre, Vec2 radii) {
  return [=](Vec2 p) { return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y); };
}
Shape Box(Vec2 centre, Vec2 half, float rounding = 0.0f) {
  return [=](Vec2 p) {
    const Vec2 q = glm::abs(p - centre) - (half - Vec2(rounding));
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - rounding;
  };
}
// A thick line with round ends.
Shape Segment(Vec2 a, Vec2 b, float halfWidth) {
  return [=](Vec2 p) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab)) - halfWidth;
  };
}
Shape Intersect(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Shape Subtract(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
// The part of a shape above (or below) a horizontal line.
Shape Above(float y) {
  return [=](Vec2 p) { return p.y - y; };
}
Shape Below(float y) {
  return [=](Vec2 p) { return y - p.y; };
}

Vec4 Rgb(int r, int g, int b, int a = 255) { return Vec4(r, g, b, a) / 255.0f; }

class IconPainter {
 public:
  IconPainter() : pixels_(kTaskIconSize * kTaskIconSize, Vec4(0.0f)) {}

  // Paints `colour` over what is there, where the shape covers.
  void Fill(const Shape& shape, const Vec4& colour) {
    for (int y = 0; y < kTaskIconSize; ++y)
      for (int x = 0; x < kTaskIconSize; ++x) {
        const float cover = std::clamp(0.5f - shape(Vec2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f) * colour.w;
        if (cover <= 0.0f) continue;
        Vec4& dst = pixels_[static_cast<size_t>(y * kTaskIconSize + x)];
        const float outA = cover + dst.w * (1.0f - cover);
        const Vec3 rgb = (Vec3(colour) * cover + Vec3(dst) * dst.w * (1.0f - cover)) / outA;
        dst = Vec4(rgb, outA);
      }
  }
  // A shape with a dark rim, as every pictogram is drawn, so it reads on light and dark panels.
  void Outlined(const Shape& shape, const Vec4& colour, float rim = 1.5f) {
    Fill([&](Vec2 p) { return shape(p) - rim; }, Rgb(28, 22, 18));
    Fill(shape, colour);
  }

  engine::Picture Finish() const {
    engine::Picture picture;
    picture.width = picture.height = kTaskIconSize;
    picture.rgba.reserve(pixels_.size() * 4);
    for (const Vec4& p : pixels_)
      for (int c = 0; c < 4; ++c)
        picture.rgba.push_back(static_cast<uint8_t>(std::lround(std::clamp(p[c], 0.0f, 1.0f) * 255.0f)));
    return picture;
  }

 private:
  using Vec3 = engine::Vec3;
  std::vector<Vec4> pixels_;
};

// A round badge behind every icon.
void Badge(IconPainter& icon, const Vec4& colour) {
  icon.Fill(Circle({32, 32}, 31), Rgb(20, 16, 14, 220));
  icon.Fill(Circle({32, 32}, 28.5f), colour);
}

// A bowl with a ball of dough in it and a whisk leaning on the rim.
void DrawDough(IconPainter& icon) {
  Badge(icon, Rgb(70, 96, 120));
  icon.Outlined(Segment({40, 12}, {30, 34}, 1.5f), Rgb(200, 200, 210));
  icon.Outlined(Ellipse({42, 12}, {4, 6}), Rgb(180, 180, 195));
  icon.Outlined(Ellipse({30, 31}, {13, 9}), Rgb(240, 222, 180));
  icon.Outlined(Intersect(Circle({32, 33}, 20), Below(35)), Rgb(222, 228, 236));
  icon.Fill(Box({32, 35}, {20, 1.2f}), Rgb(160, 172, 190));
}

// A rolling pin over a flattened sheet of dough.
void DrawRoller(IconPainter& icon) {
  Badge(icon, Rgb(96, 120, 70));
  icon.Outlined(Ellipse({32, 44}, {22, 7}), Rgb(240, 222, 180));
  icon.Outlined(Segment({8, 26}, {56, 26}, 2.5f), Rgb(150, 100, 60));
  icon.Outlined(Box({32, 26}, {15, 7}, 4), Rgb(205, 160, 105));
  icon.Fill(Box({32, 23}, {13, 1.2f}), Rgb(230, 195, 145));
}

// The wood-fired dome with flames in its mouth.
void DrawFurnace(IconPainter& icon) {
  Badge(icon, Rgb(60, 52, 70));
  icon.Outlined(Intersect(Circle({32, 40}, 21), Above(40)), Rgb(170, 80, 60));
  icon.Outlined(Box({32, 45}, {23, 6}, 1), Rgb(140, 64, 50));
  icon.Fill(Intersect(Circle({32, 50}, 10), Above(50)), Rgb(30, 18, 14));
  icon.Fill(Ellipse({32, 46}, {5, 5}), Rgb(250, 140, 30));
  icon.Fill(Ellipse({32, 47.5f}, {2.5f, 3}), Rgb(255, 230, 90));
  icon.Fill(Box({26, 27}, {2.5f, 1}), Rgb(120, 50, 40));
  icon.Fill(Box({37, 33}, {2.5f, 1}), Rgb(120, 50, 40));
}

// A cardboard box with a boat-shaped pide on its lid.
void DrawBox(IconPainter& icon) {
  Badge(icon, Rgb(110, 80, 110));
  icon.Outlined(Box({32, 41}, {19, 12}, 1.5f), Rgb(196, 150, 95));
  icon.Fill(Box({32, 31}, {19, 1.2f}), Rgb(140, 100, 60));
  icon.Outlined(Ellipse({32, 24}, {17, 5}), Rgb(214, 150, 70));
  icon.Fill(Ellipse({32, 23.5f}, {11, 2.5f}), Rgb(200, 60, 40));
}

// The delivery truck from the side.
void DrawTruck(IconPainter& icon) {
  Badge(icon, Rgb(70, 110, 110));
  icon.Outlined(Box({25, 32}, {14, 10}, 1.5f), Rgb(230, 230, 220));
  icon.Outlined(Box({46, 35}, {7, 7}, 2), Rgb(200, 60, 50));
  icon.Fill(Box({47, 32}, {4, 2.5f}, 1), Rgb(150, 200, 230));
  icon.Outlined(Circle({20, 44}, 5), Rgb(40, 40, 44));
  icon.Outlined(Circle({45, 44}, 5), Rgb(40, 40, 44));
  icon.Fill(Circle({20, 44}, 2), Rgb(170, 170, 170));
  icon.Fill(Circle({45, 44}, 2), Rgb(170, 170, 170));
}

// A green circuit board with a chip and copper traces.
void DrawCircuit(IconPainter& icon) {
  Badge(icon, Rgb(90, 90, 60));
  icon.Outlined(Box({32, 32}, {19, 15}, 2), Rgb(40, 140, 70));
  for (const float y : {24.0f, 32.0f, 40.0f}) icon.Fill(Segment({15, y}, {49, y}, 0.9f), Rgb(220, 180, 80));
  icon.Fill(Segment({20, 20}, {20, 44}, 0.9f), Rgb(220, 180, 80));
  icon.Outlined(Box({34, 32}, {7, 7}, 1), Rgb(30, 30, 34), 1.0f);
  for (const float x : {29.0f, 34.0f, 39.0f}) {
    icon.Fill(Box({x, 23.5f}, {1, 1.5f}), Rgb(200, 200, 210));
    icon.Fill(Box({x, 40.5f}, {1, 1.5f}), Rgb(200, 200, 210));
  }
}

// A metal detector sweeping over a glint in the ground.
void DrawDetector(IconPainter& icon) {
  Badge(icon, Rgb(100, 84, 60));
  icon.Fill(Ellipse({24, 50}, {12, 3}), Rgb(90, 64, 40));
  icon.Outlined(Segment({46, 12}, {28, 44}, 1.6f), Rgb(170, 175, 185));
  icon.Outlined(Segment({44, 14}, {49, 7}, 2.5f), Rgb(40, 40, 44));
  icon.Outlined(Subtract(Ellipse({24, 46}, {10, 4}), Ellipse({24, 46}, {6, 1.8f})), Rgb(230, 200, 60));
  icon.Fill(Segment({14, 36}, {14, 40}, 0.8f), Rgb(255, 245, 170));
  icon.Fill(Segment({12, 38}, {16, 38}, 0.8f), Rgb(255, 245, 170));
}

// A shovel stuck in a mound of earth.
void DrawShovel(IconPainter& icon) {
  Badge(icon, Rgb(70, 100, 80));
  icon.Outlined(Intersect(Ellipse({32, 52}, {22, 10}), Above(52)), Rgb(110, 76, 44));
  icon.Outlined(Segment({40, 10}, {30, 36}, 2), Rgb(165, 115, 65));
  icon.Outlined(Segment({36, 9}, {45, 12}, 2), Rgb(60, 44, 30));
  icon.Outlined(Intersect(Ellipse({28, 42}, {7, 10}), Below(36)), Rgb(175, 180, 190));
}

struct IconEntry {
  const char* name;
  void (*draw)(IconPainter&);
};

constexpr std::array<IconEntry, 8> kIcons{{
    {"TaskIconDough", DrawDough},
    {"TaskIconRoller", DrawRoller},
    {"TaskIconFurnace", DrawFurnace},
    {"TaskIconBox", DrawBox},
    {"TaskIconTruck", DrawTruck},
    {"TaskIconCircuit", DrawCircuit},
    {"TaskIconDetector", DrawDetector},
    {"TaskIconShovel", DrawShovel},
}};

}  // namespace

engine::Picture DrawTaskIcon(std::string_view name) {
  for (const IconEntry& entry : kIcons) {
    if (name != entry.name) continue;
    IconPainter icon;
    entry.draw(icon);
    return icon.Finish();
  }
  return {};
}

void RegisterTaskIcons() {
  for (const IconEntry& entry : kIcons)
    engine::Resources::RegisterPicture(entry.name, [name = std::string(entry.name)] { return DrawTaskIcon(name); });
}

}  // namespace content
