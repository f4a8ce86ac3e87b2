#pragma once
// Resources by name: text files from the assets folder (content/assets), and pictures that
// content generates and registers by name at start-up.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An RGBA picture, 8 bits a channel, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool Empty() const { return width <= 0 || height <= 0; }
};

class Resources {
 public:
  static void SetAssetsDir(std::string dir);
  static const std::string& AssetsDir();
  // The assets folder to use when none is given: $BAZUBAZU_ASSETS, then the folder beside the
  // executable, then the source tree's content/assets.
  static std::string FindAssetsDir(const std::string& executablePath);

  // Text of "<assets>/<name>" or, when the name has no extension, "<name>.json" / "<name>.txt".
  // Names are relative paths inside the assets folder; a name that leaves it is refused.
  // Absent or unreadable: nothing, with an error line that names the file.
  static std::optional<std::string> LoadText(std::string_view name);
  // Full path of an asset file, or "" when it does not exist or the name is refused.
  static std::string AssetPath(std::string_view name);

  using PictureMaker = std::function<Picture()>;
  static void RegisterPicture(std::string name, PictureMaker maker);
  // Made on first use and kept; an unknown name gives an empty picture and a warning.
  static const Picture& LoadPicture(std::string_view name);
  static void ClearPictures();
};

}  // namespace engine
