#pragma once
// The loose things of the assembly and the treasure hunt, as templates: the four kinds of
// electronic part ("Metal Things", "Wire Spool", "Battery Pack", "Electronic Card"), the metal
// detector the station puts together ("MetalDetector") and the golden statue ("BazuBazuGolden").
// Each is seen, solid, picked up, and held in a pose of its own.
namespace content {

inline constexpr const char* kDetectorTemplate = "MetalDetector";
inline constexpr const char* kStatueTemplate = "BazuBazuGolden";

void RegisterToolItemTemplates();

}  // namespace content
