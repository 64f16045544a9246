#include "engine/scene/World.h"

#include "engine/core/InlineList.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateCopier.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/TimerQueue.h"
#include "engine/time/TweenRunner.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace eb {

World::World(Services& services)
    : services_(&services),
      routines_(std::make_unique<RoutineScheduler>(clock_)),
      timers_(std::make_unique<TimerQueue>(clock_)),
      tweens_(std::make_unique<TweenRunner>(clock_)),
      events_(std::make_unique<EventSystem>(*this)) {}

World::~World() {
  tearingDown_ = true;
  creationHolds_ = 0;
  // onDisable / onDestroy may create objects: repeat a few times until nothing is left.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    std::vector<GameObject*> roots;
    for (auto& r : roots_) roots.push_back(r.get());
    for (GameObject* r : roots) destroy(*r);
    removeDestroyed();
  }
  events_.reset();
  // World-level routines (no owner) and timers end here, before anything they point at.
  routines_->stopEverything();
  routines_.reset();
  timers_.reset();
  tweens_.reset();
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  o.parent_ = parent;
  (parent != nullptr ? parent->children_ : roots_).push_back(std::move(owned));
  alive_.insert(&o);
  std::uint32_t slot = 0;
  if (!freeHandleSlots_.empty()) {
    slot = freeHandleSlots_.back();
    freeHandleSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(handleSlots_.size());
    handleSlots_.emplace_back();
  }
  handleSlots_[slot].object = &o;
  o.handle_ = ObjectHandle{slot, handleSlots_[slot].generation};
  if (parent != nullptr && parent->destroyed_) o.destroyed_ = true;
  o.refreshFlags();
  return o;
}

GameObject& World::cloneTree(const GameObject& original, GameObject* parent,
                             std::vector<std::pair<const GameObject*, GameObject*>>& objects,
                             std::vector<std::pair<Component*, Component*>>& components) {
  GameObject& copy = createObject(original.name(), parent);
  copy.activeSelf_ = original.activeSelf_;
  copy.rect_ = original.rect_;
  copy.refreshFlags();
  objects.emplace_back(&original, &copy);
  // Every start copies the whole scene: the lists are sized once instead of grown.
  copy.components_.reserve(original.components_.size());
  copy.children_.reserve(original.children_.size());
  for (auto& c : original.components_) {
    std::unique_ptr<Component> fresh = c->newInstance();
    fresh->object_ = &copy;
    // newInstance makes the original's type unless a subclass left out its own EB_COMPONENT.
    const Component& made = *fresh;
    fresh->type_ = c->type_ != nullptr && typeid(made) == c->type_->info() ? c->type_ : &typeOf(made);
    fresh->type_->joined(*fresh);
    fresh->enabled_ = c->enabled_;
    components.emplace_back(c.get(), fresh.get());
    copy.components_.push_back(std::move(fresh));
    ++copy.ownPerFrame_;
    copy.addPerFrame(1);
  }
  for (auto& k : original.children_) cloneTree(*k, &copy, objects, components);
  return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  // Scratch lists kept between copies (a floating label per payout): nothing runs user code
  // until syncSubtree at the end, after the last use, so a copy made from a creation step is safe.
  auto& objects = copyObjects_;
  auto& components = copyComponents_;
  objects.clear();
  components.clear();
  // The copy is built as a root and moved under parent afterwards, so that copying a template
  // into its own subtree cannot meet the copy. Nothing goes through attach(), so no creation
  // step runs before the wiring.
  GameObject& copy = cloneTree(original, nullptr, objects, components);
  if (parent != nullptr) {
    std::unique_ptr<GameObject> owned = std::move(roots_.back());
    roots_.pop_back();
    copy.parent_ = parent;
    parent->children_.push_back(std::move(owned));
    parent->addPerFrame(copy.perFrame_);
    if (parent->destroyed_) copy.markDestroyed();
    copy.refreshFlags();
  }
  copy.walkChanged();
  TemplateCopier::ComponentMap& componentMap = copyComponentMap_;
  componentMap.assign(components.begin(), components.end());
  TemplateCopier::sort(objects);
  TemplateCopier::sort(componentMap);
  TemplateCopier copier(objects, componentMap);
  for (auto& [from, to] : components) {
    if (!copier.copyFields(*from, *to))
      writeLog(services_->log, LogKind::Warning,
               std::string("instantiate: fields of ") + from->typeName() + " on " + original.path() +
                   " did not copy cleanly");
  }
  copy.syncSubtree();  // waits for the loader's release when creation is held
  return copy;
}

std::vector<GameObject*> World::instantiateRoots(const std::vector<const GameObject*>& originals) {
  auto& objects = copyObjects_;
  auto& components = copyComponents_;
  objects.clear();
  components.clear();
  std::vector<GameObject*> copies;
  for (const GameObject* original : originals)
    copies.push_back(&cloneTree(*original, nullptr, objects, components));
  TemplateCopier::ComponentMap& componentMap = copyComponentMap_;
  componentMap.assign(components.begin(), components.end());
  TemplateCopier::sort(objects);
  TemplateCopier::sort(componentMap);
  TemplateCopier copier(objects, componentMap);
  for (auto& [from, to] : components)
    if (!copier.copyFields(*from, *to))
      writeLog(services_->log, LogKind::Warning,
               std::string("instantiateRoots: fields of ") + from->typeName() + " did not copy cleanly");
  for (GameObject* copy : copies) copy->syncSubtree();
  return copies;
}

GameObject* World::resolve(ObjectHandle handle) const {
  if (handle.slot >= handleSlots_.size()) return nullptr;
  const HandleSlot& slot = handleSlots_[handle.slot];
  if (slot.generation != handle.generation || slot.object == nullptr || slot.object->destroyed_)
    return nullptr;
  return slot.object;
}

GameObject* resolveHandle(const World& world, ObjectHandle handle) {
  return world.resolve(handle);
}

void World::destroy(GameObject& object) {
  if (object.destroyed_ || !isAlive(&object)) return;
  object.markDestroyed();
  object.refreshFlags();
  if (object.perFrame_ > 0) object.walkChanged();
  // Notifies onDisable (the flags say inactive now) and ends routines and timers.
  int holds = std::exchange(creationHolds_, 0);
  object.syncSubtree();
  creationHolds_ += holds;
  InlineList<GameObject, 16> stack;
  stack.push_back(&object);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    tweens_->cancelAll(*o);
    for (auto& c : o->components_) ended(*c);
    for (auto& k : o->children_) stack.push_back(k.get());
  }
  destroyQueue_.push_back(&object);
}

void World::holdCreation() {
  ++creationHolds_;
}

void World::releaseCreation() {
  if (creationHolds_ == 0 || --creationHolds_ > 0) return;
  std::vector<GameObject*> roots;
  for (auto& r : roots_) roots.push_back(r.get());
  for (GameObject* r : roots)
    if (isAlive(r) && r->parent_ == nullptr) r->syncSubtree();
}

GameObject* World::findPath(std::string_view absolutePath) const {
  while (!absolutePath.empty() && absolutePath.front() == '/') absolutePath.remove_prefix(1);
  std::size_t slash = absolutePath.find('/');
  std::string_view first = absolutePath.substr(0, slash);
  if (first.empty()) return nullptr;
  for (auto& r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    return r->findPath(absolutePath.substr(slash + 1));
  }
  return nullptr;
}

ComponentType& World::typeOf(const Component& c) {
  const std::type_info& info = typeid(c);
  return componentTypes_.try_emplace(std::type_index(info), info).first->second;
}

void World::syncComponent(Component& c) {
  if (creationHolds_ > 0 || c.object_ == nullptr) return;
  GameObject& o = *c.object_;
  if (o.activeInHierarchy_ && !c.created_) {
    c.created_ = true;
    c.onCreate();
  }
  if (o.activeInHierarchy_ && c.enabled_ && !c.enabledNotified_) {
    c.enabledNotified_ = true;
    c.onEnable();
    if (!c.started_) {
      pendingStart_.push_back(&c);
      c.queuedStart_ = true;
    }
  }
  if (!o.activeInHierarchy_ || !c.enabled_) {
    if (c.enabledNotified_) {
      c.enabledNotified_ = false;
      c.onDisable();
    }
    ended(c);
  }
}

void World::ended(Component& c) {
  // Most components never start a routine (every floating label hides each second).
  if (c.startedRoutines_) routines_->stopAll(&c);
  timers_->cancelAll(&c);
}

void World::forget(Component& c) {
  if (c.type_ != nullptr) c.type_->left(c);
  if (c.settleAsked_) {
    c.settleAsked_ = false;
    std::erase(settles_, &c);
    std::replace(settling_.begin(), settling_.end(), &c, static_cast<Component*>(nullptr));
  }
}

void World::runSettles() {
  // Asked during a settle: in the next frame.
  settling_.swap(settles_);
  for (std::size_t i = 0; i < settling_.size(); ++i) {
    Component* c = settling_[i];
    if (c == nullptr) continue;
    c->settleAsked_ = false;
    if (!c->destroyNotified_ && !c->object_->isDestroyed()) c->onSettle();
  }
  settling_.clear();
}

void World::runStarts() {
  // Components enabled by an onStart start in the same pass; a bound keeps a chain finite.
  for (int round = 0; round < 100 && !pendingStart_.empty(); ++round) {
    std::vector<Component*> batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) c->queuedStart_ = false;
    for (Component* c : batch) {
      if (c->started_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again by its next onEnable
      c->started_ = true;
      c->object_->walkChanged();
      c->onStart();
    }
  }
}

void World::collect(GameObject& o, std::vector<Component*>& out) {
  if (!o.activeInHierarchy_ || o.perFrame_ == 0) return;
  // The list depends only on what lies below o (it is only asked while o is active); every
  // change there that could alter it marks o stale (GameObject::walkChanged).
  if (!o.walkStale_) {
    out.insert(out.end(), o.walkList_.begin(), o.walkList_.end());
    return;
  }
  const std::size_t from = out.size();
  if (o.ownPerFrame_ > 0)
    for (auto& c : o.components_)
      if (c->enabled_ && c->started_ && (c->wantsUpdate_ || c->wantsLateUpdate_)) out.push_back(c.get());
  for (auto& k : o.children_) collect(*k, out);
  o.walkList_.assign(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
  o.walkStale_ = false;
}

void World::runPhase(Phase phase) {
  // One walk of the tree per frame: the late phase reuses the update phase's snapshot (a
  // component that starts later in the frame waits for the next one anyway).
  std::vector<Component*> list = std::move(scratch_);
  if (phase == Phase::Update) {
    list.clear();
    for (auto& r : roots_) collect(*r, list);
  }
  for (Component* c : list) {
    // Objects are only deleted at the end of the frame, so c is still there; it may have been
    // disabled or destroyed by an earlier call of this phase.
    if (!c->enabled_ || !c->object_->activeInHierarchy_) continue;
    if (phase == Phase::Update) {
      if (!c->wantsUpdate_) continue;
      c->onUpdate();
    } else {
      if (!c->wantsLateUpdate_) continue;
      c->onLateUpdate();
    }
    // The call that finds the last base step takes the component out of the walk for good.
    if (!c->wantsUpdate_ && !c->wantsLateUpdate_) {
      --c->object_->ownPerFrame_;
      c->object_->addPerFrame(-1);
      c->object_->walkChanged();
    }
  }
  scratch_ = std::move(list);
}

void World::deleteObject(GameObject& o) {
  // onDestroy of everything created below o, parents before children.
  {
    InlineList<GameObject, 16> order;
    order.push_back(&o);
    for (std::size_t i = 0; i < order.size(); ++i)
      for (auto& k : order[i]->children_) order.push_back(k.get());
    for (std::size_t i = 0; i < order.size(); ++i) {
      InlineList<Component, 8> comps;
      for (auto& c : order[i]->components_) comps.push_back(c.get());
      for (std::size_t j = 0; j < comps.size(); ++j) {
        Component* c = comps[j];
        if (c->created_ && !c->destroyNotified_) {
          c->destroyNotified_ = true;
          c->onDestroy();
        }
      }
    }
  }
  // onDestroy may have moved things in; everything below o goes now.
  InlineList<GameObject, 16> order;
  std::vector<Component*>& unstarted = unstarted_;
  unstarted.clear();
  order.push_back(&o);
  for (std::size_t i = 0; i < order.size(); ++i)
    for (auto& k : order[i]->children_) order.push_back(k.get());
  for (std::size_t i = 0; i < order.size(); ++i) {
    GameObject* g = order[i];
    alive_.erase(g);
    HandleSlot& slot = handleSlots_[g->handle_.slot];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;  // 0 is the empty handle's
    freeHandleSlots_.push_back(g->handle_.slot);
    tweens_->cancelAll(*g);
    for (auto& c : g->components_) {
      ended(*c);
      forget(*c);
      if (c->queuedStart_) unstarted.push_back(c.get());
    }
  }
  // One pass over the components waiting to start, only when one of them goes: a new floor
  // replaces hundreds of started estates while hundreds of new ones wait.
  if (!unstarted.empty()) {
    std::sort(unstarted.begin(), unstarted.end());
    std::erase_if(pendingStart_, [&unstarted](Component* c) {
      return std::binary_search(unstarted.begin(), unstarted.end(), c);
    });
  }
  auto& list = o.siblings();
  auto it = std::find_if(list.begin(), list.end(), [&o](auto& p) { return p.get() == &o; });
  if (it == list.end()) return;
  if (o.parent_ != nullptr) o.parent_->walkChanged();
  if (o.parent_ != nullptr) o.parent_->addPerFrame(-o.perFrame_);
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  owned.reset();
}

void World::removeDestroyed() {
  // onDestroy may destroy more: keep going until the queue is empty.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    GameObject* o = destroyQueue_[i];
    if (isAlive(o)) deleteObject(*o);
  }
  destroyQueue_.clear();
}

void World::step(float unscaledDelta) {
  if (stepping_ || tearingDown_) return;
  stepping_ = true;
  settled_ = false;
  clock_.advance(unscaledDelta);
  if (services_->log != nullptr) services_->log->dispatchPending();
  events_->deliver();
  runStarts();
  runPhase(Phase::Update);
  routines_->resumeDue();
  timers_->runDue();
  tweens_->advance();
  runSettles();
  settled_ = true;
  runPhase(Phase::LateUpdate);
  removeDestroyed();
  if (services_->prefs != nullptr) services_->prefs->flush();
  stepping_ = false;
}

}  // namespace eb
