/*
 * Walks the fields of a component or record as a visitor and reports the first one that breaks its
 * declared limit. A rule waits in pending_ until the next visit, which takes it if the names match
 * and drops it if not. Records and lists visit their contents with this same object, while path_
 * and index_ track the place for the message. Once error_ is set, later failures are ignored and
 * records and lists are no longer entered.
 */
#include "engine/scene/FieldRuleCheck.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace eb {

namespace {

// As a stream writes a double (six significant digits), without pulling in the streams.
std::string numberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

std::string FieldRuleCheck::firstBroken(const VisitAll& visitAll, const PictureCheck& pictures) {
  // A fresh check for each call, so no path, pending rule or error carries over from an earlier
  // one.
  FieldRuleCheck check;
  check.pictures_ = pictures;
  visitAll(check);
  return check.error_;
}

void FieldRuleCheck::rule(const char* name, const FieldRule& rule) {
  pendingName_ = name;
  pending_ = rule;
}

// Clears the pending rule whether or not it matches, so a rule must come directly before the visit
// of its field and cannot reach a later one. List elements have a null name and so never take a
// rule.
bool FieldRuleCheck::take(const char* name, FieldRule& out) {
  if (pendingName_ == nullptr || name == nullptr || std::strcmp(pendingName_, name) != 0) {
    pendingName_ = nullptr;
    return false;
  }
  out = pending_;
  pendingName_ = nullptr;
  return true;
}

// Joins the steps with dots, except before an index: the steps "buildings" and "[3]" with the name
// "Price" give "buildings[3].Price". A null name stands for the list element at index_.
std::string FieldRuleCheck::pathWith(const char* name) const {
  std::string out;
  for (const std::string& step : path_) {
    if (!out.empty() && step.front() != '[') out += '.';
    out += step;
  }
  std::string last = name != nullptr ? name : "[" + std::to_string(index_) + "]";
  if (!out.empty() && last.front() != '[') out += '.';
  return out + last;
}

void FieldRuleCheck::fail(const char* name, const std::string& message) {
  // Only the first failure is kept, and its path is built at once, because path_ is unwound as the
  // visits return.
  if (error_.empty()) error_ = pathWith(name) + ": " + message;
}

void FieldRuleCheck::number(const char* name, double value) {
  FieldRule r;
  if (!take(name, r)) return;
  // Written as a negated comparison so that a NaN, for which every comparison is false, breaks the
  // limit instead of passing it.
  if (r.min && !(value >= *r.min))
    fail(name, "must be at least " + numberText(*r.min) + " (it is " + numberText(value) + ")");
  else if (r.max && !(value <= *r.max))
    fail(name, "must be at most " + numberText(*r.max) + " (it is " + numberText(value) + ")");
}

void FieldRuleCheck::count(const char* name, std::size_t n, const char* what) {
  FieldRule r;
  if (!take(name, r)) return;
  const double d = static_cast<double>(n);
  // Tested before min, so an empty required field reads "must not be empty" rather than "needs at
  // least 1".
  if (r.required && n == 0)
    fail(name, std::string("must not be empty"));
  else if (r.min && d < *r.min)
    fail(name, "needs at least " + numberText(*r.min) + " " + what + " (it has " + std::to_string(n) + ")");
  else if (r.max && d > *r.max)
    fail(name, "holds at most " + numberText(*r.max) + " " + what + " (it has " + std::to_string(n) + ")");
}

void FieldRuleCheck::visit(const char* name, bool&) {
  FieldRule r;
  // No limit is tested for this type, but the pending rule is still consumed.
  take(name, r);
}
void FieldRuleCheck::visit(const char* name, std::int32_t& v) {
  number(name, v);
}
void FieldRuleCheck::visit(const char* name, std::int64_t& v) {
  number(name, static_cast<double>(v));
}
void FieldRuleCheck::visit(const char* name, std::uint64_t& v) {
  number(name, static_cast<double>(v));
}
void FieldRuleCheck::visit(const char* name, float& v) {
  number(name, v);
}
void FieldRuleCheck::visit(const char* name, std::string& v) {
  // A NUL ends the text in every C interface the text is handed to: what is drawn, logged or
  // compared would not be what was written.
  if (v.find('\0') != std::string::npos) fail(name, "holds a NUL character");
  count(name, v.size(), "characters");
}
void FieldRuleCheck::visit(const char* name, Vec2&) {
  FieldRule r;
  take(name, r);
}
void FieldRuleCheck::visit(const char* name, Color&) {
  FieldRule r;
  take(name, r);
}
void FieldRuleCheck::visit(const char* name, Sprite& v) {
  FieldRule r;
  if (take(name, r) && r.required && v.empty()) fail(name, "needs a picture");
  // A path that is set gets checked even when the field has no rule; an empty one is a fault only
  // if the rule requires a picture.
  if (!v.empty() && pictures_) {
    const std::string wrong = pictures_(v.path);
    if (!wrong.empty()) fail(name, "the picture \"" + v.path + "\" " + wrong);
  }
}
void FieldRuleCheck::visit(const char* name, GameObject*& v) {
  FieldRule r;
  if (take(name, r) && r.required && v == nullptr) fail(name, "must name an object");
}
void FieldRuleCheck::visit(const char* name, ComponentSlot& v) {
  FieldRule r;
  if (take(name, r) && r.required && v.get() == nullptr)
    fail(name, std::string("must name a ") + v.typeName());
}

void FieldRuleCheck::visit(const char* name, RecordSlot& v) {
  FieldRule r;
  // Consumes a rule given for the record itself, so that it is not still pending when the record's
  // own fields are visited.
  take(name, r);
  if (!error_.empty()) return;
  path_.push_back(name != nullptr ? name : "[" + std::to_string(index_) + "]");
  v.visitFields(*this);
  path_.pop_back();
}

namespace {

// The "Name" text of one record, found without reading anything else.
class NameOf final : public FieldVisitor {
 public:
  std::string name;
  void visit(const char* n, std::string& v) override {
    // Depth 1 is the record asked about. Nested records raise the depth to 2 and are not entered,
    // so a "Name" inside them cannot replace this one.
    if (depth_ == 1 && n != nullptr && std::strcmp(n, "Name") == 0) name = v;
  }
  void visit(const char*, RecordSlot& v) override {
    ++depth_;
    if (depth_ == 1) v.visitFields(*this);
    --depth_;
  }
  void visit(const char*, bool&) override {}
  void visit(const char*, std::int32_t&) override {}
  void visit(const char*, std::int64_t&) override {}
  void visit(const char*, std::uint64_t&) override {}
  void visit(const char*, float&) override {}
  void visit(const char*, Vec2&) override {}
  void visit(const char*, Color&) override {}
  void visit(const char*, Sprite&) override {}
  void visit(const char*, GameObject*&) override {}
  void visit(const char*, ComponentSlot&) override {}
  void visit(const char*, ArraySlot&) override {}

 private:
  int depth_ = 0;
};

}  // namespace

void FieldRuleCheck::visit(const char* name, ArraySlot& v) {
  // Read before count(), whose take() clears pendingName_.
  const bool unique = pendingName_ != nullptr && name != nullptr && std::strcmp(pendingName_, name) == 0 &&
                      pending_.uniqueNames;
  count(name, v.size(), "entries");
  if (!error_.empty()) return;
  if (unique) {
    // Players and saves tell the records apart by name; two of one name would be one to them.
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < v.size(); ++i) {
      NameOf of;
      v.visitElement(of, i);
      // On a repeated name emplace inserts nothing and returns the earlier entry, whose index goes
      // into the message. With equal names at 0 and 2, the error is placed at "[2]" and names
      // "[0]" as the holder.
      auto [at, fresh] = seen.emplace(of.name, i);
      if (fresh) continue;
      path_.push_back(name);
      index_ = i;
      fail(nullptr,
           "the name \"" + of.name + "\" is taken by " + name + "[" + std::to_string(at->second) + "]");
      path_.pop_back();
      return;
    }
  }
  path_.push_back(name != nullptr ? name : "[" + std::to_string(index_) + "]");
  // Nested lists share index_, so the outer list's position is put back once this one is done.
  const std::size_t outer = index_;
  for (std::size_t i = 0; i < v.size() && error_.empty(); ++i) {
    index_ = i;
    v.visitElement(*this, i);
  }
  index_ = outer;
  path_.pop_back();
}

}  // namespace eb
