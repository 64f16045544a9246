/*
 * Fills fields from JSON, driven by the fields' own descriptions. readText bounds the nesting,
 * parses the text whole or only the members asked for, checks the required names and passes the
 * document to read. From there each visit looks its value up through enter, converts it and ends
 * with leave, while records and lists recurse through readMembers and the list visit. All of them
 * share a stack of open objects, the path of steps down to the current value, and one failure
 * flag. The first failure turns later visits into no-ops until a list clears it, which happens
 * only when salvaging.
 */
#include "engine/serial/JsonFieldReader.h"

#include "engine/serial/JsonDepth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace eb {

namespace {

using Json = JsonFieldReader::Json;

template <class Int>
std::string rangeText() {
  // For std::int32_t this gives "expected a whole number from -2147483648 to 2147483647".
  return "expected a whole number from " + std::to_string(std::numeric_limits<Int>::min()) + " to " +
         std::to_string(std::numeric_limits<Int>::max());
}

// Whole numbers may also come as 3.0 from a hand-edited save; the bounds keep the cast defined.
template <class Int>
bool integerFrom(const Json& j, Int& out) {
  // is_number_integer() is also true for unsigned values, so this test has to come first: a number
  // above the int64 maximum would otherwise be fetched as a signed one and wrap.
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
      // The library keeps non-negative whole numbers as unsigned, so a parsed -1 arrives here and
      // is refused for an unsigned field.
      return false;
    }
    out = static_cast<Int>(s);
    return true;
  }
  double d = j.get<double>();
  // min() is -2^(n-1) or 0 and max()+1 is 2^n or 2^(n-1): all exact as doubles.
  double lo = static_cast<double>(std::numeric_limits<Int>::min());
  // Halving first avoids the overflow of max() + 1. For std::int32_t: 2147483647 / 2 + 1 =
  // 1073741824, times 2.0 is 2147483648.0, the first value refused.
  double hiExclusive = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  // 3.0 and 1e3 pass, 3.5 fails the trunc test, and 2147483648.0 fails the upper bound of an
  // std::int32_t.
  if (!std::isfinite(d) || std::trunc(d) != d || d < lo || d >= hiExclusive) return false;
  out = static_cast<Int>(d);
  return true;
}

// Builds the document the library's parser builds, less the members named nothing in only and
// all that lies under them, which are parsed (a syntax error there is one all the same) but
// never made: the estate catalogue in a save is mostly prices and pictures no read looks at.
class PartialDocument {
 public:
  using String = Json::string_t;

  // Keeps references to both arguments, so the document and the name list must outlive the parse.
  PartialDocument(Json& root, const std::vector<const char*>& only) : root_(root), only_(only) {}

  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(Json::number_integer_t v) { return value(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
  bool number_float(Json::number_float_t v, const String&) { return value(v); }
  bool string(String& v) { return value(v); }
  bool binary(Json::binary_t& v) { return value(Json::binary(v)); }
  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  // Names are matched without regard to depth: a name wanted in one record is kept wherever it
  // appears under kept containers. Inside a left-out container nothing is looked up, so skipNext_
  // is never set there.
  bool key(String& name) {
    if (skipped_ > 0) return true;
    if (std::none_of(only_.begin(), only_.end(), [&name](const char* n) { return name == n; })) {
      skipNext_ = true;
      return true;
    }
    // A repeated key yields the same member again, and the later value replaces the earlier one.
    member_ = &(*open_.back())[name];
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    // Throwing the library's own exception brings a partial parse to the same catch in readText as
    // Json::parse.
    throw e;
  }

 private:
  // Where the next value goes, or nullptr when it is left out.
  Json* slot() {
    // Has to be asked once for every value, left out or not, because the call also uses up
    // skipNext_.
    if (skipped_ > 0) return nullptr;
    if (skipNext_) {
      skipNext_ = false;
      return nullptr;
    }
    if (open_.empty()) return &root_;
    Json& container = *open_.back();
    if (container.is_array()) {
      // Growing the array may move its elements, but a container's pointer in open_ is popped
      // before its parent receives another element, so no pointer in use is left dangling.
      container.push_back(nullptr);
      return &container.back();
    }
    return member_;
  }
  template <class T>
  bool value(T&& v) {
    if (Json* s = slot()) *s = Json(std::forward<T>(v));
    return true;
  }
  bool open(Json made) {
    Json* s = slot();
    if (s == nullptr) {
      // Counts nesting inside a left-out part. With only "Name" wanted,
      // {"Prices":[[1],[2]],"Name":"a"} goes 1, 2, 1, 2, 1, 0 over the brackets of Prices, and
      // Name is then stored as usual.
      ++skipped_;
      return true;
    }
    *s = std::move(made);
    open_.push_back(s);
    return true;
  }
  bool close() {
    if (skipped_ > 0)
      --skipped_;
    else
      open_.pop_back();
    return true;
  }

  Json& root_;
  const std::vector<const char*>& only_;
  std::vector<Json*> open_;
  Json* member_ = nullptr;
  bool skipNext_ = false;
  std::size_t skipped_ = 0;  // open containers that are left out
};

// Collects the names memberNames gives.
class NameCollector final : public FieldVisitor {
 public:
  std::vector<const char*> names;
  bool endless = false;

  void visit(const char* name, bool&) override { add(name); }
  void visit(const char* name, std::int32_t&) override { add(name); }
  void visit(const char* name, std::int64_t&) override { add(name); }
  void visit(const char* name, std::uint64_t&) override { add(name); }
  void visit(const char* name, float&) override { add(name); }
  void visit(const char* name, std::string&) override { add(name); }
  void visit(const char* name, Vec2&) override {
    // The members of a point count as names too; without them a partial parse would keep the
    // object but drop its x and y.
    for (const char* n : {name, "x", "y"}) add(n);
  }
  void visit(const char* name, Color&) override {
    for (const char* n : {name, "r", "g", "b", "a"}) add(n);
  }
  void visit(const char* name, Sprite&) override { add(name); }
  void visit(const char* name, GameObject*&) override { add(name); }
  void visit(const char* name, ComponentSlot&) override { add(name); }
  void visit(const char* name, RecordSlot& v) override {
    add(name);
    if (!deeper()) return;
    v.visitFields(*this);
    --depth_;
  }
  void visit(const char* name, ArraySlot& v) override {
    add(name);
    if (!deeper()) return;
    // An empty list has no element to show its names, so one is made. This changes the probed
    // object, which should therefore be a throwaway.
    if (v.size() == 0) v.resize(1);
    v.visitElement(*this, 0);
    --depth_;
  }

 private:
  // Stops at record types that contain lists of themselves. Such a list and its element take two
  // levels a turn, so the limit is met after 16 turns.
  static constexpr int kDeepest = 32;
  void add(const char* name) {
    if (name == nullptr) return;
    if (std::none_of(names.begin(), names.end(), [name](const char* n) { return std::strcmp(n, name) == 0; }))
      names.push_back(name);
  }
  bool deeper() {
    if (depth_ == kDeepest) endless = true;
    // Once set, every further descent is refused; otherwise a type with several lists of itself
    // would branch at each level on the way back.
    if (endless) return false;
    ++depth_;
    return true;
  }
  int depth_ = 0;
};

}  // namespace

std::optional<std::vector<const char*>> JsonFieldReader::memberNames(const VisitAll& probe) {
  NameCollector collector;
  probe(collector);
  // No finite walk covered the type, so an incomplete list is not handed out: a partial parse
  // using it could silently drop members.
  if (collector.endless) return std::nullopt;
  return std::move(collector.names);
}

// Clears what an earlier read left, so a reader can be used again. Fields are written as they are
// visited: after a failure, those read before it keep their new values.
bool JsonFieldReader::read(const Json& object, const VisitAll& visitAll) {
  levels_.clear();
  seen_.clear();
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
                               std::initializer_list<const char*> required, Salvage* salvage,
                               const std::vector<const char*>* only) {
  auto report = [error](std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
  };
  // Comes before parsing, so neither the library nor the recursive visits below meet a deeper
  // text.
  if (auto deep = JsonDepth::exceeds(text)) return report(JsonDepth::describe(*deep));
  Json doc;
  try {
    if (only == nullptr) {
      doc = Json::parse(text.begin(), text.end());
    } else {
      PartialDocument partial(doc, *only);
      // The result can be ignored: every handler returns true and errors are thrown.
      Json::sax_parse(text.begin(), text.end(), &partial);
    }
  } catch (const Json::exception& e) {
    // Any failure of the library (a syntax error, a number beyond a double, bad UTF-8) means the
    // text is unusable. Drop its "[json.exception.parse_error.101] " tag.
    std::string what = e.what();
    if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what.erase(0, close + 2);
    return report("not valid JSON: " + what);
  }
  if (!doc.is_object()) return report("expected a JSON object");
  // Looks at top-level members only, and a null counts as present. In a partial parse, a required
  // name that is not in only is reported missing even if the text has it.
  for (const char* name : required)
    if (!doc.contains(name)) return report(std::string(name) + ": missing");
  JsonFieldReader reader;
  reader.salvage_ = salvage;
  if (!reader.read(doc, visitAll)) return report(reader.error());
  return true;
}

// Keeps the first failure only. Call it before leave, while the steps still lead to the value, to
// get "Items[2].Price: expected a whole number".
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

// Returns the value for a field, or nullptr when there is none or the read has failed; the field
// then keeps its value. A step is pushed only with a non-null result, so callers call leave only
// then.
const Json* JsonFieldReader::enter(const char* name) {
  if (failed_) return nullptr;
  if (name == nullptr) {
    if (element_ == nullptr) return nullptr;
    steps_.push_back(Step{nullptr, elementIndex_});
    return element_;
  }
  if (levels_.empty()) return nullptr;
  Level& level = levels_.back();
  // Noted even when the object lacks the member; readMembers uses the list to tell unknown members
  // from visited ones.
  seen_.emplace_back(name);
  auto it = level.object->find(name);
  if (it == level.object->end()) return nullptr;
  steps_.push_back(Step{name, 0});
  return &*it;
}

void JsonFieldReader::readMembers(const Json& object, const VisitAll& visitAll) {
  // seen_ is one stack for all levels. Nested records cut theirs off on return, so from firstSeen
  // on it holds this object's names alone.
  const std::size_t firstSeen = seen_.size();
  levels_.push_back(Level{&object, firstSeen});
  visitAll(*this);
  if (!failed_) {
    // What this level visited ends here; a hook below may read records of its own past it.
    const std::size_t lastSeen = seen_.size();
    for (const auto& [key, value] : object.items()) {
      // Taken anew for each member, since a hook that reads records may grow seen_ and invalidate
      // iterators.
      const auto seen = seen_.begin() + static_cast<std::ptrdiff_t>(firstSeen);
      if (std::find(seen, seen + static_cast<std::ptrdiff_t>(lastSeen - firstSeen), key) !=
          seen + static_cast<std::ptrdiff_t>(lastSeen - firstSeen))
        continue;
      // Lets a failure raised by the hook carry the unknown member's path.
      steps_.push_back(Step{key.c_str(), 0});
      unknownMember(key, value);
      steps_.pop_back();
      if (failed_) break;
    }
  }
  levels_.pop_back();
  seen_.resize(firstSeen);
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
    // Strictly less, because the halfway value itself rounds to even, which here is up to
    // infinity.
    if (std::fabs(d) < kHalfStepAboveMax)
      out = static_cast<float>(d);
    else
      fail("expected a number within the range of a float");
  } else if (!j.is_null() || !nullKeepsNumbers()) {
    // A null gets here only when nullKeepsNumbers() is false; when it is true, a null leaves out
    // as it was.
    fail(j.is_null() ? "expected a number, not null" : "expected a number");
  }
}

// Searches the given object directly instead of going through enter, which would look in the
// record that holds the point or color. A missing member keeps its value.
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
    // Works on a copy so that a failure changes nothing. From (1, 2), {"x":5} gives (5, 2), while
    // {"x":5,"y":"a"} fails and leaves (1, 2).
    Vec2 out = v;
    readFloatMember(*j, "x", out.x);
    readFloatMember(*j, "y", out.y);
    if (!failed_) v = out;
  } else if (!readOtherVec2(*j, v)) {
    // If the hook already reported a failure of its own, that message stands.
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
    // Elements already in the list are not reset, so members absent from the JSON keep what those
    // elements held.
    v.resize(j->size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < j->size() && !failed_; ++i) {
      element_ = &(*j)[i];
      elementIndex_ = i;
      // Nested lists leave entry_ alone: a loss inside Items[4].buidingDatas[2] is recorded under
      // entry 4, with the full path in its message.
      if (inPlace) entry_ = i;
      v.visitElement(*this, kept);
      if (failed_ && salvage_ != nullptr) {
        salvage_->losses.push_back(Loss{entry_, error_});
        failed_ = false;
        error_.clear();
        // The failed element may be half filled. In a top-level list it stays as a default
        // element, so later entries keep their indexes. In a nested list its slot is reused: if
        // the second of three fails, the third lands in slot 1 and the list ends with two.
        v.reset(kept);
        if (!inPlace) continue;
      }
      ++kept;
    }
    // Trims the slots freed by dropped elements.
    if (!failed_ && kept != j->size()) v.resize(kept);
    element_ = outer;
    elementIndex_ = outerIndex;
  } else {
    fail("expected an array");
  }
  leave();
}

// readText uses a plain JsonFieldReader, so references and sprites keep their values there and
// unknown members are ignored without failing.
void JsonFieldReader::readObjectReference(const Json&, GameObject*&) {}
void JsonFieldReader::readComponentReference(const Json&, ComponentSlot&) {}
void JsonFieldReader::readSprite(const Json&, Sprite&) {}
void JsonFieldReader::unknownMember(const std::string&, const Json&) {}
// Returning false makes any point that is not an object a failure.
bool JsonFieldReader::readOtherVec2(const Json&, Vec2&) {
  return false;
}
bool JsonFieldReader::readOtherColor(const Json&, Color&) {
  return false;
}

}  // namespace eb
