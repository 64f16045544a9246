/*
 * Walks the fields of one component or record and keeps the first broken limit as a line of text.
 * A limit arrives through rule() just before the visit of its field, waits in pending_, and is
 * consumed by that visit through take(). Visits of records and lists add a step to path_ and go on
 * into their contents, so a failure deep inside is reported with its full path. Once error_ is
 * set, records and lists are no longer entered.
 */
#include "engine/scene/FieldRuleCheck.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace eb {

namespace {

std::string numberText(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

std::string FieldRuleCheck::firstBroken(const VisitAll& visitAll) {
  FieldRuleCheck check;
  visitAll(check);
  return check.error_;
}

// Only the name's pointer is kept, so the text must live until the next visit.
void FieldRuleCheck::rule(const char* name, const FieldRule& rule) {
  pendingName_ = name;
  pending_ = rule;
}

// A pending rule is dropped even when the names differ, so it can't reach a later field. List
// elements have no name and so never take one.
bool FieldRuleCheck::take(const char* name, FieldRule& out) {
  if (pendingName_ == nullptr || name == nullptr || std::strcmp(pendingName_, name) != 0) {
    pendingName_ = nullptr;
    return false;
  }
  out = pending_;
  pendingName_ = nullptr;
  return true;
}

// Steps are joined by dots except before an index: "list", "[2]" and the name "size" give
// "list[2].size".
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
  if (error_.empty()) error_ = pathWith(name) + ": " + message;
}

void FieldRuleCheck::number(const char* name, double value) {
  FieldRule r;
  if (!take(name, r)) return;
  // The comparisons are negated so that NaN, which compares false with everything, breaks a limit
  // instead of passing.
  if (r.min && !(value >= *r.min))
    fail(name, "must be at least " + numberText(*r.min) + " (it is " + numberText(value) + ")");
  else if (r.max && !(value <= *r.max))
    fail(name, "must be at most " + numberText(*r.max) + " (it is " + numberText(value) + ")");
}

void FieldRuleCheck::count(const char* name, std::size_t n, const char* what) {
  FieldRule r;
  if (!take(name, r)) return;
  const double d = static_cast<double>(n);
  // Emptiness is tested first: with required and a minimum of 2, no entries give "must not be
  // empty", one gives "needs at least 2".
  if (r.required && n == 0)
    fail(name, std::string("must not be empty"));
  else if (r.min && d < *r.min)
    fail(name, "needs at least " + numberText(*r.min) + " " + what + " (it has " + std::to_string(n) + ")");
  else if (r.max && d > *r.max)
    fail(name, "holds at most " + numberText(*r.max) + " " + what + " (it has " + std::to_string(n) + ")");
}

void FieldRuleCheck::visit(const char* name, bool&) {
  FieldRule r;
  // No limit applies to this kind of field; the call only uses up the pending rule.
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
  take(name, r);
  if (!error_.empty()) return;
  path_.push_back(name != nullptr ? name : "[" + std::to_string(index_) + "]");
  v.visitFields(*this);
  path_.pop_back();
}

void FieldRuleCheck::visit(const char* name, ArraySlot& v) {
  // The count is checked before the step is pushed, otherwise the list's own name would appear
  // twice in the message.
  count(name, v.size(), "entries");
  if (!error_.empty()) return;
  path_.push_back(name != nullptr ? name : "[" + std::to_string(index_) + "]");
  // A list inside an element overwrites index_, so the outer position is put back afterwards.
  const std::size_t outer = index_;
  for (std::size_t i = 0; i < v.size() && error_.empty(); ++i) {
    index_ = i;
    v.visitElement(*this, i);
  }
  index_ = outer;
  path_.pop_back();
}

}  // namespace eb
