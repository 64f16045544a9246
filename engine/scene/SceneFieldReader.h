#pragma once
// Reads the "fields" of one component (or the "rect" of an object) from scene JSON into the
// fields the component describes. Scene files are written by hand, so it is strict: a member
// that names no field, or holds the wrong kind of value, is an error with its field path
// ("buidings[2].Price: expected a whole number"). References are left to the loader's hooks.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/serial/Fields.h"

namespace eb {

class SceneFieldReader : public FieldVisitor {
 public:
  using Json = nlohmann::ordered_json;
  // Called for every object or component reference found in the JSON; return false after
  // calling fail() to stop reading.
  using ObjectHook = std::function<bool(SceneFieldReader&, const Json&, GameObject*&)>;
  using ComponentHook = std::function<bool(SceneFieldReader&, const Json&, ComponentSlot&)>;

  SceneFieldReader(ObjectHook objectHook, ComponentHook componentHook);

  // Reads the members of `object` (a JSON object) into the fields that visitAll visits.
  // Returns false on the first error; error() then names the field path.
  bool read(const Json& object, const std::function<void(FieldVisitor&)>& visitAll);

  // Stops reading with a message about the field being read.
  void fail(const std::string& message);
  bool failed() const { return !error_.empty(); }
  // "fontSize: expected a number"
  const std::string& error() const { return error_; }
  // The two halves of error(): the field path (empty for the whole object) and the message.
  const std::string& errorField() const { return errorField_; }
  const std::string& errorMessage() const { return errorMessage_; }
  // Path of the field being read ("buidings[2].Price").
  std::string fieldPath() const;

  void visit(const char* name, bool& v) override;
  void visit(const char* name, std::int32_t& v) override;
  void visit(const char* name, std::int64_t& v) override;
  void visit(const char* name, std::uint64_t& v) override;
  void visit(const char* name, float& v) override;
  void visit(const char* name, std::string& v) override;
  void visit(const char* name, Vec2& v) override;
  void visit(const char* name, Color& v) override;
  void visit(const char* name, Sprite& v) override;
  void visit(const char* name, GameObject*& v) override;
  void visit(const char* name, ComponentSlot& v) override;
  void visit(const char* name, RecordSlot& v) override;
  void visit(const char* name, ArraySlot& v) override;

 private:
  struct Level {
    const Json* object = nullptr;  // the JSON object whose members are being matched
    std::vector<std::string> seen;  // field names visited at this level
  };
  struct Step {
    std::string name;  // member name, or empty for an element
    std::size_t index = 0;
  };

  // The JSON value for the field `name` at the current level (or the current element);
  // nullptr when absent (the field keeps its value). Pushes the step for error paths.
  const Json* enter(const char* name);
  void leave();
  bool readObjectMembers(const Json& object, const std::function<void(FieldVisitor&)>& visitAll);
  template <class Int>
  void readInteger(const char* name, Int& v, const char* what);

  ObjectHook objectHook_;
  ComponentHook componentHook_;
  std::vector<Level> levels_;
  std::vector<Step> steps_;
  const Json* element_ = nullptr;  // the array element being read (name == nullptr)
  std::string error_;
  std::string errorField_;
  std::string errorMessage_;
};

}  // namespace eb
