#include "engine/scene/SceneFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

namespace eb {

namespace {

using Json = SceneFieldReader::Json;

bool readNumber(const Json& j, float& out) {
  if (!j.is_number()) return false;
  out = static_cast<float>(j.get<double>());
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool readHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 1, c = 0; i + 1 < s.size(); i += 2, ++c) {
    int hi = hexDigit(s[i]);
    int lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

SceneFieldReader::SceneFieldReader(ObjectHook objectHook, ComponentHook componentHook)
    : objectHook_(std::move(objectHook)), componentHook_(std::move(componentHook)) {}

bool SceneFieldReader::read(const Json& object, const std::function<void(FieldVisitor&)>& visitAll) {
  error_.clear();
  errorField_.clear();
  errorMessage_.clear();
  levels_.clear();
  steps_.clear();
  element_ = nullptr;
  if (!object.is_object()) {
    fail("expected an object of fields");
    return false;
  }
  return readObjectMembers(object, visitAll);
}

bool SceneFieldReader::readObjectMembers(const Json& object,
                                         const std::function<void(FieldVisitor&)>& visitAll) {
  levels_.push_back(Level{&object, {}});
  visitAll(*this);
  if (!failed()) {
    const Level& level = levels_.back();
    for (const auto& [key, value] : object.items()) {
      if (key.rfind("//", 0) == 0) continue;  // a designer's note
      if (std::find(level.seen.begin(), level.seen.end(), key) == level.seen.end()) {
        steps_.push_back(Step{key, 0});
        fail("unknown field");
        steps_.pop_back();
        break;
      }
    }
  }
  levels_.pop_back();
  return !failed();
}

void SceneFieldReader::fail(const std::string& message) {
  if (failed()) return;
  errorField_ = fieldPath();
  errorMessage_ = message.empty() ? "unreadable value" : message;
  error_ = errorField_.empty() ? errorMessage_ : errorField_ + ": " + errorMessage_;
}

std::string SceneFieldReader::fieldPath() const {
  std::string path;
  for (const Step& s : steps_) {
    if (s.name.empty()) {
      path += "[" + std::to_string(s.index) + "]";
    } else {
      if (!path.empty()) path += ".";
      path += s.name;
    }
  }
  return path;
}

const SceneFieldReader::Json* SceneFieldReader::enter(const char* name) {
  if (failed()) return nullptr;
  if (name == nullptr) return element_;
  if (levels_.empty()) return nullptr;
  Level& level = levels_.back();
  level.seen.emplace_back(name);
  auto it = level.object->find(name);
  if (it == level.object->end()) return nullptr;  // absent: the field keeps its value
  steps_.push_back(Step{name, 0});
  return &*it;
}

void SceneFieldReader::leave() {
  // Called only after a successful enter(name) with a name; elements manage their own step.
  if (!steps_.empty()) steps_.pop_back();
}

template <class Int>
void SceneFieldReader::readInteger(const char* name, Int& v, const char* what) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  bool ok = false;
  if (j->is_number_unsigned()) {
    auto u = j->get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
      v = static_cast<Int>(u);
      ok = true;
    }
  } else if (j->is_number_integer()) {
    auto s = j->get<std::int64_t>();
    if constexpr (std::is_signed_v<Int>) {
      if (s >= static_cast<std::int64_t>(std::numeric_limits<Int>::min()) &&
          s <= static_cast<std::int64_t>(std::numeric_limits<Int>::max())) {
        v = static_cast<Int>(s);
        ok = true;
      }
    } else if (s >= 0) {
      v = static_cast<Int>(s);
      ok = true;
    }
  } else if (j->is_number_float()) {
    double d = j->get<double>();
    // 2^63 and 2^64 are exact in a double; the limits below keep the cast defined.
    double lo = static_cast<double>(std::numeric_limits<Int>::min());
    double hi = std::is_signed_v<Int> ? -lo : 18446744073709551616.0;
    if (std::isfinite(d) && std::trunc(d) == d && d >= lo && d < hi) {
      v = static_cast<Int>(d);
      ok = true;
    }
  }
  if (!ok) fail(std::string("expected ") + what);
  if (name != nullptr) leave();
}

void SceneFieldReader::visit(const char* name, bool& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (j->is_boolean())
    v = j->get<bool>();
  else
    fail("expected true or false");
  if (name != nullptr) leave();
}

void SceneFieldReader::visit(const char* name, std::int32_t& v) {
  readInteger(name, v, "a whole number (32-bit)");
}

void SceneFieldReader::visit(const char* name, std::int64_t& v) {
  readInteger(name, v, "a whole number (64-bit)");
}

void SceneFieldReader::visit(const char* name, std::uint64_t& v) {
  readInteger(name, v, "a whole number of 0 or more");
}

void SceneFieldReader::visit(const char* name, float& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (!readNumber(*j, v)) fail("expected a number");
  if (name != nullptr) leave();
}

void SceneFieldReader::visit(const char* name, std::string& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (j->is_string())
    v = j->get<std::string>();
  else
    fail("expected a text");
  if (name != nullptr) leave();
}

void SceneFieldReader::visit(const char* name, Vec2& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  Vec2 out = v;
  bool ok = false;
  if (j->is_array()) {
    ok = j->size() == 2 && readNumber((*j)[0], out.x) && readNumber((*j)[1], out.y);
  } else if (j->is_object()) {
    ok = true;
    for (const auto& [key, value] : j->items()) {
      float* target = key == "x" ? &out.x : key == "y" ? &out.y : nullptr;
      if (target == nullptr || !readNumber(value, *target)) ok = false;
    }
  }
  if (ok)
    v = out;
  else
    fail("expected a 2-D vector ([x, y] or {\"x\": x, \"y\": y})");
  if (name != nullptr) leave();
}

void SceneFieldReader::visit(const char* name, Color& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  Color out = v;
  bool ok = false;
  if (j->is_string()) {
    ok = readHexColor(j->get<std::string>(), out);
  } else if (j->is_array()) {
    ok = (j->size() == 3 || j->size() == 4) && readNumber((*j)[0], out.r) &&
         readNumber((*j)[1], out.g) && readNumber((*j)[2], out.b);
    if (ok && j->size() == 4) ok = readNumber((*j)[3], out.a);
    if (ok && j->size() == 3) out.a = 1.0f;
  } else if (j->is_object()) {
    ok = true;
    for (const auto& [key, value] : j->items()) {
      float* target = key == "r" ? &out.r : key == "g" ? &out.g : key == "b" ? &out.b
                    : key == "a" ? &out.a : nullptr;
      if (target == nullptr || !readNumber(value, *target)) ok = false;
    }
  }
  if (ok)
    v = out;
  else
    fail("expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", [r, g, b, a] or {\"r\": ...})");
  if (name != nullptr) leave();
}

void SceneFieldReader::visit(const char* name, Sprite& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (j->is_string())
    v.path = j->get<std::string>();
  else if (j->is_null())
    v.path.clear();
  else
    fail("expected a picture path");
  if (name != nullptr) leave();
}

void SceneFieldReader::visit(const char* name, GameObject*& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (objectHook_)
    objectHook_(*this, *j, v);
  else
    fail("object references are not allowed here");
  if (name != nullptr) leave();
}

void SceneFieldReader::visit(const char* name, ComponentSlot& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (componentHook_)
    componentHook_(*this, *j, v);
  else
    fail("component references are not allowed here");
  if (name != nullptr) leave();
}

void SceneFieldReader::visit(const char* name, RecordSlot& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (j->is_object())
    readObjectMembers(*j, [&v](FieldVisitor& visitor) { v.visitFields(visitor); });
  else
    fail("expected an object");
  if (name != nullptr) leave();
}

void SceneFieldReader::visit(const char* name, ArraySlot& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (!j->is_array()) {
    fail("expected a list");
  } else {
    v.resize(j->size());
    const Json* outer = element_;
    for (std::size_t i = 0; i < j->size() && !failed(); ++i) {
      steps_.push_back(Step{"", i});
      element_ = &(*j)[i];
      v.visitElement(*this, i);
      steps_.pop_back();
    }
    element_ = outer;
  }
  if (name != nullptr) leave();
}

}  // namespace eb
