/*
 * Each icon is a function from a pixel position to a coverage of 0..1, built from a few primitives
 * that turn a signed distance into soft-edged coverage. Taking the max of primitives joins them, a
 * factor below 1 makes a part faint, and a difference cuts a hole. Draw samples that function over
 * the whole grid and stores the result as alpha on white. Registration hands Resources a name and
 * a callback that does this drawing.
 */
#include "content/pictures/InterfaceIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace content {
namespace {
using engine::Picture;
using engine::Resources;
using engine::Vec2;

// The icon coordinates below are written in pixels of this grid, with y growing downwards; only
// kMid follows a change of size.
constexpr int kSize = 64;

// Coverage from a signed distance in pixels (negative inside), softened over one pixel.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Distance from p to the nearest point of the stretch a to b. Clamping t to 0..1 gives the line
// round ends, and the 1e-6 floor avoids dividing by zero when a equals b.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// A picture whose alpha at each pixel centre is `shape` (0..1); the colour is white.
Picture Draw(const std::function<float(Vec2)>& shape) {
  Picture p;
  p.width = p.height = kSize;
  p.rgba.resize(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      uint8_t* px = &p.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
      px[0] = px[1] = px[2] = 255;
      // Sampling at the pixel centre keeps shapes with whole-number edges sharp. The clamp keeps
      // the value within a byte, and rounding turns 0.5 into 128.
      px[3] = static_cast<uint8_t>(std::lround(std::clamp(shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f) * 255));
    }
  return p;
}

const Vec2 kMid{kSize * 0.5f};

float Disc(Vec2 p, Vec2 c, float r) { return Cover(glm::length(p - c) - r); }
// The band reaches `half` to either side of r, so r = 29 with half = 2 covers radii 27 to 31, just
// inside the 32-pixel half-size.
float Ring(Vec2 p, Vec2 c, float r, float half) { return Cover(std::abs(glm::length(p - c) - r) - half); }
float Line(Vec2 p, Vec2 a, Vec2 b, float half) { return Cover(Segment(p, a, b) - half); }
// The larger of the two axis distances decides, which keeps corners square. With lo.x = 6, the
// centre 6.5 is fully covered and 5.5 not at all.
float Box(Vec2 p, Vec2 lo, Vec2 hi) {
  const Vec2 d = glm::max(lo - p, p - hi);
  return Cover(std::max(d.x, d.y));
}

}  // namespace

void RegisterInterfaceIcons() {
  Resources::RegisterPicture("Crosshair", [] {
    return Draw([](Vec2 p) {
      const float dot = Disc(p, kMid, 3);
      const float arms = std::max({Line(p, {32, 8}, {32, 22}, 1.5f), Line(p, {32, 42}, {32, 56}, 1.5f),
                                   Line(p, {8, 32}, {22, 32}, 1.5f), Line(p, {42, 32}, {56, 32}, 1.5f)});
      return std::max(dot, arms);
    });
  });
  Resources::RegisterPicture("StickKnob", [] {
    return Draw([](Vec2 p) { return std::max(Disc(p, kMid, 24) * 0.85f, Ring(p, kMid, 26, 2)); });
  });
  Resources::RegisterPicture("StickRing", [] {
    return Draw([](Vec2 p) { return std::max(Ring(p, kMid, 29, 2), Disc(p, kMid, 27) * 0.25f); });
  });
  Resources::RegisterPicture("TickMark", [] {
    return Draw([](Vec2 p) { return std::max(Line(p, {12, 34}, {26, 48}, 4), Line(p, {26, 48}, {52, 16}, 4)); });
  });
  Resources::RegisterPicture("CheckBox", [] {
    // The inner box lies wholly inside the outer one, so the difference stays within 0..1 and
    // leaves a frame 5 pixels thick.
    return Draw([](Vec2 p) { return Box(p, {6, 6}, {58, 58}) - Box(p, {11, 11}, {53, 53}); });
  });
  Resources::RegisterPicture("IconInteract", [] {  // an open hand: palm and four fingers
    return Draw([](Vec2 p) {
      float v = Box(p, {18, 30}, {46, 54});
      // Fingers stand at x = 21, 28, 35 and 42, each 6 wide, leaving one-pixel gaps.
      for (int i = 0; i < 4; ++i) v = std::max(v, Line(p, {21.0f + i * 7, 30}, {21.0f + i * 7, 12}, 3));
      return std::max(v, Line(p, {18, 40}, {8, 28}, 3));
    });
  });
  Resources::RegisterPicture("IconDrop", [] {  // an arrow down onto a line
    return Draw([](Vec2 p) {
      return std::max({Line(p, {32, 8}, {32, 40}, 4), Line(p, {18, 28}, {32, 42}, 4), Line(p, {46, 28}, {32, 42}, 4),
                       Line(p, {12, 54}, {52, 54}, 3)});
    });
  });
  Resources::RegisterPicture("IconUse", [] {
    return Draw([](Vec2 p) { return std::max(Ring(p, kMid, 20, 3), Disc(p, kMid, 8)); });
  });
  Resources::RegisterPicture("IconRun", [] {  // two chevrons forward
    return Draw([](Vec2 p) {
      return std::max({Line(p, {14, 14}, {30, 32}, 4), Line(p, {30, 32}, {14, 50}, 4), Line(p, {32, 14}, {48, 32}, 4),
                       Line(p, {48, 32}, {32, 50}, 4)});
    });
  });
  Resources::RegisterPicture("IconPause", [] {
    return Draw([](Vec2 p) { return std::max(Box(p, {18, 12}, {27, 52}), Box(p, {37, 12}, {46, 52})); });
  });
  Resources::RegisterPicture("IconHeart", [] {
    return Draw([](Vec2 p) {
      const float lobes = std::max(Disc(p, {22, 24}, 12), Disc(p, {42, 24}, 12));
      // The point: inside the triangle below the lobes.
      const float tri = Cover(std::max({p.y - 54.0f, (p.x - 32) * 0.9f - (54 - p.y) * 0.9f + 0.0f,
                                        (32 - p.x) * 0.9f - (54 - p.y) * 0.9f, 26 - p.y}));
      // The triangle's sides close in by one pixel a row on each side and meet at (32, 54).
      return std::max(lobes, tri);
    });
  });
  Resources::RegisterPicture("IconCoin", [] {
    return Draw([](Vec2 p) { return std::max(Ring(p, kMid, 24, 3), Box(p, {29, 18}, {35, 46})); });
  });
  Resources::RegisterPicture("IconBullet", [] {
    return Draw([](Vec2 p) { return std::max(Box(p, {24, 26}, {40, 56}), Disc(p, {32, 24}, 8)); });
  });
  // The metal detector's signal: three rising bars, the first `lit` of them bright, the rest faint.
  for (int lit = 0; lit <= 3; ++lit) {
    // `lit` is captured by value, so each callback keeps its own number after the loop has moved
    // on.
    Resources::RegisterPicture("Signal" + std::to_string(lit), [lit] {
      return Draw([lit](Vec2 p) {
        float a = 0;
        for (int bar = 0; bar < 3; ++bar) {
          // Bars start at x = 10, 26 and 42 with tops at 40, 26 and 12; all end at y = 56, giving
          // heights of 16, 30 and 44.
          const float x = 10.0f + 16.0f * static_cast<float>(bar), top = 40.0f - 14.0f * static_cast<float>(bar);
          a = std::max(a, Box(p, {x, top}, {x + 11, 56}) * (bar < lit ? 1.0f : 0.22f));
        }
        return a;
      });
    });
  }
}

}  // namespace content
