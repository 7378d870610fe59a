/*
 * Builds a small play field in code, steps it by frames and turns its event trace into short words
 * that tests compare. The constructor makes the ring and launcher before the controllers, because
 * the controllers hold references to both. Tests then add a ball and act on it; contact and during
 * note a position in the trace, run the action and translate what was recorded after it. The
 * translation goes by the object names given here, so renaming an object changes the words.
 */
#include "tests/game/field/field_world.h"
#include "tests/kit/classes.h"

#include <charconv>
#include <cstdio>
#include <type_traits>

#include "engine/scene/registry.h"

namespace rs::test::field {

namespace {

std::shared_ptr<engine::GameObject> shared(engine::GameObject& o) {
  return o.shared_from_this();
}

// The component hands out a pointer to a base type, so it is cast back to T; the result shares
// ownership with the existing pointers.
template <class T>
std::shared_ptr<T> shared(T& component) {
  return std::dynamic_pointer_cast<T>(component.shared_from_this());
}

engine::GameObject& child(engine::World& world, engine::GameObject& parent,
                          const std::string& name) {
  engine::GameObject& o = world.createObject(name);
  o.transform.setParent(&parent.transform, false);
  return o;
}

engine::Text& textChild(engine::World& world, engine::GameObject& parent, const std::string& name) {
  return child(world, parent, name).addComponent<engine::Text>();
}

std::string lastSegment(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Inverse of nameOf: the whole name must be a decimal number from 0 to 3. "3" gives 3, while "4",
// "-1", "3x" and an empty name give -1; the end-pointer check is what rejects "3x".
int32_t EmptyLevels::indexOf(std::string_view name) const {
  int32_t i = -1;
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), i);
  if (ec != std::errc() || p != name.data() + name.size() || i < 0 || i >= sceneCount()) return -1;
  return i;
}

void TracedDevice::vibrate(int32_t milliseconds) {
  world_.trace().event("vibrate", {{"ms", milliseconds}});
}

engine::TemplateRef FieldWorld::plainBall(const std::string& tag) {
  // The tag is captured by value because the template outlives this call. Each build makes a new
  // object, so two spawned balls are never the same one.
  return std::make_shared<CodeTemplate>("Ball", [tag] {
    auto o = std::make_shared<engine::GameObject>("Ball");
    o->tag = tag;
    return std::vector<std::shared_ptr<engine::GameObject>>{o};
  });
}

FieldWorld::FieldWorld(FieldOptions options) : run(bareRun(std::make_shared<EmptyLevels>())) {
  world.provide<platform::Device>(&device);
  world.loadSceneNow(3);

  ring = &world.createObject("Ring");
  ring->transform.localPosition = {kRingX, 4.0f, 0.0f};
  ringAnimator = &ring->addComponent<engine::Animator>();
  rotator = &ring->addComponent<game::Rotator>();
  rotator->speed = options.ringSpeed;
  // The catching surface is a child: the ring is found on its ancestor.
  kontrol = &child(world, *ring, "Touched");
  kontrol->tag = "kontrol";
  kontrol->transform.localPosition = {0.0f, -1.5f, 0.0f};

  launcherObject = &world.createObject("Launcher");
  launcherObject->transform.localPosition = {0.0f, -5.0f, 0.0f};
  launcherSprite = &launcherObject->addComponent<engine::SpriteRenderer>();
  launcher = &launcherObject->addComponent<game::SpawnTop>();
  launcher->skor = options.count;
  launcher->topPrefab = plainBall();
  countText = &textChild(world, *launcherObject, "Count");
  launcher->sayitexti = shared(*countText);

  if (options.classic) classic = &addController<game::GameManager>("Controller");
  // With both controllers present the timed one needs its own name, since wordsFrom tells their
  // end sounds apart by object name. Alone it is called "Controller", so its end sound reads
  // "EndGame", not "EndGame2".
  if (options.timed) {
    timed = &addController<game::GameManager2>(options.classic ? "TimedController" : "Controller");
  }
}

template <class C>
C& FieldWorld::addController(const std::string& name) {
  engine::GameObject& o = world.createObject(name);
  o.addComponent<engine::AudioSource>();
  C& c = o.addComponent<C>();
  for (int i = 0; i < 8; ++i)
    c.ballSpecs.push_back(shared(child(world, o, "Skin" + std::to_string(i))));
  c.halka = shared(*rotator);
  c.halka2 = shared(*rotator);
  c.halka3 = shared(*rotator);
  c.spawntop = shared(*launcher);
  // This animator sits on its own child, so its triggers don't become words: wordsFrom takes
  // triggers from "BallAnima" and "Ring" alone.
  c.animator = shared(child(world, o, "Screen").addComponent<engine::Animator>());
  c.oyunsonuekrani = shared(child(world, o, "EndScreen"));
  c.wonekrani = shared(child(world, o, "WinScreen"));
  c.rewarbutton = shared(child(world, o, "ContinueButton"));
  c.leveltexti = shared(textChild(world, o, "LevelText"));
  c.failtexti = shared(textChild(world, o, "FailText"));
  c.wontexti = shared(textChild(world, o, "WonText"));
  c.scoreT1 = shared(textChild(world, o, "ScoreText"));
  c.scoreT2 = shared(textChild(world, o, "EndScoreText"));
  c.bestScore = shared(textChild(world, o, "BestScore"));
  c.patla = std::make_shared<CodeTemplate>("Explosion", [] {
    return std::vector<std::shared_ptr<engine::GameObject>>{
        std::make_shared<engine::GameObject>("Explosion")};
  });
  c.endvoice = {"gameover", ""};
  // The branch is discarded for the other controller type, which therefore need not have these
  // fields.
  if constexpr (std::is_same_v<C, game::GameManager2>) {
    c.time = 50.0f;
    c.timeT = shared(textChild(world, o, "TimeText"));
    c.uc = shared(textChild(world, o, "Three"));
    c.iki = shared(textChild(world, o, "Two"));
    c.bir = shared(textChild(world, o, "One"));
  }
  return c;
}

void FieldWorld::frame(bool use) {
  // Written on every call, so a press lasts one frame: the next call without an argument clears
  // it.
  world.input().usePressed = use;
  world.frame(5);
}

void FieldWorld::frames(int32_t count) {
  for (int32_t i = 0; i < count; ++i) frame();
}

// Calling this again makes another "Ball" and points ballObject, audio, body and ball at it; the
// earlier object isn't removed here. The component is attached before its type is checked, so a
// class that isn't a ball throws with ball already null.
game::Ball& FieldWorld::addBall(const std::string& className) {
  const engine::ClassInfo& info = rs::test::gameClasses()->require(className);
  ballObject = &world.createObject("Ball");
  ballObject->transform.localPosition = {3.0f, -4.0f, 0.0f};
  audio = &ballObject->addComponent<engine::AudioSource>();
  body = &ballObject->addComponent<engine::Rigidbody2D>();
  std::shared_ptr<engine::Component> made = info.make();
  ballObject->addComponent(made);
  ball = dynamic_cast<game::Ball*>(made.get());
  if (!ball) throw std::runtime_error(className + " is not a ball");
  ball->rb = shared(*body);
  // A ball's halka is the ring's object, while a controller's halka is the rotator component on
  // it.
  ball->halka = shared(*ring);
  ball->tikSesi = {"tik", ""};
  ball->endvoice = {"end", ""};
  return *ball;
}

// Needs addBall first, since it writes through ball; a ball added later needs its own call.
void FieldWorld::watchBallTriggers() {
  engine::GameObject& o = world.createObject("BallAnima");
  ballAnima = &o.addComponent<engine::Animator>();
  ball->anima = shared(*ballAnima);
}

engine::GameObject& FieldWorld::touched(const std::string& tag) {
  engine::GameObject& o = world.createObject("Touched");
  o.tag = tag;
  o.transform.localPosition = {-6.0f, 6.0f, 0.0f};
  return o;
}

// Words traced before an exception are kept and its message goes last. An "error" event in the
// trace gets the same prefix, so the two look alike in the result.
Words FieldWorld::during(const std::function<void()>& fn) {
  const size_t offset = run.trace().size();
  std::string error;
  try {
    fn();
  } catch (const std::exception& e) {
    error = std::string("error ") + e.what();
  }
  Words words = wordsFrom(offset);
  if (!error.empty()) words.push_back(error);
  return words;
}

Words FieldWorld::contact(const std::string& tag) {
  // A fresh object is made before during notes the trace position, so events from its creation
  // stay out of the words. The handler is called directly, without running a frame, and needs a
  // ball from addBall.
  engine::GameObject& other = tag == "kontrol" ? *kontrol : touched(tag);
  return during([&] { ball->onContactStart(other); });
}

Words FieldWorld::wordsFrom(size_t eventOffset) const {
  Words words;
  for (const auto& e : run.trace().since(eventOffset)) {
    const std::string kind = e["event"];
    if (kind == "sound") {
      const std::string object = e["object"];
      // The object may be given as a path, so "Ring/Ball" counts as the ball too; the controller
      // names below are compared whole.
      if (lastSegment(object) == "Ball") {
        char volume[16];
        // One decimal hides float rounding: 0.6f widened to double is about 0.60000002 and prints
        // as 0.6.
        std::snprintf(volume, sizeof volume, "%.1f", e["volume"].get<double>());
        words.push_back("sound " + e["clip"].get<std::string>() + " " + volume);
      } else if (object == "Controller") {
        // The level controller's failure sequence starts with its end sound.
        words.push_back("EndGame");
      } else if (object == "TimedController") {
        words.push_back("EndGame2");
      } else {
        words.push_back("sound on " + object);
      }
    } else if (kind == "trigger" && e["object"] == "BallAnima") {
      words.push_back("trigger " + e["trigger"].get<std::string>());
    } else if (kind == "trigger" && e["object"] == "Ring" && e["trigger"] == "windurum") {
      // Every win report the controller takes turns the ring green; what
      // makes the win last waits until no ball is in flight.
      words.push_back("wingame");
    } else if (kind == "vibrate") {
      words.push_back("vibrate " + std::to_string(e["ms"].get<int>()));
    } else if (kind == "log") {
      const std::string message = e["message"];
      // The timed controller's own line at each failure report.
      if (!endsWith(message, "ses caldi")) words.push_back("log " + message);
    } else if (kind == "error") {
      words.push_back("error " + e["message"].get<std::string>());
    }
  }
  return words;
}

// The new launcher isn't stored in field, so field.launcher still points at the constructor's one.
// Its skor isn't set here either, so FieldOptions::count has no effect on it.
game::Launcher& addLauncher(FieldWorld& field, const std::string& className) {
  const engine::ClassInfo& info = rs::test::gameClasses()->require(className);
  engine::GameObject& o = field.world.createObject("Variant");
  o.transform.localPosition = {2.0f, -5.0f, 0.0f};
  o.transform.localRotation = 30.0f;
  o.addComponent<engine::SpriteRenderer>();
  std::shared_ptr<engine::Component> made = info.make();
  o.addComponent(made);
  auto* launcher = dynamic_cast<game::Launcher*>(made.get());
  if (!launcher) throw std::runtime_error(className + " is not a launcher");
  engine::Text& text = textChild(field.world, o, "Count");
  text.initialText() = "x";
  launcher->sayitexti = shared(text);
  launcher->topPrefab = FieldWorld::plainBall();
  return *launcher;
}

}  // namespace rs::test::field
