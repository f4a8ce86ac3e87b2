/*
 * Splits marked-up text into runs of a single style. Parse looks for '<...>' pairs, emits the
 * plain text before each one, then hands the inside of the tag to ApplyTag. ApplyTag changes the
 * Styler's stacks and counts and works out the current style from them. The text before a tag must
 * go out first, since it belongs to the style in force before that tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which UTF-8 bytes can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Unquoted(std::string_view v) {
  // The length check keeps a lone quote from counting as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Colours and sizes are stacks because a closing tag brings back the previous value. Bold and
// italic need only a depth: in <b><b>x</b>y</b> the y is still bold.
struct Styler {
  std::vector<Vec4> colours;
  std::vector<float> sizes;
  int bold = 0, italic = 0;
};

void Emit(std::vector<TextRun>& out, const TextRun& style, std::string_view text) {
  if (text.empty()) return;
  // Joining equal styles means a tag without effect does not split the text.
  if (!out.empty() && out.back().SameStyle(style)) {
    out.back().text += text;
    return;
  }
  TextRun run = style;
  run.text.assign(text);
  out.push_back(std::move(run));
}

// Applies one tag's effect; false when the tag is not one of ours (it is then shown as text).
bool ApplyTag(std::string_view tag, Styler& s, TextRun& current, const TextRun& base, std::vector<TextRun>& out) {
  const std::string t = Lower(tag);
  const size_t eq = t.find('=');
  const std::string name = t.substr(0, eq);
  // Lower keeps the length, so an index found in t fits tag too. The value views the caller's
  // text, not the local copy.
  const std::string_view value = eq == std::string::npos ? std::string_view{} : Unquoted(tag.substr(eq + 1));
  if (eq == std::string::npos) {
    if (t == "b") ++s.bold;
    else if (t == "/b") s.bold = std::max(0, s.bold - 1);
    else if (t == "i") ++s.italic;
    else if (t == "/i") s.italic = std::max(0, s.italic - 1);
    else if (t == "/color") { if (!s.colours.empty()) s.colours.pop_back(); }
    else if (t == "/size") { if (!s.sizes.empty()) s.sizes.pop_back(); }
    else if (t == "br" || t == "br/" || t == "br /") Emit(out, current, "\n");
    else return false;
  } else if (name == "color") {
    Vec4 c = s.colours.empty() ? base.colour : s.colours.back();
    RichText::ParseColour(value, c);  // a bad colour keeps the one in force
    // Pushed even when the colour was bad, so that its </color> removes this entry and not an
    // outer one.
    s.colours.push_back(c);
  } else if (name == "size") {
    float v = 0;
    const char* end = value.data() + value.size();
    auto [p, ec] = std::from_chars(value.data(), end, v);
    // The number must fill the whole value: "20px" stops before the end and is refused.
    const bool good = ec == std::errc() && p == end && std::isfinite(v) && v > 0;
    s.sizes.push_back(good ? std::min(v, 512.0f) : (s.sizes.empty() ? base.size : s.sizes.back()));
  } else {
    return false;
  }
  // Rebuilt from base each time, so </b> cannot turn off bold that the base style set.
  current.bold = base.bold || s.bold > 0;
  current.italic = base.italic || s.italic > 0;
  current.colour = s.colours.empty() ? base.colour : s.colours.back();
  current.size = s.sizes.empty() ? base.size : s.sizes.back();
  return true;
}

}  // namespace

// Writes `out` only on success; ApplyTag relies on this to keep its fallback colour.
bool RichText::ParseColour(std::string_view value, Vec4& out) {
  struct Named {
    const char* name;
    Vec4 colour;
  };
  static const Named kNames[] = {{"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},   {"red", {1, 0, 0, 1}},
                                 {"green", {0, 1, 0, 1}},    {"blue", {0, 0, 1, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
                                 {"cyan", {0, 1, 1, 1}},     {"magenta", {1, 0, 1, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                 {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}};
  if (value.empty()) return false;
  if (value[0] != '#') {
    const std::string lower = Lower(value);
    for (const Named& n : kNames)
      if (lower == n.name) {
        out = n.colour;
        return true;
      }
    return false;
  }
  const std::string_view hex = value.substr(1);
  if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return false;
  int digits[8];
  for (size_t i = 0; i < hex.size(); ++i)
    if ((digits[i] = Hex(hex[i])) < 0) return false;
  // Alpha stays 1 unless eight digits supply it.
  Vec4 c{1};
  if (hex.size() == 3) {
    // Times 17 doubles the digit: 8 becomes 136, the same as 88 in hex.
    for (int i = 0; i < 3; ++i) c[i] = digits[i] * 17 / 255.0f;
  } else {
    for (size_t i = 0; i < hex.size() / 2; ++i) c[static_cast<int>(i)] = (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
  }
  out = c;
  return true;
}

void RichText::Parse(std::string_view text, bool markup, const TextRun& base, std::vector<TextRun>& out) {
  out.clear();
  TextRun current = base;
  current.text.clear();
  if (!markup) {
    Emit(out, current, text);
    return;
  }
  Styler styler;
  // Start of the text not yet emitted; a '<' that turns out to be plain stays in that stretch.
  size_t plainStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;  // no tag can follow: the rest is plain text
    // A '<' inside the tag means this one was plain text; look again from the inner one.
    const size_t inner = text.find('<', i + 1);
    if (inner != std::string_view::npos && inner < close) continue;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    Emit(out, current, text.substr(plainStart, i - plainStart));
    if (ApplyTag(tag, styler, current, base, out)) {
      plainStart = close + 1;
      // The loop's own increment then steps past the '>'.
      i = close;
    } else {
      // The text before this '<' has already gone out, so the pending stretch restarts at the
      // bracket itself.
      plainStart = i;  // shown as written
    }
  }
  Emit(out, current, text.substr(plainStart));
}

}  // namespace engine
