#include "engine/serial/JsonFieldReader.h"

#include "engine/serial/JsonDepth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace eb {

namespace {

using Json = JsonFieldReader::Json;

template <class Int>
std::string rangeText() {
  return "expected a whole number from " + std::to_string(std::numeric_limits<Int>::min()) + " to " +
         std::to_string(std::numeric_limits<Int>::max());
}

// Whole numbers may also come as 3.0 from a hand-edited save; the bounds keep the cast defined.
template <class Int>
bool integerFrom(const Json& j, Int& out) {
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(u);
    return true;
  }
  if (j.is_number_integer()) {
    auto s = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<Int>) {
      if (s < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
          s > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
        return false;
    } else if (s < 0) {
      return false;
    }
    out = static_cast<Int>(s);
    return true;
  }
  double d = j.get<double>();
  // min() is -2^(n-1) or 0 and max()+1 is 2^n or 2^(n-1): all exact as doubles.
  double lo = static_cast<double>(std::numeric_limits<Int>::min());
  double hiExclusive = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  if (!std::isfinite(d) || std::trunc(d) != d || d < lo || d >= hiExclusive) return false;
  out = static_cast<Int>(d);
  return true;
}

}  // namespace

bool JsonFieldReader::read(const Json& object, const VisitAll& visitAll) {
  levels_.clear();
  steps_.clear();
  element_ = nullptr;
  failed_ = false;
  error_.clear();
  if (!object.is_object()) {
    fail("expected a JSON object");
    return false;
  }
  readMembers(object, visitAll);
  return !failed_;
}

bool JsonFieldReader::readText(std::string_view text, const VisitAll& visitAll, std::string* error,
                               std::initializer_list<const char*> required, Salvage* salvage) {
  auto report = [error](std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
  };
  if (auto deep = JsonDepth::exceeds(text)) return report(JsonDepth::describe(*deep));
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // Any failure of the library (a syntax error, a number beyond a double, bad UTF-8) means the
    // text is unusable. Drop its "[json.exception.parse_error.101] " tag.
    std::string what = e.what();
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what.erase(0, close + 2);
    return report("not valid JSON: " + what);
  }
  if (!doc.is_object()) return report("expected a JSON object");
  for (const char* name : required)
    if (!doc.contains(name)) return report(std::string(name) + ": missing");
  JsonFieldReader reader;
  reader.salvage_ = salvage;
  if (!reader.read(doc, visitAll)) return report(reader.error());
  return true;
}

void JsonFieldReader::fail(const std::string& message) {
  if (failed_) return;
  failed_ = true;
  std::string path = fieldPath();
  error_ = path.empty() ? message : path + ": " + message;
}

std::string JsonFieldReader::fieldPath() const {
  std::string path;
  for (const Step& s : steps_) {
    if (s.name == nullptr) {
      path += '[';
      path += std::to_string(s.index);
      path += ']';
    } else {
      if (!path.empty()) path += ".";
      path += s.name;
    }
  }
  return path;
}

const Json* JsonFieldReader::enter(const char* name) {
  if (failed_) return nullptr;
  if (name == nullptr) {
    if (element_ == nullptr) return nullptr;
    steps_.push_back(Step{nullptr, elementIndex_});
    return element_;
  }
  if (levels_.empty()) return nullptr;
  Level& level = levels_.back();
  level.seen.emplace_back(name);
  auto it = level.object->find(name);
  if (it == level.object->end()) return nullptr;
  steps_.push_back(Step{name, 0});
  return &*it;
}

void JsonFieldReader::readMembers(const Json& object, const VisitAll& visitAll) {
  levels_.push_back(Level{&object, {}});
  visitAll(*this);
  if (!failed_) {
    for (const auto& [key, value] : object.items()) {
      const auto& seen = levels_.back().seen;
      if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
      steps_.push_back(Step{key.c_str(), 0});
      unknownMember(key, value);
      steps_.pop_back();
      if (failed_) break;
    }
  }
  levels_.pop_back();
}

template <class Int>
void JsonFieldReader::readInteger(const char* name, Int& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (!j->is_number())
    fail("expected a whole number");
  else if (!integerFrom(*j, v))
    fail(rangeText<Int>());
  leave();
}

void JsonFieldReader::visit(const char* name, bool& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (j->is_boolean())
    v = j->get<bool>();
  else
    fail("expected true or false");
  leave();
}

void JsonFieldReader::visit(const char* name, std::int32_t& v) {
  readInteger(name, v);
}
void JsonFieldReader::visit(const char* name, std::int64_t& v) {
  readInteger(name, v);
}
void JsonFieldReader::visit(const char* name, std::uint64_t& v) {
  readInteger(name, v);
}

void JsonFieldReader::readFloatValue(const Json& j, float& out) {
  if (j.is_number()) {
    double d = j.get<double>();
    // Every number that rounds to a finite float, so the shortest text of the largest float
    // (3.4028235e+38, a little above it) reads back; from half a step above it on, the float
    // would be infinite.
    constexpr double kHalfStepAboveMax = 0x1.ffffffp+127;
    if (std::fabs(d) < kHalfStepAboveMax)
      out = static_cast<float>(d);
    else
      fail("expected a number within the range of a float");
  } else if (!j.is_null() || !nullKeepsNumbers()) {
    fail(j.is_null() ? "expected a number, not null" : "expected a number");
  }
}

void JsonFieldReader::readFloatMember(const Json& object, const char* member, float& out) {
  if (failed_) return;
  auto it = object.find(member);
  if (it == object.end()) return;
  steps_.push_back(Step{member, 0});
  readFloatValue(*it, out);
  steps_.pop_back();
}

void JsonFieldReader::visit(const char* name, float& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  readFloatValue(*j, v);
  leave();
}

void JsonFieldReader::visit(const char* name, std::string& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (j->is_string())
    v = j->get<std::string>();
  else
    fail("expected a text");
  leave();
}

void JsonFieldReader::visit(const char* name, Vec2& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (j->is_object()) {
    Vec2 out = v;
    readFloatMember(*j, "x", out.x);
    readFloatMember(*j, "y", out.y);
    if (!failed_) v = out;
  } else if (!readOtherVec2(*j, v)) {
    fail("expected an object with members x and y");
  }
  leave();
}

void JsonFieldReader::visit(const char* name, Color& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (j->is_object()) {
    Color out = v;
    readFloatMember(*j, "r", out.r);
    readFloatMember(*j, "g", out.g);
    readFloatMember(*j, "b", out.b);
    readFloatMember(*j, "a", out.a);
    if (!failed_) v = out;
  } else if (!readOtherColor(*j, v)) {
    fail("expected an object with members r, g, b and a");
  }
  leave();
}

void JsonFieldReader::visit(const char* name, Sprite& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  readSprite(*j, v);
  leave();
}

void JsonFieldReader::visit(const char* name, GameObject*& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  readObjectReference(*j, v);
  leave();
}

void JsonFieldReader::visit(const char* name, ComponentSlot& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  readComponentReference(*j, v);
  leave();
}

void JsonFieldReader::visit(const char* name, RecordSlot& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (j->is_object()) {
    // Members of the nested record are looked up in its own object, not in a list element.
    const Json* outer = element_;
    element_ = nullptr;
    readMembers(*j, [&v](FieldVisitor& visitor) { v.visitFields(visitor); });
    element_ = outer;
  } else {
    fail("expected an object");
  }
  leave();
}

void JsonFieldReader::visit(const char* name, ArraySlot& v) {
  const Json* j = enter(name);
  if (j == nullptr) return;
  if (j->is_array()) {
    const Json* outer = element_;
    std::size_t outerIndex = elementIndex_;
    const bool inPlace = steps_.size() == 1;  // a list that is a member of the top object
    v.resize(j->size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < j->size() && !failed_; ++i) {
      element_ = &(*j)[i];
      elementIndex_ = i;
      if (inPlace) entry_ = i;
      v.visitElement(*this, kept);
      if (failed_ && salvage_ != nullptr) {
        salvage_->losses.push_back(Loss{entry_, error_});
        failed_ = false;
        error_.clear();
        v.reset(kept);
        if (!inPlace) continue;
      }
      ++kept;
    }
    if (!failed_ && kept != j->size()) v.resize(kept);
    element_ = outer;
    elementIndex_ = outerIndex;
  } else {
    fail("expected an array");
  }
  leave();
}

void JsonFieldReader::readObjectReference(const Json&, GameObject*&) {}
void JsonFieldReader::readComponentReference(const Json&, ComponentSlot&) {}
void JsonFieldReader::readSprite(const Json&, Sprite&) {}
void JsonFieldReader::unknownMember(const std::string&, const Json&) {}
bool JsonFieldReader::readOtherVec2(const Json&, Vec2&) {
  return false;
}
bool JsonFieldReader::readOtherColor(const Json&, Color&) {
  return false;
}

}  // namespace eb
