/*
 * Copies a ball on a press of "Use" while the count allows it, and reports a win when the count is
 * 0 and a ball has entered the trigger area. The four classes share this code and differ in the
 * row they return and the fields they describe. A launch clears bar and does not lower skor;
 * onContactStart sets bar again and, for rows that count entering balls, lowers skor. A press is
 * handled before the win test of the same frame.
 */
#include "game/field/launchers.h"

#include "engine/media/sprite.h"
#include "engine/scene/class_builder.h"
#include "game/field/field_classes.h"
#include "game/vocabulary/level_outcome.h"
#include "game/vocabulary/names.h"
#include "game/vocabulary/stored_keys.h"

namespace rs::game {

namespace {

constexpr LauncherRow kSpawnTop{};
constexpr LauncherRow kSpawnTopGM2{.logsStart = false,
                                   .barReportsTimed = true,
                                   .countsEnteringBalls = true,
                                   .seesTimedBalls = false};
constexpr LauncherRow kSpawnTopRed{.launch = LauncherRow::Launch::CountExactlyTwo,
                                   .hidesSpriteOnLast = false,
                                   .countsEnteringBalls = true};
constexpr LauncherRow kSpawnTopSayisiz{.showsCount = false,
                                       .launch = LauncherRow::Launch::FollowsMain,
                                       .hidesSpriteOnLast = false,
                                       .countsEnteringBalls = true};

}  // namespace

const LauncherRow& SpawnTop::row() const {
  return kSpawnTop;
}
const LauncherRow& SpawnTopGM2::row() const {
  return kSpawnTopGM2;
}
const LauncherRow& SpawnTopRed::row() const {
  return kSpawnTopRed;
}
const LauncherRow& SpawnTopSayisiz::row() const {
  return kSpawnTopSayisiz;
}

void Launcher::onCreate() {
  if (row().logsStart) log("SpawnTop start");
  bar = false;
  if (row().logsStart) bar2 = false;
}

void Launcher::onFrame() {
  const LauncherRow& r = row();
  if (r.showsCount) sayitexti->setText(std::to_string(skor));
  if (input().usePressed) Spawnobje();
  if (skor != 0) return;
  // This branch returns before bar2 is looked at; its row has seesTimedBalls off, so contacts do
  // not set bar2 either.
  if (r.barReportsTimed) {
    if (bar) findObjectOfType<TimedOutcome>().wingame();
    return;
  }
  if (bar) {
    findObjectOfType<ClassicOutcome>().wingame();
    // Reads the count again because wingame may have changed it; the timed win must not be
    // reported on a count that is no longer 0.
    if (skor != 0) return;
  }
  if (bar2) findObjectOfType<TimedOutcome>().wingame();
}

void Launcher::copyBall() {
  // Thrown before bar or the store is touched, so a failed launch changes neither.
  if (!topPrefab) throw engine::LookupError("launcher has no ball template");
  instantiate(*topPrefab, transform().position(), transform().rotation());
  bar = false;
  // Stores the count as it stands at launch: with skor at 3, a 3 is written.
  store().writeInt(key::kLaunchCount, skor);
}

void Launcher::Spawnobje() {
  const LauncherRow& r = row();
  switch (r.launch) {
    case LauncherRow::Launch::CountAtLeastOne:
      if (skor < 1) return;
      copyBall();
      break;
    case LauncherRow::Launch::CountExactlyTwo:
      if (skor != 2) return;
      copyBall();
      break;
    case LauncherRow::Launch::FollowsMain:
      // Emptying this launcher here lets the win test in onFrame pass in the same frame, if bar is
      // set.
      if (findObjectOfType<SpawnTop>().skor == 0) {
        skor = 0;
        return;
      }
      if (skor < 1) return;
      copyBall();
      break;
  }
  // Reached only after a copy was made, since each refusal above returns.
  if (r.hidesSpriteOnLast && skor == 1) {
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>())
      sprite->setEnabled(false);
  }
}

void Launcher::onContactStart(engine::GameObject& other) {
  const LauncherRow& r = row();
  if (other.tag == tag::kBall) {
    bar = true;
    // With skor at 1 this gives 0, and the next frame step can report the win.
    if (r.countsEnteringBalls) --skor;
  } else if (other.tag == tag::kTimedBall && r.seesTimedBalls) {
    bar2 = true;
    if (r.countsEnteringBalls) --skor;
  }
}

namespace {

template <class B>
void commonFields(B& b) {
  // A template because each class has its own builder type; the members all come from Launcher.
  b.field("topPrefab", &Launcher::topPrefab)
      .field("engel", &Launcher::engel)
      .field("skor", &Launcher::skor);
}

}  // namespace

void registerLaunchers(engine::Registry& registry) {
  engine::registerClass<SpawnTop>(registry, [](auto& b) {
    commonFields(b);
    b.field("bar", &Launcher::bar)
        .field("kombo", &Launcher::kombo)
        .field("sayitexti", &Launcher::sayitexti)
        .field("bar2", &Launcher::bar2)
        .field("tikSayisi", &Launcher::tikSayisi);
  });
  // Leaves out bar and bar2, so scene files cannot preset them for this class.
  engine::registerClass<SpawnTopGM2>(registry, [](auto& b) {
    commonFields(b);
    b.field("sayitexti", &Launcher::sayitexti);
  });
  engine::registerClass<SpawnTopRed>(registry, [](auto& b) {
    commonFields(b);
    b.field("bar", &Launcher::bar)
        .field("sayitexti", &Launcher::sayitexti)
        .field("bar2", &Launcher::bar2);
  });
  engine::registerClass<SpawnTopSayisiz>(registry, [](auto& b) {
    commonFields(b);
    b.field("bar", &Launcher::bar).field("bar2", &Launcher::bar2);
  });
}

}  // namespace rs::game
