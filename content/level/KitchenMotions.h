#pragma once
// The motions of the kitchen chain and the truck, as animation controllers shared by every copy:
// the bowl taking flour and egg and whisking them into a dough, the rolling pin working the dough
// twice, the hens' idle, walk, run and laying, the truck's door, and the bobbing arrow over the bed.
#include <functional>
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace content {

// Triggers "flour", "egg", "whisk" over the children "Shell", "FlourIn", "EggIn" and "Spinner"; the
// whisking ends by showing the child "Dough".
std::shared_ptr<const engine::AnimatorController> BowlController();
inline constexpr float kWhiskingSeconds = 2.4f;
inline constexpr float kDoughReadySeconds = 3.1f;  // just after the fresh whisk comes
// Triggers "1" and "2" over "Pin" and "HalfRolled"; the second rolling ends by calling `rolled`.
std::shared_ptr<const engine::AnimatorController> RollerController(std::function<void(engine::Animator&)> rolled);
inline constexpr float kRollingSeconds = 0.9f;
// Bools "isWalking", "isRunning", trigger "getEgg" over the parts of meshes::BuildChicken.
std::shared_ptr<const engine::AnimatorController> ChickenController();
// Triggers "Open" and "Close" swinging the object itself about y.
std::shared_ptr<const engine::AnimatorController> TruckDoorMotion();
// A slow bob and turn of the child "Arrow", for as long as the animator is enabled.
std::shared_ptr<const engine::AnimatorController> IndicatorBob();

}  // namespace content
