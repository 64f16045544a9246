/*
 * Drives JsonFieldReader and JsonFieldWriter directly, using small records that hand their members
 * to a FieldVisitor through visitAll. The same visitAll serves both directions: a read stores into
 * the members and a write takes its text from them, so the order of visits is also the order of
 * the output. References, pictures and unknown members pass through virtual hooks, and the tests
 * set the base behaviour beside subclasses that override them. The last tests hold toText to the
 * text of documentText, including for a name visited twice.
 */
#include "engine/serial/JsonFieldReader.h"
#include "engine/serial/JsonFieldWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace eb {
namespace {

using Json = nlohmann::ordered_json;

// A component reference without the scene: only its type name matters here.
class FakeSlot final : public ComponentSlot {
 public:
  // There is no component behind the slot, so whatever the tests see of it must come from
  // typeName().
  Component* get() const override { return nullptr; }
  bool set(Component*) override { return true; }
  const char* typeName() const override { return "Text"; }
};

// The visits run target, owner, pictures, count. Both the expected hook calls and the expected
// output below depend on that order.
struct Holder {
  GameObject* target = nullptr;
  FakeSlot owner;
  std::vector<Sprite> pictures;
  std::int32_t count = 0;
  void visitAll(FieldVisitor& v) {
    v.visit("target", target);
    v.visit("owner", owner);
    // The list goes through the free visitField, which gives its elements indexed paths such as
    // pictures[1].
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
  // The pointer is left alone, so target stays null even after a successful read; only the hook
  // call is checked.
  void readObjectReference(const Json& value, GameObject*&) override { record(value); }
  void readComponentReference(const Json& value, ComponentSlot& slot) override {
    // Recording comes before the kind check, so a refused value is still listed in seen.
    record(value);
    if (!value.is_string()) fail(std::string("expected a reference to a ") + slot.typeName());
  }
  void readSprite(const Json& value, Sprite& field) override {
    record(value);
    field.path = value.get<std::string>();
  }
  void unknownMember(const std::string&, const Json&) override { fail("unknown field"); }

 private:
  // dump() keeps the JSON quotes, which is why the expected entries read target="/Canvas/Top" with
  // the quotes included.
  void record(const Json& value) { seen.push_back(fieldPath() + "=" + value.dump()); }
};

TEST(JsonFieldReader, RecordsIgnoreReferencesPicturesAndUnknownMembers) {
  Holder h;
  h.pictures = {Sprite{"kept.png"}};
  // The owner is a number, which StrictReader refuses. The plain reader passes over references
  // without looking at their kind, so the read must still succeed.
  auto doc = Json::parse(R"({"target":"/Canvas","owner":5,"pictures":["a.png"],"count":3,"extra":[]})");
  JsonFieldReader reader;
  ASSERT_TRUE(reader.read(doc, [&h](FieldVisitor& v) { h.visitAll(v); })) << reader.error();
  EXPECT_EQ(h.target, nullptr);
  EXPECT_EQ(h.count, 3);
  ASSERT_EQ(h.pictures.size(), 1u);
  // The list has one element before and after, so its size alone proves nothing. The old path
  // shows that "a.png" was not stored.
  EXPECT_EQ(h.pictures[0].path, "kept.png");
}

TEST(JsonFieldReader, HooksSeeTheValueAndPathAndCanFail) {
  Holder h;
  auto visitAll = [&h](FieldVisitor& v) { h.visitAll(v); };

  StrictReader reader;
  // There is no count here: a missing member is no error.
  auto good = Json::parse(R"({"target":"/Canvas/Top","owner":"/Canvas#Text","pictures":["a.png","b.png"]})");
  ASSERT_TRUE(reader.read(good, visitAll)) << reader.error();
  EXPECT_EQ(reader.seen, (std::vector<std::string>{R"(target="/Canvas/Top")", R"(owner="/Canvas#Text")",
                                                   R"(pictures[0]="a.png")", R"(pictures[1]="b.png")"}));
  ASSERT_EQ(h.pictures.size(), 2u);
  EXPECT_EQ(h.pictures[1].path, "b.png");

  StrictReader wrongKind;
  // The hook only says what it expected; the reader puts the path "owner: " in front of it.
  EXPECT_FALSE(wrongKind.read(Json::parse(R"({"owner":3})"), visitAll));
  EXPECT_EQ(wrongKind.error(), "owner: expected a reference to a Text");

  StrictReader unknown;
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
  // An empty picture is written as "" and not as null. Pictures are written by the plain writer
  // although the plain reader does not load them.
  h.pictures = {Sprite{"a.png"}, Sprite{}};
  h.count = -7;
  auto visitAll = [&h](FieldVisitor& v) { h.visitAll(v); };
  JsonFieldWriter plain;
  EXPECT_EQ(plain.write(visitAll).dump(),
            R"({"target":null,"owner":null,"pictures":["a.png",""],"count":-7})");
  NamingWriter naming;
  EXPECT_EQ(naming.write(visitAll)["owner"], "#Text");
}

// Every kind of field, nested, for the one-line writer to match the document's text.
struct Inner {
  std::string Name;
  Vec2 Position;
  std::vector<std::int32_t> Levels;
  void fields(FieldSink& f) { f("Name", Name)("Position", Position)("Levels", Levels); }
};

// The cases below fill this record by position, so adding or moving a member means changing them
// too. The references are visited straight on v, between two chains of the sink, to keep the
// members in declaration order.
struct EveryKind {
  bool flag = false;
  std::int32_t small = 0;
  std::int64_t wide = 0;
  std::uint64_t huge = 0;
  float real = 0.0f;
  std::string text;
  Color tint;
  Sprite picture;
  GameObject* target = nullptr;
  FakeSlot owner;
  std::vector<Inner> inner;
  std::vector<std::vector<float>> grid;
  void visitAll(FieldVisitor& v) {
    FieldSink f(v);
    f("flag", flag)("small", small)("wide", wide)("huge", huge)("real", real)("text", text)("tint", tint)(
        "picture", picture);
    v.visit("target", target);
    v.visit("owner", owner);
    f("inner", inner)("grid", grid);
  }
};

TEST(JsonFieldWriter, TheOneLineTextIsTheDocumentsText) {
  const float inf = std::numeric_limits<float>::infinity();
  // The values sit at the edges of each kind: integer limits, a negative zero, subnormal and
  // non-finite floats, control characters, and 16777217, which as a float rounds to 16777216.
  const std::vector<EveryKind> cases = {
      {},
      {true,
       std::numeric_limits<std::int32_t>::min(),
       std::numeric_limits<std::int64_t>::min(),
       std::numeric_limits<std::uint64_t>::max(),
       0.1f,
       "News Stand",
       Color{0.2f, 1.0f, 0.0f, 0.5f},
       Sprite{"pictures/estates/01-newsstand-1.png"},
       nullptr,
       {},
       {Inner{"a", Vec2{-0.0f, 3.5e-41f}, {1, -2, 2147483647}}, Inner{}},
       {{}, {1.0f, 2.5f}}},
      {false,
       -1,
       std::numeric_limits<std::int64_t>::max(),
       0,
       std::numeric_limits<float>::max(),
       "quote \" back \\ tab \t nl \n bell \x07 del \x7f",
       Color{inf, -inf, std::nanf(""), 1e-45f},
       Sprite{},
       nullptr,
       {},
       {Inner{"\xc3\xa9t\xc3\xa9 \xe2\x82\xac", Vec2{1e30f, -7.0f}, {}}},
       {{-inf}}},
      // Not UTF-8: a lone continuation byte, a cut sequence, an overlong form.
      {false,
       0,
       0,
       0,
       16777217.0f,
       "\x80 \xe2\x82 \xc0\xaf end",
       {},
       Sprite{"\xff.png"},
       nullptr,
       {},
       {},
       {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // visitAll hands out mutable references, so it needs a copy of the const case.
    EveryKind record = cases[i];
    auto visitAll = [&record](FieldVisitor& v) { record.visitAll(v); };
    const std::string line = JsonFieldWriter::toText(visitAll, false);
    EXPECT_EQ(line, JsonFieldWriter::documentText(visitAll, false)) << "case " << i;
    // Equality alone would pass if both writers were wrong in the same way. Parsing the line shows
    // that infinities and broken UTF-8 also end up as valid JSON.
    EXPECT_TRUE(Json::accept(line)) << "case " << i << ": " << line;
  }
}

TEST(JsonFieldWriter, AMemberNamedTwiceIsWrittenAsTheDocumentHoldsIt) {
  std::int32_t first = 1, second = 2, other = 3;
  auto visitAll = [&](FieldVisitor& v) {
    v.visit("count", first);
    v.visit("other", other);
    v.visit("count", second);
  };
  // The name keeps its first place but takes its last value: count is visited with 1, then other
  // with 3, then count with 2. Appending members blindly would give two counts.
  EXPECT_EQ(JsonFieldWriter::toText(visitAll, false), R"({"count":2,"other":3})");
}

}  // namespace
}  // namespace eb
