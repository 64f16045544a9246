#pragma once
// Every saved list is one JSON object whose only member "Items" is the array of its entries:
//   {"Items":[{"Name":"Kiosk","Price":10,...},...]}   or, for integers,   {"Items":[1,2,0]}
// Entries are written and read through their fields() description (see Fields.h).
#include "engine/serial/Fields.h"
#include "engine/serial/JsonFieldReader.h"
#include "engine/serial/JsonFieldWriter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

template <class T>
struct Wrapper {
  std::vector<T> Items;
  void fields(FieldSink& f) { f("Items", Items); }
};

class JsonHelper {
 public:
  // The wrapper of array on one line.
  template <class T>
  static std::string ToJson(const std::vector<T>& array) {
    return ToJson(array, false);
  }

  // The same, laid out on indented lines when prettyPrint is true.
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
    // Writing only reads the fields: the list is visited where it is, not copied.
    WrapperOf<T> wrapper{const_cast<std::vector<T>&>(array)};
    return JsonFieldWriter::toText([&wrapper](FieldVisitor& v) { visitFields(wrapper, v); }, prettyPrint);
  }

  // The entries held in the wrapper's "Items". nullopt when the text is not JSON, is not an
  // object with an "Items" array, or holds a member of the wrong kind; *error (when given) then
  // names the member, e.g. "Items[2].buidingDatas[0].Position.x: expected a number". Members an
  // entry lacks keep the entry's defaults; members it does not know are ignored, and are not
  // even made while parsing. T's fields() must name the same members whatever their values (the
  // names are found on a default-made T).
  template <class T>
  static std::optional<std::vector<T>> FromJson(std::string_view json, std::string* error = nullptr) {
    Wrapper<T> wrapper;
    const auto only = namesOf<T>();
    if (!JsonFieldReader::readText(
            json, [&wrapper](FieldVisitor& v) { visitFields(wrapper, v); }, error, {"Items"}, nullptr,
            only ? &*only : nullptr))
      return std::nullopt;
    return std::move(wrapper.Items);
  }

  // As FromJson, but an entry that cannot be read costs only itself: an entry of "Items" stays
  // in place default-made, an element of a list inside an entry is dropped, and each loss is
  // described in *losses. nullopt only when the text as a whole is unusable.
  template <class T>
  static std::optional<std::vector<T>> FromJsonSalvaged(std::string_view json,
                                                        std::vector<JsonFieldReader::Loss>& losses,
                                                        std::string* error = nullptr) {
    Wrapper<T> wrapper;
    JsonFieldReader::Salvage salvage;
    const auto only = namesOf<T>();
    if (!JsonFieldReader::readText(
            json, [&wrapper](FieldVisitor& v) { visitFields(wrapper, v); }, error, {"Items"}, &salvage,
            only ? &*only : nullptr))
      return std::nullopt;
    losses = std::move(salvage.losses);
    return std::move(wrapper.Items);
  }

 private:
  template <class T>
  struct WrapperOf {
    std::vector<T>& Items;
    void fields(FieldSink& f) { f("Items", Items); }
  };

  // The member names a list of T reads, found on a throwaway list.
  template <class T>
  static std::optional<std::vector<const char*>> namesOf() {
    Wrapper<T> probe;
    return JsonFieldReader::memberNames([&probe](FieldVisitor& v) { visitFields(probe, v); });
  }
};

}  // namespace eb
