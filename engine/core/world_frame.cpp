// The frame, in its fixed phases: input, creations, fixed physics steps with
// their buffered contacts, frame steps, the immediate-mode layer, routines,
// the pending scene load, removals, drawing.
#include <algorithm>

#include "engine/core/world.h"

namespace rs::engine {

void World::frame(int64_t frameTicks) {
  if (paused_) {
    trace_.setClock(clock_.frame, ticksToSeconds(clock_.ticks));
    if (onInput) onInput();
    if (onDraw) onDraw();
    input_.nextFrame();
    ++clock_.frame;
    return;
  }
  clock_.frameTicks = std::max<int64_t>(frameTicks, 1);
  clock_.ticks += clock_.frameTicks;
  if (options_.simulatedRealTime) clock_.realSeconds = ticksToSeconds(clock_.ticks);
  trace_.setClock(clock_.frame, ticksToSeconds(clock_.ticks));

  if (onInput) onInput();
  runCreations();
  runPhysics();
  runFrameSteps();
  runGui();
  runRoutines();
  runPendingLoad();
  runRemovals();
  if (onDraw) onDraw();
  input_.nextFrame();
  ++clock_.frame;
}

void World::setPaused(bool paused, const std::string& reason) {
  if (paused == paused_) return;
  paused_ = paused;
  trace_.event(paused ? "pause" : "resume", {{"reason", reason}});
}

void World::runCreations() {
  // A creation hook may make further objects; those are created in the same
  // phase so that every object is created before its first step of any kind.
  // A component added to a live object is created like a new object's.
  auto waiting = [](const GameObject& o) {
    return std::any_of(o.components_.begin(), o.components_.end(),
                       [](const auto& c) { return !c->created_ && !c->destroyed_; });
  };
  for (int pass = 0; pass < 64 && creationsDue_; ++pass) {
    std::vector<std::shared_ptr<GameObject>> fresh;
    for (const auto& o : objects_) {
      if (o->destroyed_ || !o->activeInHierarchy()) continue;
      if (!o->created_ || waiting(*o)) fresh.push_back(o);
    }
    // Only what this pass's creations do (a new object or component, a
    // switch or a move in a tree) can leave another waiting: without that,
    // a further walk would find none.
    creationsDue_ = false;
    if (fresh.empty()) return;
    for (const auto& o : fresh) {
      if (!o->created_) {
        o->created_ = true;
        forgetHooks();
        for (auto& p : physics_) p->objectCreated(*o);
        continue;
      }
      std::vector<Component*> added;
      for (const auto& c : o->components_) {
        if (!c->created_) added.push_back(c.get());
      }
      for (auto& p : physics_) p->componentsAdded(*o, added);
    }
    for (const auto& o : fresh) {
      const auto comps = o->components_;
      for (const auto& c : comps) {
        if (c->destroyed_ || c->created_) continue;
        c->created_ = true;
        guarded(*c, "creation", [&] { c->onCreate(); });
      }
    }
  }
}

void World::runPhysics() {
  clock_.physicsAccumulator += clock_.frameTicks;
  std::vector<PhysicsPhase::Touch> touches;
  while (clock_.physicsAccumulator >= kPhysicsStepTicks) {
    clock_.physicsAccumulator -= kPhysicsStepTicks;
    for (auto& phase : physics_) {
      touches.clear();
      phase->step(objects_, kPhysicsStepSeconds, touches);
      for (const auto& t : touches) dispatchContact(t);
    }
  }
}

// Runs a contact hook on the components of both objects of a pair.
void World::dispatchContact(const PhysicsPhase::Touch& touch) {
  using Contact = PhysicsPhase::Contact;
  const char* hook = touch.kind == Contact::Start  ? "contact start"
                     : touch.kind == Contact::Stay ? "contact stay"
                                                   : "collision start";
  for (int side = 0; side < 2; ++side) {
    GameObject& self = side == 0 ? *touch.a : *touch.b;
    GameObject& other = side == 0 ? *touch.b : *touch.a;
    // Walked by place, only as far as the list reached when the walk began:
    // a hook may add components (they wait for the next contact), and none
    // leaves the list before the frame's removals, so no copy is needed.
    const size_t count = self.components_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = self.components_[i].get();
      if (c->destroyed_ || !c->created_ || !self.activeInHierarchy()) continue;
      guarded(*c, hook, [&] {
        switch (touch.kind) {
          case Contact::Start:
            c->onContactStart(other);
            break;
          case Contact::Stay:
            c->onContactStay(other);
            break;
          case Contact::Start3D:
            c->onCollisionStart3D(other);
            break;
        }
      });
    }
  }
}

void World::knowHooks() {
  if (hooksKnown_) return;
  frameHooks_.clear();
  guiHooks_.clear();
  for (const auto& o : objects_) {
    if (!o->created_) continue;
    for (const auto& c : o->components_) {
      if (c->ownHooks_ & kOwnFrameStep) frameHooks_.push_back(c);
      if (c->ownHooks_ & kOwnGui) guiHooks_.push_back(c);
    }
  }
  hooksKnown_ = true;
}

// The steps walk the kept list itself: nothing a hook does changes it before
// the walk is over (a change only marks it to be made again), so a component
// added in a step waits for the next frame, as with a snapshot, and none is
// freed under the walk (removals come later in the frame).
void World::runFrameSteps() {
  knowHooks();
  struct Walk {
    World& w;
    explicit Walk(World& world) : w(world) { w.walkingHooks_ = true; }
    ~Walk() {
      w.walkingHooks_ = false;
      if (!w.hooksKnown_) w.forgetHooks();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
  } walk(*this);
  for (const auto& c : frameHooks_) {
    if (!c->enabled_ || c->destroyed_ || !c->created_ || !c->owner_->activeInHierarchy()) continue;
    guarded(*c, "frame step", [&] { c->onFrame(); });
  }
}

void World::runGui() {
  gui_.beginFrame();
  knowHooks();
  std::vector<std::shared_ptr<Component>>& snapshot = snapshot_;
  snapshot.clear();
  // Objects switched off when the layer begins sit this frame out, even if
  // a hook switches them on.
  for (const auto& c : guiHooks_) {
    if (c->owner_->activeInHierarchy()) snapshot.push_back(c);
  }
  for (const auto& c : snapshot) {
    if (!c->enabled_ || c->destroyed_ || !c->created_ || !c->owner_->activeInHierarchy()) continue;
    guarded(*c, "gui", [&] { c->onGui(gui_); });
  }
  snapshot.clear();
  gui_.clearPresses();
}

void World::startRoutine(Component& owner, Routine routine, std::string name) {
  if (routine.done()) return;
  auto slot = std::make_unique<RoutineSlot>();
  slot->owner = owner.weak_from_this();
  slot->routine = std::move(routine);
  slot->name = std::move(name);
  if (!slot->name.empty() && trace_.enabled("routine")) {
    trace_.event("routine", {{"object", owner.gameObject().path()}, {"name", slot->name}});
  }
  if (resume(*slot)) routines_.push_back(std::move(slot));
}

bool World::resume(RoutineSlot& slot) {
  auto owner = slot.owner.lock();
  if (!owner || owner->destroyed_ || owner->gameObject().isDestroyed()) return false;
  auto handle = slot.routine.handle();
  handle.resume();
  slot.lastResumedFrame = clock_.frame;
  if (handle.promise().error) {
    try {
      std::rethrow_exception(handle.promise().error);
    } catch (const std::exception& e) {
      reportHookError(*owner, "routine", e.what());
    } catch (...) {
      reportHookError(*owner, "routine", "unknown error");
    }
    return false;
  }
  if (handle.done()) return false;
  const RoutineWait w = handle.promise().wait;
  slot.kind = w.kind;
  if (w.kind == RoutineWait::Kind::GameSeconds) {
    slot.deadlineTicks = clock_.ticks + secondsToTicks(w.until);
  } else if (w.kind == RoutineWait::Kind::RealSeconds) {
    slot.deadlineReal = clock_.realSeconds + w.until;
  }
  return true;
}

void World::runRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    RoutineSlot* slot = routines_[i].get();
    if (!slot) continue;
    // A routine never resumes in the frame in which it last ran.
    if (slot->lastResumedFrame >= clock_.frame) continue;
    bool ready = true;
    if (slot->kind == RoutineWait::Kind::GameSeconds) ready = clock_.ticks >= slot->deadlineTicks;
    if (slot->kind == RoutineWait::Kind::RealSeconds) {
      ready = clock_.realSeconds >= slot->deadlineReal;
    }
    if (!ready) continue;
    if (!resume(*slot)) routines_[i].reset();
  }
  std::erase_if(routines_, [](const auto& s) {
    if (!s) return true;
    auto owner = s->owner.lock();
    return !owner || owner->destroyed_ || owner->gameObject().isDestroyed();
  });
}

void World::runPendingLoad() {
  if (!pendingLoad_) return;
  const int32_t index = *pendingLoad_;
  pendingLoad_.reset();
  std::vector<std::shared_ptr<GameObject>> objects;
  try {
    objects = scenes_->buildScene(index);
  } catch (const std::exception& e) {
    log(std::string("scene load failed: ") + e.what());
    trace_.event("scene_load_failed", {{"index", index}, {"reason", e.what()}});
    return;
  }
  replaceScene(index, std::move(objects));
}

void World::runRemovals() {
  // Most frames have removals waiting for later ticks (a ball's sound, an
  // effect) and none due: the list is left as it stands.
  const int64_t now = clock_.ticks;
  if (std::none_of(removals_.begin(), removals_.end(),
                   [now](const PendingRemoval& r) { return r.dueTick <= now; })) {
    return;
  }
  bool any = false;
  std::vector<PendingRemoval> later;
  std::vector<PendingRemoval> due;
  for (auto& r : removals_) {
    (r.dueTick <= clock_.ticks ? due : later).push_back(std::move(r));
  }
  removals_ = std::move(later);
  for (auto& r : due) {
    if (auto c = r.component.lock()) {
      c->destroyed_ = true;
      forgetLookups();
      if (GameObject* owner = c->owner_) {
        std::erase(owner->components_, c);
        ++owner->componentsVersion_;
        forgetHooks();
        for (auto& p : physics_) p->componentRemoved(*owner);
      }
      any = true;
    }
    if (auto o = r.object.lock()) {
      markDestroyed(*o);
      any = true;
    }
  }
  if (!any) return;
  std::erase_if(routines_, [](const auto& s) {
    auto owner = s->owner.lock();
    return !owner || owner->destroyed_ || owner->gameObject().isDestroyed();
  });
  for (auto& o : objects_) {
    if (!o->destroyed_) continue;
    for (auto& p : physics_) p->objectRemoved(*o);
    Transform* parent = o->transform.parent();
    if (parent && !parent->gameObject().destroyed_) o->transform.setParent(nullptr, false);
  }
  forgetHooks();
  std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

}  // namespace rs::engine
