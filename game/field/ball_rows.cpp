// The ball family, one row per class: each row says only how its class
// differs from the row of its family (classic, small and red, timed).
#include "engine/scene/class_builder.h"
#include "game/field/balls.h"
#include "game/field/field_classes.h"

namespace rs::game {

namespace {

using S = BallStep;

// Leaves out Snap, which kmantik3 and kkucuktop place right after Reparent. RingEffect still comes
// before PlayTick, and FireStick comes last.
constexpr BallSteps kStickNoSnap{S::Halt,     S::RemoveBody, S::Reparent, S::RingEffect,
                                 S::PlayTick, S::DropAudio,  S::FireStick};
// The order of kStickNoSnap without DropAudio: six of its seven steps.
constexpr BallSteps kStickNoSnapKeepAudio{S::Halt,       S::RemoveBody, S::Reparent,
                                          S::RingEffect, S::PlayTick,   S::FireStick};
// Goes with kSmallBall: ArmCheck takes over the arming that row removes from its first check line,
// and there is no RingEffect step, matching the None it sets.
constexpr BallSteps kStickSmall{S::Halt,      S::RemoveBody, S::Reparent, S::PlayTick,
                                S::DropAudio, S::ArmCheck,   S::FireStick};
constexpr BallSteps kObstacleNoTrigger{S::EndGame, S::SetTimer};
// The same three steps as kTimedObstacle, but here the timer is set before the ball is destroyed.
// The two lists differ only in that order, so keep them apart.
constexpr BallSteps kObstacleAndGone{S::EndGame, S::SetTimer, S::DestroySelf};
// Has no PlayEnd step. Three of the four rows that use it also drop the endvoice field;
// kmantik2GM2 keeps the fields of its family.
constexpr BallSteps kForbiddenSilent{S::EndGame, S::DestroySelf, S::SetTimer, S::SetTemas,
                                     S::FireBreak};
// Unlike the other forbidden lists written out here, this one holds no EndGame step.
constexpr BallSteps kRedForbidden{S::AddTen, S::SetTemas, S::DestroySelf};
constexpr WinRule kWinThenRing{CheckFlag::Checkbool, true, true};
constexpr BallSteps kTimedObstacle{S::EndGame, S::DestroySelf, S::SetTimer};
// Clears one bit and keeps the rest, so describeBall skips the name "endvoice" and nothing else.
constexpr uint16_t kNoEndvoice = kFullFields & ~kFieldEndvoice;

// A row is the row of its class's family with what the class does
// differently, applied last so that nothing overwrites it.
template <class Edit>
constexpr BallRow differs(BallRow row, Edit edit) {
  // The row came in by value, so the edit changes a copy and the family's constant stays as it
  // was.
  edit(row);
  return row;
}

// The plain classic ball, mantik1.
constexpr BallRow kClassicBall{};

// The small and red balls: counted at the check line, armed when they stick,
// with barricades, speed zones and the touched object logged.
constexpr BallRow kSmallBall = differs(kClassicBall, [](BallRow& r) {
  // Arming moves from the check line to the stick list. This row sets no stick list itself, so a
  // row built on it must bring one with ArmCheck, as the present ones do.
  r.checks[0].arms = CheckFlag::None;
  r.ringEffect = RingEffect::None;
  r.obstacle = kObstacleAndGone;
  r.barricade = true;
  r.ringSpeedZone = false;
  r.logsTouched = true;
});

// The timed family: two check lines, the timed one arming the win test, and
// reports to the timed controller.
constexpr BallRow kTimedBall = differs(kClassicBall, [](BallRow& r) {
  r.reportsTo = ReportsTo::Timed;
  // Each line arms a flag of its own. Were both to arm Checkbool, the win rule below could not
  // tell the timed line from the plain one.
  r.checks = {CheckRule{"checkzaman", CheckFlag::Checkbooltime, nullptr},
              CheckRule{"check", CheckFlag::Checkbool, nullptr}};
  // Looks at Checkbooltime only: a ball that has passed "check" but not "checkzaman" has Checkbool
  // set and does not meet this rule.
  r.wins = {WinRule{CheckFlag::Checkbooltime, true, false}, WinRule{CheckFlag::None}};
  r.barricade = true;
  r.ringSpeedZone = false;
});

constexpr BallRow kmantik1 = kClassicBall;
constexpr BallRow kmantik1NonClamp = differs(kClassicBall, [](BallRow& r) {
  r.stick = kStickNoSnapKeepAudio;
  r.obstacle = kObstacleNoTrigger;
});
// kmantik1NonClamp with the flight turned to Down; a change to the stick or obstacle steps of one
// probably belongs in both.
constexpr BallRow kmantik1downNonClamp = differs(kClassicBall, [](BallRow& r) {
  r.flight = Flight::Down;
  r.stick = kStickNoSnapKeepAudio;
  r.obstacle = kObstacleNoTrigger;
});
constexpr BallRow kmantik2 = differs(kClassicBall, [](BallRow& r) {
  r.ringEffect = RingEffect::Negate;
  r.obstacle = kObstacleNoTrigger;
});
// kmantik2 with a stick list that has no Snap; the rest is equal.
constexpr BallRow kmantik2NonCLAMP = differs(kClassicBall, [](BallRow& r) {
  r.stick = kStickNoSnap;
  r.ringEffect = RingEffect::Negate;
  r.obstacle = kObstacleNoTrigger;
});
// A separate class from mantik2NonCLAMP, though the names differ only in capitals. This one keeps
// the family's obstacle steps, tests for the win at WinAt::Frame and describes no endvoice.
constexpr BallRow kmantik2nonClamp = differs(kClassicBall, [](BallRow& r) {
  r.fields = kNoEndvoice;
  r.stick = kStickNoSnap;
  r.ringEffect = RingEffect::Negate;
  r.forbidden = kForbiddenSilent;
  r.winAt = WinAt::Frame;
  r.effect = 20.0f;
});
constexpr BallRow kmantik3 = differs(kClassicBall, [](BallRow& r) {
  // FireStick comes before PlayTick and DropAudio here, where kStickNoSnap has it last, so the
  // shared list cannot stand in for this one.
  r.stick = {S::Halt,       S::RemoveBody, S::Reparent, S::Snap,
             S::RingEffect, S::FireStick,  S::PlayTick, S::DropAudio};
  r.ringEffect = RingEffect::Add170ThenNegate;
  r.obstacle = kObstacleNoTrigger;
});
// The stick order of kmantik3 minus Snap. It also replaces the win rules, which kmantik3 takes
// from the family.
constexpr BallRow kmantik3NonClamp = differs(kClassicBall, [](BallRow& r) {
  r.stick = {S::Halt,      S::RemoveBody, S::Reparent, S::RingEffect,
             S::FireStick, S::PlayTick,   S::DropAudio};
  r.ringEffect = RingEffect::Add170ThenNegate;
  r.obstacle = kObstacleNoTrigger;
  r.wins = {kWinThenRing, WinRule{CheckFlag::None}};
});
constexpr BallRow kkucuktop = differs(kSmallBall, [](BallRow& r) {
  r.fields = kFullFields | kFieldIsEngel;
  // Sets one member of the first check, so the None that kSmallBall put in its arms stays.
  // Assigning the whole of checks would lose it.
  r.checks[0].logFirst = "Checke temas ettiiii";
  r.stick = {S::Halt,      S::RemoveBody, S::Reparent,  S::Snap,   S::PlayTick,
             S::DropAudio, S::ArmCheck,   S::FireStick, S::Vibrate};
  r.forbidden = {S::PlayEnd, S::EndGame, S::DestroySelf, S::SetTimer, S::SetTemas};
});
constexpr BallRow kkucuktopNonClamp = differs(kSmallBall, [](BallRow& r) {
  r.stick = kStickSmall;
  r.wins = {kWinThenRing, WinRule{CheckFlag::None}};
});
constexpr BallRow kkucuktopdown = differs(kSmallBall, [](BallRow& r) {
  r.flight = Flight::Down;
  r.fields = kNoEndvoice;
  r.everyContactLog = "temas ettikleri yer";
  r.stick = kStickSmall;
  r.forbidden = kForbiddenSilent;
});
// Differs from kkucuktopdown in two ways: no log on every contact, and kWinThenRing as its first
// win rule.
constexpr BallRow kkucuktopdownNonClamp = differs(kSmallBall, [](BallRow& r) {
  r.flight = Flight::Down;
  r.fields = kNoEndvoice;
  r.stick = kStickSmall;
  r.forbidden = kForbiddenSilent;
  r.wins = {kWinThenRing, WinRule{CheckFlag::None}};
});
// Nothing is created, flown or won by this row. With fields at 0 each test in describeBall fails,
// so the class is registered without a single named field.
constexpr BallRow kkucuktopleft = differs(kClassicBall, [](BallRow& r) {
  r.creation = Creation::Nothing;
  r.flight = Flight::None;
  r.fields = 0;
  r.inert = true;
  r.winAt = WinAt::Nowhere;
});
// Built on the classic row, not on kSmallBall, despite the name. It therefore takes nothing from
// the small family and turns barricade on and ringSpeedZone off for itself.
constexpr BallRow kkucuktopright = differs(kClassicBall, [](BallRow& r) {
  r.creation = Creation::BarricadeOnly;
  r.flight = Flight::Left;
  r.fields = kFieldSpeed | kFieldRb | kFieldEsashalka | kFieldDegdi | kFieldKont;
  r.stick = {S::Reparent, S::SetTemas};
  r.forbidden = {S::EndGame, S::SetTemas};
  r.obstacle = {S::LogCrash, S::EndGame};
  r.winAt = WinAt::Frame;
  r.wins = {WinRule{CheckFlag::Checkbool, false, false}, WinRule{CheckFlag::None}};
  r.barricade = true;
  r.afterBarricadeLog = "dddddddd";
  r.speedZones = false;
  r.ringSpeedZone = false;
});
constexpr BallRow kTopKirmizi = differs(kSmallBall, [](BallRow& r) {
  r.fields = kNoEndvoice;
  // FireStick runs ahead of Halt, where kStickSmall has it last.
  r.stick = {S::FireStick, S::Halt,     S::RemoveBody, S::Reparent,
             S::Snap,      S::PlayTick, S::DropAudio,  S::ArmCheck};
  r.forbidden = kRedForbidden;
  r.wins = {kWinThenRing, WinRule{CheckFlag::None}};
});
// The red ball that also turns the ring round.
constexpr BallRow kTopKirmizimantik1 = differs(kTopKirmizi, [](BallRow& r) {
  // Built on kTopKirmizi, so edits there arrive here too, except in the stick list, which is
  // replaced whole. It is the same list with RingEffect put in after Snap; keep the two in step.
  r.stick = {S::FireStick,  S::Halt,     S::RemoveBody, S::Reparent, S::Snap,
             S::RingEffect, S::PlayTick, S::DropAudio,  S::ArmCheck};
  r.ringEffect = RingEffect::Negate;
});
constexpr BallRow kKTDM1 = differs(kClassicBall, [](BallRow& r) {
  r.flight = Flight::Down;
  r.fields = kFieldSpeed | kFieldRb | kFieldEsashalka | kFieldDegdi | kFieldAnima;
  // Both lines arm the same flag, unlike in kTimedBall. Passing either "checkzaman" or "check" is
  // enough for the Checkbool rule below.
  r.checks = {CheckRule{"checkzaman", CheckFlag::Checkbool, nullptr},
              CheckRule{"check", CheckFlag::Checkbool, nullptr}};
  r.stick = {S::Reparent, S::RingEffect, S::SetTemas, S::FireStick};
  r.ringEffect = RingEffect::Sub35;
  r.forbidden = {S::EndGame, S::FireBreak, S::SetTemas};
  r.obstacle = {S::EndGame};
  r.wins = {WinRule{CheckFlag::Checkbool, false, false}, WinRule{CheckFlag::None}};
  r.speedZones = false;
  r.ringSpeedZone = false;
});

constexpr BallRow kmantik1GM2 =
    differs(kTimedBall, [](BallRow& r) { r.obstacle = kTimedObstacle; });
constexpr BallRow kTimer = differs(kTimedBall, [](BallRow& r) {
  r.fields = kFullFields | kFieldSesler;
  // Has no RingEffect step, so the ring effect this row takes from its family is not reached from
  // here.
  r.stick = {S::Halt, S::RemoveBody, S::Reparent, S::Snap, S::PlayTick, S::DropAudio, S::FireStick};
  r.obstacle = {S::EndGame, S::DestroySelf, S::SetTimer, S::FireWin};
});
constexpr BallRow kmantik2GM2 = differs(kTimedBall, [](BallRow& r) {
  r.ringEffect = RingEffect::Negate;
  r.forbidden = kForbiddenSilent;
  r.obstacle = kTimedObstacle;
});
constexpr BallRow kmantik3GM2 = differs(kTimedBall, [](BallRow& r) {
  r.stick = {S::FireStick, S::Halt,       S::RemoveBody, S::Reparent,
             S::Snap,      S::RingEffect, S::PlayTick,   S::DropAudio};
  r.ringEffect = RingEffect::Add170ThenNegate;
  r.obstacle = kTimedObstacle;
});
constexpr BallRow kmantikGM2down = differs(kTimedBall, [](BallRow& r) {
  r.flight = Flight::Down;
  r.stick = kStickNoSnap;
  r.ringEffect = RingEffect::Negate;
  r.obstacle = {S::EndGame, S::DestroySelf, S::SetTimer, S::FireBreak};
  // Uses both places: a ball past "check" meets the first rule and one past "checkzaman" the
  // second, where the family's row watches only the timed flag.
  r.wins = {WinRule{CheckFlag::Checkbool, true, false},
            WinRule{CheckFlag::Checkbooltime, true, true}};
});
// Belongs to the timed family and shares only kRedForbidden with the red ball. Its stick list is
// that of kTimer without FireStick.
constexpr BallRow kTimerKirmizi = differs(kTimedBall, [](BallRow& r) {
  r.creation = Creation::SoundOnly;
  r.fields = kFullFields & ~kFieldEndvoice & ~kFieldAnima;
  r.stick = {S::Halt, S::RemoveBody, S::Reparent, S::Snap, S::PlayTick, S::DropAudio};
  r.ringEffect = RingEffect::None;
  r.forbidden = kRedForbidden;
  r.obstacle = {S::EndGame};
  r.obstacleLast = true;
  r.wins = {WinRule{CheckFlag::Checkbool, true, false},
            WinRule{CheckFlag::Checkbooltime, true, false}};
  // Turns off again what kTimedBall turned on; ringSpeedZone is already false from there.
  r.barricade = false;
  r.speedZones = false;
});

template <class T>
void describeBall(engine::ClassBuilder<T>& b, uint16_t fields) {
  // A bit decides whether a scene file can set the member by name; the member exists in Ball
  // either way. checkbool and checkbooltime have no bit here, so scenes cannot set them.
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

// Pastes k before the class name, so TopKirmizi returns kTopKirmizi. A class added to the list
// without such a constant does not compile. The constants last as long as the program, so
// returning a reference is sound.
#define RS_DEFINE_BALL(Name)         \
  const BallRow& Name::row() const { \
    return k##Name;                  \
  }
RS_ALL_BALLS(RS_DEFINE_BALL)
#undef RS_DEFINE_BALL

void registerBalls(engine::Registry& registry) {
// Uses the same constants as row(), so the described fields and the behaviour of a class come from
// one row.
#define RS_REGISTER_BALL(Name) \
  engine::registerClass<Name>(registry, [](auto& b) { describeBall(b, k##Name.fields); });
  RS_ALL_BALLS(RS_REGISTER_BALL)
#undef RS_REGISTER_BALL
}

}  // namespace rs::game
