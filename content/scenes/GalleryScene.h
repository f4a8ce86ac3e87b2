#pragma once
// "Gallery" (scene 91): every model of the catalog in one row on dark ground, each on a slowly
// turning stand with its name under it, in the level's night, fog and flashlight. The camera
// tours the row at the player's eye height: first in stops 3 m from the models, then in stops
// 10 m away, each held 120 frames (the log names every stop's models and a frame to shoot it):
//   bazubazu --scene 91 --frames 60 --screenshot near.png     (the first stop, 3 m)
// and GalleryCamera::FrameAt(stop) frames for any other stop.
namespace engine {
class World;
}

namespace content {

inline constexpr int kGallerySceneNumber = 91;
inline constexpr const char* kGallerySceneName = "Gallery";
// Stand objects are named "Stand: " and the model's name.
inline constexpr const char* kGalleryStandPrefix = "Stand: ";

void RegisterGalleryScene();
void BuildGalleryScene(engine::World& world);

}  // namespace content
