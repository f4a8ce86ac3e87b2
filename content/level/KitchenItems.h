#pragma once
// The loose things of the kitchen chain, as templates the stations and the spawner copy:
// "BrokenEgg", "Whisk", "Roller", "Pide", and the puffs of smoke a bake and a delivery leave
// ("BakeSmoke", "DeliverySmoke"), which go by themselves once they have drifted off.
namespace content {

void RegisterKitchenItemTemplates();

}  // namespace content
