#pragma once
// Reads a JSON object into the fields a record describes (see Fields.h), in the forms
// JsonFieldWriter writes. Saves come from older and newer versions of the game, so it is lenient
// about shape: a member that is absent leaves its field as it was, and a member that names no
// field is ignored. A member of the wrong kind stops the read with an error naming its path:
//   Items[2].buidingDatas[0].Position.x: expected a number
// Texts nested deeper than JsonDepth::kLimit are refused before they are parsed.
#include "engine/serial/Fields.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class JsonFieldReader : public FieldVisitor {
 public:
  using Json = nlohmann::ordered_json;
  using VisitAll = std::function<void(FieldVisitor&)>;

  JsonFieldReader() = default;
  ~JsonFieldReader() override = default;

  // Reads the members of object (which must be a JSON object) into the fields visitAll visits.
  // False on the first error; error() then says what and where.
  bool read(const Json& object, const VisitAll& visitAll);

  // What a salvaging read left out: one message per list element that could not be read.
  // Elements of a list that is a member of the top object stay in place as default-made
  // entries (their position means something to their owners); deeper elements are dropped.
  struct Loss {
    std::size_t entry = 0;  // the element of the top object's list it happened in
    std::string what;       // "Items[3].Price: expected a whole number"
  };
  struct Salvage {
    std::vector<Loss> losses;
  };

  // Parses text and reads its top-level object. Each name in required must be a member of it.
  // On failure *error (when given) holds the reason, including a parse error's position. With
  // salvage, an element that cannot be read costs only itself (see Salvage); the read then fails
  // only when the text as a whole is unusable.
  // With only, members named nothing in it are left out as the text is parsed (a record ignores
  // them anyway): the catalogue in a save is read for its placements alone.
  static bool readText(std::string_view text, const VisitAll& visitAll, std::string* error,
                       std::initializer_list<const char*> required = {}, Salvage* salvage = nullptr,
                       const std::vector<const char*>* only = nullptr);

  // Every member name the fields probe visits could read, at any depth (the members of 2-D
  // vectors and colours included); a list's element fields are found on one default-made
  // element, so probe must visit a throwaway record. nullopt for records that nest without end.
  static std::optional<std::vector<const char*>> memberNames(const VisitAll& probe);

  // Stops the read with a message about the member being read.
  void fail(const std::string& message);
  bool failed() const { return failed_; }
  // "Items[2].Price: expected a whole number of 0 or more"
  const std::string& error() const { return error_; }
  // Path of the member being read ("Items[2].Price"); empty at the top.
  std::string fieldPath() const;

  void visit(const char* name, bool& v) override;
  void visit(const char* name, std::int32_t& v) override;
  void visit(const char* name, std::int64_t& v) override;
  void visit(const char* name, std::uint64_t& v) override;
  // null (what the writer gives NaN) leaves the field as it was.
  void visit(const char* name, float& v) override;
  void visit(const char* name, std::string& v) override;
  // {"x","y"}; either member may be absent.
  void visit(const char* name, Vec2& v) override;
  // {"r","g","b","a"}; any member may be absent.
  void visit(const char* name, Color& v) override;
  void visit(const char* name, Sprite& v) override;
  void visit(const char* name, GameObject*& v) override;
  void visit(const char* name, ComponentSlot& v) override;
  void visit(const char* name, RecordSlot& v) override;
  void visit(const char* name, ArraySlot& v) override;

 protected:
  // Hooks for readers that know more than records do. Each gets the member's value; it may call
  // fail(). Records hold no references, so by default a reference member is ignored and the
  // field keeps its value.
  virtual void readObjectReference(const Json& value, GameObject*& field);
  virtual void readComponentReference(const Json& value, ComponentSlot& field);
  // Pictures come with the authored content, never from a save: ignored by default.
  virtual void readSprite(const Json& value, Sprite& field);
  // A member of an object that no field visited; ignored by default (a newer save).
  virtual void unknownMember(const std::string& name, const Json& value);
  // A 2-D vector or a colour given as something other than an object (scene files also write
  // [x, y] and "#RRGGBB"). Return true when the value was dealt with (read, or fail() called);
  // false, the default, fails the usual way.
  virtual bool readOtherVec2(const Json& value, Vec2& field);
  virtual bool readOtherColor(const Json& value, Color& field);
  // A save writes a float that is not finite as null, which reads as "keep the value"; a
  // hand-written file means no such thing by it. False: null fails as no number.
  virtual bool nullKeepsNumbers() const { return true; }

 private:
  struct Step {
    const char* name = nullptr;  // member name, or nullptr for a list element
    std::size_t index = 0;
  };
  struct Level {
    const Json* object = nullptr;
    std::size_t firstSeen = 0;  // where the names this level's record visited start in seen_
  };

  // The value for the field being visited, with its step pushed (leave() pops it); nullptr, with
  // nothing pushed, when the member is absent or the read has failed.
  const Json* enter(const char* name);
  void leave() { steps_.pop_back(); }
  void readMembers(const Json& object, const VisitAll& visitAll);
  template <class Int>
  void readInteger(const char* name, Int& v);
  void readFloatValue(const Json& value, float& out);
  void readFloatMember(const Json& object, const char* member, float& out);

  std::vector<Level> levels_;
  // The member names visited at every open level, innermost last: one list for the whole read.
  std::vector<std::string_view> seen_;
  std::vector<Step> steps_;
  const Json* element_ = nullptr;  // the list element being read (name == nullptr)
  std::size_t elementIndex_ = 0;
  bool failed_ = false;
  std::string error_;
  Salvage* salvage_ = nullptr;
  std::size_t entry_ = 0;
};

}  // namespace eb
