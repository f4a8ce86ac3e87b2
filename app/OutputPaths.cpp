/*
 * Checks the output paths named in the options and gives the first problem found as text.
 * CheckFile looks only at the path and its folder and creates nothing; the preference path must
 * then also satisfy PrefStore.
 */
#include "app/OutputPaths.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Prefs.h"

namespace app {
namespace {
namespace fs = std::filesystem;

// A file that is there or not, in a folder that is there and that we may write into.
std::string CheckFile(const char* option, const std::string& path) {
  const std::string said = std::string(option) + " " + path + ": ";
  // back() needs a non-empty path, which the loop in CheckOutputPaths ensures by skipping options
  // not given.
  if (path.back() == '/') return said + "it ends with / and so names a folder, not a file";
  std::error_code ec;
  if (fs::is_directory(path, ec)) return said + "it is a folder, not a file";
  const fs::path parent = fs::path(path).parent_path();
  // A bare name such as report.json has an empty parent, so the current folder is checked instead.
  const fs::path folder = parent.empty() ? fs::path(".") : parent;
  if (!fs::exists(folder, ec)) return said + "the folder " + folder.string() + " does not exist";
  if (!fs::is_directory(folder, ec)) return said + folder.string() + " is not a folder";
  // Making a file in a folder takes both write and search permission on it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return said + "cannot write into " + folder.string() + " (" + std::strerror(errno) + ")";
  return "";
}

}  // namespace

std::string CheckOutputPaths(const Options& o) {
  const struct {
    const char* option;
    const std::string& path;
  } outputs[] = {{"--report", o.reportPath}, {"--screenshot", o.screenshotPath}, {"--prefs", o.prefsPath}};
  for (const auto& out : outputs) {
    if (out.path.empty()) continue;
    if (std::string error = CheckFile(out.option, out.path); !error.empty()) return error;
  }
  if (o.prefsPath.empty()) return "";
  const std::string why = engine::PrefStore::UnusablePath(o.prefsPath);
  return why.empty() ? "" : "--prefs " + o.prefsPath + ": " + why + "; give a preference file";
}

}  // namespace app
