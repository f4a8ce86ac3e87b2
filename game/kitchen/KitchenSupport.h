#pragma once
// Small steps the stations of the kitchen and the truck bed share: what the hand holds, the
// guarded calls to the task panel, showing and hiding parts, a sound at a point, warnings that
// say where an object is, and swapping a finished station for a fresh copy of its template.
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Component;
class SceneObject;
}  // namespace engine

namespace game::kitchen {

// The object in the player's hand, or null (also when there is no hand in the scene).
engine::SceneObject* CarriedObject();
bool IsCarried(const engine::SceneObject& object);

// "\"Name\" at (x, y, z)", for warnings about content (on the stack: an egg that breaks on
// another names both, and eggs pile up under the hens).
engine::ShortStr Where(const engine::SceneObject& object);

// Whether task `task` is shown and its row `row` is not ticked yet.
bool IsRowOpen(int task, int row);
// Ticks `checklistID` when task `task` is shown and its row `row` is open; then asks for `next`.
// True when it ticked.
bool TickOpenRow(int task, int row, std::string_view checklistID, std::optional<int> next);
// Asks for task `next` when task `task` is shown.
void ShowTaskAfter(int task, int next);

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);
// Shows or hides the mesh renderer on the object (the object itself stays active).
void SetMeshShown(const engine::Ref<engine::SceneObject>& object, bool shown);
// Plays `clip` once from a temporary positional source where `at` stands (nothing when unset).
void PlayAt(const engine::Component& at, const engine::AudioClipPtr& clip);

// A fully positional source added to `object`, not started on creation, with the default distances.
engine::AudioSource& AddPositionalSource(engine::SceneObject& object);

// A copy of template `templateName` where `old` stands, under the same parent, after which `old`
// is destroyed. Null (and `old` is kept) when the template is unknown or `old` is unset.
engine::SceneObject* ReplaceWithTemplate(std::string_view templateName, const engine::Ref<engine::SceneObject>& old);

}  // namespace game::kitchen
