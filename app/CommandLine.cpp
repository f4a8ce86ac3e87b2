/*
 * Turns the arguments into Options in one pass from left to right and stops at the first one it
 * cannot accept. A value is taken from the argument after its option, then read by ParseInteger,
 * ParseSeconds or ParsePrefOption, or kept as text when it is a path. The error string decides the
 * outcome: options read before a failure stay in the result, so callers look at the error first.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "app/NumberText.h"
#include "app/PrefOption.h"

namespace app {
namespace {

// from_chars takes no leading space or plus and, for an unsigned type, no minus, so "-1" fails as
// a uint32_t. Requiring ptr == end turns away "12x", and a number too big for T comes back as an
// error in ec.
template <typename T>
bool ParseInteger(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// "" with the time in `out`, or the message for the user.
std::string ParseSeconds(const std::string& text, double& out) {
  switch (ParseDecimal(text, out)) {
    case NumberText::Ok:
      // "-0" passes, since negative zero is not below 0.
      return out < 0 ? "--seconds needs a number of seconds, 0 or more" : "";
    case NumberText::NotDecimal:
      break;
    case NumberText::TooLarge:
      return "--seconds " + text + ": too large to be a number of seconds (it overflows)";
    case NumberText::TooSmall:
      return "--seconds " + text + ": too small to tell from 0 (it underflows); give 0 or a usable number";
  }
  return "--seconds needs a number of seconds, 0 or more, in decimal (e.g. 2.5)";
}

}  // namespace

const char* UsageText() {
  return "usage: bazubazu [--headless] [--scene N] [--seed S] [--frames N] [--seconds T]\n"
         "                [--prefs FILE] [--pref KEY=VALUE]... [--screenshot FILE] [--report FILE]\n"
         "                [--input FILE] [--autoplay] [--soak] [--assets DIR]\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own ++i then goes past it. The next argument is taken
    // whatever it looks like: after --report, "--soak" is a file name.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--soak") {
      o.autoplay = true;
      o.soak = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still ends in an error.
      o.help = true;
    } else if (a == "--scene") {
      int n = 0;
      if (!value(v) || !ParseInteger(v, n) || n < 0) return fail("--scene needs a scene number, e.g. --scene 1");
      o.scene = n;
    } else if (a == "--seed") {
      uint32_t s = 0;
      if (!value(v) || !ParseInteger(v, s)) return fail("--seed needs a whole number from 0 to 4294967295");
      o.seed = s;
    } else if (a == "--frames") {
      int64_t n = 0;
      if (!value(v) || !ParseInteger(v, n) || n < 0) return fail("--frames needs a whole number of frames, 0 or more");
      o.frames = n;
    } else if (a == "--seconds") {
      if (!value(v)) return fail("--seconds needs a number of seconds, 0 or more");
      double t = 0;
      if (std::string error = ParseSeconds(v, t); !error.empty()) return fail(std::move(error));
      o.seconds = t;
    } else if (a == "--prefs") {
      // An empty path is refused because an empty string in Options means the option was not
      // given.
      if (!value(o.prefsPath) || o.prefsPath.empty()) return fail("--prefs needs a file path");
    } else if (a == "--pref") {
      PrefOverride p;
      if (!value(v)) return fail("--pref needs KEY=VALUE, e.g. --pref TutorialEnabled=1");
      if (std::string error = ParsePrefOption(v, p); !error.empty()) return fail(std::move(error));
      o.prefs.push_back(std::move(p));
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath) || o.screenshotPath.empty()) return fail("--screenshot needs a file path");
    } else if (a == "--report") {
      if (!value(o.reportPath) || o.reportPath.empty()) return fail("--report needs a file path");
    } else if (a == "--input") {
      if (!value(o.inputPath) || o.inputPath.empty()) return fail("--input needs a file path");
    } else if (a == "--assets") {
      if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a folder");
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  // Waits until the loop is done because the two options may come in either order.
  if (o.headless && !o.screenshotPath.empty())
    return fail("--screenshot needs a window to draw, and --headless has none: drop --headless "
                "(with no display, set SDL_VIDEODRIVER=offscreen)");
  return r;
}

}  // namespace app
