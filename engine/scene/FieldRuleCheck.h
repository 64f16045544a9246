#pragma once
// Checks the limits that fields declare (FieldRule, see engine/serial/Fields.h) on one
// component or record, once its values and references are all set. The scene loader runs it on
// every component it built, so an authored mistake (a removed price, an empty catalogue, a
// missing template) stops the load with the file, object path and field, instead of starting a
// game that misbehaves.
#include "engine/serial/Fields.h"

#include <functional>
#include <string>
#include <vector>

namespace eb {

class FieldRuleCheck final : public FieldVisitor {
 public:
  using VisitAll = std::function<void(FieldVisitor&)>;

  // What is wrong with a picture path ("no such file"), or empty when it is sound.
  using PictureCheck = std::function<std::string(const std::string& path)>;

  // The first broken limit as "buidings[3].Price: must be at least 1 (it is 0)"; empty when all
  // hold. Besides the rules: no text holds a NUL character, and every picture path given passes
  // pictures (when given).
  static std::string firstBroken(const VisitAll& visitAll, const PictureCheck& pictures = {});

  void rule(const char* name, const FieldRule& rule) override;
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
  // The rule given for this field, if any; consumed by the visit.
  bool take(const char* name, FieldRule& out);
  void number(const char* name, double value);
  void count(const char* name, std::size_t n, const char* what);
  void fail(const char* name, const std::string& message);
  std::string pathWith(const char* name) const;

  PictureCheck pictures_;
  std::vector<std::string> path_;
  const char* pendingName_ = nullptr;
  FieldRule pending_;
  std::size_t index_ = 0;  // the list element being visited (name == nullptr)
  std::string error_;
};

}  // namespace eb
