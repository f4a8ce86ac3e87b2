/*
 * Holds two process-wide tables that content fills and the world's builders are looked up in:
 * templates by name, scenes by number. Each table is a function-local static, made on first use,
 * so registering works even during static initialisation. Registering an existing key replaces its
 * entry.
 */
#include "engine/scene/Registry.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// std::less<> lets Find search with a string_view without making a string.
std::map<std::string, TemplateBuilder, std::less<>>& TemplateMap() {
  static std::map<std::string, TemplateBuilder, std::less<>> map;
  return map;
}

std::vector<SceneEntry>& SceneList() {
  static std::vector<SceneEntry> list;
  return list;
}

}  // namespace

void Templates::Register(std::string name, TemplateBuilder builder) {
  TemplateMap()[std::move(name)] = std::move(builder);
}

// The pointer stays good while other templates are registered, since map nodes do not move; Clear
// ends it.
const TemplateBuilder* Templates::Find(std::string_view name) {
  auto& map = TemplateMap();
  auto it = map.find(name);
  return it == map.end() ? nullptr : &it->second;
}

std::vector<std::string> Templates::Names() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : TemplateMap()) names.push_back(name);
  return names;
}

void Templates::Clear() { TemplateMap().clear(); }

void Scenes::Register(int number, std::string name, SceneBuilder builder) {
  auto& list = SceneList();
  for (auto& e : list) {
    if (e.number == number) {
      e = SceneEntry{number, std::move(name), std::move(builder)};
      return;
    }
  }
  list.push_back(SceneEntry{number, std::move(name), std::move(builder)});
  // Keeps the list in number order: adding 2 to 1, 3 gives 1, 2, 3. This may move entries, so
  // pointers from an earlier Find do not outlast it.
  std::sort(list.begin(), list.end(), [](const SceneEntry& a, const SceneEntry& b) { return a.number < b.number; });
}

const SceneEntry* Scenes::Find(int number) {
  for (const auto& e : SceneList())
    if (e.number == number) return &e;
  return nullptr;
}

const SceneEntry* Scenes::Find(std::string_view name) {
  for (const auto& e : SceneList())
    if (e.name == name) return &e;
  return nullptr;
}

std::vector<SceneEntry> Scenes::All() { return SceneList(); }
void Scenes::Clear() { SceneList().clear(); }

}  // namespace engine
