/*
 * Checks how text becomes lines and glyph quads. Some tests ask a label for its layout directly,
 * with a box and a scale of 1, and count lines or measure quads; others build the overlay's draw
 * list and look at the vertices in it. The canvas runs at one unit a pixel, so the rectangle given
 * to a label compares directly with drawn positions. Glyph shapes depend on the font, so widths
 * and positions are tested as bounds rather than exact values.
 */
#include "UiFixture.h"
#include "engine/ui/UiImmediate.h"
#include "engine/ui/Utf8.h"

namespace engine::testing {
namespace {

class Labels : public UiFixture {
 protected:
  Label& MakeLabel(const std::string& text, Vec2 topLeft, Vec2 size) {
    UiRect& r = Rect("Label", topLeft, size);
    Label& l = r.Object().AddComponent<Label>();
    l.text = text;
    l.style.fontSize = 20;
    return l;
  }
  // Starts from an inside-out box so that the first vertex sets both corners. An empty list leaves
  // it inside out, so the vertex count is worth checking first.
  static Rect2D Bounds(const DrawList2D& list) {
    Vec2 lo{1e9f}, hi{-1e9f};
    for (const Vertex2D& v : list.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    return Rect2D::FromCorners(lo, hi);
  }
};

TEST_F(Labels, GlyphsAreDrawnInsideTheirRectangle) {
  ASSERT_TRUE(GlyphAtlas::Get().HasFonts());
  MakeLabel("Hello", {100, 50}, {400, 40});
  const DrawList2D list = Overlay();
  EXPECT_EQ(list.vertices.size(), 5u * 4);
  // The glyphs share the atlas texture, so they go into a single command. This asserts because
  // commands[0] is read next.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, GlyphAtlas::Get().Texture());
  const Rect2D b = Bounds(list);
  EXPECT_GE(b.x, 100);
  EXPECT_GE(b.y, 50);
  EXPECT_LE(b.Max().y, 90);
}

TEST_F(Labels, WrapsAtSpacesAndBreaksLines) {
  Label& l = MakeLabel("one two three four five six", {0, 0}, {120, 400});
  const TextLayout& wrapped = l.Layout({120, 400}, 1);
  EXPECT_GE(wrapped.LineCount(), 3);
  EXPECT_LE(wrapped.ContentSize().x, 120);
  l.style.wrap = false;
  EXPECT_EQ(l.Layout({120, 400}, 1).LineCount(), 1);
  // Both a newline and a br tag break the line even with wrapping off: a, b and c make three
  // lines.
  l.text = "a\nb<br>c";
  EXPECT_EQ(l.Layout({120, 400}, 1).LineCount(), 3);
}

TEST_F(Labels, BalancedLinesAreEvenAndNoMoreThanTheWidthNeeds) {
  struct Case {
    const char* text;
    float width;
    bool even;  // whether every line can come out at least half as wide as the widest
  };
  const Case cases[] = {{"Run when you hear it breathe behind you", 330, true},
                        {"one two three four five six seven eight nine ten eleven", 200, true},
                        {"short", 300, true},
                        {"alone\non its own line here", 140, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Label& l = MakeLabel(c.text, {0, 0}, {c.width, 400});
    // The greedy results are copied out as plain values before balancing is turned on, because the
    // same label is laid out again below.
    const int lines = l.Layout({c.width, 400}, 1).LineCount();
    const float greedyWidest = l.Layout({c.width, 400}, 1).ContentSize().x;
    l.style.balanceLines = true;
    const TextLayout& even = l.Layout({c.width, 400}, 1);
    EXPECT_EQ(even.LineCount(), lines) << "no more lines than the width needs";
    EXPECT_LE(even.ContentSize().x, greedyWidest);
    if (c.even) {
      for (int i = 0; i < even.LineCount(); ++i) EXPECT_GE(even.LineWidth(i), even.ContentSize().x * 0.5f) << "line " << i;
    }
    W().Destroy(l.Object());
    Step();
  }
}

TEST_F(Labels, AlignmentPlacesTheTextInTheBox) {
  Label& l = MakeLabel("Pay", {0, 0}, {300, 100});
  struct Case {
    TextAlign align;
    bool right, bottom;
  };
  for (const Case& c : {Case{TextAlign::TopLeft, false, false}, Case{TextAlign::BottomRight, true, true}}) {
    l.style.alignment = c.align;
    const TextLayout& t = l.Layout({300, 100}, 1);
    Vec2 lo{1e9f}, hi{-1e9f};
    // The comma keeps both updates in the loop body, so every quad widens both corners.
    for (const GlyphQuad& q : t.Quads()) lo = glm::min(lo, q.p0), hi = glm::max(hi, q.p1);
    // In the 300 by 100 box, text aligned left must start within 10 of the left edge; aligned
    // right it must end within 10 of the right edge, and aligned to the bottom within 20 of the
    // lower one.
    EXPECT_EQ(lo.x < 10, !c.right);
    EXPECT_EQ(hi.x > 290, c.right);
    EXPECT_EQ(hi.y > 80, c.bottom);
  }
}

TEST_F(Labels, TurkishLettersDrawAndMissingOnesShowABox) {
  Label& l = MakeLabel("Yeterli spawn noktası kalmadı! ğüşöçİ", {0, 0}, {1200, 40});
  const TextLayout& t = l.Layout({1200, 40}, 1);
  // Every letter but the spaces has a glyph.
  EXPECT_EQ(t.Quads().size(), Utf8::Utf16Length(l.text) - 4);
  l.text = "\xF0\x9F\x98\x80";  // an emoji DejaVu Sans does not have
  // The four bytes are one character, so one box is drawn rather than four.
  EXPECT_EQ(l.Layout({1200, 40}, 1).Quads().size(), 1u);
  // The literal is split because a hex escape takes every hex digit after it, and b would be read
  // as part of the number. The bad byte gets a quad of its own between the two letters, which
  // makes three.
  l.text = "a\xFF" "b";  // a broken byte
  EXPECT_EQ(l.Layout({1200, 40}, 1).Quads().size(), 3u);
}

TEST_F(Labels, InlineSizeDrawsSmallerGlyphs) {
  Label& l = MakeLabel("10<size=10>sec</size>", {0, 0}, {400, 60});
  l.style.fontSize = 40;
  const auto& q = l.Layout({400, 60}, 1).Quads();
  ASSERT_EQ(q.size(), 5u);
  // Compares the "1" at size 40 with the "c" at size 10. The sizes differ fourfold, so asking for
  // twice the height less 2 pixels leaves room for the different letter shapes.
  EXPECT_GT(q[0].p1.y - q[0].p0.y, 2 * (q[4].p1.y - q[4].p0.y) - 2);
}

TEST_F(Labels, BadMarkupStillDrawsItsText) {
  for (const char* text : {"<b>open", "</i>closed", "<color=#nothex>x</color>", "<size=>y", "<<b>>", "<"}) {
    Label& l = MakeLabel(text, {0, 0}, {400, 40});
    EXPECT_FALSE(l.Layout({400, 40}, 1).Quads().empty()) << text;
  }
}

TEST_F(Labels, Utf16LengthsCountAsTheGameWroteThem) {
  EXPECT_EQ(Utf8::Utf16Length("abc"), 3u);
  EXPECT_EQ(Utf8::Utf16Length("ğış"), 3u);
  EXPECT_EQ(Utf8::Utf16Length("\xF0\x9F\x98\x80"), 2u);
  // The emoji takes two UTF-16 units, so the string is 1 + 1 + 2 = 4 long. A limit of 3 would cut
  // the emoji in half, and the prefix stops before it, at 2 units.
  EXPECT_EQ(Utf8::Utf16Prefix("aı\xF0\x9F\x98\x80", 3), "aı");
}

struct OverlayDrawer : Component {
  void OnDrawOverlay() override {
    TextStyle style;
    style.fontSize = 27;
    UiImmediate::Label({21.6f, 21.6f, 384, 129.6f}, "<b>FPS:</b> 0.0\n", style);
  }
};

TEST_F(Labels, ImmediateLabelsAreDrawnForOneFrame) {
  Make("Overlay").AddComponent<OverlayDrawer>();
  Step();
  // The step does not call OnDrawOverlay for this test, so it is dispatched by hand, after the
  // step and before the list is built. The step further down has no dispatch after it, and the
  // list comes out empty.
  W().DispatchDrawOverlay();
  const DrawList2D list = Overlay();
  EXPECT_EQ(list.vertices.size(), 7u * 4);  // "FPS:" and "0.0": the space has no glyph
  EXPECT_GE(Bounds(list).x, 21);
  Step();  // drawn again only if drawn again
  EXPECT_TRUE(Overlay().Empty());
}

}  // namespace
}  // namespace engine::testing
