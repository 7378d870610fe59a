// The ball family, one row per class: each row says only how its class
// differs from mantik1, the plain classic ball.
#include "engine/scene/class_builder.h"
#include "game/field/balls.h"

namespace rs::game {

namespace {

using S = BallStep;

constexpr BallSteps kStickNoSnap{S::Halt,     S::RemoveBody, S::Reparent, S::RingEffect,
                                 S::PlayTick, S::DropAudio,  S::FireStick};
constexpr BallSteps kStickNoSnapKeepAudio{S::Halt,       S::RemoveBody, S::Reparent,
                                          S::RingEffect, S::PlayTick,   S::FireStick};
constexpr BallSteps kStickSmall{S::Halt,      S::RemoveBody, S::Reparent, S::PlayTick,
                                S::DropAudio, S::ArmCheck,   S::FireStick};
constexpr BallSteps kObstacleNoTrigger{S::EndGame, S::SetTimer};
constexpr BallSteps kObstacleAndGone{S::EndGame, S::SetTimer, S::DestroySelf};
constexpr BallSteps kForbiddenSilent{S::EndGame, S::DestroySelf, S::SetTimer, S::SetTemas,
                                     S::FireBreak};
constexpr BallSteps kRedForbidden{S::AddTen, S::SetTemas, S::DestroySelf};
constexpr WinRule kWinThenRing{CheckFlag::Checkbool, true, true};
constexpr uint16_t kNoEndvoice = kFullFields & ~kFieldEndvoice;

// The small and red balls: counted at the check line, armed when they stick,
// with barricades, speed zones and the touched object logged.
constexpr BallRow smallBall(BallRow r) {
  r.checks[0].arms = CheckFlag::None;  // keeps a row's own line at the check (kucuktop)
  r.ringEffect = RingEffect::None;
  r.obstacle = kObstacleAndGone;
  r.barricade = true;
  r.ringSpeedZone = false;
  r.logsTouched = true;
  return r;
}

constexpr BallRow kmantik1{};
constexpr BallRow kmantik1NonClamp{.stick = kStickNoSnapKeepAudio, .obstacle = kObstacleNoTrigger};
constexpr BallRow kmantik1downNonClamp{
    .flight = Flight::Down, .stick = kStickNoSnapKeepAudio, .obstacle = kObstacleNoTrigger};
constexpr BallRow kmantik2{.ringEffect = RingEffect::Negate, .obstacle = kObstacleNoTrigger};
constexpr BallRow kmantik2NonCLAMP{
    .stick = kStickNoSnap, .ringEffect = RingEffect::Negate, .obstacle = kObstacleNoTrigger};
constexpr BallRow kmantik2nonClamp{.fields = kNoEndvoice,
                                   .stick = kStickNoSnap,
                                   .ringEffect = RingEffect::Negate,
                                   .forbidden = kForbiddenSilent,
                                   .winAt = WinAt::Frame,
                                   .effect = 20.0f};
constexpr BallRow kmantik3{.stick = {S::Halt, S::RemoveBody, S::Reparent, S::Snap, S::RingEffect,
                                     S::FireStick, S::PlayTick, S::DropAudio},
                           .ringEffect = RingEffect::Add170ThenNegate,
                           .obstacle = kObstacleNoTrigger};
constexpr BallRow kmantik3NonClamp{.stick = {S::Halt, S::RemoveBody, S::Reparent, S::RingEffect,
                                             S::FireStick, S::PlayTick, S::DropAudio},
                                   .ringEffect = RingEffect::Add170ThenNegate,
                                   .obstacle = kObstacleNoTrigger,
                                   .wins = {kWinThenRing, WinRule{CheckFlag::None}}};
constexpr BallRow kkucuktop = smallBall({
    .fields = kFullFields | kFieldIsEngel,
    .checks = {CheckRule{"check", CheckFlag::None, "Checke temas ettiiii"}, CheckRule{}},
    .stick = {S::Halt, S::RemoveBody, S::Reparent, S::Snap, S::PlayTick, S::DropAudio, S::ArmCheck,
              S::FireStick, S::Vibrate},
    .forbidden = {S::PlayEnd, S::EndGame, S::DestroySelf, S::SetTimer, S::SetTemas},
});
constexpr BallRow kkucuktopNonClamp =
    smallBall({.stick = kStickSmall, .wins = {kWinThenRing, WinRule{CheckFlag::None}}});
constexpr BallRow kkucuktopdown = smallBall({.flight = Flight::Down,
                                             .fields = kNoEndvoice,
                                             .everyContactLog = "temas ettikleri yer",
                                             .stick = kStickSmall,
                                             .forbidden = kForbiddenSilent});
constexpr BallRow kkucuktopdownNonClamp =
    smallBall({.flight = Flight::Down,
               .fields = kNoEndvoice,
               .stick = kStickSmall,
               .forbidden = kForbiddenSilent,
               .wins = {kWinThenRing, WinRule{CheckFlag::None}}});
constexpr BallRow kkucuktopleft{.creation = Creation::Nothing,
                                .flight = Flight::None,
                                .fields = 0,
                                .inert = true,
                                .winAt = WinAt::Nowhere};
constexpr BallRow kkucuktopright{
    .creation = Creation::BarricadeOnly,
    .flight = Flight::Left,
    .fields = kFieldSpeed | kFieldRb | kFieldEsashalka | kFieldDegdi | kFieldKont,
    .stick = {S::Reparent, S::SetTemas},
    .forbidden = {S::EndGame, S::SetTemas},
    .obstacle = {S::LogCrash, S::EndGame},
    .winAt = WinAt::Frame,
    .wins = {WinRule{CheckFlag::Checkbool, false, false}, WinRule{CheckFlag::None}},
    .barricade = true,
    .afterBarricadeLog = "dddddddd",
    .speedZones = false,
    .ringSpeedZone = false};
constexpr BallRow kTopKirmizi =
    smallBall({.fields = kNoEndvoice,
               .stick = {S::FireStick, S::Halt, S::RemoveBody, S::Reparent, S::Snap, S::PlayTick,
                         S::DropAudio, S::ArmCheck},
               .forbidden = kRedForbidden,
               .wins = {kWinThenRing, WinRule{CheckFlag::None}}});
constexpr BallRow kTopKirmizimantik1 = [] {
  BallRow r = kTopKirmizi;
  r.stick = {S::FireStick,  S::Halt,     S::RemoveBody, S::Reparent, S::Snap,
             S::RingEffect, S::PlayTick, S::DropAudio,  S::ArmCheck};
  r.ringEffect = RingEffect::Negate;
  return r;
}();
constexpr BallRow kKTDM1{
    .flight = Flight::Down,
    .fields = kFieldSpeed | kFieldRb | kFieldEsashalka | kFieldDegdi | kFieldAnima,
    .checks = {CheckRule{"checkzaman", CheckFlag::Checkbool, nullptr},
               CheckRule{"check", CheckFlag::Checkbool, nullptr}},
    .stick = {S::Reparent, S::RingEffect, S::SetTemas, S::FireStick},
    .ringEffect = RingEffect::Sub35,
    .forbidden = {S::EndGame, S::FireBreak, S::SetTemas},
    .obstacle = {S::EndGame},
    .wins = {WinRule{CheckFlag::Checkbool, false, false}, WinRule{CheckFlag::None}},
    .speedZones = false,
    .ringSpeedZone = false};

// The timed family: two check lines, the timed one arming the win test, and
// reports to the timed controller.
constexpr BallRow timedBall(BallRow r) {
  r.reportsTo = ReportsTo::Timed;
  r.checks = {CheckRule{"checkzaman", CheckFlag::Checkbooltime, nullptr},
              CheckRule{"check", CheckFlag::Checkbool, nullptr}};
  r.wins = {WinRule{CheckFlag::Checkbooltime, true, false}, WinRule{CheckFlag::None}};
  r.barricade = true;
  r.ringSpeedZone = false;
  return r;
}
constexpr BallSteps kTimedObstacle{S::EndGame, S::DestroySelf, S::SetTimer};

constexpr BallRow kmantik1GM2 = timedBall({.obstacle = kTimedObstacle});
constexpr BallRow kTimer =
    timedBall({.fields = kFullFields | kFieldSesler,
               .stick = {S::Halt, S::RemoveBody, S::Reparent, S::Snap, S::PlayTick, S::DropAudio,
                         S::FireStick},
               .obstacle = {S::EndGame, S::DestroySelf, S::SetTimer, S::FireWin}});
constexpr BallRow kmantik2GM2 = timedBall(
    {.ringEffect = RingEffect::Negate, .forbidden = kForbiddenSilent, .obstacle = kTimedObstacle});
constexpr BallRow kmantik3GM2 =
    timedBall({.stick = {S::FireStick, S::Halt, S::RemoveBody, S::Reparent, S::Snap, S::RingEffect,
                         S::PlayTick, S::DropAudio},
               .ringEffect = RingEffect::Add170ThenNegate,
               .obstacle = kTimedObstacle});
constexpr BallRow kmantikGM2down = [] {
  BallRow r = timedBall({.flight = Flight::Down,
                         .stick = kStickNoSnap,
                         .ringEffect = RingEffect::Negate,
                         .obstacle = {S::EndGame, S::DestroySelf, S::SetTimer, S::FireBreak}});
  r.wins = {WinRule{CheckFlag::Checkbool, true, false},
            WinRule{CheckFlag::Checkbooltime, true, true}};
  return r;
}();
constexpr BallRow kTimerKirmizi = [] {
  BallRow r =
      timedBall({.creation = Creation::SoundOnly,
                 .fields = kFullFields & ~kFieldEndvoice & ~kFieldAnima,
                 .stick = {S::Halt, S::RemoveBody, S::Reparent, S::Snap, S::PlayTick, S::DropAudio},
                 .ringEffect = RingEffect::None,
                 .forbidden = kRedForbidden,
                 .obstacle = {S::EndGame},
                 .obstacleLast = true,
                 .speedZones = false});
  r.wins = {WinRule{CheckFlag::Checkbool, true, false},
            WinRule{CheckFlag::Checkbooltime, true, false}};
  r.barricade = false;
  return r;
}();

template <class T>
void describeBall(engine::ClassBuilder<T>& b, uint16_t fields) {
  if (fields & kFieldTemas) b.field("temas", &Ball::temas);
  if (fields & kFieldSesler) b.field("sesler", &Ball::sesler);
  if (fields & kFieldTikSesi) b.field("tikSesi", &Ball::tikSesi);
  if (fields & kFieldEndvoice) b.field("endvoice", &Ball::endvoice);
  if (fields & kFieldSpeed) b.field("speed", &Ball::speed);
  if (fields & kFieldRb) b.field("rb", &Ball::rb);
  if (fields & kFieldEsashalka) b.field("esashalka", &Ball::esashalka);
  if (fields & kFieldDegdi) b.field("degdi", &Ball::degdi);
  if (fields & kFieldKont) b.field("kont", &Ball::kont);
  if (fields & kFieldFrame) b.field("frame", &Ball::frame);
  if (fields & kFieldIsEngel) b.field("isEngel", &Ball::isEngel);
  if (fields & kFieldHalka) b.field("halka", &Ball::halka);
  if (fields & kFieldAnima) b.field("anima", &Ball::anima);
}

}  // namespace

#define RS_DEFINE_BALL(Name)                                                         \
  const BallRow& Name::row() const {                                                 \
    return k##Name;                                                                  \
  }                                                                                  \
  namespace {                                                                        \
  const bool registered##Name =                                                      \
      engine::registerClass<Name>([](auto& b) { describeBall(b, k##Name.fields); }); \
  }
RS_ALL_BALLS(RS_DEFINE_BALL)
#undef RS_DEFINE_BALL

}  // namespace rs::game
