#pragma once
// Every key the game keeps in the preference store, with who writes and reads it.
namespace game::PrefKeys {

// int 0/1, written by a toggle; the run timer counts in the level only when 1.
inline constexpr const char* kTimerEnabled = "TimerEnabled";
// int 0/1, written by a toggle; the movement stick floats under the finger when 1.
inline constexpr const char* kStickJoystick = "StickJoystick";
// int 0/1, written by a toggle and cleared when the digging task is done; task 0 shows after the intro when 1.
inline constexpr const char* kTutorialEnabled = "TutorialEnabled";
// float, 0.5 to 2.0; the look pad repairs a 0 to 1.75.
inline constexpr const char* kLookSens = "LookSens";
// int 0/1, set at a win; the menu shows its congratulations once and clears it.
inline constexpr const char* kGameWon = "GameWon";
// int, number of wins.
inline constexpr const char* kAllWons = "AllWons";
// float seconds, the last and the best finished run.
inline constexpr const char* kLastRunTime = "LastRunTime";
inline constexpr const char* kBestRunTime = "BestRunTime";
// int, menu starts; and 0/1, whether the rating prompt was closed or the review flow shown.
inline constexpr const char* kOpenCount = "OpenCount";
inline constexpr const char* kRatedOrClosed = "RatedOrClosed";

// The look sensitivity both readers fall back to.
inline constexpr float kDefaultLookSens = 1.75f;

}  // namespace game::PrefKeys
