#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace rs::game {

// One step of a ball's reaction to a tagged contact. A row lists them in the
// order that ball runs them.
enum class BallStep : uint8_t {
  Halt,         // speed 0, temas true
  RemoveBody,   // the rigid body goes
  Reparent,     // under the touched object, keeping the world position
  Snap,         // world position (1 or 0, halka.x + 2.9, 1)
  RingEffect,   // the touched ring's speed changes (row's ringEffect)
  PlayTick,     // tikSesi at 0.6
  DropAudio,    // the audio source goes after 0.5 s
  FireStick,    // "12" on anima
  ArmCheck,     // checkbool true
  Vibrate,      // the device vibrates 30 ms
  SetTemas,     // temas true
  PlayEnd,      // endvoice at 0.7
  EndGame,      // the level controller's failure sequence
  DestroySelf,  // the ball's own object goes after the frame
  SetTimer,     // the controller's timer true
  FireBreak,    // "halkabreak" on anima
  FireWin,      // "windurum" on anima
  AddTen,       // the scene's SpawnTop count + 10
  LogCrash,     // the debug line "carpppp"
};

struct BallSteps {
  std::array<BallStep, 12> step{};
  uint8_t count = 0;
  constexpr BallSteps() = default;
  constexpr BallSteps(std::initializer_list<BallStep> list) {
    for (BallStep s : list) step[count++] = s;
  }
  constexpr const BallStep* begin() const { return step.data(); }
  constexpr const BallStep* end() const { return step.data() + count; }
};

enum class RingEffect : uint8_t { None, Add35, Negate, Add170ThenNegate, Sub35 };
enum class Flight : uint8_t { Up, Down, Left, None };
enum class Creation : uint8_t {
  SoundAndRing,   // sesler and anima
  SoundOnly,      // sesler
  BarricadeOnly,  // kont false
  Nothing,
};
enum class ReportsTo : uint8_t { Classic, Timed };
enum class CheckFlag : uint8_t { None, Checkbool, Checkbooltime };

// A check line rule: the tag, the flag it arms, and a debug line written first.
struct CheckRule {
  const char* tag = nullptr;
  CheckFlag arms = CheckFlag::Checkbool;
  const char* logFirst = nullptr;
};

// A win test: count exactly 0 and the flag set.
struct WinRule {
  CheckFlag flag = CheckFlag::Checkbool;
  bool setsTimer = true;
  bool firesWin = false;  // "windurum" after the report
};

enum class WinAt : uint8_t { Contact, Frame, Nowhere };

// The fields a class shows to scene files.
enum BallField : uint16_t {
  kFieldTemas = 1 << 0,
  kFieldTikSesi = 1 << 1,
  kFieldEndvoice = 1 << 2,
  kFieldSpeed = 1 << 3,
  kFieldRb = 1 << 4,
  kFieldEsashalka = 1 << 5,
  kFieldDegdi = 1 << 6,
  kFieldKont = 1 << 7,
  kFieldFrame = 1 << 8,
  kFieldHalka = 1 << 9,
  kFieldAnima = 1 << 10,
  kFieldIsEngel = 1 << 11,
  kFieldSesler = 1 << 12,
};
inline constexpr uint16_t kFullFields = kFieldTemas | kFieldTikSesi | kFieldEndvoice | kFieldSpeed |
                                        kFieldRb | kFieldEsashalka | kFieldDegdi | kFieldKont |
                                        kFieldFrame | kFieldHalka | kFieldAnima;

// Everything one ball class does differently from the others.
struct BallRow {
  ReportsTo reportsTo = ReportsTo::Classic;
  Creation creation = Creation::SoundAndRing;
  Flight flight = Flight::Up;
  uint16_t fields = kFullFields;
  bool inert = false;                     // reacts to nothing at all
  const char* everyContactLog = nullptr;  // written, with the touched object, on every contact
  std::array<CheckRule, 2> checks{CheckRule{"check", CheckFlag::Checkbool, nullptr}, CheckRule{}};
  BallSteps stick{BallStep::Halt,      BallStep::RemoveBody, BallStep::Reparent,
                  BallStep::Snap,      BallStep::RingEffect, BallStep::PlayTick,
                  BallStep::DropAudio, BallStep::FireStick};
  RingEffect ringEffect = RingEffect::Add35;
  BallSteps forbidden{BallStep::PlayEnd,  BallStep::EndGame,  BallStep::DestroySelf,
                      BallStep::SetTimer, BallStep::SetTemas, BallStep::FireBreak};
  BallSteps obstacle{BallStep::EndGame, BallStep::SetTimer, BallStep::FireBreak};
  bool obstacleLast = false;  // the obstacle step runs after the win tests
  WinAt winAt = WinAt::Contact;
  std::array<WinRule, 2> wins{WinRule{}, WinRule{CheckFlag::None}};
  bool barricade = false;                   // "barikat" sets kont
  const char* afterBarricadeLog = nullptr;  // a debug line after the barricade test
  bool speedZones = true;                   // "effect", "effect2", "effect3" change the speed
  float effect = 10.0f;                     // the "effect" change
  bool ringSpeedZone = true;                // "kucuk" raises the scene's ring speed
  bool logsTouched = false;                 // the touched object goes to the debug log
};

}  // namespace rs::game
