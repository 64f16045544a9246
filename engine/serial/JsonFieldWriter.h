#pragma once
// Writes the fields a record describes (see Fields.h) as the members of a JSON object, in
// declaration order: 2-D vectors as {"x","y"}, colours as {"r","g","b","a"}, pictures as their
// path, lists as arrays, nested records as objects, 64-bit integers exactly.
#include "engine/serial/Fields.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace eb {

class JsonFieldWriter : public FieldVisitor {
 public:
  using Json = nlohmann::ordered_json;
  using VisitAll = std::function<void(FieldVisitor&)>;

  JsonFieldWriter() = default;
  ~JsonFieldWriter() override = default;

  // The object holding every field visitAll visits.
  Json write(const VisitAll& visitAll);
  // The same as text: one line, or indented by two spaces when prettyPrint is true. Text that is
  // not valid UTF-8 is written with replacement characters rather than failing.
  static std::string toText(const VisitAll& visitAll, bool prettyPrint);
  // The same text, always by way of the document (toText writes one line without it).
  static std::string documentText(const VisitAll& visitAll, bool prettyPrint);

  void visit(const char* name, bool& v) override;
  void visit(const char* name, std::int32_t& v) override;
  void visit(const char* name, std::int64_t& v) override;
  void visit(const char* name, std::uint64_t& v) override;
  // NaN and infinities have no JSON form: they are written as null, which readers skip.
  void visit(const char* name, float& v) override;
  void visit(const char* name, std::string& v) override;
  void visit(const char* name, Vec2& v) override;
  void visit(const char* name, Color& v) override;
  void visit(const char* name, Sprite& v) override;
  void visit(const char* name, GameObject*& v) override;
  void visit(const char* name, ComponentSlot& v) override;
  void visit(const char* name, RecordSlot& v) override;
  void visit(const char* name, ArraySlot& v) override;

  // The shortest decimal that reads back as the same float, as a JSON number.
  static Json floatValue(float v);

 protected:
  // Records hold no references to scene objects; by default they are written as null.
  virtual Json objectReference(GameObject* v);
  virtual Json componentReference(ComponentSlot& v);

 private:
  void put(const char* name, Json value);
  std::vector<Json*> open_;  // the object or array being filled, innermost last
};

}  // namespace eb
