#pragma once

#include <cstdint>
#include <string>

// Every key of the save file. A key never written reads 0.
namespace rs::game::key {

inline constexpr const char* kBalls = "balls";  // int: chosen ball skin, an index of kSkins
inline constexpr const char* kDeath = "death";  // int: failure counter of both modes
inline constexpr const char* kContinuePending = "devammi";  // int: 1 = restore the failed state
inline constexpr const char* kNextOpened = "devammi2";  // int: level the next-level action opened
inline constexpr const char* kContinueCount = "devamskor";  // int: launcher count to restore
inline constexpr const char* kLaunchCount = "skore";  // int: launcher count at its last launch
inline constexpr const char* kFailCount = "skor";     // int: launcher count at the failure
inline constexpr const char* kFailElapsed =
    "kaldiginyerden";  // float: classic count at the failure
inline constexpr const char* kFailElapsedTimed = "kaldiginyerden2";  // float: timed count
inline constexpr const char* kFailedLevel = "devamet";               // int: level that failed
inline constexpr const char* kNextLevel = "yuklulevel";  // int: level after the latest win
inline constexpr const char* kFailTime = "zaman";        // float: countdown at the failure
inline constexpr const char* kContinueTime = "zamanmi";  // float: countdown to restore
inline constexpr const char* kHighScore = "highscore";   // int: leaderboard score
// int: 1 = How to play was shown, before the flag moved into the records (record::kHowToPlay);
// read once, to carry an older save's flag over.
inline constexpr const char* kHowToPlaySeenBefore = "rehber";

// "level" + n: the level's score. Plain decimal, no leading zeros.
inline std::string levelScore(int32_t level) {
  return "level" + std::to_string(level);
}
// "Level" + label: a level button's unlocked value.
inline std::string buttonUnlocked(const std::string& label) {
  return "Level" + label;
}
// n: the level's grade, 0 locked, 1 open, 2..4 one to three stars.
inline std::string grade(int32_t level) {
  return std::to_string(level);
}

}  // namespace rs::game::key

// Every record of ringshot's own, in the save file's records table (never a key above): a book,
// an entry in it, and named whole numbers. A field never written reads as missing.
namespace rs::game::record {

// The menu's flags.
inline constexpr const char* kMenu = "menu";
inline constexpr const char* kHowToPlay = "howToPlay";  // entry of kMenu
inline constexpr const char* kSeen = "seen";            // 1 = How to play was shown

// The level of the day, one entry a date, "YYYY-MM-DD".
inline constexpr const char* kDaily = "daily";
inline constexpr const char* kTries = "tries";        // plays started that day
inline constexpr const char* kWins = "wins";          // plays won
inline constexpr const char* kBestTime = "bestTime";  // the quickest win, hundredths of a second
inline constexpr const char* kStars = "stars";        // the most stars of a win, 1 to 3

// The endless run's best: the most levels cleared in one run, and that run's seed.
inline constexpr const char* kEndless = "endless";
inline constexpr const char* kBest = "best";  // entry of kEndless
inline constexpr const char* kLevels = "levels";
inline constexpr const char* kSeed = "seed";
inline constexpr const char* kRuns = "runs";  // endless runs ended

}  // namespace rs::game::record
