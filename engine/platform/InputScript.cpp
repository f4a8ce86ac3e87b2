/*
 * Turns a text script into timed input events and feeds them to the input queue as they fall due.
 * Load reads the file and hands it to Parse, which cuts each line into words, checks its time
 * against the event before and lets ParseEvent fill in the rest. One bad line rejects the whole
 * script, and Load then leaves the events already held as they were. PushDue walks the list with
 * next_, so an event goes out once until Set starts a new list.
 */
#include "engine/platform/InputScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/device/Screen.h"

namespace engine {
namespace {

// The words are views into the line's text and last only as long as it does. '\r' counts as a
// blank, so files with Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    // Blanks at the end of a line leave j equal to i; without the test they would add an empty
    // word.
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The whole word has to be the number: "1.5x" stops short of end and is refused. from_chars also
// reads "inf" and "nan", which the isfinite test turns away.
std::optional<double> Number(std::string_view word) {
  double v = 0;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, v);
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// "1.5" is refused because reading stops at the point, and a value too large for int because ec is
// set.
std::optional<int> Integer(std::string_view word) {
  int v = 0;
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// These are SDL's own spellings for axes and buttons, so a scripted pad event carries the same
// name as one SdlPlatform pushes.
constexpr std::array<std::string_view, 6> kAxes = {"leftx", "lefty", "rightx", "righty", "lefttrigger",
                                                   "righttrigger"};
constexpr std::array<std::string_view, 21> kPadButtons = {
    "a",         "b",          "x",           "y",        "back",      "guide",    "start",
    "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft",
    "dpright",   "misc1",      "paddle1",     "paddle2",  "paddle3",   "paddle4",  "touchpad"};

template <size_t N>
bool OneOf(std::string_view word, const std::array<std::string_view, N>& names) {
  for (auto n : names)
    if (n == word) return true;
  return false;
}

// Reads "X Y" as fractions of the window.
bool Fraction(std::string_view xs, std::string_view ys, Vec2& out, std::string& why) {
  auto x = Number(xs), y = Number(ys);
  if (!x || !y) {
    why = "a screen position needs two numbers";
    return false;
  }
  if (*x < 0 || *x > 1 || *y < 0 || *y > 1) {
    why = "a screen position is a fraction of the window, 0..1";
    return false;
  }
  out = {static_cast<float>(*x), static_cast<float>(*y)};
  return true;
}

// Leaves `out` alone when the word is neither.
bool UpDown(std::string_view word, InputEventType down, InputEventType up, InputEventType& out) {
  if (word == "down") out = down;
  else if (word == "up") out = up;
  else return false;
  return true;
}

// One line's event after the time; false with `why` when the line is not in the grammar.
bool ParseEvent(const std::vector<std::string_view>& w, ScriptedInput& s, std::string& why) {
  InputEvent& e = s.event;
  // Parse has already made sure there are at least two words; each branch checks its own count
  // before reading further.
  const std::string_view kind = w[1];
  if (kind == "key") {
    if (w.size() < 4 || !UpDown(w.back(), InputEventType::KeyDown, InputEventType::KeyUp, e.type)) {
      why = "expected: key NAME down|up";
      return false;
    }
    // Key names may hold spaces ("Left Shift"): everything between "key" and the last word.
    for (size_t i = 2; i + 1 < w.size(); ++i) {
      // "0.5 key Left Shift down" is five words: i takes 2 and 3, and the name becomes "Left
      // Shift". Several blanks inside a name shrink to one space.
      if (i > 2) e.name += ' ';
      e.name.append(w[i]);
    }
    return true;
  }
  if (kind == "mouse") {
    // Both mouse forms have five words, so "move" is looked for before w[2] is read as a number.
    if (w.size() == 5 && w[2] == "move") {
      auto dx = Number(w[3]), dy = Number(w[4]);
      if (!dx || !dy) {
        why = "expected: mouse move DX DY (pixels)";
        return false;
      }
      e.type = InputEventType::MouseMove;
      // A movement is in pixels already, so `fractional` stays false and PushDue does not scale
      // it.
      e.delta = {static_cast<float>(*dx), static_cast<float>(*dy)};
      return true;
    }
    if (w.size() != 5 || !UpDown(w[4], InputEventType::MouseButtonDown, InputEventType::MouseButtonUp, e.type)) {
      why = "expected: mouse move DX DY, or mouse X Y down|up";
      return false;
    }
    // SDL's number for the left button, the same numbering SdlPlatform passes on.
    e.button = 1;
    s.fractional = true;
    return Fraction(w[2], w[3], e.position, why);
  }
  if (kind == "touch") {
    if (w.size() != 6) {
      why = "expected: touch ID X Y down|drag|up";
      return false;
    }
    auto id = Integer(w[2]);
    if (!id || *id < 0) {
      why = "a finger id is a whole number, 0 or more";
      return false;
    }
    if (w[5] == "down") e.type = InputEventType::FingerDown;
    else if (w[5] == "drag") e.type = InputEventType::FingerMove;
    else if (w[5] == "up") e.type = InputEventType::FingerUp;
    else {
      why = "a touch is down, drag or up";
      return false;
    }
    e.finger = *id;
    s.fractional = true;
    return Fraction(w[3], w[4], e.position, why);
  }
  if (kind == "pad" && w.size() == 5 && w[2] == "axis") {
    auto v = Number(w[4]);
    if (!OneOf(w[3], kAxes)) {
      why = "pad axes are leftx lefty rightx righty lefttrigger righttrigger";
      return false;
    }
    if (!v || *v < -1 || *v > 1) {
      why = "a pad axis value is a number in -1..1";
      return false;
    }
    e.type = InputEventType::PadAxis;
    e.name = w[3];
    e.value = static_cast<float>(*v);
    return true;
  }
  if (kind == "pad" && w.size() == 5 && w[2] == "button") {
    if (!OneOf(w[3], kPadButtons)) {
      why = "unknown pad button \"" + std::string(w[3]) + "\"";
      return false;
    }
    if (!UpDown(w[4], InputEventType::PadButtonDown, InputEventType::PadButtonUp, e.type)) {
      why = "expected: pad button NAME down|up";
      return false;
    }
    e.name = w[3];
    return true;
  }
  // Pad lines with the wrong word count or a third word other than axis or button end here too,
  // and get the pad grammar instead of "unknown event".
  why = kind == "pad" ? "expected: pad axis NAME VALUE, or pad button NAME down|up"
                      : "unknown event \"" + std::string(kind) + "\" (key, mouse, touch or pad)";
  return false;
}

}  // namespace

std::optional<std::vector<ScriptedInput>> InputScript::Parse(std::string_view text, std::string& error) {
  std::vector<ScriptedInput> out;
  int lineNumber = 0;
  double last = 0.0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // On the last line end is text.size(), so pos moves past it and the loop ends. Empty text
    // counts as one blank line and gives an empty script, not an error.
    pos = end + 1;
    ++lineNumber;
    // Cut before the words are split, so a line holding only a comment is skipped like a blank
    // one.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto words = Words(line);
    if (words.empty()) continue;
    std::string why;
    ScriptedInput s;
    auto time = Number(words[0]);
    // The tests run in this order so that ParseEvent sees only lines with a valid time and a
    // second word. Equal times pass, which lets several events share one moment.
    if (!time || *time < 0) why = "a line starts with its time in seconds (0 or more)";
    else if (*time < last) why = "times must not go backwards";
    else if (words.size() < 2) why = "a time needs an event after it";
    else if (s.time = *time; ParseEvent(words, s, why)) {
      last = *time;
      out.push_back(std::move(s));
      continue;
    }
    error = Str("line ", lineNumber, ": ", why, ": \"", std::string(line), "\"");
    return std::nullopt;
  }
  return out;
}

bool InputScript::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(Str("--input ", path, ": cannot read the file"));
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string error;
  auto events = Parse(buffer.str(), error);
  if (!events) {
    Log::Error(Str("--input ", path, " ", error));
    return false;
  }
  Set(std::move(*events));
  return true;
}

// Replay starts again from the first event. PushDue stops at the first event not yet due, so the
// events must be in time order.
void InputScript::Set(std::vector<ScriptedInput> events) {
  events_ = std::move(events);
  next_ = 0;
}

// After a long frame, every event that fell due during it goes out in one call, in script order.
void InputScript::PushDue(double realTime) {
  const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  // A hair of tolerance: frame times summed in floats must not hold an event back a frame.
  while (next_ < events_.size() && events_[next_].time <= realTime + 1e-6) {
    // A copy is scaled, so the stored event keeps its fractions. On a 1280 x 720 screen, 0.50 0.90
    // becomes (640, 648).
    InputEvent e = events_[next_].event;
    if (events_[next_].fractional) e.position *= screen;
    InputQueue::Push(std::move(e));
    ++next_;
  }
}

}  // namespace engine
