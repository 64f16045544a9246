#pragma once
// Every record and component describes its saved fields once, in declaration order:
//
//   void fields(FieldSink& f) { f("Name", Name)("Price", Price)("buidingDatas", buidingDatas); }
//
// The same description drives JSON records, scene loading, template copies and the debugger,
// so no class writes its own JSON.
//
// A field may carry the limits authored content must keep, checked once a scene is loaded
// (engine/scene/FieldRules.h); saves are not held to them:
//
//   f("Price", Price, {.min = 1})("buidings", buidings, {.min = 1, .max = 1000})("House", House, {.required =
//   true})
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace eb {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

// A picture reference: a path below the assets folder ("pictures/estates/shop-1.png").
// Empty means no picture. Drawing backends resolve and cache the path.
struct Sprite {
  std::string path;
  bool empty() const { return path.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

class GameObject;
class Component;
class FieldVisitor;

// Limits of one authored field. Numbers: min and max bound the value; lists: the element count;
// texts: the length. required: a reference must name something, a text must not be empty, a
// list must hold an element. uniqueNames: no two records of a list share their "Name".
struct FieldRule {
  bool required = false;
  std::optional<double> min;
  std::optional<double> max;
  bool uniqueNames = false;

  FieldRule namedUniquely() const {
    FieldRule r = *this;
    r.uniqueNames = true;
    return r;
  }

  static FieldRule needed() { return FieldRule{true, std::nullopt, std::nullopt, false}; }
  static FieldRule atLeast(double lo) { return FieldRule{false, lo, std::nullopt, false}; }
  static FieldRule atMost(double hi) { return FieldRule{false, std::nullopt, hi, false}; }
  static FieldRule between(double lo, double hi) { return FieldRule{false, lo, hi, false}; }
};

// Type-erased access to a nested record, a list, or a typed component reference.
class RecordSlot {
 public:
  virtual ~RecordSlot() = default;
  virtual void visitFields(FieldVisitor& v) = 0;
};

class ArraySlot {
 public:
  virtual ~ArraySlot() = default;
  virtual std::size_t size() const = 0;
  virtual void resize(std::size_t n) = 0;
  // Visits element i as a field whose name is nullptr.
  virtual void visitElement(FieldVisitor& v, std::size_t i) = 0;
  // Puts a default-made element at i.
  virtual void reset(std::size_t i) = 0;
};

class ComponentSlot {
 public:
  virtual ~ComponentSlot() = default;
  virtual Component* get() const = 0;
  // False when c is not of the slot's type; the slot is then unchanged.
  virtual bool set(Component* c) = 0;
  virtual const char* typeName() const = 0;
};

// One overload per kind of field. A name of nullptr means "the next element of the list".
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void visit(const char* name, bool& v) = 0;
  virtual void visit(const char* name, std::int32_t& v) = 0;
  virtual void visit(const char* name, std::int64_t& v) = 0;
  virtual void visit(const char* name, std::uint64_t& v) = 0;
  virtual void visit(const char* name, float& v) = 0;
  virtual void visit(const char* name, std::string& v) = 0;
  virtual void visit(const char* name, Vec2& v) = 0;
  virtual void visit(const char* name, Color& v) = 0;
  virtual void visit(const char* name, Sprite& v) = 0;
  virtual void visit(const char* name, GameObject*& v) = 0;
  virtual void visit(const char* name, ComponentSlot& v) = 0;
  virtual void visit(const char* name, RecordSlot& v) = 0;
  virtual void visit(const char* name, ArraySlot& v) = 0;
  // The limits of the field visited next; only content checks care.
  virtual void rule(const char* name, const FieldRule& rule) {
    (void)name;
    (void)rule;
  }
};

class FieldSink;

template <class T>
concept FieldRecord = requires(T& t, FieldSink& s) {
  t.fields(s);
};

template <class T>
concept ScalarField = std::same_as<T, bool> || std::same_as<T, std::int32_t> ||
    std::same_as<T, std::int64_t> || std::same_as<T, std::uint64_t> || std::same_as<T, float> ||
    std::same_as<T, std::string> || std::same_as<T, Vec2> || std::same_as<T, Color> ||
    std::same_as<T, Sprite> || std::same_as<T, GameObject*>;

template <ScalarField T>
void visitField(FieldVisitor& v, const char* name, T& value) {
  v.visit(name, value);
}

template <FieldRecord T>
void visitField(FieldVisitor& v, const char* name, T& value);

template <class T>
void visitField(FieldVisitor& v, const char* name, std::vector<T>& value);

// A reference to a component of type T; defined in scene/Component.h.
template <class T>
requires std::is_base_of_v<Component, T>
void visitField(FieldVisitor& v, const char* name, T*& value);

// What fields() receives: forwards each field to the visitor with its static type.
class FieldSink {
 public:
  explicit FieldSink(FieldVisitor& v) : v_(v) {}
  template <class T>
  FieldSink& operator()(const char* name, T& value) {
    visitField(v_, name, value);
    return *this;
  }
  template <class T>
  FieldSink& operator()(const char* name, T& value, const FieldRule& rule) {
    v_.rule(name, rule);
    visitField(v_, name, value);
    return *this;
  }
  FieldVisitor& visitor() const { return v_; }

 private:
  FieldVisitor& v_;
};

template <FieldRecord T>
void visitFields(T& record, FieldVisitor& v) {
  FieldSink sink(v);
  record.fields(sink);
}

namespace detail {

template <FieldRecord T>
class RecordSlotOf final : public RecordSlot {
 public:
  explicit RecordSlotOf(T& r) : r_(r) {}
  void visitFields(FieldVisitor& v) override { eb::visitFields(r_, v); }

 private:
  T& r_;
};

template <class T>
class ArraySlotOf final : public ArraySlot {
 public:
  explicit ArraySlotOf(std::vector<T>& a) : a_(a) {}
  std::size_t size() const override { return a_.size(); }
  void resize(std::size_t n) override { a_.resize(n); }
  void visitElement(FieldVisitor& v, std::size_t i) override { visitField(v, nullptr, a_[i]); }
  void reset(std::size_t i) override { a_[i] = T{}; }

 private:
  std::vector<T>& a_;
};

}  // namespace detail

template <FieldRecord T>
void visitField(FieldVisitor& v, const char* name, T& value) {
  detail::RecordSlotOf<T> slot(value);
  v.visit(name, static_cast<RecordSlot&>(slot));
}

template <class T>
void visitField(FieldVisitor& v, const char* name, std::vector<T>& value) {
  detail::ArraySlotOf<T> slot(value);
  v.visit(name, static_cast<ArraySlot&>(slot));
}

}  // namespace eb
