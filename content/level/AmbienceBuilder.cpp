/*
 * Sets up the level's background sound: looping beds and occasional calls handed to a mixer, loops
 * that stand at the furnace and the coop, and the sounds that warn of the creature. The night has
 * to be built before the warnings, which look up its "NightAmbience" object by name and use it
 * unchecked. Without the creature the night still plays; without the captions line the warnings
 * are still wired up, only not written out.
 */
#include "content/level/AmbienceBuilder.h"

#include "content/level/PropPlacing.h"
#include "content/level/SoundCaptions.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/ambient/AmbienceMixer.h"
#include "game/ambient/SoundOcclusion.h"
#include "game/monster/BazuBazuAI.h"
#include "game/monster/DangerHeartbeat.h"
#include "game/monster/MonsterBreathing.h"

namespace content {
using namespace engine;

namespace {

// How far the creature's breath carries, and the heartbeat's level that earns a caption.
constexpr float kBreathHeard = 32.0f;
constexpr float kHeartbeatCaptioned = 0.25f;
// How far the chase music pushes the night down, and how fast.
constexpr float kChaseDuck = 0.35f, kChaseDuckSeconds = 0.8f;

AudioSource& Bed(World& w, Transform* parent, const char* name, const char* clip) {
  AudioSource& s = w.CreateObject(name, parent).AddComponent<AudioSource>();
  s.clip = SoundBank::Get(clip);
  s.loop = true;
  s.group = AudioGroup::Ambience;
  s.volume = 0.0f;  // the mixer brings it in
  return s;
}

// A loop standing at a place of the map, heard round it and fading with distance.
void PlaceLoop(LevelContext& level, Transform* parent, const char* name, const char* place, const char* clip,
               float volume, float reach) {
  SceneObject& o = level.world.CreateObject(name, parent);
  o.GetTransform().SetPosition(level.Ground(place) + Vec3(0, 0.8f, 0));
  AudioSource& s = AddPositionalSource(o, reach);
  s.minDistance = 1.5f;
  s.clip = SoundBank::Get(clip);
  // Nothing else here starts this loop, since it is not given to the mixer as a bed is, so it
  // starts itself at its fixed volume.
  s.loop = s.playOnAwake = true;
  s.volume = volume;
  s.group = AudioGroup::Ambience;
}

// `every` holds two times in seconds, the shorter first: 16 and 38 for the owl.
game::AmbienceMixer::Call Calls(const char* family, Vec2 every, float distance, float volume, float reach,
                                bool indoorsOnly = false) {
  return {.clips = SoundBank::Family(family), .everySeconds = every, .distance = distance, .volume = volume,
          .indoorsOnly = indoorsOnly, .reach = reach};
}

void BuildNight(LevelContext& level) {
  World& w = level.world;
  SceneObject& night = w.CreateObject("NightAmbience");
  Transform* n = &night.GetTransform();
  game::AmbienceMixer& mixer = night.AddComponent<game::AmbienceMixer>();
  // Indoors the wind drops from 0.6 to 0.2 and the insects from 0.4 to 0.06. The swell lengths, 23
  // and 31 seconds, share no factor, so the two cycles fall back into step only after 713 seconds.
  mixer.beds.push_back({.source = Ref<AudioSource>(&Bed(w, n, "Wind", "wind_loop")), .outdoors = 0.6f,
                        .indoors = 0.2f, .indoorTreble = 0.25f, .swellDepth = 0.65f, .swellSeconds = 23.0f});
  mixer.beds.push_back({.source = Ref<AudioSource>(&Bed(w, n, "Insects", "insects_loop")), .outdoors = 0.4f,
                        .indoors = 0.06f, .indoorTreble = 0.3f, .swellDepth = 0.3f, .swellSeconds = 31.0f});
  // Every kind other than House gets the small room's reverb, so a new RoomKind lands there too
  // unless it is given its own case.
  for (const SoundRoom& room : LevelMap::SoundRooms()) {
    mixer.rooms.push_back({.centre = room.centre, .halfSize = room.halfSize, .yawDegrees = room.yaw,
                           .reverb = room.kind == RoomKind::House ? RoomReverb::WoodenRoom
                                                                  : RoomReverb::SmallWoodenRoom});
  }
  mixer.calls.push_back(Calls("owl_hoot", {16.0f, 38.0f}, 35.0f, 0.55f, 70.0f));
  mixer.calls.push_back(Calls("dog_bark_far", {24.0f, 55.0f}, 55.0f, 0.5f, 90.0f));
  mixer.calls.push_back(Calls("house_creak", {5.0f, 13.0f}, 0.0f, 0.5f, 12.0f, true));
  PlaceLoop(level, n, "FurnaceEmbers", "Furnace", "embers_loop", 0.55f, 11.0f);
  PlaceLoop(level, n, "CoopMurmur", "ChickenCoop", "chickens_murmur_loop", 0.5f, 13.0f);
  // Acts on the whole Ambience group, so the beds and the placed loops sink together under the
  // music. The creature's breath is in the Voice group and keeps its level through a chase.
  AudioWorld::Of(w).Mix().DuckWhileHeard(AudioGroup::Music, AudioGroup::Ambience, kChaseDuck, kChaseDuckSeconds);
}

// A playing loop turned down to nothing does not count as heard, and a missing source or listener
// gives false. The distance itself is included: at exactly `metres` it is still heard.
bool HeardWithin(World& w, const AudioSource* s, float metres) {
  const AudioListener* ears = AudioWorld::Of(w).ActiveListener();
  return s && ears && s->IsPlaying() && s->HeardVolume() > 0.01f &&
         glm::distance(ears->GetTransform().Position(), s->GetTransform().Position()) <= metres;
}

// The creature heard before it is seen: its breath, its sounds muffled by walls, the heartbeat.
void BuildWarnings(LevelContext& level) {
  World& w = level.world;
  SceneObject* monster = w.Find("BazuBazu");
  game::BazuBazuAI* ai = monster ? monster->GetComponent<game::BazuBazuAI>() : nullptr;
  if (!ai) {
    Log::Warning("ambience: no \"BazuBazu\" with its AI in the level, so nothing warns of it");
    return;
  }
  // Sits on the creature itself and so moves with it. The caption tests the same distance, so a
  // change to the constant shifts both together.
  AudioSource& breath = AddPositionalSource(*monster, kBreathHeard);
  breath.minDistance = 2.0f;
  breath.clip = SoundBank::Get("monster_breath_loop");
  breath.volume = 0.0f;
  breath.group = AudioGroup::Voice;
  breath.priority = AudioPriority::High;
  game::MonsterBreathing& breathing = monster->AddComponent<game::MonsterBreathing>();
  breathing.monster = Ref<game::BazuBazuAI>(ai);
  breathing.breath = Ref<AudioSource>(&breath);

  game::SoundOcclusion& walls = w.Find("NightAmbience")->AddComponent<game::SoundOcclusion>();
  // The creature's own two sources are taken from its AI at this point, so they must be set before
  // the ambience is built.
  walls.sources = {ai->footstepSource, ai->voiceSource, Ref<AudioSource>(&breath)};
  LayerMask blockers = PhysicsWorld::DefaultRaycastLayers();
  // The bodies at either end of the line from creature to ear, and what the player carries, must
  // not count as walls. A name with no layer gives a negative number and is skipped.
  for (const char* layer : {"Player", "Monster", "CarriedItem"})
    if (const int l = Layers::NameToLayer(layer); l >= 0) blockers = blockers.Without(l);
  walls.blockers = blockers;

  // Stays null when there is no player camera; the heartbeat's caption is then left out as well.
  game::DangerHeartbeat* heart = nullptr;
  if (SceneObject* camera = w.Find("PlayerCamera")) {
    SceneObject& chest = w.CreateObject("Heartbeat", &camera->GetTransform());
    AudioSource& beat = chest.AddComponent<AudioSource>();
    beat.clip = SoundBank::Get("heartbeat_loop");
    beat.priority = AudioPriority::High;
    heart = &chest.AddComponent<game::DangerHeartbeat>();
    heart->monster = Ref<game::BazuBazuAI>(ai);
    heart->beat = Ref<AudioSource>(&beat);
  }

  SceneObject* line = w.Find("Captions");
  SoundCaptions* captions = line ? line->GetComponent<SoundCaptions>() : nullptr;
  if (!captions) return;
  // The captions run these checks long after this function has returned, so they hold Refs that
  // can be tested for a vanished object. The world is held by plain reference and must outlive
  // them.
  const Ref<AudioSource> breathRef(&breath);
  captions->Add("[heavy breathing]", [&w, breathRef] { return HeardWithin(w, breathRef.Get(), kBreathHeard); });
  if (heart) {
    const Ref<game::DangerHeartbeat> heartRef(heart);
    captions->Add("[your heart pounds]", [heartRef] { return heartRef && heartRef->Level() > kHeartbeatCaptioned; });
  }
}

}  // namespace

void BuildAmbience(LevelContext& level) {
  BuildNight(level);
  BuildWarnings(level);
}

}  // namespace content
