/*
 * Looks up text files under one assets folder and builds named pictures on demand. A text name is
 * checked by SafeName, resolved to a path by AssetPath and then read whole by LoadText. A picture
 * must be registered with a maker function before it is loaded; the first load runs the maker and
 * later loads return the stored result. The folder, the makers and the finished pictures live in
 * one state object shared by all calls.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

#ifndef BAZU_ASSETS_DIR
#define BAZU_ASSETS_DIR "content/assets"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

struct ResourceState {
  std::string assetsDir = BAZU_ASSETS_DIR;
  std::map<std::string, Resources::PictureMaker, std::less<>> makers;
  std::map<std::string, Picture, std::less<>> pictures;
};

ResourceState& S() {
  static ResourceState state;
  return state;
}

// Compares whole path parts, so "a..b" passes while "a/../b" is refused even though it would end
// up inside the folder.
bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  const fs::path p{std::string(name)};
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

void Resources::SetAssetsDir(std::string dir) { S().assetsDir = std::move(dir); }
const std::string& Resources::AssetsDir() { return S().assetsDir; }

std::string Resources::FindAssetsDir(const std::string& executablePath) {
  if (const char* env = std::getenv("BAZUBAZU_ASSETS"); env && *env) return env;
  std::error_code ec;
  const fs::path beside = fs::path(executablePath).parent_path() / "assets";
  // The error_code overload answers false on failure instead of throwing. Without the empty check,
  // "assets" would be looked up in the working directory.
  if (!executablePath.empty() && fs::is_directory(beside, ec)) return beside.string();
  return BAZU_ASSETS_DIR;
}

std::string Resources::AssetPath(std::string_view name) {
  if (!SafeName(name)) return {};
  const fs::path base = fs::path(S().assetsDir) / std::string(name);
  std::error_code ec;
  if (fs::is_regular_file(base, ec)) return base.string();
  // "levels" tries levels.json, then levels.txt; "levels.v2" already counts as having an
  // extension, so neither is tried.
  if (!base.has_extension()) {
    for (const char* ext : {".json", ".txt"}) {
      fs::path p = base;
      p += ext;
      if (fs::is_regular_file(p, ec)) return p.string();
    }
  }
  return {};
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  if (!SafeName(name)) {
    Log::Error(Str("resource name \"", name, "\" is not a plain name inside the assets folder"));
    return std::nullopt;
  }
  const std::string path = AssetPath(name);
  if (path.empty()) {
    Log::Error(Str("text resource \"", name, "\" not found in ", S().assetsDir));
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(Str("cannot read ", path));
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void Resources::RegisterPicture(std::string name, PictureMaker maker) {
  // Dropping the finished picture makes a new maker take effect on the next load, but ends
  // references to the old one. It must precede the line that moves the name away.
  S().pictures.erase(name);
  S().makers[std::move(name)] = std::move(maker);
}

const Picture& Resources::LoadPicture(std::string_view name) {
  static const Picture empty;
  auto& s = S();
  if (auto it = s.pictures.find(name); it != s.pictures.end()) return it->second;
  auto maker = s.makers.find(name);
  if (maker == s.makers.end()) {
    Log::Warning(Str("no picture named \"", name, "\""));
    return empty;
  }
  // Map nodes stay put, so the reference outlives later insertions, until this name is registered
  // again or ClearPictures runs.
  return s.pictures.emplace(std::string(name), maker->second()).first->second;
}

void Resources::ClearPictures() {
  S().pictures.clear();
  S().makers.clear();
}

}  // namespace engine
