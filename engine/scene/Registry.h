#pragma once
// Named object templates and numbered scenes, registered once by content at start-up.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class SceneObject;

// A template builds one object (with its components and children) and returns its root.
using TemplateBuilder = std::function<SceneObject&(World&)>;
using SceneBuilder = std::function<void(World&)>;

class Templates {
 public:
  static void Register(std::string name, TemplateBuilder builder);
  static const TemplateBuilder* Find(std::string_view name);
  static std::vector<std::string> Names();
  static void Clear();
};

struct SceneEntry {
  int number;
  std::string name;
  SceneBuilder build;
};

class Scenes {
 public:
  static void Register(int number, std::string name, SceneBuilder builder);
  static const SceneEntry* Find(int number);
  static const SceneEntry* Find(std::string_view name);
  static std::vector<SceneEntry> All();
  static void Clear();
};

}  // namespace engine
