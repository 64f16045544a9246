/*
 * Turns the field values of hand-written scene JSON into component and rect fields, on top of the
 * general JSON record reader. read() resets the stored error, lets the base class visit the fields
 * and splits a failure into field path and message. During that visit the overrides handle
 * references, pictures, notes and the short forms of vectors and colours, and they report bad
 * values through fail().
 */
#include "engine/scene/SceneFieldReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>
#include <utility>

namespace eb {

namespace {

using Json = SceneFieldReader::Json;

constexpr const char* kVec2Forms = "expected a 2-D vector ([x, y] or {\"x\": x, \"y\": y})";
constexpr const char* kColorForms =
    "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", [r, g, b, a] or {\"r\": ...})";

bool number(const Json& j, float& out) {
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

// Takes "#RRGGBB" or "#RRGGBBAA" and leaves out untouched when it returns false. For "#FF8000" i
// runs over 1, 3 and 5, giving 255, 128 and 0, so about 1.0, 0.5 and 0.0; alpha keeps its preset
// 1.
bool hexColor(const std::string& s, Color& out) {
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

bool SceneFieldReader::read(const Json& object, const VisitAll& visitAll) {
  errorField_.clear();
  errorMessage_.clear();
  if (!object.is_object()) {
    errorMessage_ = "expected an object of fields";
    return false;
  }
  if (JsonFieldReader::read(object, visitAll)) return true;
  // Below the top every failure names its member: "path: message".
  const std::string& e = error();
  // Only the first ": " splits, so the message itself may hold more of them. "catalogue[1].Price:
  // unknown field" gives the path "catalogue[1].Price" and the message "unknown field".
  auto colon = e.find(": ");
  if (colon == std::string::npos) {
    errorMessage_ = e;
  } else {
    errorField_ = e.substr(0, colon);
    errorMessage_ = e.substr(colon + 2);
  }
  return false;
}

void SceneFieldReader::readObjectReference(const Json& value, GameObject*& field) {
  if (objectHook_)
    objectHook_(*this, value, field);
  else
    fail("object references are not allowed here");
}

void SceneFieldReader::readComponentReference(const Json& value, ComponentSlot& field) {
  if (componentHook_)
    componentHook_(*this, value, field);
  else
    fail("component references are not allowed here");
}

void SceneFieldReader::readSprite(const Json& value, Sprite& field) {
  if (value.is_string()) {
    const std::string path = value.get<std::string>();
    // A picture is a file below the assets folder: no absolute path, no step up, no NUL.
    bool inside = !path.empty() && path.front() != '/' && path.find('\\') == std::string::npos &&
                  path.find('\0') == std::string::npos && path.find(':') == std::string::npos;
    // Checks one step between slashes per turn. "ui/a.png" gives "ui" (at becomes 3) and "a.png"
    // (at becomes 9, past the size 8). Using <= makes "ui/" yield a last empty step, which is
    // refused like "//".
    for (std::size_t at = 0; inside && at <= path.size();) {
      const std::size_t end = std::min(path.find('/', at), path.size());
      const std::string_view step(path.data() + at, end - at);
      inside = step != ".." && step != "." && !step.empty();
      at = end + 1;
    }
    // An empty text does not count as inside but is still accepted; like null, it leaves the
    // sprite with an empty path.
    if (inside || path.empty())
      field.path = path;
    else
      fail("a picture path must name a file inside the assets folder (\"" + path.substr(0, 80) + "\")");
  } else if (value.is_null())
    field.path.clear();
  else
    fail("expected a picture path");
}

void SceneFieldReader::unknownMember(const std::string& name, const Json&) {
  if (name.rfind("//", 0) != 0) fail("unknown field");
}

bool SceneFieldReader::readOtherVec2(const Json& value, Vec2& field) {
  Vec2 out;
  // Both numbers go to a local first, so [1, "a"] fails without changing half of the field.
  if (value.is_array() && value.size() == 2 && number(value[0], out.x) && number(value[1], out.y))
    field = out;
  else
    fail(kVec2Forms);
  return true;
}

bool SceneFieldReader::readOtherColor(const Json& value, Color& field) {
  Color out;
  bool ok = false;
  if (value.is_string()) {
    ok = hexColor(value.get<std::string>(), out);
  } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    ok = number(value[0], out.r) && number(value[1], out.g) && number(value[2], out.b) &&
         (value.size() == 3 || number(value[3], out.a));
  }
  if (ok)
    field = out;
  else
    fail(kColorForms);
  return true;
}

}  // namespace eb
