#pragma once
// Every text of ours the player reads on screen, in both languages of the game, under one key
// each: the information messages, the readouts of the level, the intro, the sound captions and
// the words over the stations. Placeholders "{0}", "{1}" stand for the values filled in at show
// time; a Turkish text keeps the rich-text tags and placeholders of its English one.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace game {

enum class ScreenText {
  // information messages
  NoFreeAmmoSlot,
  BringGunForBullet,
  StunNotice,  // {0}: the duration, one of the two below
  StunMinutes,
  StunSeconds,
  NoRewardedAd,
  InsufficientBalance,
  // readouts of the level and the menu
  LookSensitivity,  // {0}: the value with two decimals
  RunTimeLost,
  RunTimes,       // {0}: the best time, {1}: the last
  BakeCountdown,  // {0}: whole seconds left
  DetectorTitle,
  TestCornerSign,
  // the intro
  IntroTagline,
  IntroSkip,
  // sound captions and subtitles
  CaptionFoundYou,
  CaptionChaseMusic,
  CaptionVoiceCalls,
  CaptionFootsteps,
  CaptionHeavyBreathing,
  CaptionHeartPounds,
  BystanderSpeaker,
  BystanderFreshEggs,
  BystanderWoods,
  BystanderScreamed,
  // what the counters over the stations count
  CounterEgg,
  CounterFlour,
  CounterWhisk,
  CounterDough,
  CounterWood,
  CounterBoxes,
  CounterDig,
  CounterMetalThings,
  CounterWireSpool,
  CounterBatteryPack,
  CounterElectronicCard,
  // the house advertisements' tips
  TipWardrobe,
  TipRevolver,
  TipBreath,
  TipFurnace,
  TipDetector,
  // the house advertisements' own words and the desktop's thanks for a rating
  AdClose,
  AdRewardIn,  // {0}: whole seconds left
  AdRewardEarned,
  ReviewThanks,
  Count
};

struct Wording {
  ScreenText key;
  const char* name;  // the key as a word, for the messages of the table's checks
  const char* english;
  const char* turkish;
};

// The whole table, in the order of the keys.
std::span<const Wording> AllScreenTexts();
// One entry; a key out of range gives an empty wording rather than reading past the table.
const Wording& WordingOf(ScreenText key);
// The text in the stored language.
const char* Say(ScreenText key);
// The text in the stored language with its placeholders filled in order.
std::string Say(ScreenText key, std::initializer_list<std::string_view> values);
// For words that arrive as English data (what a counter counts): the wording whose English is
// `english`, in the stored language; a text the table lacks is shown as it came.
std::string SayEnglish(std::string_view english);

}  // namespace game
