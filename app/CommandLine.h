#pragma once
// The command line of bazubazu (see README): parsed into options, or a one-line error.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct PrefOverride {
  std::string key;
  std::variant<int32_t, float> value;
};

struct Options {
  bool headless = false;
  bool autoplay = false;
  bool soak = false;  // the bot plays runs back to back (autoplay is set with it)
  bool help = false;
  std::optional<int> scene;
  std::optional<uint32_t> seed;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::string prefsPath;
  std::vector<PrefOverride> prefs;
  std::string screenshotPath;
  std::string reportPath;
  std::string inputPath;
  std::string assetsDir;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
