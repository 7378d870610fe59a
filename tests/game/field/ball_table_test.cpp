// The ball family as one table: for every ball class, what each kind of
// contact must do, written out in full from the game's rules for that class,
// and one harness that plays each case in a small level of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/registry.h"
#include "tests/game/field/field_world.h"
#include "tests/kit/classes.h"

namespace rs::test::field {
namespace {

// Decides which controller the level is built with, which tag the ball carries in flight and which
// check line makes a late win due.
enum class Family { Classic, Timed };
// The ball flag that a check line contact switches on. CheckLines tests both flags each time, so
// None means that neither may be set.
enum class Flag { None, Checkbool, Checkbooltime };

// What the ball does at creation.
struct Creation {
  bool takesAudio = true;   // sesler <- its own audio source
  bool takesAnima = true;   // anima <- the anime of the scene's Rotator
  bool clearsKont = false;  // kont <- false
};

// A check line contact ("check" or "checkzaman") with the count at 5.
struct Line {
  // Added to the starting count of 5, so -1 expects 4 afterwards. The words are compared as a
  // whole list, order included.
  int32_t countChange = 0;
  Flag arms = Flag::None;
  Words words;
};

// The stick on the ring's catching child, the ring at 100 (or its start speed).
struct Stick {
  // The ring's speed after the contact, not a change to it: 100 means that the stick left it
  // alone, 135 that it went up by 35.
  float ringAfter = 100.0f;
  bool halts = true;      // speed 0
  bool reparents = true;  // a child of the touched object
  bool setsTemas = true;
  bool dropsBody = true;   // the rigid body is removed at the end of the frame
  bool snaps = true;       // world position (1, ring x + 2.9, 1) in the first second
  bool dropsAudio = true;  // the audio source is removed 0.5 s later
  bool armsCheck = false;  // checkbool set by the stick
  Words words;
};

// A forbidden surface ("halka") or an obstacle ("engel") with the count at 5.
struct Hit {
  // Added to 5 like a line's change: the red balls' 10 expects 15.
  int32_t countChange = 0;
  bool destroysBall = false;
  bool setsTimer = false;
  bool setsTemas = false;
  Words words;
};

// A win case: the words of the contact, then of the next two frames.
struct Win {
  // Keeps apart a win reported inside the contact and one reported by the frame step. A ball that
  // tests for the win each frame reports it twice in the two frames, so its row lists the word
  // twice under frames.
  Words contact;
  Words frames;
};

// The defaults fit most classic rows. A row that names only some members keeps the other defaults,
// so a ball that ignores the zones has to write out the zeros.
struct Zones {
  float effect = 10.0f;   // ball speed change for "effect"
  float effect2 = -9.0f;  // ... "effect2"
  float effect3 = 15.0f;  // ... "effect3"
  float kucuk = 15.0f;    // the scene's ring speed change for "kucuk"
  bool barikat = false;   // "barikat" sets kont
  Words each;             // the words of every contact whose tag has no step
};

// One row of the table. The name is both the registered class name and the suffix of the test's
// name, so it must be unique and a valid identifier. Lists left empty are expectations too: they
// say that nothing may be reported.
struct BallCase {
  std::string name;
  Family family = Family::Classic;
  Creation creation;
  // Multiplied by the speed and the frame time to get the expected move, so its length should stay
  // 1 for a flying ball.
  engine::Vec2 flight{0.0f, 1.0f};  // direction; (0, 0): no flight at all
  Line check;
  Line checkzaman;
  Stick stick;
  Hit forbidden;
  Hit obstacle;
  Win atCheck;         // count 1, a "check" contact
  Win atTimedCheck;    // count 1, a "checkzaman" contact
  Win atBoth;          // count 2, "check" then "checkzaman": the second contact
  Words stickAtZero;   // count 1, "check", then the stick: the stick's words
  // Written as the ball itself reports, before the controller refuses a win that follows a
  // failure. ObstacleAfterTheWinIsDue applies that filter, so a row here may list the win after
  // EndGame.
  Words lateObstacle;  // count 1, the family's own check line, then "engel"
  bool winSetsTimer = true;
  Zones zones;
  std::set<std::string> fields;  // what a scene file may set
};

// Words.
const std::string kTik = "sound tik 0.6";
// The number is part of the word, so a sound played with another value fails the comparison just
// as a wrong sound does.
const std::string kEnd = "sound end 0.7";
const std::string kStick = "trigger 12";
const std::string kBreak = "trigger halkabreak";
const std::string kRingWin = "trigger windurum";
const std::string kEndGame = "EndGame";
const std::string kWinGame = "wingame";
const std::string kVibrate = "vibrate 30";
const std::string kTouchedLog = "log Touched";
const std::string kCheckLog = "log Checke temas ettiiii";
const std::string kEveryContactLog = "log temas ettikleri yerTouched";
const std::string kRightLog = "log dddddddd";
const std::string kCrashLog = "log carpppp";

// Names tried on each class. A name missing from a row's own set must not be settable, so this
// list has to include the names that most classes withhold.
const std::set<std::string> kCandidateFields = {
    "temas", "sesler", "tikSesi", "endvoice",  "speed",         "rb",    "esashalka", "degdi",
    "kont",  "frame",  "isEngel", "checkbool", "checkbooltime", "halka", "anima"};
// Leaves out four of the candidates: sesler, isEngel, checkbool and checkbooltime.
const std::set<std::string> kFullFields = {"temas", "tikSesi",   "endvoice", "speed",
                                           "rb",    "esashalka", "degdi",    "kont",
                                           "frame", "halka",     "anima"};

// Takes the set by value, so the shared constant stays as it is. Erasing a name that is not there
// does nothing and raises no error.
std::set<std::string> without(std::set<std::string> s, std::initializer_list<const char*> gone) {
  for (const char* g : gone) s.erase(g);
  return s;
}
std::set<std::string> with(std::set<std::string> s, std::initializer_list<const char*> more) {
  for (const char* m : more) s.insert(m);
  return s;
}

// The plain classic ball, mantik1.
BallCase classicBall(const char* name) {
  // Base for the classic rows. The callers then overwrite what differs, so a change here reaches
  // each row that does not override that member.
  BallCase c;
  c.name = name;
  c.check = {-1, Flag::Checkbool, {}};
  c.checkzaman = {0, Flag::None, {}};
  // Assigning a braced value replaces the whole struct: members not named go back to their
  // declared defaults. A row that does the same later loses what was set here, including the 135.
  c.stick = {.ringAfter = 135.0f, .words = {kTik, kStick}};
  c.forbidden = {0, true, true, true, {kEnd, kEndGame, kBreak}};
  c.obstacle = {0, false, true, false, {kEndGame, kBreak}};
  c.atCheck = {{kWinGame}, {}};
  // The check contact has already brought the count from 1 to 0 and armed the ball, so the win
  // test at the end of the stick contact succeeds again and adds a second report.
  c.stickAtZero = {kTik, kStick, kWinGame};
  c.lateObstacle = {kEndGame, kBreak, kWinGame};
  c.fields = kFullFields;
  return c;
}

// The plain timed ball, mantik1GM2.
BallCase timedBall(const char* name) {
  // Base for the timed rows. Both lines count, but the win test needs the flag of the timed line.
  // That is why atCheck stays empty although the count reaches 0, and why stickAtZero, which
  // passes only the plain line, lists no win.
  BallCase c;
  c.name = name;
  c.family = Family::Timed;
  c.check = {-1, Flag::Checkbool, {}};
  c.checkzaman = {-1, Flag::Checkbooltime, {}};
  c.stick = {.ringAfter = 135.0f, .words = {kTik, kStick}};
  c.forbidden = {0, true, true, true, {kEnd, kEndGame, kBreak}};
  c.obstacle = {0, true, true, false, {kEndGame}};
  c.atTimedCheck = {{kWinGame}, {}};
  // From 2, the plain line leaves 1 and the timed line leaves 0 with its flag set, so the second
  // contact reports the win.
  c.atBoth = {{kWinGame}, {}};
  c.stickAtZero = {kTik, kStick};
  c.lateObstacle = {kEndGame, kWinGame};
  // The three effect changes keep their defaults of 10, -9 and 15; only the ring change and the
  // barricade differ from a classic ball.
  c.zones = {.kucuk = 0.0f, .barikat = true};
  c.fields = kFullFields;
  return c;
}

std::vector<BallCase> cases() {
  std::vector<BallCase> all;
  // Takes its row by value, so a block can add a row, alter its own copy and add it again as the
  // next class. The order of the calls matters, because HasOneRowForEveryBallClass compares it
  // with the declared list.
  auto add = [&](BallCase c) { all.push_back(std::move(c)); };

  add(classicBall("mantik1"));
  {
    BallCase c = classicBall("mantik1NonClamp");
    c.stick.snaps = false;
    c.stick.dropsAudio = false;
    c.obstacle.words = {kEndGame};
    c.lateObstacle = {kEndGame, kWinGame};
    add(c);
    // Shares all of the row above except the direction of flight.
    c.name = "mantik1downNonClamp";
    c.flight = {0.0f, -1.0f};
    add(c);
  }
  {
    BallCase c = classicBall("mantik2");
    c.stick.ringAfter = -100.0f;
    c.obstacle.words = {kEndGame};
    c.lateObstacle = {kEndGame, kWinGame};
    add(c);
    // A different class from mantik2nonClamp in the next block: the two names differ only in
    // letter case, and the rows differ in their win test.
    c.name = "mantik2NonCLAMP";
    c.stick.snaps = false;
    add(c);
  }
  {
    BallCase c = classicBall("mantik2nonClamp");
    c.stick.ringAfter = -100.0f;
    c.stick.snaps = false;
    // No end sound here, which goes with the missing endvoice field below.
    c.forbidden.words = {kEndGame, kBreak};
    // Its win test runs in the frame step, every frame, not in the contact.
    c.atCheck = {{}, {kWinGame, kWinGame}};
    // No win word, although the count is 0: the contact does not test for it, and this case runs
    // no frame afterwards.
    c.stickAtZero = {kTik, kStick};
    c.lateObstacle = {kEndGame, kBreak};
    c.zones.effect = 20.0f;
    c.fields = without(kFullFields, {"endvoice"});
    add(c);
  }
  {
    BallCase c = classicBall("mantik3");
    c.stick.ringAfter = -270.0f;
    // The trigger comes before the sound for this ball. The lists are compared in order, so the
    // two words cannot be swapped to match the other rows.
    c.stick.words = {kStick, kTik};
    c.obstacle.words = {kEndGame};
    c.stickAtZero = {kStick, kTik, kWinGame};
    c.lateObstacle = {kEndGame, kWinGame};
    add(c);
    c.name = "mantik3NonClamp";
    c.stick.snaps = false;
    // Here each win report is followed by the ring's own trigger, so the later lists that hold a
    // win end with that pair.
    c.atCheck = {{kWinGame, kRingWin}, {}};
    c.stickAtZero = {kStick, kTik, kWinGame, kRingWin};
    c.lateObstacle = {kEndGame, kWinGame, kRingWin};
    add(c);
  }
  {
    // The small balls: counted at the check line, armed only when they stick.
    BallCase c = classicBall("kucuktop");
    // The count drops but no flag is set, so reaching 0 at the line is not yet a win.
    c.check = {-1, Flag::None, {kCheckLog, kTouchedLog}};
    c.checkzaman = {0, Flag::None, {kTouchedLog}};
    c.stick = {
        .ringAfter = 100.0f, .armsCheck = true, .words = {kTik, kStick, kVibrate, kTouchedLog}};
    c.forbidden = {0, true, true, true, {kEnd, kEndGame, kTouchedLog}};
    c.obstacle = {0, true, true, false, {kEndGame, kTouchedLog}};
    // The count is 0 after this contact and still only the logs are expected. The win first shows
    // up in stickAtZero, once the stick has armed the ball.
    c.atCheck = {{kCheckLog, kTouchedLog}, {}};
    c.atTimedCheck = {{kTouchedLog}, {}};
    c.atBoth = {{kTouchedLog}, {}};
    c.stickAtZero = {kTik, kStick, kVibrate, kWinGame, kTouchedLog};
    c.lateObstacle = {kEndGame, kTouchedLog};
    // The Touched log ends each contact of this ball, so even a tag with no step of its own yields
    // one word.
    c.zones = {.kucuk = 0.0f, .barikat = true, .each = {kTouchedLog}};
    c.fields = with(kFullFields, {"isEngel"});
    add(c);
  }
  {
    // Starts again from the classic base, so nothing set for kucuktop carries over, isEngel among
    // the fields included.
    BallCase c = classicBall("kucuktopNonClamp");
    c.check = {-1, Flag::None, {kTouchedLog}};
    c.checkzaman = {0, Flag::None, {kTouchedLog}};
    c.stick = {.ringAfter = 100.0f,
               .snaps = false,
               .armsCheck = true,
               .words = {kTik, kStick, kTouchedLog}};
    c.forbidden = {0, true, true, true, {kEnd, kEndGame, kBreak, kTouchedLog}};
    c.obstacle = {0, true, true, false, {kEndGame, kTouchedLog}};
    c.atCheck = {{kTouchedLog}, {}};
    c.atTimedCheck = {{kTouchedLog}, {}};
    c.atBoth = {{kTouchedLog}, {}};
    c.stickAtZero = {kTik, kStick, kWinGame, kRingWin, kTouchedLog};
    c.lateObstacle = {kEndGame, kTouchedLog};
    c.zones = {.kucuk = 0.0f, .barikat = true, .each = {kTouchedLog}};
    add(c);
  }
  {
    BallCase c = classicBall("kucuktopdown");
    c.flight = {0.0f, -1.0f};
    // A short name for the log that opens each contact of this ball. It comes first in each list,
    // while the Touched log comes last.
    const std::string& e = kEveryContactLog;
    c.check = {-1, Flag::None, {e, kTouchedLog}};
    c.checkzaman = {0, Flag::None, {e, kTouchedLog}};
    c.stick = {.ringAfter = 100.0f,
               .snaps = false,
               .armsCheck = true,
               .words = {e, kTik, kStick, kTouchedLog}};
    c.forbidden = {0, true, true, true, {e, kEndGame, kBreak, kTouchedLog}};
    c.obstacle = {0, true, true, false, {e, kEndGame, kTouchedLog}};
    c.atCheck = {{e, kTouchedLog}, {}};
    c.atTimedCheck = {{e, kTouchedLog}, {}};
    c.atBoth = {{e, kTouchedLog}, {}};
    c.stickAtZero = {e, kTik, kStick, kWinGame, kTouchedLog};
    c.lateObstacle = {e, kEndGame, kTouchedLog};
    c.zones = {.kucuk = 0.0f, .barikat = true, .each = {e, kTouchedLog}};
    c.fields = without(kFullFields, {"endvoice"});
    add(c);
  }
  {
    BallCase c = classicBall("kucuktopdownNonClamp");
    c.flight = {0.0f, -1.0f};
    c.check = {-1, Flag::None, {kTouchedLog}};
    c.checkzaman = {0, Flag::None, {kTouchedLog}};
    c.stick = {.ringAfter = 100.0f,
               .snaps = false,
               .armsCheck = true,
               .words = {kTik, kStick, kTouchedLog}};
    // Like kucuktopdown it has no endvoice field and plays no end sound on a forbidden surface,
    // but the opening log is absent.
    c.forbidden = {0, true, true, true, {kEndGame, kBreak, kTouchedLog}};
    c.obstacle = {0, true, true, false, {kEndGame, kTouchedLog}};
    c.atCheck = {{kTouchedLog}, {}};
    c.atTimedCheck = {{kTouchedLog}, {}};
    c.atBoth = {{kTouchedLog}, {}};
    c.stickAtZero = {kTik, kStick, kWinGame, kRingWin, kTouchedLog};
    c.lateObstacle = {kEndGame, kTouchedLog};
    c.zones = {.kucuk = 0.0f, .barikat = true, .each = {kTouchedLog}};
    c.fields = without(kFullFields, {"endvoice"});
    add(c);
  }
  {
    // Reacts to nothing and has nothing to set.
    BallCase c;
    // Built from a bare BallCase, because the classic base would bring in words and fields. The
    // contact lists stay empty, and the parts of the stick that default to true are switched off
    // one by one.
    c.name = "kucuktopleft";
    c.creation = {false, false, false};
    c.flight = {0.0f, 0.0f};
    c.stick = {.halts = false,
               .reparents = false,
               .setsTemas = false,
               .dropsBody = false,
               .snaps = false,
               .dropsAudio = false};
    c.winSetsTimer = false;
    // Needed because the defaults of Zones are not zero: without this line the row would expect
    // speed changes from a ball that ignores the zones.
    c.zones = {0.0f, 0.0f, 0.0f, 0.0f, false, {}};
    add(c);
  }
  {
    BallCase c;
    c.name = "kucuktopright";
    c.creation = {false, false, true};
    c.flight = {-1.0f, 0.0f};
    c.check = {-1, Flag::Checkbool, {kRightLog}};
    c.checkzaman = {0, Flag::None, {kRightLog}};
    // It is still reparented and still sets temas, both by default, but keeps its speed and its
    // body. The ring stays at 100.
    c.stick = {.halts = false,
               .dropsBody = false,
               .snaps = false,
               .dropsAudio = false,
               .words = {kRightLog}};
    c.forbidden = {0, false, false, true, {kEndGame, kRightLog}};
    c.obstacle = {0, false, false, false, {kCrashLog, kEndGame, kRightLog}};
    // Its win test runs in the frame step, without the timer.
    c.atCheck = {{kRightLog}, {kWinGame, kWinGame}};
    c.atTimedCheck = {{kRightLog}, {}};
    c.atBoth = {{kRightLog}, {}};
    // The win is due here but comes from the frame step, and no frame runs before the words are
    // compared.
    c.stickAtZero = {kRightLog};
    c.lateObstacle = {kCrashLog, kEndGame, kRightLog};
    c.winSetsTimer = false;
    c.zones = {0.0f, 0.0f, 0.0f, 0.0f, true, {kRightLog}};
    c.fields = {"speed", "rb", "esashalka", "degdi", "kont"};
    add(c);
  }
  {
    // The red ball: a forbidden surface gives ten more balls instead of a failure.
    BallCase c = classicBall("TopKirmizi");
    c.check = {-1, Flag::None, {kTouchedLog}};
    c.checkzaman = {0, Flag::None, {kTouchedLog}};
    c.stick = {.ringAfter = 100.0f, .armsCheck = true, .words = {kStick, kTik, kTouchedLog}};
    // The count goes from 5 to 15 and the ball is destroyed, while the controller's timer stays
    // off since this is no failure.
    c.forbidden = {10, true, false, true, {kTouchedLog}};
    c.obstacle = {0, true, true, false, {kEndGame, kTouchedLog}};
    c.atCheck = {{kTouchedLog}, {}};
    c.atTimedCheck = {{kTouchedLog}, {}};
    c.atBoth = {{kTouchedLog}, {}};
    // The stick arms the ball with the count already at 0, so the win and its trigger fall between
    // the stick's own words and the closing log.
    c.stickAtZero = {kStick, kTik, kWinGame, kRingWin, kTouchedLog};
    c.lateObstacle = {kEndGame, kTouchedLog};
    c.zones = {.kucuk = 0.0f, .barikat = true, .each = {kTouchedLog}};
    c.fields = without(kFullFields, {"endvoice"});
    add(c);
    c.name = "TopKirmizimantik1";
    // The only difference from TopKirmizi besides the name.
    c.stick.ringAfter = -100.0f;
    add(c);
  }
  {
    BallCase c;
    c.name = "KTDM1";
    c.flight = {0.0f, -1.0f};
    c.check = {-1, Flag::Checkbool, {}};
    // Both lines count and set the same flag, so either of them can complete the win, and after
    // both, from 2, the second one does.
    c.checkzaman = {-1, Flag::Checkbool, {}};
    // It keeps its body and its speed, and plays nothing.
    c.stick = {.ringAfter = 65.0f,
               .halts = false,
               .dropsBody = false,
               .snaps = false,
               .dropsAudio = false,
               .words = {kStick}};
    c.forbidden = {0, false, false, true, {kEndGame, kBreak}};
    c.obstacle = {0, false, false, false, {kEndGame}};
    c.atCheck = {{kWinGame}, {}};
    c.atTimedCheck = {{kWinGame}, {}};
    c.atBoth = {{kWinGame}, {}};
    // Armed by the check line, the ball reports the win again on the stick. It still flies at 20,
    // as the stick does not halt it.
    c.stickAtZero = {kStick, kWinGame};
    c.lateObstacle = {kEndGame, kWinGame};
    c.winSetsTimer = false;
    c.zones = {0.0f, 0.0f, 0.0f, 0.0f, false, {}};
    c.fields = {"speed", "rb", "esashalka", "degdi", "anima"};
    add(c);
  }

  add(timedBall("mantik1GM2"));
  {
    BallCase c = timedBall("Timer");
    c.stick.ringAfter = 100.0f;
    // The obstacle fires the ring's win trigger along with the failure. That trigger is not the
    // win report, so the filter for late obstacles keeps it.
    c.obstacle.words = {kEndGame, kRingWin};
    c.lateObstacle = {kEndGame, kRingWin, kWinGame};
    // The one row in which a scene file may set sesler, although creation still puts the ball's
    // own audio source there.
    c.fields = with(kFullFields, {"sesler"});
    add(c);
  }
  {
    BallCase c = timedBall("mantik2GM2");
    c.stick.ringAfter = -100.0f;
    // The end sound is not played, yet endvoice stays among the fields that a scene may set.
    c.forbidden.words = {kEndGame, kBreak};
    add(c);
  }
  {
    BallCase c = timedBall("mantik3GM2");
    c.stick.ringAfter = -270.0f;
    c.stick.words = {kStick, kTik};
    c.stickAtZero = {kStick, kTik};
    add(c);
  }
  {
    // Two win tests: the plain check line, then the timed one with "windurum".
    BallCase c = timedBall("mantikGM2down");
    c.flight = {0.0f, -1.0f};
    c.stick.ringAfter = -100.0f;
    c.stick.snaps = false;
    c.obstacle.words = {kEndGame, kBreak};
    c.atCheck = {{kWinGame}, {}};
    c.atTimedCheck = {{kWinGame, kRingWin}, {}};
    // After both lines both flags are set and the count is 0, so the two tests succeed in turn:
    // the plain one adds a win, the timed one a win and the trigger. After a single line only the
    // matching test succeeds.
    c.atBoth = {{kWinGame, kWinGame, kRingWin}, {}};
    c.stickAtZero = {kTik, kStick, kWinGame};
    c.lateObstacle = {kEndGame, kBreak, kWinGame, kRingWin};
    add(c);
  }
  {
    // The timed red ball: its obstacle step comes after both win tests.
    BallCase c = timedBall("TimerKirmizi");
    // Takes its audio source but not the ring's anime, which matches the missing anima field
    // below.
    c.creation = {true, false, false};
    c.stick.ringAfter = 100.0f;
    c.stick.words = {kTik};
    c.forbidden = {10, true, false, true, {}};
    c.obstacle = {0, false, false, false, {kEndGame}};
    c.atCheck = {{kWinGame}, {}};
    c.atTimedCheck = {{kWinGame}, {}};
    c.atBoth = {{kWinGame, kWinGame}, {}};
    c.stickAtZero = {kTik, kWinGame};
    // Since the win tests run before the obstacle step, the win precedes the failure, and the
    // controller's filter leaves both words in place.
    c.lateObstacle = {kWinGame, kEndGame};
    c.zones = {0.0f, 0.0f, 0.0f, 0.0f, false, {}};
    c.fields = without(kFullFields, {"endvoice", "anima"});
    add(c);
  }
  return all;
}

// Names the case in test output instead of its bytes.
void PrintTo(const BallCase& c, std::ostream* os) {
  *os << c.name;
}

// Built once and shared by the list test and the suite's instantiation, so both see the same rows
// in the same order.
const std::vector<BallCase>& allCases() {
  static const std::vector<BallCase> c = cases();
  return c;
}

// A level for one case: the ball made, its first frame run, its triggers watched.
struct Level {
  // The frame has to run before a contact: it lets the ball fetch its references and ask for its
  // first flight step. The default count of 5 is high enough that a single contact cannot reach 0
  // and mix a win into the expected words.
  explicit Level(const BallCase& c, int32_t count = 5)
      : field({.classic = c.family == Family::Classic,
               .timed = c.family == Family::Timed,
               .count = count}) {
    field.addBall(c.name);
    field.frame();
    field.watchBallTriggers();
  }
  // Just one of the two controllers exists, as the family decides. The cast gives both branches
  // the common base type.
  game::LevelController& controller() const {
    return field.classic ? static_cast<game::LevelController&>(*field.classic) : *field.timed;
  }
  int32_t count() const { return field.launcher->skor; }
  FieldWorld field;
};

// Lets a win test check the timer only where the row expects a win, since the other rows say
// nothing about it there.
bool hasWin(const Win& w) {
  return std::count(w.contact.begin(), w.contact.end(), kWinGame) +
             std::count(w.frames.begin(), w.frames.end(), kWinGame) >
         0;
}

class BallTable : public ::testing::TestWithParam<BallCase> {};

TEST(BallTableList, HasOneRowForEveryBallClass) {
  std::vector<std::string> declared;
// The macro list calls this once per declared class and turns the class name into a string, so a
// class added there without a row here fails the comparison.
#define RS_NAME_OF(Name) declared.push_back(#Name);
  RS_ALL_BALLS(RS_NAME_OF)
#undef RS_NAME_OF
  std::vector<std::string> rows;
  for (const auto& c : allCases()) rows.push_back(c.name);
  EXPECT_EQ(rows, declared);
  // Guards against a class vanishing from the declared list and the table together, which the
  // comparison above would accept.
  EXPECT_EQ(declared.size(), 23u);
}

TEST_P(BallTable, SceneFields) {
  const BallCase& c = GetParam();
  const engine::ClassInfo* info = rs::test::gameClasses()->find(c.name);
  ASSERT_NE(info, nullptr) << c.name << " is not registered";
  EXPECT_EQ(info->make()->className(), c.name);
  for (const std::string& f : kCandidateFields) {
    // Checks both directions: a field that should be settable but is not, and one that is settable
    // but should not be. A field outside the candidate list goes unnoticed.
    EXPECT_EQ(info->field(f) != nullptr, c.fields.count(f) == 1) << c.name << "." << f;
  }
}

TEST_P(BallTable, Creation) {
  const BallCase& c = GetParam();
  FieldWorld field({.classic = c.family == Family::Classic, .timed = c.family == Family::Timed});
  game::Ball& ball = field.addBall(c.name);
  if (c.fields.count("speed")) {
    EXPECT_EQ(ball.speed, 20.0f);
  }
  // Set before the first frame, which is why this test does not use Level: from false, a ball that
  // clears kont would look the same as one that leaves it alone.
  ball.kont = true;
  field.frame();
  EXPECT_EQ(field.count("error"), 0) << field.run.trace().text();
  EXPECT_EQ(ball.sesler.get() == field.audio, c.creation.takesAudio);
  if (!c.creation.takesAudio) {
    // Not being the ball's own source is not enough; the reference has to be empty.
    EXPECT_EQ(ball.sesler.get(), nullptr);
  }
  EXPECT_EQ(ball.anima.get() == field.ringAnimator, c.creation.takesAnima);
  if (!c.creation.takesAnima) {
    EXPECT_EQ(ball.anima.get(), nullptr);
  }
  EXPECT_EQ(ball.kont, !c.creation.clearsKont);
}

TEST_P(BallTable, FlightInTheFirstFrame) {
  const BallCase& c = GetParam();
  Level level(c);
  const auto move = level.field.body->takePendingMove();
  if (c.flight.x == 0.0f && c.flight.y == 0.0f) {
    EXPECT_FALSE(move.has_value());
    return;
  }
  ASSERT_TRUE(move.has_value());
  // The ball starts at (3, -4) with speed 20. At 60 frames a second the step is about 0.333, so a
  // ball flying up is expected near y = -3.667.
  const float step = 20.0f * FieldWorld::kFrame;
  EXPECT_NEAR(move->x, 3.0f + c.flight.x * step, 1e-5);
  EXPECT_NEAR(move->y, -4.0f + c.flight.y * step, 1e-5);
}

TEST_P(BallTable, CheckLines) {
  const BallCase& c = GetParam();
  for (const char* tag : {"check", "checkzaman"}) {
    SCOPED_TRACE(tag);
    const Line& line = std::string(tag) == "check" ? c.check : c.checkzaman;
    // A new level for each tag, so that the count and the flag left by the first line cannot
    // affect the second.
    Level level(c);
    EXPECT_EQ(level.field.contact(tag), line.words);
    EXPECT_EQ(level.count(), 5 + line.countChange);
    EXPECT_EQ(level.field.ball->checkbool, line.arms == Flag::Checkbool);
    EXPECT_EQ(level.field.ball->checkbooltime, line.arms == Flag::Checkbooltime);
    EXPECT_FALSE(level.field.ball->temas);
  }
}

TEST_P(BallTable, StickOnTheRing) {
  const BallCase& c = GetParam();
  Level level(c);
  FieldWorld& f = level.field;
  game::Ball& ball = *f.ball;
  // What the first frame asked for is taken: any later move is a new flight step.
  f.body->takePendingMove();
  // Kept for the balls that do not snap: changing the parent must leave their world position where
  // it was.
  const engine::Vec3 before = f.ballObject->transform.position();

  EXPECT_EQ(f.contact("kontrol"), c.stick.words);
  EXPECT_EQ(f.rotator->speed, c.stick.ringAfter);
  EXPECT_EQ(ball.speed, c.stick.halts ? 0.0f : 20.0f);
  EXPECT_EQ(ball.temas, c.stick.setsTemas);
  EXPECT_EQ(ball.checkbool, c.stick.armsCheck);
  EXPECT_EQ(f.ballObject->transform.parent() == &f.kontrol->transform, c.stick.reparents);
  const engine::Vec3 at = f.ballObject->transform.position();
  if (c.stick.snaps) {
    EXPECT_NEAR(at.x, 1.0f, 1e-4);
    EXPECT_NEAR(at.y, FieldWorld::kRingX + 2.9f, 1e-4);
    EXPECT_NEAR(at.z, 1.0f, 1e-4);
  } else {
    EXPECT_NEAR(at.x, before.x, 1e-4);
    EXPECT_NEAR(at.y, before.y, 1e-4);
    EXPECT_NEAR(at.z, before.z, 1e-4);
  }
  // The body is only marked here and leaves the component list when the frame ends, so the list is
  // searched after the next frame.
  EXPECT_EQ(f.body->isDestroyed(), c.stick.dropsBody);
  EXPECT_FALSE(f.audio->isDestroyed()) << "the audio source goes only after 0.5 s";
  EXPECT_FALSE(f.ballObject->isDestroyed());

  f.frame();
  const auto& parts = f.ballObject->components();
  const bool bodyLeft = std::any_of(parts.begin(), parts.end(), [](const auto& p) {
    return dynamic_cast<engine::Rigidbody2D*>(p.get()) != nullptr;
  });
  EXPECT_EQ(bodyLeft, !c.stick.dropsBody);
  // The order of the test matters: once the body has been removed, f.body must not be used.
  if (bodyLeft && c.stick.setsTemas) {
    EXPECT_FALSE(f.body->takePendingMove().has_value()) << "a stuck ball flies no more";
  }
  // The contact came at 5 ticks; the audio source is due at 155, after 30 frames.
  f.frames(28);
  // The contact is now 29 frames old and the clock stands at 5 + 29 * 5 = 150 ticks, one frame
  // short of 155. Checking on both sides of the due frame catches a removal that comes early as
  // well as one that comes late.
  EXPECT_NE(f.ballObject->getComponent<engine::AudioSource>(), nullptr);
  f.frame();
  EXPECT_EQ(f.ballObject->getComponent<engine::AudioSource>() == nullptr, c.stick.dropsAudio);
  EXPECT_EQ(f.count("error"), 0) << f.run.trace().text();
}

TEST_P(BallTable, StickAfterTheFirstSecondSnapsToXZero) {
  const BallCase& c = GetParam();
  if (!c.stick.snaps) GTEST_SKIP() << "no position snap";
  Level level(c);
  level.field.frames(60);  // 61 frames: past 1 s of game time
  // The same contact as in the first second, but the snap now gives x = 0 instead of 1; y and z
  // are expected unchanged.
  level.field.contact("kontrol");
  const engine::Vec3 at = level.field.ballObject->transform.position();
  EXPECT_NEAR(at.x, 0.0f, 1e-4);
  EXPECT_NEAR(at.y, FieldWorld::kRingX + 2.9f, 1e-4);
  EXPECT_NEAR(at.z, 1.0f, 1e-4);
}

TEST_P(BallTable, ForbiddenSurface) {
  const BallCase& c = GetParam();
  Level level(c);
  EXPECT_EQ(level.field.contact("halka"), c.forbidden.words);
  EXPECT_EQ(level.count(), 5 + c.forbidden.countChange);
  // No frame runs between the contact and these checks, so the ball's flags are read while it is
  // only marked as destroyed.
  EXPECT_EQ(level.field.ballObject->isDestroyed(), c.forbidden.destroysBall);
  EXPECT_EQ(level.controller().timer, c.forbidden.setsTimer);
  EXPECT_EQ(level.field.ball->temas, c.forbidden.setsTemas);
}

TEST_P(BallTable, Obstacle) {
  const BallCase& c = GetParam();
  Level level(c);
  EXPECT_EQ(level.field.contact("engel"), c.obstacle.words);
  EXPECT_EQ(level.count(), 5 + c.obstacle.countChange);
  EXPECT_EQ(level.field.ballObject->isDestroyed(), c.obstacle.destroysBall);
  // Separates the balls that start the controller's timer on a failure from those that report
  // EndGame without it.
  EXPECT_EQ(level.controller().timer, c.obstacle.setsTimer);
  EXPECT_EQ(level.field.ball->temas, c.obstacle.setsTemas);
}

void expectWin(const BallCase& c, const Win& expected, int32_t count,
               const std::vector<const char*>& tags) {
  Level level(c, count);
  Words contact;
  // Each contact overwrites the words of the one before, so only the last one is compared. For
  // atBoth the words of the plain check line are not tested here.
  for (const char* tag : tags) contact = level.field.contact(tag);
  EXPECT_EQ(contact, expected.contact);
  // Run for the rows without a win as well: their empty list makes sure that no frame step reports
  // one later.
  const Words frames = level.field.during([&] { level.field.frames(2); });
  EXPECT_EQ(frames, expected.frames);
  if (hasWin(expected)) {
    EXPECT_EQ(level.controller().timer, c.winSetsTimer);
  }
  EXPECT_EQ(level.field.count("error"), 0) << level.field.run.trace().text();
}

TEST_P(BallTable, WinAtTheCheckLine) {
  expectWin(GetParam(), GetParam().atCheck, 1, {"check"});
}

TEST_P(BallTable, WinAtTheTimedCheckLine) {
  expectWin(GetParam(), GetParam().atTimedCheck, 1, {"checkzaman"});
}

TEST_P(BallTable, WinAfterBothCheckLines) {
  // The count starts at 2 so that a ball counted at both lines reaches 0 on the second. A ball
  // counted only at the plain line stops at 1 and must not win.
  expectWin(GetParam(), GetParam().atBoth, 2, {"check", "checkzaman"});
}

TEST_P(BallTable, StickWithTheCountAtZero) {
  const BallCase& c = GetParam();
  Level level(c, 1);
  level.field.contact("check");
  EXPECT_EQ(level.field.contact("kontrol"), c.stickAtZero);
  // The timer may have been started by the check contact already, so this shows that it is on, not
  // which contact started it.
  if (std::count(c.stickAtZero.begin(), c.stickAtZero.end(), kWinGame) > 0) {
    EXPECT_EQ(level.controller().timer, c.winSetsTimer);
  }
}

TEST_P(BallTable, ObstacleAfterTheWinIsDue) {
  const BallCase& c = GetParam();
  Level level(c, 1);
  // Tagged as a level's ball, the controller sees it still in flight.
  level.field.ballObject->tag = c.family == Family::Classic ? "top" : "topzamanli";
  // The line that makes the win due differs by family: a timed ball armed by the plain line would
  // not report one.
  level.field.contact(c.family == Family::Classic ? "check" : "checkzaman");
  // The row's reports stand as the ball makes them, but the controller turns
  // away a win reported after the failure: a failed run stays failed.
  Words expected;
  bool failed = false;
  // For mantik1 the row EndGame, halkabreak, wingame becomes EndGame, halkabreak. For TimerKirmizi
  // the win stands before EndGame and is kept.
  for (const std::string& w : c.lateObstacle) {
    failed = failed || w == kEndGame;
    if (!(failed && w == kWinGame)) expected.push_back(w);
  }
  EXPECT_EQ(level.field.contact("engel"), expected);
}

TEST_P(BallTable, ZonesAndBarricades) {
  const BallCase& c = GetParam();
  Level level(c);
  game::Ball& ball = *level.field.ball;
  // The zones add up on one ball: with the default changes 20 becomes 30, then 21, then 36. These
  // whole numbers are exact as floats, so plain equality is enough.
  float speed = ball.speed;
  const struct {
    const char* tag;
    float change;
  } zones[] = {
      {"effect", c.zones.effect}, {"effect2", c.zones.effect2}, {"effect3", c.zones.effect3}};
  for (const auto& z : zones) {
    EXPECT_EQ(level.field.contact(z.tag), c.zones.each) << z.tag;
    speed += z.change;
    EXPECT_EQ(ball.speed, speed) << z.tag;
  }
  // "kucuk" speeds up the scene's ring, wherever the zone is.
  EXPECT_EQ(level.field.contact("kucuk"), c.zones.each);
  // 115 for most classic balls, and 100 where the row sets kucuk to 0.
  EXPECT_EQ(level.field.rotator->speed, 100.0f + c.zones.kucuk);
  // Shows that the zones before it did not set kont, so the barricade alone accounts for the next
  // value.
  EXPECT_FALSE(ball.kont);
  EXPECT_EQ(level.field.contact("barikat"), c.zones.each);
  EXPECT_EQ(ball.kont, c.zones.barikat);
  EXPECT_EQ(level.field.contact("Untagged"), c.zones.each);
  EXPECT_EQ(level.field.contact("somethingElse"), c.zones.each);
  EXPECT_EQ(level.count(), 5);
  EXPECT_FALSE(ball.temas);
}

TEST_P(BallTable, ThreeSlowZonesFlyItBackwards) {
  const BallCase& c = GetParam();
  if (c.flight.x == 0.0f && c.flight.y == 0.0f) GTEST_SKIP() << "does not fly";
  Level level(c);
  FieldWorld& f = level.field;
  for (int i = 0; i < 3; ++i) f.contact("effect2");
  const float speed = 20.0f + 3.0f * c.zones.effect2;  // 20 -> -7 where the zone counts
  EXPECT_EQ(f.ball->speed, speed);
  // Asked for in the first frame, at the old speed. It is taken out so that the next move read is
  // one made after the slowdown.
  const auto first = f.body->takePendingMove();
  ASSERT_TRUE(first.has_value());
  f.frame();
  const auto next = f.body->takePendingMove();
  ASSERT_TRUE(next.has_value());
  // No physics step ran between the frames: the body still stands where it was.
  const engine::Vec3 at = f.ballObject->transform.position();
  // The difference from the current position gives the step itself: at -7 a ball flying up must
  // move down by 7 * kFrame.
  EXPECT_NEAR(next->x - at.x, c.flight.x * speed * FieldWorld::kFrame, 1e-5);
  EXPECT_NEAR(next->y - at.y, c.flight.y * speed * FieldWorld::kFrame, 1e-5);
}

// The class name becomes the last part of each test's name, so a single ball can be picked with a
// test filter.
INSTANTIATE_TEST_SUITE_P(Ball, BallTable, ::testing::ValuesIn(allCases()),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace rs::test::field
