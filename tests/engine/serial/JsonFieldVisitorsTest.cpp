/*
 * Checks how JSON objects are read into, and written from, a record that describes its members to
 * a FieldVisitor. Holder is that record, mixing a plain number with references and pictures. The
 * base reader and writer run as they stand, then through subclasses that override their hooks for
 * references, pictures or unknown members. Every read and write is given a callback that passes
 * the visitor to Holder::visitAll, so one member list drives both directions.
 */
#include "engine/serial/JsonFieldReader.h"
#include "engine/serial/JsonFieldWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace eb {
namespace {

using Json = nlohmann::ordered_json;

// A component reference without the scene: only its type name matters here.
class FakeSlot final : public ComponentSlot {
 public:
  Component* get() const override { return nullptr; }
  bool set(Component*) override { return true; }
  const char* typeName() const override { return "Text"; }
};

struct Holder {
  GameObject* target = nullptr;
  FakeSlot owner;
  std::vector<Sprite> pictures;
  std::int32_t count = 0;
  void visitAll(FieldVisitor& v) {
    v.visit("target", target);
    v.visit("owner", owner);
    visitField(v, "pictures", pictures);
    v.visit("count", count);
  }
};

// A reader that knows about references and refuses members it does not know, as a scene reader
// built on it would.
class StrictReader final : public JsonFieldReader {
 public:
  std::vector<std::string> seen;  // "path=value" of every hook call

 protected:
  void readObjectReference(const Json& value, GameObject*&) override { record(value); }
  void readComponentReference(const Json& value, ComponentSlot& slot) override {
    record(value);
    // Recording comes first, so a refused value is still in seen. The reader puts the path in
    // front of this message, giving "owner: expected a reference to a Text".
    if (!value.is_string()) fail(std::string("expected a reference to a ") + slot.typeName());
  }
  void readSprite(const Json& value, Sprite& field) override {
    record(value);
    field.path = value.get<std::string>();
  }
  void unknownMember(const std::string&, const Json&) override { fail("unknown field"); }

 private:
  // dump() keeps the JSON quotes, which is why the expected strings contain them and a number
  // would appear bare.
  void record(const Json& value) { seen.push_back(fieldPath() + "=" + value.dump()); }
};

TEST(JsonFieldReader, RecordsIgnoreReferencesPicturesAndUnknownMembers) {
  Holder h;
  // The preset picture shows that the list was skipped and not merely emptied: reading it would
  // have left "a.png" or no element.
  h.pictures = {Sprite{"kept.png"}};
  auto doc = Json::parse(R"({"target":"/Canvas","owner":5,"pictures":["a.png"],"count":3,"extra":[]})");
  JsonFieldReader reader;
  ASSERT_TRUE(reader.read(doc, [&h](FieldVisitor& v) { h.visitAll(v); })) << reader.error();
  EXPECT_EQ(h.target, nullptr);
  EXPECT_EQ(h.count, 3);
  ASSERT_EQ(h.pictures.size(), 1u);
  EXPECT_EQ(h.pictures[0].path, "kept.png");
}

TEST(JsonFieldReader, HooksSeeTheValueAndPathAndCanFail) {
  Holder h;
  auto visitAll = [&h](FieldVisitor& v) { h.visitAll(v); };

  StrictReader reader;
  auto good = Json::parse(R"({"target":"/Canvas/Top","owner":"/Canvas#Text","pictures":["a.png","b.png"]})");
  ASSERT_TRUE(reader.read(good, visitAll)) << reader.error();
  EXPECT_EQ(reader.seen, (std::vector<std::string>{R"(target="/Canvas/Top")", R"(owner="/Canvas#Text")",
                                                   R"(pictures[0]="a.png")", R"(pictures[1]="b.png")"}));
  ASSERT_EQ(h.pictures.size(), 2u);
  EXPECT_EQ(h.pictures[1].path, "b.png");

  StrictReader wrongKind;
  EXPECT_FALSE(wrongKind.read(Json::parse(R"({"owner":3})"), visitAll));
  EXPECT_EQ(wrongKind.error(), "owner: expected a reference to a Text");

  StrictReader unknown;
  // The misspelt key is deliberate; the base reader would pass over it, while StrictReader turns
  // it into a failure.
  EXPECT_FALSE(unknown.read(Json::parse(R"({"count":1,"cuont":2})"), visitAll));
  EXPECT_EQ(unknown.error(), "cuont: unknown field");

  // A reader is reusable: a new read starts clean.
  EXPECT_TRUE(unknown.read(Json::parse(R"({"count":4})"), visitAll)) << unknown.error();
  EXPECT_EQ(h.count, 4);
}

class NamingWriter final : public JsonFieldWriter {
 protected:
  Json componentReference(ComponentSlot& slot) override { return std::string("#") + slot.typeName(); }
};

TEST(JsonFieldWriter, ReferencesAreNullUnlessAWriterNamesThem) {
  Holder h;
  // The empty sprite is written as "", so the list keeps its length and positions.
  h.pictures = {Sprite{"a.png"}, Sprite{}};
  h.count = -7;
  auto visitAll = [&h](FieldVisitor& v) { h.visitAll(v); };
  JsonFieldWriter plain;
  // Comparing the whole text works because ordered_json keeps members in insertion order, here the
  // order of visitAll.
  EXPECT_EQ(plain.write(visitAll).dump(),
            R"({"target":null,"owner":null,"pictures":["a.png",""],"count":-7})");
  NamingWriter naming;
  EXPECT_EQ(naming.write(visitAll)["owner"], "#Text");
}

}  // namespace
}  // namespace eb
