/*
 * Moves a ball and carries out its reactions to contacts, with the differences between ball
 * classes read from the table row that row() gives. onFrame() flies the ball until temas is set;
 * onContactStart() matches the touched object's tag and runs the row's step lists through run().
 * Check contacts arm a flag and lower the scene's shared SpawnTop count, skor. runWinTests()
 * reports a win to the level controller once that count is exactly 0 and the rule's flag is armed,
 * after a contact or each frame as the row says.
 */
#include <cmath>

#include "engine/core/world.h"
#include "game/field/balls.h"
#include "game/field/launchers.h"
#include "game/field/rings.h"
#include "game/vocabulary/level_outcome.h"
#include "game/vocabulary/names.h"
#include "platform/device/device.h"

namespace rs::game {

namespace {

engine::Vec2 direction(Flight f) {
  switch (f) {
    case Flight::Up:
      return {0.0f, 1.0f};
    case Flight::Down:
      return {0.0f, -1.0f};
    case Flight::Left:
      return {-1.0f, 0.0f};
    case Flight::None:
      break;
  }
  return {0.0f, 0.0f};
}

// The speed is signed, so adding can slow a ring: Add35 takes -50 to -15. Add170ThenNegate adds
// before it flips, taking 100 to 270 and then -270.
void applyRingEffect(RingEffect effect, Rotator& ring) {
  switch (effect) {
    case RingEffect::None:
      break;
    case RingEffect::Add35:
      ring.speed += 35.0f;
      break;
    case RingEffect::Negate:
      ring.speed = -ring.speed;
      break;
    case RingEffect::Add170ThenNegate:
      ring.speed += 170.0f;
      ring.speed = -ring.speed;
      break;
    case RingEffect::Sub35:
      ring.speed -= 35.0f;
      break;
  }
}

}  // namespace

LevelOutcome& Ball::controller() const {
  if (row().reportsTo == ReportsTo::Timed) return findObjectOfType<TimedOutcome>();
  return findObjectOfType<ClassicOutcome>();
}

bool Ball::flag(CheckFlag f) const {
  switch (f) {
    case CheckFlag::Checkbool:
      return checkbool;
    case CheckFlag::Checkbooltime:
      return checkbooltime;
    case CheckFlag::None:
      break;
  }
  return false;
}

// Both Halt and SetTemas end the flight by setting temas; a ball whose row has no flight never
// counts.
bool Ball::inFlight() const {
  return !temas && row().flight != Flight::None && !gameObject().isDestroyed();
}

bool ballInFlight(const TaggedLookup& findAllWithTag) {
  for (const char* t : {tag::kBall, tag::kTimedBall}) {
    for (engine::GameObject* o : findAllWithTag(t)) {
      const Ball* b = o->getComponent<Ball>();
      if (b && b->inFlight()) return true;
    }
  }
  return false;
}

void Ball::onCreate() {
  switch (row().creation) {
    case Creation::SoundAndRing:
      sesler = gameObject().getComponentShared<engine::AudioSource>();
      anima = findObjectOfType<Rotator>().anime;
      break;
    case Creation::SoundOnly:
      sesler = gameObject().getComponentShared<engine::AudioSource>();
      break;
    case Creation::BarricadeOnly:
      // Stays false until a barricade contact sets it in onContactStart().
      kont = false;
      break;
    case Creation::Nothing:
      break;
  }
}

void Ball::onFrame() {
  const BallRow& r = row();
  // Halt sets temas in the same default list that destroys the body, so this test also keeps the
  // move below off a body that is gone.
  if (!temas && r.flight != Flight::None) {
    // Speed is in units per second: at speed 12, a frame of 1/60 s moves the ball 0.2 units.
    rb->movePosition(rb->position() + direction(r.flight) * (speed * deltaTime()));
  }
  if (r.winAt == WinAt::Frame) runWinTests();
}

void Ball::runWinTests() {
  for (const WinRule& w : row().wins) {
    if (w.flag == CheckFlag::None) continue;
    // Only exactly 0 wins; a count that has gone below zero does not. The flag alone is not enough
    // either.
    if (findObjectOfType<SpawnTop>().skor != 0 || !flag(w.flag)) continue;
    LevelOutcome& c = controller();
    // The timer is stopped before the win is reported, and the trigger fires after it.
    if (w.setsTimer) c.stopTimer();
    c.wingame();
    if (w.firesWin) anima->setTrigger(trigger::kRingWin);
  }
}

// Runs the steps strictly in the row's order, so a step can rely on what earlier ones did. The
// ball's members are used without null tests, so a row may list only steps whose parts the ball
// has.
void Ball::run(const BallSteps& steps, engine::GameObject& other) {
  for (BallStep s : steps) {
    switch (s) {
      case BallStep::Halt:
        speed = 0.0f;
        temas = true;
        break;
      case BallStep::RemoveBody:
        destroy(*rb);
        break;
      case BallStep::Reparent:
        transform().setParent(&other.transform, true);
        break;
      case BallStep::Snap: {
        // The game time clamped between a lower bound of 1 and an upper bound
        // of 0, the lower tested first: 1 in the first second, 0 after.
        const float t = time();
        const float x = t < 1.0f ? 1.0f : 0.0f;
        // The ring's x feeds the ball's y: with halka at x = 0 the ball lands at y = 2.9.
        transform().setPosition({x, halka->transform.position().x + 2.9f, 1.0f});
        break;
      }
      case BallStep::RingEffect:
        applyRingEffect(row().ringEffect, other.requireComponentInParent<Rotator>());
        break;
      case BallStep::PlayTick:
        sesler->playOneShot(tikSesi, 0.6f);
        break;
      case BallStep::DropAudio:
        // The delay keeps the source in place for the sound that PlayTick starts just before this
        // in the default stick list.
        destroy(*sesler, 0.5f);
        break;
      case BallStep::FireStick:
        anima->setTrigger(trigger::kStick);
        break;
      case BallStep::ArmCheck:
        checkbool = true;
        break;
      case BallStep::Vibrate:
        phone().vibrate(30);
        break;
      case BallStep::SetTemas:
        temas = true;
        break;
      case BallStep::PlayEnd:
        sesler->playOneShot(endvoice, 0.7f);
        break;
      case BallStep::EndGame:
        controller().EndGame();
        break;
      case BallStep::DestroySelf:
        // The object goes only after the frame, so later steps still run: the default forbidden
        // list goes on to SetTimer, SetTemas and FireBreak.
        destroy(gameObject());
        break;
      case BallStep::SetTimer:
        controller().stopTimer();
        break;
      case BallStep::FireBreak:
        anima->setTrigger(trigger::kRingBreak);
        break;
      case BallStep::FireWin:
        anima->setTrigger(trigger::kRingWin);
        break;
      case BallStep::AddTen:
        findObjectOfType<SpawnTop>().skor += 10;
        break;
      case BallStep::LogCrash:
        log("carpppp");
        break;
    }
  }
}

// The order matters: checks come first, so the contact that takes skor from 1 to 0 and arms the
// flag can win at once in the Contact tests below.
void Ball::onContactStart(engine::GameObject& other) {
  const BallRow& r = row();
  if (r.inert) return;
  const std::string& t = other.tag;
  if (r.everyContactLog) log(std::string(r.everyContactLog) + other.name);
  for (const CheckRule& c : r.checks) {
    // An unused rule has a null tag, which must be ruled out before the comparison, as a
    // std::string cannot be compared with null.
    if (!c.tag || t != c.tag) continue;
    if (c.logFirst) log(c.logFirst);
    if (c.arms == CheckFlag::Checkbool) checkbool = true;
    if (c.arms == CheckFlag::Checkbooltime) checkbooltime = true;
    // Each matching rule takes one off, so two rules with the same tag would take two.
    --findObjectOfType<SpawnTop>().skor;
  }
  if (t == tag::kCatch) run(r.stick, other);
  if (t == tag::kForbidden) run(r.forbidden, other);
  if (t == tag::kObstacle && !r.obstacleLast) run(r.obstacle, other);
  if (r.winAt == WinAt::Contact) runWinTests();
  // Here the win tests have already seen skor as it was. Run earlier, an obstacle list with AddTen
  // would turn 0 into 10 and prevent the win.
  if (r.obstacleLast && t == tag::kObstacle) run(r.obstacle, other);
  if (r.barricade && t == tag::kBarricade) kont = true;
  if (r.afterBarricadeLog) log(r.afterBarricadeLog);
  if (r.speedZones) {
    // These changes add up and last: from 20, a speed-up with the default effect gives 30, and a
    // slow-down then gives 21.
    if (t == tag::kSpeedUp) speed += r.effect;
    if (t == tag::kSlowDown) speed -= 9.0f;
    if (t == tag::kSpeedUpMore) speed += 15.0f;
  }
  // This changes the ring found in the scene, not the ball or the touched object.
  if (r.ringSpeedZone && t == tag::kRingSpeedUp) findObjectOfType<Rotator>().speed += 15.0f;
  if (r.logsTouched) log(other.name);
}

}  // namespace rs::game
