/*
 * Puts together the household props that make sound and light, and on request a corner of test
 * objects. A prop starts as a model set on the house's floor with a solid box round it; sound
 * sources, an outline and a game component are then added, and the component is handed references
 * to the parts it drives. BuildAmbient does this for the radio and the television under one parent
 * object. The television's brightness travels from its animator through a bound float channel to
 * the screen's material and a lamp. The player and the monster are looked up by name while
 * building, so they have to be in the world before BuildAmbient runs.
 */
#include "content/level/AmbientBuilder.h"

#include "content/level/AmbientMotions.h"
#include "content/level/CounterPanel.h"
#include "content/level/PropPlacing.h"
#include "content/level/Solids.h"
#include "content/meshes/HouseholdModels.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OutlineHighlight.h"
#include "engine/ui/Label.h"
#include "game/ambient/RadioPlayer.h"
#include "game/ambient/TVController.h"
#include "game/ambient/TestAddMoney.h"
#include "game/ambient/TestInteractable.h"
#include "game/interaction/PickupSettings.h"
#include "game/language/ScreenTexts.h"
#include "game/monster/BazuBazuAI.h"
#include "game/status/PrefKeys.h"

namespace content {
using namespace engine;

namespace {

constexpr float kFloorBoards = 0.1f;  // the farmhouse's floor over the ground
// The screen's emission at a glow of 1; the bound callback in BuildTelevision scales it, so a glow
// of 0 leaves the glass black.
const Vec3 kScreenGlow(0.36f, 0.46f, 0.66f);
constexpr float kScreenLight = 1.5f;  // the light's intensity at a glow of 1

// A solid prop standing on the house's floor at its place, targeted and walked round.
SceneObject& Stand(LevelContext& level, SceneObject& prop, Transform* house, const char* place, const Vec3& size) {
  prop.GetTransform().SetParent(house, false);
  StandOn(level, prop, LevelMap::Get(place), kFloorBoards);
  MakeSolid(prop, size);
  return prop;
}

// Hangs a positional source on a child object of the prop, so the sound comes from that spot and
// moves with the prop. A null clip leaves the source empty, for components that are given their
// clips separately.
AudioSource& Speaker(World& w, const char* name, SceneObject& prop, const Vec3& at, const char* clip, bool loop,
                     float reach) {
  SceneObject& o = w.CreateObject(name, &prop.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  AudioSource& s = AddPositionalSource(o, reach);
  if (clip) s.clip = SoundBank::Get(clip);
  // One flag sets both: a looping source is also marked to play on awake, while a one-shot source
  // waits until something plays it. A loop that must wait has to clear playOnAwake afterwards, as
  // the television's hiss does.
  s.loop = s.playOnAwake = loop;
  return s;
}

// Music and tuning noise are two loops at the same grille with the same reach, both marked to play
// from the start, so the player component has both at hand for a switch. The knob's source is
// separate and carries less far, 6 against 14.
void BuildRadio(LevelContext& level, Transform* house) {
  World& w = level.world;
  SceneObject& radio = Stand(level, meshes::BuildRadio(w), house, "Radio",
                             {meshes::kRadioTableSize.x, meshes::kRadioTableHeight + 0.34f, meshes::kRadioTableSize.z});
  radio.SetTag("Radio");
  radio.AddComponent<OutlineHighlight>().SetEnabled(false);
  // The box above reaches 0.34 over the table top to take in the set standing there; the grille
  // sits at 0.16, a little under half way up that part.
  const Vec3 grille(-0.09f, meshes::kRadioTableHeight + 0.16f, 0.1f);
  game::RadioPlayer& player = radio.AddComponent<game::RadioPlayer>();
  player.musicSource = Ref<AudioSource>(&Speaker(w, "Music", radio, grille, "radio_music_loop", true, 14.0f));
  player.tuneSource = Ref<AudioSource>(&Speaker(w, "Tuning", radio, grille, "radio_tuning_loop", true, 14.0f));
  player.toggleSoundSource = Ref<AudioSource>(&Speaker(w, "Knob", radio, grille, nullptr, false, 6.0f));
  player.toggleClip = SoundBank::Get("radio_switch");
}

void BuildTelevision(LevelContext& level, Transform* house) {
  World& w = level.world;
  SceneObject& tv = Stand(level, meshes::BuildTelevision(w), house, "Television", meshes::kTelevisionSize);
  tv.AddComponent<OutlineHighlight>().SetEnabled(false);
  // The picture lights the room in front of it, flickering as the screen does.
  SceneObject& glow = w.CreateObject("ScreenLight", &tv.GetTransform());
  glow.GetTransform().SetLocalPosition({-0.07f, meshes::kScreenHeight, 0.7f});
  Light& light = glow.AddComponent<Light>(Light::Type::Point);
  light.colour = Vec3(0.6f, 0.72f, 1.0f);
  light.range = 5.0f;
  // Dark until the animator's glow channel writes a value through the callback below.
  light.intensity = 0.0f;
  Animator& animator = tv.AddComponent<Animator>(TelevisionMotion());
  // The model must have a child named "Screen" with a MeshRenderer: both lookups are used without
  // a test for null.
  MaterialPtr glass = tv.GetTransform().Find("Screen")->Object().GetComponent<MeshRenderer>()->GetMaterial();
  // One value drives both, so the glass and the light it throws flicker together. At a glow of
  // 0.55 the lamp gets 1.5 * 0.55 = 0.825, and at the warm-up's flash of 1.6 it gets 2.4. The lamp
  // is held as a Ref and tested, because the callback may outlive it.
  animator.BindFloat(kGlowChannel, [glass, lamp = Ref<Light>(&light)](float g) {
    glass->emissive = kScreenGlow * g;
    if (lamp) lamp->intensity = kScreenLight * g;
  });
  const Vec3 front(0, meshes::kScreenHeight, 0.2f);
  game::TVController& set = tv.AddComponent<game::TVController>();
  set.tvAnimator = Ref<Animator>(&animator);
  set.tvAudioSource = Ref<AudioSource>(&Speaker(w, "Switch", tv, front, nullptr, false, 8.0f));
  AudioSource& hiss = Speaker(w, "Picture", tv, front, "tv_noise_loop", true, 8.0f);
  hiss.playOnAwake = false;  // the set starts it when it comes on
  set.noiseAudioSource = Ref<AudioSource>(&hiss);
  set.tvOnClip = SoundBank::Get("tv_on");
  set.tvOffClip = SoundBank::Get("tv_off");
  // Taken once, here: if no "Player" exists yet, the reference starts out empty.
  set.player = Ref<SceneObject>(level.world.Find("Player"));
}

// A lever on a post that drops the monster as a ragdoll for a while, and a small blue crate of
// a station that takes flour, a broken egg or a whisk; a sign names the corner.
void BuildTestCorner(LevelContext& level) {
  World& w = level.world;
  SceneObject& corner = w.CreateObject("TestCorner");
  StandOn(level, corner, LevelMap::Get("TestCorner"));
  Transform* c = &corner.GetTransform();
  SceneObject& lever = SolidBox(w, "TestLever", {0, 0.6f, 0}, {0.25f, 1.2f, 0.25f}, Vec4(0.75f, 0.1f, 0.08f, 1),
                                "Untagged", 0, c);
  // Replaces the position given to SolidBox with one relative to the corner. The height of 0.6 is
  // half the lever's 1.2, so its foot is level with the corner's origin.
  lever.GetTransform().SetLocalPosition({-0.8f, 0.6f, 0});
  lever.AddComponent<OutlineHighlight>().SetEnabled(false);
  game::TestAddMoney& drop = lever.AddComponent<game::TestAddMoney>();
  SceneObject* monster = w.Find("BazuBazu");
  // Without a monster, or without its AI, the reference is empty and the corner is still built,
  // with a warning in the log.
  drop.bazuBazu = Ref<game::BazuBazuAI>(monster ? monster->GetComponent<game::BazuBazuAI>() : nullptr);
  if (!drop.bazuBazu) Log::Warning("test corner: no \"BazuBazu\" with its AI in the level, so the lever drops nothing");

  SceneObject& station = w.CreateObject("TestStation", c);
  // Half the cube's 0.5 edge, so it starts out resting at the corner's level and does not have to
  // fall or be pushed out of the ground.
  station.GetTransform().SetLocalPosition({0.8f, 0.25f, 0});
  station.SetTag("Pickable");
  station.AddComponent<MeshRenderer>(MeshBuilder::Box(Vec3(0.5f), Vec4(0.15f, 0.3f, 0.75f, 1)), Material::Make(Vec4(1)));
  station.AddComponent<BoxCollider>().SetSize(Vec3(0.5f));
  station.AddComponent<RigidBody>().SetMass(3.0f);
  station.AddComponent<OutlineHighlight>().SetEnabled(false);
  station.AddComponent<game::PickupSettings>().localScale = Vec3(0.5f);
  station.AddComponent<game::TestInteractable>();
  BuildFloatingLabel(w, "TestCornerSign", c, {0, 1.7f, 0}, 40).text = game::Say(game::ScreenText::TestCornerSign);
}

}  // namespace

void BuildAmbient(LevelContext& level) {
  SceneObject& props = level.world.CreateObject("HouseholdProps");
  BuildRadio(level, &props.GetTransform());
  BuildTelevision(level, &props.GetTransform());
  // An unset preference reads as 0, and values other than 1 leave the corner out as well.
  if (Prefs::GetInt(game::PrefKeys::kTestObjects, 0) == 1) BuildTestCorner(level);
}

}  // namespace content
