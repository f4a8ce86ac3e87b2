#include "content/Content.h"

#include "content/bot/AutoplayBot.h"
#include "content/scenes/GalleryScene.h"
#include "content/scenes/LookScene.h"
#include "content/scenes/PlayerSettings.h"
#include "content/scenes/GameScenes.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioWorld.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace content {

void RegisterContent() {
  RegisterGameScenes();
  RegisterLookScene();
  RegisterGalleryScene();
}

void InstallSystems(engine::World& world, engine::Platform& platform) {
  // Made up front so that the navigation mesh bakes as each scene is built, not on first use.
  engine::PhysicsWorld::Of(world);
  engine::NavigationWorld::Of(world);
  // Headless runs keep exact playing states on the game clock without a device.
  engine::AudioWorld::SetDefaultSettings(
      {.device = platform.Headless() ? engine::AudioDevice::Null : engine::AudioDevice::System});
  SoundBank::Generate();
  ApplyStoredSettings();  // the sound volume and the fullscreen the player chose
}

bool StartAutoplay(engine::World& world, bool soak) {
  InstallAutoplay(world, soak);
  return true;
}

}  // namespace content
