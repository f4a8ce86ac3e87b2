#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {
namespace {

template <typename T>
bool ParseInteger(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  size_t used = 0;
  try {
    out = std::stod(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size() && std::isfinite(out);
}

}  // namespace

const char* UsageText() {
  return "usage: bazubazu [--headless] [--scene N] [--seed S] [--frames N] [--seconds T]\n"
         "                [--prefs FILE] [--pref KEY=VALUE]... [--screenshot FILE] [--report FILE]\n"
         "                [--input FILE] [--autoplay] [--assets DIR]\n";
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
    } else if (a == "--help" || a == "-h") {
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
      double t = 0;
      if (!value(v) || !ParseNumber(v, t) || t < 0) return fail("--seconds needs a number of seconds, 0 or more");
      o.seconds = t;
    } else if (a == "--prefs") {
      if (!value(o.prefsPath) || o.prefsPath.empty()) return fail("--prefs needs a file path");
    } else if (a == "--pref") {
      if (!value(v)) return fail("--pref needs KEY=VALUE, e.g. --pref TutorialEnabled=1");
      const size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return fail("--pref needs KEY=VALUE, e.g. --pref TutorialEnabled=1");
      PrefOverride p{v.substr(0, eq), int32_t{0}};
      const std::string text = v.substr(eq + 1);
      if (text.find('.') != std::string::npos) {
        double f = 0;
        if (!ParseNumber(text, f) || std::abs(f) > std::numeric_limits<float>::max())
          return fail("--pref " + p.key + ": \"" + text + "\" is not a number");
        p.value = static_cast<float>(f);
      } else {
        int32_t n = 0;
        if (!ParseInteger(text, n)) return fail("--pref " + p.key + ": \"" + text + "\" is not a whole number");
        p.value = n;
      }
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
  return r;
}

}  // namespace app
