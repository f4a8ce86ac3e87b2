/*
 * Keeps one process-wide table of names in which a layer's number is its index and an empty string
 * marks a free slot. Define, the lookups and LayerMask::Named all go through that table, so a mask
 * built by name holds only layers defined before it was built.
 */
#include "engine/scene/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, Layers::kMaxLayers>& Names() {
  static std::array<std::string, Layers::kMaxLayers> names = [] {
    std::array<std::string, Layers::kMaxLayers> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

}  // namespace

int Layers::Define(std::string_view name) {
  // Defining a known name again returns its old number and takes no second slot.
  if (const int existing = NameToLayer(name); existing >= 0) return existing;
  auto& names = Names();
  for (int i = 1; i < kMaxLayers; ++i) {
    if (names[static_cast<size_t>(i)].empty()) {
      names[static_cast<size_t>(i)] = std::string(name);
      return i;
    }
  }
  Log::Warning(Str("no free layer left for \"", name, "\""));
  return -1;
}

int Layers::NameToLayer(std::string_view name) {
  // Without this an empty name would match the first free slot.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kMaxLayers; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  return (layer >= 0 && layer < kMaxLayers) ? Names()[static_cast<size_t>(layer)] : none;
}

void Layers::ResetForTests() {
  auto& names = Names();
  for (auto& n : names) n.clear();
  names[0] = "Default";
}

LayerMask LayerMask::Named(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // An unknown name gives -1, for which Of yields no bits: "Default" plus an undefined name gives
  // the mask 1.
  for (std::string_view n : names) mask = mask.With(Layers::NameToLayer(n));
  return mask;
}

}  // namespace engine
