/*
 * Copies a component's saved fields in two walks that must visit the same fields in the same
 * order. The first walk flattens the original into a list of typed entries; the second walks the
 * copy and consumes that list one entry at a time, stopping at the first disagreement. References
 * are switched to their copies by binary search in the two sorted maps. Many entries point into
 * the original component, so it must not change between the walks.
 */
#include "engine/scene/TemplateCopier.h"

#include "engine/scene/Component.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace eb {

namespace {

// Nesting is flattened: a record lies between a begin and an end marker, while an array needs no
// end because its entry holds the element count.
enum class Kind : std::uint8_t {
  Bool,
  I32,
  I64,
  U64,
  Float,
  String,
  Vec2,
  Color,
  Sprite,
  Object,
  Ref,
  RecordBegin,
  RecordEnd,
  Array
};

}  // namespace

// Recorder fills these members by position in braces, so their order matters. The pointers own
// nothing.
struct TemplateCopier::Field {
  Kind kind;
  void* value = nullptr;           // texts, vectors, colours, pictures, objects: the original's storage
  std::uint64_t number = 0;        // bools and numbers: the value's bits, taken when recorded
  std::size_t size = 0;            // Array: element count
  Component* component = nullptr;  // Ref: the referenced component
};

namespace {

using Field = TemplateCopier::Field;

class Recorder final : public FieldVisitor {
 public:
  // fields is emptied: the copier's list, reused from component to component.
  explicit Recorder(std::vector<Field>& list) : fields(list) { fields.clear(); }
  std::vector<Field>& fields;

  // Numbers are kept by value: a field visited through a converting shim (an enum visited as
  // its integer) lives in a temporary of the shim.
  void visit(const char*, bool& v) override { number(Kind::Bool, v); }
  void visit(const char*, std::int32_t& v) override { number(Kind::I32, v); }
  void visit(const char*, std::int64_t& v) override { number(Kind::I64, v); }
  void visit(const char*, std::uint64_t& v) override { number(Kind::U64, v); }
  void visit(const char*, float& v) override { number(Kind::Float, v); }
  void visit(const char*, std::string& v) override { add(Kind::String, &v); }
  void visit(const char*, eb::Vec2& v) override { add(Kind::Vec2, &v); }
  void visit(const char*, eb::Color& v) override { add(Kind::Color, &v); }
  void visit(const char*, eb::Sprite& v) override { add(Kind::Sprite, &v); }
  void visit(const char*, GameObject*& v) override { add(Kind::Object, &v); }
  void visit(const char*, ComponentSlot& v) override {
    // Takes the referenced component itself, so the entry does not depend on how long the slot
    // object lives.
    fields.push_back({Kind::Ref, nullptr, 0, 0, v.get()});
  }
  void visit(const char*, RecordSlot& v) override {
    // A record of two floats becomes RecordBegin, Float, Float, RecordEnd.
    fields.push_back({Kind::RecordBegin});
    v.visitFields(*this);
    fields.push_back({Kind::RecordEnd});
  }
  void visit(const char*, ArraySlot& v) override {
    std::size_t n = v.size();
    // The count goes ahead of the elements so that the copy can be resized before they are
    // visited. Three integers give four entries; an empty array gives one entry of size 0, which
    // empties the copy's array too.
    fields.push_back({Kind::Array, nullptr, 0, n});
    for (std::size_t i = 0; i < n; ++i) v.visitElement(*this, i);
  }

 private:
  void add(Kind k, void* p) { fields.push_back({k, p}); }
  template <class T>
  void number(Kind k, T v) {
    Field f{k};
    // Fills only the first sizeof v bytes; Assigner reads the same number back into the same type.
    std::memcpy(&f.number, &v, sizeof v);
    fields.push_back(f);
  }
};

// The copy of original in a sorted map, or nullptr.
template <class Map, class Key>
auto lookup(const Map& map, Key original) -> decltype(map.front().second) {
  auto it = std::lower_bound(map.begin(), map.end(), original,
                             [](const auto& entry, Key key) { return std::less<Key>()(entry.first, key); });
  // lower_bound also stops at the next larger key when original is absent, hence the equality
  // test.
  return it != map.end() && it->first == original ? it->second : nullptr;
}

class Assigner final : public FieldVisitor {
 public:
  Assigner(const std::vector<Field>& fields, const TemplateCopier::ObjectMap& objects,
           const TemplateCopier::ComponentMap& components)
      : fields_(fields), objects_(objects), components_(components) {}

  // The position check catches a copy that visits too few fields: with 5 entries recorded and 4
  // taken, no single take failed, yet the lists differ.
  bool ok() const { return ok_ && next_ == fields_.size(); }

  void visit(const char*, bool& v) override { scalar(Kind::Bool, v); }
  void visit(const char*, std::int32_t& v) override { scalar(Kind::I32, v); }
  void visit(const char*, std::int64_t& v) override { scalar(Kind::I64, v); }
  void visit(const char*, std::uint64_t& v) override { scalar(Kind::U64, v); }
  void visit(const char*, float& v) override { scalar(Kind::Float, v); }
  void visit(const char*, std::string& v) override { scalar(Kind::String, v); }
  void visit(const char*, eb::Vec2& v) override { scalar(Kind::Vec2, v); }
  void visit(const char*, eb::Color& v) override { scalar(Kind::Color, v); }
  void visit(const char*, eb::Sprite& v) override { scalar(Kind::Sprite, v); }
  void visit(const char*, GameObject*& v) override {
    const Field* f = take(Kind::Object);
    if (f == nullptr) return;
    GameObject* original = *static_cast<GameObject**>(f->value);
    GameObject* copy = lookup(objects_, static_cast<const GameObject*>(original));
    // An object outside the copied tree has no entry and stays shared with the original; null
    // stays null.
    v = copy != nullptr ? copy : original;
  }
  void visit(const char*, ComponentSlot& v) override {
    const Field* f = take(Kind::Ref);
    if (f == nullptr) return;
    Component* copy = lookup(components_, static_cast<const Component*>(f->component));
    // A refused component also stops every later assignment, since take checks ok_ first.
    if (!v.set(copy != nullptr ? copy : f->component)) ok_ = false;
  }
  void visit(const char*, RecordSlot& v) override {
    if (take(Kind::RecordBegin) == nullptr) return;
    v.visitFields(*this);
    // The result can be ignored because take itself clears ok_ when the end marker is not next.
    take(Kind::RecordEnd);
  }
  void visit(const char*, ArraySlot& v) override {
    const Field* f = take(Kind::Array);
    if (f == nullptr) return;
    v.resize(f->size);
    for (std::size_t i = 0; i < f->size && ok_; ++i) v.visitElement(*this, i);
  }

 private:
  // The next recorded field if it has the expected kind; after a mismatch nothing is assigned.
  const Field* take(Kind k) {
    // The failure is permanent: next_ stays put and later calls return null, so values cannot
    // shift into the wrong fields.
    if (!ok_ || next_ >= fields_.size() || fields_[next_].kind != k) {
      ok_ = false;
      return nullptr;
    }
    return &fields_[next_++];
  }
  template <class T>
  void scalar(Kind k, T& v) {
    const Field* f = take(k);
    if (f == nullptr) return;
    if constexpr (std::is_arithmetic_v<T>)
      std::memcpy(&v, &f->number, sizeof v);
    else
      v = *static_cast<const T*>(f->value);
  }

  const std::vector<Field>& fields_;
  const TemplateCopier::ObjectMap& objects_;
  const TemplateCopier::ComponentMap& components_;
  std::size_t next_ = 0;
  bool ok_ = true;
};

}  // namespace

// Must run before any copying, with the same ordering that lookup searches by. std::less gives a
// total order even for pointers to unrelated objects, which plain < does not promise.
void TemplateCopier::sort(ObjectMap& objects) {
  std::sort(objects.begin(), objects.end(),
            [](const auto& a, const auto& b) { return std::less<const GameObject*>()(a.first, b.first); });
}

void TemplateCopier::sort(ComponentMap& components) {
  std::sort(components.begin(), components.end(),
            [](const auto& a, const auto& b) { return std::less<const Component*>()(a.first, b.first); });
}

// Only references to the maps are kept, so both must outlive the copier and stay sorted.
TemplateCopier::TemplateCopier(const ObjectMap& objects, const ComponentMap& components)
    : objects_(objects), components_(components) {
  // Room for a typical component at once: a copy is made for every floating label.
  fields_.reserve(32);
}

// Defined here because destroying the field list needs the complete Field type, which the header
// only declares.
TemplateCopier::~TemplateCopier() = default;

bool TemplateCopier::copyFields(Component& from, Component& to) {
  // Constructing the recorder empties fields_ but keeps its capacity for the next component.
  Recorder recorder(fields_);
  FieldSink recordSink(recorder);
  from.fields(recordSink);
  Assigner assigner(recorder.fields, objects_, components_);
  FieldSink assignSink(assigner);
  to.fields(assignSink);
  return assigner.ok();
}

}  // namespace eb
