#pragma once
// Reads the "fields" of one component (or the "rect" of an object) from scene JSON: the record
// reader of engine/serial with the rules of hand-written files. A member that names no field is
// an error (a misspelt field would otherwise keep its default silently), members whose name
// begins with "//" are notes, vectors may be written [x, y] and colours "#RRGGBB[AA]" or
// [r, g, b, a], sprites are picture paths, and references go to the loader's hooks.
#include "engine/serial/JsonFieldReader.h"

#include <functional>
#include <string>

namespace eb {

class SceneFieldReader : public JsonFieldReader {
 public:
  // Called for every object or component reference; they may call fail().
  using ObjectHook = std::function<void(SceneFieldReader&, const Json&, GameObject*&)>;
  using ComponentHook = std::function<void(SceneFieldReader&, const Json&, ComponentSlot&)>;

  SceneFieldReader(ObjectHook objectHook, ComponentHook componentHook);

  // As JsonFieldReader::read; after a failure errorField() is the field path ("catalogue[1].Price",
  // empty when the whole value was wrong) and errorMessage() what was wrong with it.
  bool read(const Json& object, const VisitAll& visitAll);
  const std::string& errorField() const { return errorField_; }
  const std::string& errorMessage() const { return errorMessage_; }

 protected:
  void readObjectReference(const Json& value, GameObject*& field) override;
  void readComponentReference(const Json& value, ComponentSlot& field) override;
  void readSprite(const Json& value, Sprite& field) override;
  void unknownMember(const std::string& name, const Json& value) override;
  bool readOtherVec2(const Json& value, Vec2& field) override;
  bool readOtherColor(const Json& value, Color& field) override;
  bool nullKeepsNumbers() const override { return false; }

 private:
  ObjectHook objectHook_;
  ComponentHook componentHook_;
  std::string errorField_;
  std::string errorMessage_;
};

}  // namespace eb
