/*
 * Builds a JSON tree from the caller's visits. put() adds each value to the container on top of
 * open_: appended when the name is nullptr, otherwise stored under the name. Record and list
 * visits push their own container, let their contents visit this writer again, and pop it.
 */
#include "engine/serial/JsonFieldWriter.h"

#include "engine/core/FloatText.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace eb {

JsonFieldWriter::Json JsonFieldWriter::write(const VisitAll& visitAll) {
  Json root = Json::object();
  open_.assign(1, &root);
  visitAll(*this);
  open_.clear();
  return root;
}

std::string JsonFieldWriter::toText(const VisitAll& visitAll, bool prettyPrint) {
  JsonFieldWriter writer;
  // An indent of -1 gives one line; the first false leaves non-ASCII characters unescaped.
  return writer.write(visitAll).dump(prettyPrint ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

JsonFieldWriter::Json JsonFieldWriter::floatValue(float v) {
  if (!std::isfinite(v)) return nullptr;
  // Going through the float's shortest text keeps 0.1f as 0.1 instead of 0.10000000149011612.
  char buffer[64];
  // One byte is held back for the terminator strtod() needs.
  char* end = writeShortest(buffer, buffer + sizeof buffer - 1, v);
  if (end == nullptr) return static_cast<double>(v);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

// A name visited twice in one object keeps only the later value.
void JsonFieldWriter::put(const char* name, Json value) {
  Json& target = *open_.back();
  if (name == nullptr)
    target.push_back(std::move(value));
  else
    target[name] = std::move(value);
}

void JsonFieldWriter::visit(const char* name, bool& v) {
  put(name, v);
}
void JsonFieldWriter::visit(const char* name, std::int32_t& v) {
  put(name, v);
}
void JsonFieldWriter::visit(const char* name, std::int64_t& v) {
  put(name, v);
}
void JsonFieldWriter::visit(const char* name, std::uint64_t& v) {
  put(name, v);
}
void JsonFieldWriter::visit(const char* name, float& v) {
  put(name, floatValue(v));
}
void JsonFieldWriter::visit(const char* name, std::string& v) {
  put(name, v);
}

void JsonFieldWriter::visit(const char* name, Vec2& v) {
  Json j = Json::object();
  j["x"] = floatValue(v.x);
  j["y"] = floatValue(v.y);
  put(name, std::move(j));
}

void JsonFieldWriter::visit(const char* name, Color& v) {
  Json j = Json::object();
  j["r"] = floatValue(v.r);
  j["g"] = floatValue(v.g);
  j["b"] = floatValue(v.b);
  j["a"] = floatValue(v.a);
  put(name, std::move(j));
}

void JsonFieldWriter::visit(const char* name, Sprite& v) {
  put(name, v.path);
}
void JsonFieldWriter::visit(const char* name, GameObject*& v) {
  put(name, objectReference(v));
}
void JsonFieldWriter::visit(const char* name, ComponentSlot& v) {
  put(name, componentReference(v));
}

// The empty object is stored first and then filled through a pointer into its parent. Adding a
// member to the parent may move its contents, so nothing may be put there until this object is
// popped.
void JsonFieldWriter::visit(const char* name, RecordSlot& v) {
  put(name, Json::object());
  Json& target = *open_.back();
  open_.push_back(name == nullptr ? &target.back() : &target[name]);
  v.visitFields(*this);
  open_.pop_back();
}

void JsonFieldWriter::visit(const char* name, ArraySlot& v) {
  put(name, Json::array());
  Json& target = *open_.back();
  open_.push_back(name == nullptr ? &target.back() : &target[name]);
  for (std::size_t i = 0; i < v.size(); ++i) v.visitElement(*this, i);
  open_.pop_back();
}

// The member is still written, and JsonFieldReader's default hook ignores the null.
JsonFieldWriter::Json JsonFieldWriter::objectReference(GameObject*) {
  return nullptr;
}
JsonFieldWriter::Json JsonFieldWriter::componentReference(ComponentSlot&) {
  return nullptr;
}

}  // namespace eb
