#pragma once
// Layers by name (up to 32). Layer 0 is "Default"; content defines the others by name once,
// and everything after refers to them by name or by number.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kMaxLayers = 32;
  static constexpr int kDefault = 0;
  // Returns the layer's number, defining it when new; -1 (with a warning) when all 32 are taken.
  static int Define(std::string_view name);
  // The number of a defined layer, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" when it is not defined.
  static const std::string& LayerToName(int layer);
  static void ResetForTests();
};

// A set of layers, as queries take it.
class LayerMask {
 public:
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t bits) : bits_(bits) {}
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask None() { return LayerMask(0u); }
  static constexpr LayerMask Of(int layer) {
    return (layer >= 0 && layer < 32) ? LayerMask(1u << layer) : LayerMask();
  }
  // Layers by name; unknown names are left out.
  static LayerMask Named(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits_ >> layer) & 1u; }
  constexpr LayerMask With(int layer) const { return LayerMask(bits_ | Of(layer).bits_); }
  constexpr LayerMask Without(int layer) const { return LayerMask(bits_ & ~Of(layer).bits_); }
  constexpr uint32_t Bits() const { return bits_; }
  constexpr bool operator==(const LayerMask&) const = default;

 private:
  uint32_t bits_ = 0;
};

}  // namespace engine
