/*
 * Turns visited fields into JSON by two routes that have to give the same one-line text.
 * JsonFieldWriter builds a document: put() stores each value in the container on top of open_, and
 * the record and list visits push and pop that stack. LineWriter appends characters to a string
 * instead, with its own stack for commas and names. toText() tries LineWriter first for one-line
 * text and visits everything again through the document when needsDocument() says so. A change to
 * how a kind of field is written therefore belongs in both sets of visit methods.
 */
#include "engine/serial/JsonFieldWriter.h"

#include "engine/core/FloatText.h"
#include "engine/serial/JsonQuoted.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace eb {

namespace {

// Writes the one-line text straight from the fields, with no document in between: a save of
// the whole catalogue is written at every start. It gives the very text dump() gives for the
// document write() builds (numbers and escapes go through the library's own serializer). A
// record that names a member twice (the document keeps the last value, in the first place), or
// a nameless member of an object, sends the caller back to the document.
class LineWriter final : public FieldVisitor {
 public:
  explicit LineWriter(std::string& out)
      : out_(out),
        scalars_(nlohmann::detail::output_adapter<char>(out), ' ',
                 JsonFieldWriter::Json::error_handler_t::replace) {}

  bool needsDocument() const { return needsDocument_; }

  void writeRoot(const JsonFieldWriter::VisitAll& visitAll) {
    open('{');
    visitAll(*this);
    close('}');
  }

  void visit(const char* name, bool& v) override { scalar(name, JsonFieldWriter::Json(v)); }
  void visit(const char* name, std::int32_t& v) override { scalar(name, JsonFieldWriter::Json(v)); }
  void visit(const char* name, std::int64_t& v) override { scalar(name, JsonFieldWriter::Json(v)); }
  void visit(const char* name, std::uint64_t& v) override { scalar(name, JsonFieldWriter::Json(v)); }
  void visit(const char* name, float& v) override { scalar(name, JsonFieldWriter::floatValue(v)); }
  void visit(const char* name, std::string& v) override {
    member(name);
    text(v);
  }
  void visit(const char* name, Vec2& v) override {
    member(name);
    open('{');
    scalar("x", JsonFieldWriter::floatValue(v.x));
    scalar("y", JsonFieldWriter::floatValue(v.y));
    close('}');
  }
  void visit(const char* name, Color& v) override {
    member(name);
    open('{');
    scalar("r", JsonFieldWriter::floatValue(v.r));
    scalar("g", JsonFieldWriter::floatValue(v.g));
    scalar("b", JsonFieldWriter::floatValue(v.b));
    scalar("a", JsonFieldWriter::floatValue(v.a));
    close('}');
  }
  void visit(const char* name, Sprite& v) override {
    member(name);
    text(v.path);
  }
  // Null matches the default objectReference() and componentReference(). A subclass that overrides
  // those does not affect toText() or documentText(), which use a plain JsonFieldWriter.
  void visit(const char* name, GameObject*&) override { scalar(name, nullptr); }
  void visit(const char* name, ComponentSlot&) override { scalar(name, nullptr); }
  void visit(const char* name, RecordSlot& v) override {
    member(name);
    open('{');
    v.visitFields(*this);
    close('}');
  }
  void visit(const char* name, ArraySlot& v) override {
    member(name);
    open('[');
    for (std::size_t i = 0; i < v.size(); ++i) v.visitElement(*this, i);
    close(']');
  }

 private:
  struct Open {
    bool object = true;
    bool empty = true;
    std::size_t firstName = 0;  // where this object's names start in names_
  };

  void open(char bracket) {
    out_ += bracket;
    levels_.push_back(Open{bracket == '{', true, names_.size()});
  }
  void close(char bracket) {
    // Forgets the closed object's names but keeps those of the objects around it, so two siblings
    // in a list may both have an "x" without counting as a repeat.
    names_.resize(levels_.back().firstName);
    levels_.pop_back();
    out_ += bracket;
  }
  void member(const char* name) {
    Open& level = levels_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    // A nameless member of an object or a named element of a list: whatever the document
    // makes of it.
    if ((name == nullptr) == level.object) needsDocument_ = true;
    if (name == nullptr) return;
    // Compares with this object's own names only, by content and not by address. The pointers are
    // stored uncopied, so a name has to stay alive until its object closes.
    for (std::size_t i = level.firstName; i < names_.size(); ++i)
      if (std::strcmp(names_[i], name) == 0) needsDocument_ = true;
    names_.push_back(name);
    text(name);
    out_ += ':';
  }
  void scalar(const char* name, const JsonFieldWriter::Json& value) {
    member(name);
    scalars_.dump(value, false, false, 0);
  }
  void text(std::string_view s) { appendJsonString<JsonFieldWriter::Json>(out_, scalars_, s); }

  std::string& out_;
  nlohmann::detail::serializer<JsonFieldWriter::Json> scalars_;
  std::vector<Open> levels_;
  std::vector<const char*> names_;
  bool needsDocument_ = false;
};

}  // namespace

JsonFieldWriter::Json JsonFieldWriter::write(const VisitAll& visitAll) {
  Json root = Json::object();
  // Starts a fresh stack whatever an earlier run left. It points at the local root, which is why
  // it is cleared before root is returned.
  open_.assign(1, &root);
  visitAll(*this);
  open_.clear();
  return root;
}

// May call visitAll twice, once for the line and once for the document, so it has to visit the
// same fields with the same values each time.
std::string JsonFieldWriter::toText(const VisitAll& visitAll, bool prettyPrint) {
  if (!prettyPrint) {
    std::string line;
    LineWriter direct(line);
    direct.writeRoot(visitAll);
    if (!direct.needsDocument()) return line;
  }
  return documentText(visitAll, prettyPrint);
}

std::string JsonFieldWriter::documentText(const VisitAll& visitAll, bool prettyPrint) {
  JsonFieldWriter writer;
  return writer.write(visitAll).dump(prettyPrint ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

JsonFieldWriter::Json JsonFieldWriter::floatValue(float v) {
  if (!std::isfinite(v)) return nullptr;
  // Going through the float's shortest text keeps 0.1f as 0.1 instead of 0.10000000149011612.
  char buffer[64];
  // One byte is held back for the '\0' that strtod() needs to find the end.
  char* end = writeShortest(buffer, buffer + sizeof buffer - 1, v);
  if (end == nullptr) return static_cast<double>(v);
  *end = '\0';
  return std::strtod(buffer, nullptr);
}

// A null name is for an array on top of open_, any other for an object: the library raises a type
// error for an append to an object or a name looked up in an array.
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

// x goes before y as in LineWriter: an ordered document keeps insertion order, so another order
// here would make the two routes disagree.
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

// The empty object is stored first and filled where it lies, because put() moves its argument
// away. Pointers in open_ stay valid since only the innermost container grows until it is popped;
// adding to an outer one in the meantime could move its children and leave the pointers dangling.
void JsonFieldWriter::visit(const char* name, RecordSlot& v) {
  put(name, Json::object());
  Json& target = *open_.back();
  open_.push_back(name == nullptr ? &target.back() : &target[name]);
  v.visitFields(*this);
  open_.pop_back();
}

// Works as for a record, but the elements have to arrive with a null name so that put() appends
// them. An empty list is still written, as [].
void JsonFieldWriter::visit(const char* name, ArraySlot& v) {
  put(name, Json::array());
  Json& target = *open_.back();
  open_.push_back(name == nullptr ? &target.back() : &target[name]);
  for (std::size_t i = 0; i < v.size(); ++i) v.visitElement(*this, i);
  open_.pop_back();
}

JsonFieldWriter::Json JsonFieldWriter::objectReference(GameObject*) {
  return nullptr;
}
JsonFieldWriter::Json JsonFieldWriter::componentReference(ComponentSlot&) {
  return nullptr;
}

}  // namespace eb
