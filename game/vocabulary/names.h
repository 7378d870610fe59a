#pragma once

// The vocabulary the game's components recognise each other by: tags,
// animation triggers, routines started by name, the input action and the
// object names. Compared exactly; nothing is trimmed or translated.

namespace rs::game {

namespace tag {
inline constexpr const char* kBall = "top";               // balls of classic levels
inline constexpr const char* kTimedBall = "topzamanli";   // balls of timed levels
inline constexpr const char* kCheck = "check";            // the check line
inline constexpr const char* kTimedCheck = "checkzaman";  // the check line of timed levels
inline constexpr const char* kCatch = "kontrol";          // the ring's catching surface
inline constexpr const char* kForbidden = "halka";        // surfaces a flying ball must not touch
inline constexpr const char* kObstacle = "engel";
inline constexpr const char* kSpeedUp = "effect";       // ball +10 (one variant +20)
inline constexpr const char* kSlowDown = "effect2";     // ball -9
inline constexpr const char* kSpeedUpMore = "effect3";  // ball +15
inline constexpr const char* kRingSpeedUp = "kucuk";    // the scene's ring +15
inline constexpr const char* kBarricade = "barikat";
inline constexpr const char* kComboOn = "comboOn";
inline constexpr const char* kComboOff = "comboOff";
inline constexpr const char* kCombo = "combo";
inline constexpr const char* kMainCircle = "MainCircle";
inline constexpr const char* kOutCircle = "OutCircle";
inline constexpr const char* kSound = "sound";
inline constexpr const char* kLevelButton = "levelButton";
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kAdvert = "reklam";
}  // namespace tag

namespace trigger {
inline constexpr const char* kStick = "12";              // ring: a ball stuck
inline constexpr const char* kRingBreak = "halkabreak";  // ring: the level failed
inline constexpr const char* kRingWin = "windurum";      // ring: the level was won
inline constexpr const char* kEndScreen = "oyunsonu";    // controller: failure
inline constexpr const char* kWinScreen = "wonekran";    // controller: win
}  // namespace trigger

namespace routine {
inline constexpr const char* kNextLevel = "yenilevel";
inline constexpr const char* kHideWrongText = "WrongText";
inline constexpr const char* kCloseImage = "imageKapa";
inline constexpr const char* kPushing = "Pushing";
}  // namespace routine

namespace object {
inline constexpr const char* kSmallBallClone = "kucuktop(Clone)";
inline constexpr const char* kCube = "Cube";
}  // namespace object

inline constexpr const char* kUseAction = "Use";
inline constexpr const char* kPushKey = "w";
inline constexpr int kMenuScene = 0;

}  // namespace rs::game
