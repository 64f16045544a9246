/*
 * Implements the scene tree: lookup by name, moves between parents, placement on the canvas and
 * the active state. Placement is not cached; frameOf computes it from the root down whenever it is
 * asked for. Changes to the tree or the flags follow one order: links and counts first, then
 * refreshFlags over the whole subtree, then syncSubtree, which lets the World notify components.
 * perFrame_ and walkStale_ are kept up to date along the ancestors for the World's walk of each
 * frame.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/InlineList.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectFrame.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eb {

namespace {

using Frame = RectFrame;

// The frame of the world's canvas for a null object.
Frame frameOf(const GameObject* o, const World& world) {
  if (o == nullptr) return {{}, {1.0f, 1.0f}, world.canvasSize()};
  // Walk up once, then compute downwards, so deep trees cost their depth, not its square.
  const GameObject* chain[64];
  std::vector<const GameObject*> deep;
  std::size_t n = 0;
  for (const GameObject* p = o; p != nullptr; p = p->parent()) {
    if (n < 64)
      chain[n++] = p;
    else
      deep.push_back(p);
  }
  Frame f{{}, {1.0f, 1.0f}, world.canvasSize()};
  auto step = [&f](const GameObject& g) { f = f.child(g.rect()); };
  // The walk up filled chain with the object and its nearest ancestors, and deep with those nearer
  // the root. Both are read backwards, deep first, since each frame needs its parent's: at depth
  // 70, deep holds the outermost 6.
  for (auto it = deep.rbegin(); it != deep.rend(); ++it) step(**it);
  for (std::size_t i = n; i-- > 0;) step(*chain[i]);
  return f;
}

Vec2 parentPivotOffset(const GameObject* parent, Vec2 parentSize) {
  // A root has the canvas as its parent, with the pivot at its centre: (360, 640) on a 720 x 1280
  // canvas.
  Vec2 pivot = parent != nullptr ? parent->rect().pivot : Vec2{0.5f, 0.5f};
  return {pivot.x * parentSize.x, pivot.y * parentSize.y};
}

float divided(float a, float b, float fallback) {
  return b != 0.0f ? a / b : fallback;
}

}  // namespace

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// Without the explicit clears, components_ would be destroyed first, as members go in reverse
// order of declaration.
GameObject::~GameObject() {
  // Children first, so that no component outlives the objects beneath it.
  children_.clear();
  components_.clear();
}

std::string GameObject::path() const {
  std::string p = parent_ != nullptr ? parent_->path() : std::string();
  p += '/';
  p += name_;
  return p;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (perFrame_ > 0) walkChanged();
  // Flags are settled for the whole subtree before any component is notified, so a callback does
  // not see a half-updated tree.
  refreshFlags();
  syncSubtree();
}

GameObject* GameObject::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::find(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Empty parts are skipped, so "/A//B/" finds the same object as "A/B", and an empty path gives
// this object. Each part takes the first child of that name and does not go back to try a later
// namesake.
GameObject* GameObject::findPath(std::string_view relativePath) const {
  const GameObject* cur = this;
  while (!relativePath.empty()) {
    std::size_t slash = relativePath.find('/');
    std::string_view part = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
    if (part.empty()) continue;
    cur = cur->find(part);
    if (cur == nullptr) return nullptr;
  }
  return const_cast<GameObject*>(cur);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

// The list that owns this object. It depends on parent_, so setParent calls it once before the
// link changes and once after.
std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() {
  return parent_ != nullptr ? parent_->children_ : world_->roots_;
}

std::size_t GameObject::siblingIndex() const {
  auto& list = const_cast<GameObject*>(this)->siblings();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void GameObject::setSiblingIndex(std::size_t index) {
  auto& list = siblings();
  std::size_t from = siblingIndex();
  // The list holds at least this object, so size() - 1 cannot wrap around.
  index = std::min(index, list.size() - 1);
  if (from == index) return;
  if (perFrame_ > 0) walkChanged();
  auto self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts in the list after the removal, which makes it the final position: moving A to
  // 2 in A, B, C leaves B, C, then gives B, C, A.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
  if (destroyed_ || newParent == parent_ || newParent == this) return;
  // Moving under a descendant would form a cycle cut off from the roots, and each object belongs
  // to one World for life.
  if (newParent != nullptr && (newParent->isChildOf(*this) || newParent->world_ != world_)) return;
  // Taken before the links change, as both are computed through the current parent.
  Vec2 position = worldPosition();
  Vec2 scale = lossyScale();

  auto& from = siblings();
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  // Holds ownership between the two lists; erasing the entry without it would destroy the object.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  // The old ancestors must be marked while parent_ still leads to them; the new ones are marked
  // after the move.
  if (perFrame_ > 0 && parent_ != nullptr) parent_->walkChanged();
  // The subtree's count moves with it: a subtree counting 3 takes 3 from every old ancestor and
  // adds 3 to every new one.
  if (parent_ != nullptr) parent_->addPerFrame(-perFrame_);
  parent_ = newParent;
  if (parent_ != nullptr) parent_->addPerFrame(perFrame_);
  siblings().push_back(std::move(self));
  if (perFrame_ > 0) walkChanged();

  if (keepWorldPosition) {
    Vec2 parentScale = frameOf(parent_, *world_).scale;
    // An overall scale of 2 under a parent scaled by 4 becomes a local 0.5. Where the parent's
    // scale is 0 nothing can be recovered, so the local scale stays.
    rect_.localScale = {divided(scale.x, parentScale.x, rect_.localScale.x),
                        divided(scale.y, parentScale.y, rect_.localScale.y)};
    setWorldPosition(position);
  }
  // Whatever moves under a dying parent dies with it.
  if (parent_ != nullptr && parent_->destroyed_) markDestroyed();
  refreshFlags();
  syncSubtree();
}

Rect GameObject::worldRect() const {
  return frameOf(this, *world_).rect();
}

Vec2 GameObject::worldPosition() const {
  Frame f = frameOf(this, *world_);
  return f.apply({rect_.pivot.x * f.size.x, rect_.pivot.y * f.size.y});
}

void GameObject::setWorldPosition(Vec2 p) {
  Frame pf = frameOf(parent_, *world_);
  Vec2 anchor = rect_.anchorPointIn(pf.size);
  // Inverts the parent's frame. On an axis where its scale is 0, the fallback is the present local
  // position, which leaves anchoredPosition unchanged there.
  Vec2 local{divided(p.x - pf.origin.x, pf.scale.x, anchor.x + rect_.anchoredPosition.x),
             divided(p.y - pf.origin.y, pf.scale.y, anchor.y + rect_.anchoredPosition.y)};
  rect_.anchoredPosition = {local.x - anchor.x, local.y - anchor.y};
}

Vec2 GameObject::lossyScale() const {
  return frameOf(this, *world_).scale;
}

Vec2 GameObject::localPosition() const {
  Vec2 parentSize = frameOf(parent_, *world_).size;
  Vec2 anchor = rect_.anchorPointIn(parentSize);
  Vec2 pivot = parentPivotOffset(parent_, parentSize);
  return {anchor.x + rect_.anchoredPosition.x - pivot.x, anchor.y + rect_.anchoredPosition.y - pivot.y};
}

void GameObject::setLocalPosition(Vec2 p) {
  Vec2 parentSize = frameOf(parent_, *world_).size;
  Vec2 anchor = rect_.anchorPointIn(parentSize);
  Vec2 pivot = parentPivotOffset(parent_, parentSize);
  // The inverse of localPosition: the same pivot and anchor terms with their signs swapped.
  rect_.anchoredPosition = {p.x + pivot.x - anchor.x, p.y + pivot.y - anchor.y};
}

Vec2 GameObject::size() const {
  return frameOf(this, *world_).size;
}

void GameObject::setSize(Vec2 size) {
  Vec2 parentSize = frameOf(parent_, *world_).size;
  Vec2 span{(rect_.anchorMax.x - rect_.anchorMin.x) * parentSize.x,
            (rect_.anchorMax.y - rect_.anchorMin.y) * parentSize.y};
  // sizeDelta is what is added to the span between the anchors: stretched over a parent 720 wide,
  // a size of 700 is stored as -20.
  rect_.sizeDelta = {size.x - span.x, size.y - span.y};
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  c.type_ = &world_->typeOf(c);
  c.type_->joined(c);
  components_.push_back(std::move(component));
  ++ownPerFrame_;
  addPerFrame(1);
  walkChanged();
  // Comes last because it may run the component's callbacks, which need its object and type set
  // and the component listed.
  world_->syncComponent(c);
  return c;
}

void GameObject::refreshFlags() {
  // Reads the parent's finished flag, so the walk has to go from the top down.
  bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
  activeInHierarchy_ = parentActive && activeSelf_ && !destroyed_;
  for (auto& c : children_) c->refreshFlags();
}

void GameObject::syncSubtree() {
  if (world_->creationHeld()) return;
  // Callbacks may add components or move children: walk copies and skip what moved away.
  InlineList<Component, 8> comps;
  for (auto& c : components_) comps.push_back(c.get());
  for (std::size_t i = 0; i < comps.size(); ++i) world_->syncComponent(*comps[i]);
  InlineList<GameObject, 8> kids;
  for (auto& c : children_) kids.push_back(c.get());
  // A callback may have moved a copied child elsewhere; it is then skipped here, as setParent
  // syncs it itself.
  for (std::size_t i = 0; i < kids.size(); ++i)
    if (GameObject* k = kids[i]; k->parent_ == this && world_->isAlive(k)) k->syncSubtree();
}

void GameObject::walkChanged() {
  for (GameObject* p = this; p != nullptr; p = p->parent_) p->walkStale_ = true;
}

void GameObject::addPerFrame(std::ptrdiff_t n) {
  for (GameObject* p = this; p != nullptr; p = p->parent_) p->perFrame_ += n;
}

void GameObject::markDestroyed() {
  // Sets the flag only; activeInHierarchy_ follows at the next refreshFlags, which is why
  // setParent calls this first.
  destroyed_ = true;
  for (auto& c : children_) c->markDestroyed();
}

}  // namespace eb
