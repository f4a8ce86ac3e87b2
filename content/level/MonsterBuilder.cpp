/*
 * Assembles the monster in one pass: animator, body and capsule first, then the ragdoll limbs, the
 * eyes and the AI component, which is handed references to them and its patrol points. AddSounds,
 * WirePlayer and BuildMonsterCaptions then work on that AI, the captions by asking after its state
 * and its speakers. The player, its camera and the status manager are looked up by name, so they
 * must be built before BuildMonster runs. The AI starts passive and is handed to a MonsterWake.
 */
#include "content/level/MonsterBuilder.h"

#include <string>

#include "content/level/HidingPlaces.h"
#include "content/level/SoundCaptions.h"
#include "content/level/UiKit.h"
#include "content/level/MonsterWake.h"
#include "content/meshes/MonsterModel.h"
#include "content/meshes/Surfaces.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/CameraShake.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Registry.h"
#include "game/monster/BazuBazuAI.h"
#include "game/player/PlayerController.h"
#include "game/status/GameStatusManager.h"

namespace content {
using namespace engine;

namespace {

constexpr float kBodyRadius = 0.3f;
// How far its voice and its steps carry (their speakers' reach) and are captioned: further
// than it sees (21 m), so a player who listens hears it coming.
constexpr float kVoiceHeard = 40.0f, kStepsHeard = 40.0f;

// Registers a recipe, not an object: no smoke exists until the template is instantiated by its
// name, which BuildMonster hands to the AI as ragdollSmokePrefab. The effect then starts by itself
// through playOnCreate.
void RegisterSmoke() {
  Templates::Register(kMonsterSmoke, [](World& w) -> SceneObject& {
    SceneObject& o = w.CreateObject(kMonsterSmoke);
    ParticleEffect& smoke = o.AddComponent<ParticleEffect>(ParticleEffect::Kind::Smoke);
    smoke.playOnCreate = true;
    smoke.duration = 1.2f;
    smoke.burstCount = 40;
    smoke.ratePerSecond = 25;
    smoke.shapeRadius = 0.6f;
    smoke.spreadAngle = 70;
    smoke.startSize = {0.4f, 0.8f};
    smoke.startLifetime = {1.0f, 2.2f};
    smoke.startColour = Vec4(0.42f, 0.4f, 0.4f, 0.75f);
    // The alpha runs from 0.75 down to 0, so a puff fades out instead of vanishing at the end of
    // its life.
    smoke.endColour = Vec4(0.25f, 0.24f, 0.24f, 0);
    return o;
  });
}

// Adds a new source on each call, so the monster ends up with several on one object. Keep the
// returned reference: GetComponent could not tell the feet from the voice.
AudioSource& Speaker(SceneObject& on, float maxDistance, float volume) {
  AudioSource& s = on.AddComponent<AudioSource>();
  s.spatialBlend = 1;
  s.minDistance = 2;
  s.maxDistance = maxDistance;
  s.volume = volume;
  return s;
}

// The limbs hang from their joints, held by ball joints to the limb above, kinematic and with
// their colliders off until a stun lets them fall.
void AddRagdoll(SceneObject& monster) {
  for (const meshes::MonsterJoint& j : meshes::MonsterJoints()) {
    // The limb is used without a null check, so each joint path has to exist in the body;
    // BuildMonsterBody must have run first.
    SceneObject& limb = monster.GetTransform().Find(j.path)->Object();
    RigidBody& body = limb.AddComponent<RigidBody>();
    body.SetKinematic(true);
    body.SetMass(4);
    body.SetAngularDrag(0.4f);
    BoxCollider& box = limb.AddComponent<BoxCollider>();
    box.SetSize(j.limb);
    // Shifts the box by half its length so that one end sits at the joint. A limb 0.6 m long gets
    // its centre 0.3 m above the joint when `up` is set and 0.3 m below it otherwise.
    box.SetCentre(Vec3(0, (j.up ? 0.5f : -0.5f) * j.limb.y, 0));
    box.SetEnabled(false);
    // A path with a '/' names a limb that hangs below another and needs a joint to hold it; a path
    // without one has no limb above it to be tied to.
    if (std::string(j.path).find('/') != std::string::npos) limb.AddComponent<BallJoint>();
  }
}

void AddSounds(game::BazuBazuAI& ai, SceneObject& monster) {
  AudioSource& feet = Speaker(monster, kStepsHeard, 0.9f);
  feet.priority = AudioPriority::Critical;  // never lost in a burst of other sounds
  ai.footstepSource = Ref<AudioSource>(&feet);
  // Steps are keyed by the same tag constants that mark the ground, so a new ground kind needs a
  // pair here and another in the player's Footsteps list.
  for (auto [tag, family] : {std::pair{kGroundGrass, "monster_step_grass"}, std::pair{kGroundDirt, "monster_step_dirt"},
                             std::pair{kGroundWood, "monster_step_wood"}, std::pair{kGroundStone, "monster_step_stone"}})
    ai.footstepData.push_back({tag, SoundBank::Family(family)});
  AudioSource& voice = Speaker(monster, kVoiceHeard, 1);
  voice.group = AudioGroup::Voice;
  voice.priority = AudioPriority::High;
  ai.voiceSource = Ref<AudioSource>(&voice);
  ai.searchVoiceClips = SoundBank::Family("monster_voice_patrol");
  ai.chaseVoiceClips = SoundBank::Family("monster_voice_chase");
  ai.foundVoiceClips = SoundBank::Family("monster_voice_found");
  // The chase music is heard everywhere; it is the monster's, so the catch cuts it.
  AudioSource& music = monster.AddComponent<AudioSource>();
  music.clip = SoundBank::Get("chase_music_loop");
  music.loop = true;
  music.volume = 0.8f;
  music.group = AudioGroup::Music;
  music.priority = AudioPriority::High;
  ai.chaseMusicSource = Ref<AudioSource>(&music);
  ai.ragdollAudioSource = Ref<AudioSource>(&Speaker(monster, 30, 1));
  ai.faintClips = SoundBank::Family("monster_faint");
}

// What the catch reaches on the player's side: the spawn point, the scream's speaker (not the
// monster's: its own are muted then), the shake on the player's camera.
void WirePlayer(LevelContext& level, game::BazuBazuAI& ai) {
  World& w = level.world;
  game::PlayerController& player = level.Made<game::PlayerController>("Player");
  ai.playerTransform = Ref<SceneObject>(&player.Object());
  SceneObject& spawn = w.CreateObject("PlayerSpawn");
  // The position is copied once, from where the player stands at this moment, so the player must
  // already be at its start. The identity rotation matches the way BuildPlayer leaves it facing.
  spawn.GetTransform().SetPositionAndRotation(player.GetTransform().Position(), math::Identity());
  ai.playerSpawnPoint = Ref<SceneObject>(&spawn);
  SceneObject& camera = *w.Find("PlayerCamera");
  // An existing shake is reused, so the camera does not end up with two of them.
  CameraShake* shake = camera.GetComponent<CameraShake>();
  ai.cameraShake = Ref<CameraShake>(shake ? shake : &camera.AddComponent<CameraShake>());
  // As a child of the camera, which also carries the listener, the speaker moves with the player's
  // ears.
  SceneObject& speaker = w.CreateObject("JumpscareSpeaker", &camera.GetTransform());
  AudioSource& scream = speaker.AddComponent<AudioSource>();
  scream.clip = SoundBank::Get("jumpscare");
  scream.priority = AudioPriority::Critical;
  ai.jumpscareAudio = Ref<AudioSource>(&scream);
}

// Heard within `metres` of the player's ears, not muted.
bool HeardNear(World& w, const Ref<AudioSource>& source, float metres) {
  // The source and the listener are tested before their transforms are read, so a missing one
  // simply counts as not heard. Volume plays no part: only playing, mute and distance do, and a
  // source at exactly `metres` still counts.
  const AudioListener* ears = AudioWorld::Of(w).ActiveListener();
  return source && source->IsPlaying() && !source->mute && ears &&
         glm::distance(ears->GetTransform().Position(), source->GetTransform().Position()) <= metres;
}

// The line at the bottom of the screen for the monster's sounds.
void BuildMonsterCaptions(LevelContext& level, game::BazuBazuAI& ai) {
  World* w = &level.world;
  Label& line = ui::Text(*w, "Captions", level.Readouts(), ui::Place::At({0.5f, 1}, {0, -170}, {1500, 70}), "", 42);
  line.style.colour = Vec4(1.0f, 0.95f, 0.8f, 0.95f);
  line.style.fontStyle = FontStyle::Italic;
  SoundCaptions& captions = line.Object().AddComponent<SoundCaptions>();
  captions.line = Ref<Label>(&line);
  // The conditions below are kept and called long after this function returns, so they capture a
  // Ref and test it on each call instead of holding the `ai` reference.
  const Ref<game::BazuBazuAI> monster(&ai);
  // `was` keeps the state seen at the previous call, so the condition is true only on the step
  // from Patrol to Chase. Patrol then Chase gives true; the next call sees Chase after Chase and
  // gives false. A chase entered from another state is not announced, nor is one without found
  // clips to play.
  captions.Add("[it found you]", [monster, was = game::BazuBazuAI::AIState::Patrol]() mutable {
    if (!monster) return false;
    const bool found = was == game::BazuBazuAI::AIState::Patrol && monster->state == game::BazuBazuAI::AIState::Chase;
    was = monster->state;
    return found && !monster->foundVoiceClips.empty();
  }, 2.5f);
  captions.Add("[chase music]", [monster] {
    const Ref<AudioSource>& music = monster ? monster->chaseMusicSource : Ref<AudioSource>();
    // The volume test drops the caption once the music has faded to 0.05 or less, even if its
    // source is still playing.
    return music && music->IsPlaying() && !music->mute && music->volume > 0.05f;
  });
  captions.Add("[a voice calls out]", [w, monster] { return monster && HeardNear(*w, monster->voiceSource, kVoiceHeard); });
  captions.Add("[footsteps nearby]", [w, monster] { return monster && HeardNear(*w, monster->footstepSource, kStepsHeard); });
}

}  // namespace

void BuildMonster(LevelContext& level) {
  World& w = level.world;
  BuildHidingPlaces(level);  // the cover its hunt is played round
  RegisterSmoke();
  // The layer is only looked up here; it is applied further down, when the limbs exist.
  const int layer = Layers::NameToLayer("Monster");
  SceneObject& monster = w.CreateObject("BazuBazu");
  // It starts at the far north of its round, facing south over the farm.
  monster.GetTransform().SetPositionAndRotation(level.Ground(kMonsterStart), math::FromEuler({0, 180, 0}));
  NavAgent& agent = monster.AddComponent<NavAgent>();
  agent.stoppingDistance = 0.2f;
  agent.radius = 0.4f;
  agent.height = meshes::kMonsterHeight;
  agent.acceleration = 14;
  agent.angularSpeed = 300;  // it turns on its prey quickly
  Animator& animator = monster.AddComponent<Animator>(meshes::MonsterController());
  // Must come before AddRagdoll and the mask lookup below, which both find parts of this body by
  // path.
  meshes::BuildMonsterBody(w, monster);
  CapsuleCollider& body = monster.AddComponent<CapsuleCollider>();
  body.SetRadius(kBodyRadius);
  body.SetHeight(meshes::kMonsterHeight);
  // The monster's origin is at its feet, so the centre goes up by half the height to stand the
  // capsule on the ground.
  body.SetCentre(Vec3(0, meshes::kMonsterHeight * 0.5f, 0));
  AddRagdoll(monster);
  // Runs after the body and its limbs are made, so that they take the layer too; the eyes are
  // created later and this call does not reach them.
  monster.SetLayerRecursively(layer);

  SceneObject& eyes = w.CreateObject("Eyes", &monster.GetTransform());
  eyes.GetTransform().SetLocalPosition({0, kMonsterEyeHeight, -kMonsterEyeBack});
  eyes.GetTransform().SetLocalEulerAngles({kMonsterEyePitch, 0, 0});
  game::CharacterSensor& sensor = eyes.AddComponent<game::CharacterSensor>();
  // BuildPlayer puts the player on this layer; the sensor and that builder have to agree on the
  // name.
  sensor.layerMask = LayerMask::Of(Layers::NameToLayer("Player"));

  game::BazuBazuAI& ai = monster.AddComponent<game::BazuBazuAI>();
  ai.sensor = Ref<game::CharacterSensor>(&sensor);
  ai.animator = Ref<Animator>(&animator);
  ai.mainCollider = Ref<Collider>(&body);
  // Patrol points keep the order in which the map lists its waypoints. Each is an empty object set
  // on the ground, as the AI holds references to objects and not positions.
  for (const LevelPlace* p : LevelMap::OfKind(PlaceKind::Waypoint)) {
    SceneObject& point = w.CreateObject(p->name);
    point.GetTransform().SetPosition(level.Ground(p->at));
    ai.patrolPoints.push_back(Ref<SceneObject>(&point));
  }
  ai.ragdollSmokePrefab = kMonsterSmoke;
  // The mask must be in the body at kMonsterMaskPath, because the lookup is dereferenced
  // unchecked.
  ai.targetRenderer = Ref<MeshRenderer>(monster.GetTransform().Find(meshes::kMonsterMaskPath)->Object().GetComponent<MeshRenderer>());
  ai.horrorMaterial = meshes::MonsterHorrorMaterial();
  // Asleep through the intro and the first moments of play; MonsterWake wakes it.
  ai.startPassive = true;
  AddSounds(ai, monster);
  WirePlayer(level, ai);
  level.Made<game::GameStatusManager>("GameStatus").bazuBazuAI = Ref<game::BazuBazuAI>(&ai);

  // Only the monster is set; MonsterWake finds the intro itself when it starts.
  monster.AddComponent<MonsterWake>().monster = Ref<game::BazuBazuAI>(&ai);
  BuildMonsterCaptions(level, ai);
}

}  // namespace content
