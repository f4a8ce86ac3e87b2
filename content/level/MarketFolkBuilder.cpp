/*
 * Builds the bystander at her place on the map: a solid body with an animator, a speaker at mouth
 * height, a subtitle label, and a MarketNPC that is handed references to them. The player and the
 * monster are looked up by name in the world, so both have to exist before BuildMarketFolk runs; a
 * missing monster is logged and the build goes on. FlinchStarters then hangs the dust and the
 * scuffle on the same woman.
 */
#include "content/level/MarketFolkBuilder.h"

#include <string>

#include "content/level/AmbientMotions.h"
#include "content/level/PropPlacing.h"
#include "content/level/UiKit.h"
#include "content/meshes/BystanderModel.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "game/ambient/ParticleController.h"
#include "game/ambient/SoundPlayer.h"
#include "game/delivery/MarketNPC.h"

namespace content {
using namespace engine;

namespace {

constexpr float kVoiceReach = 12.0f;  // metres at which her voice has faded out
const Vec3 kBodySize{0.7f, 1.8f, 0.6f};

// What her flinch sets off: dust from her feet on the stones and their scuffle.
void FlinchStarters(World& w, SceneObject& woman) {
  SceneObject& feet = w.CreateObject("Feet", &woman.GetTransform());
  feet.GetTransform().SetLocalPosition({0, 0.05f, 0.1f});
  ParticleEffect& dust = feet.AddComponent<ParticleEffect>(ParticleEffect::Kind::Dust);
  dust.burstCount = 14;
  // With a rate of zero the dust comes from the burst of 14 alone, so a flinch raises one puff and
  // not a stream.
  dust.ratePerSecond = 0;
  dust.duration = 0.3f;
  dust.startSpeed = {0.4f, 0.9f};
  dust.spreadAngle = 80.0f;
  dust.shapeRadius = 0.25f;
  woman.AddComponent<game::ParticleController>().particleToPlay = Ref<ParticleEffect>(&dust);
  game::SoundPlayer& scuffle = woman.AddComponent<game::SoundPlayer>();
  // The speaker sits on the feet object and reaches 8 m, less than the 12 m of her voice.
  scuffle.audioSource = Ref<AudioSource>(&AddPositionalSource(feet, 8.0f));
  scuffle.clipToPlay = SoundBank::Get("footstep_stone", 1);
}

}  // namespace

void BuildMarketFolk(LevelContext& level) {
  World& w = level.world;
  SceneObject& woman = meshes::BuildBystander(w);
  StandOn(level, woman, LevelMap::Get("Bystander"));
  MakeSolid(woman, kBodySize);  // nobody walks through her, and walkers plan round her

  Animator& animator = woman.AddComponent<Animator>(BystanderMotion());
  SceneObject& mouth = w.CreateObject("Voice", &woman.GetTransform());
  mouth.GetTransform().SetLocalPosition({0, 1.6f, 0.1f});
  game::MarketNPC& npc = woman.AddComponent<game::MarketNPC>();
  npc.npcAnimator = Ref<Animator>(&animator);
  npc.audioSource = Ref<AudioSource>(&AddPositionalSource(mouth, kVoiceReach));
  npc.dialogClips = SoundBank::Family("bystander_dialog");
  npc.scaredClip = SoundBank::Get("bystander_scared");
  npc.playerTransform = Ref<SceneObject>(w.Find("Player"));
  npc.aiTransform = Ref<SceneObject>(w.Find("BazuBazu"));
  if (!npc.aiTransform) Log::Warning("market: no \"BazuBazu\" in the level, so the bystander is never frightened");
  // Captions are added in the order of kBystanderLines and pair with the "bystander_dialog" clips
  // by position, so a new clip needs its line at the same index. The text is put together here, in
  // the language set while the level is built.
  for (const game::ScreenText line : kBystanderLines) npc.dialogCaptions.push_back(BystanderCaption(line));
  // Her line as a subtitle, over the line that names the monster's sounds.
  Label& caption = ui::Text(w, "BystanderCaption", level.Readouts(), ui::Place::At({0.5f, 1}, {0, -250}, {1500, 70}),
                            "", 44);
  caption.style.colour = Vec4(1.0f, 0.9f, 0.65f, 1);
  npc.captionText = Ref<Label>(&caption);
  FlinchStarters(w, woman);
}

}  // namespace content
