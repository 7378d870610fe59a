#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/media/animator.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/physics/colliders.h"
#include "game/field/ball_row.h"
#include "game/vocabulary/game_component.h"

namespace rs::game {

class LevelOutcome;

// Every ball class, classic then timed. One list feeds the declarations, the
// registry and the tests.
#define RS_CLASSIC_BALLS(X)                                                                        \
  X(mantik1)                                                                                       \
  X(mantik1NonClamp)                                                                               \
  X(mantik1downNonClamp)                                                                           \
  X(mantik2)                                                                                       \
  X(mantik2NonCLAMP) X(mantik2nonClamp) X(mantik3) X(mantik3NonClamp) X(kucuktop)                  \
      X(kucuktopNonClamp) X(kucuktopdown) X(kucuktopdownNonClamp) X(kucuktopleft) X(kucuktopright) \
          X(TopKirmizi) X(TopKirmizimantik1) X(KTDM1)
#define RS_TIMED_BALLS(X) \
  X(mantik1GM2) X(Timer) X(mantik2GM2) X(mantik3GM2) X(mantikGM2down) X(TimerKirmizi)
#define RS_ALL_BALLS(X) RS_CLASSIC_BALLS(X) RS_TIMED_BALLS(X)

// A flying ball: it flies straight at its own speed and reacts to what its
// trigger area touches, as its class's row says.
class Ball : public GameComponent {
 public:
  bool checkbooltime = false;
  bool temas = false;
  engine::Ref<engine::AudioSource> sesler;
  engine::AudioClip tikSesi;
  engine::AudioClip endvoice;
  float speed = 20.0f;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::GameObject> esashalka;
  bool degdi = false;
  bool kont = false;
  bool frame = false;
  bool isEngel = false;
  bool checkbool = false;
  engine::Ref<engine::GameObject> halka;
  engine::Ref<engine::Animator> anima;

  virtual const BallRow& row() const = 0;

  // Still on its way: neither stuck nor finished, and a ball that moves.
  bool inFlight() const;

  void onCreate() override;
  void onFrame() override;
  void onContactStart(engine::GameObject& other) override;

 private:
  LevelOutcome& controller() const;
  void run(const BallSteps& steps, engine::GameObject& other);
  void runWinTests();
  bool flag(CheckFlag f) const;
};

// Whether a launched ball (tagged "top" or "topzamanli") is still on its way,
// as the lookup finds them. A level is won only once this is false: until
// then the last ball may still meet a pin.
using TaggedLookup = std::function<std::vector<engine::GameObject*>(std::string_view tag)>;
bool ballInFlight(const TaggedLookup& findAllWithTag);

#define RS_DECLARE_BALL(Name)            \
  class Name final : public Ball {       \
    RS_COMPONENT(Name)                   \
   public:                               \
    const BallRow& row() const override; \
  };
RS_ALL_BALLS(RS_DECLARE_BALL)
#undef RS_DECLARE_BALL

}  // namespace rs::game
