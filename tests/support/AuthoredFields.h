#pragma once
// Sets a component's fields from a JSON object the way a scene authors them, through the
// component's own field description: for tests that start from a wallet or a level without
// playing up to it, where the game itself changes those values only through its operations.
// A member that names no field of the component, or that the field cannot take, fails the test.
#include "engine/scene/Component.h"
#include "engine/serial/JsonFieldReader.h"
#include "engine/serial/JsonFieldWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace eb::test {

inline void author(Component& component, const nlohmann::ordered_json& values) {
  const auto visitAll = [&component](FieldVisitor& v) {
    FieldSink sink(v);
    component.fields(sink);
  };
  // The reader passes over members it does not know; a misspelt name must not pass unseen.
  const nlohmann::ordered_json known = JsonFieldWriter().write(visitAll);
  for (const auto& [name, value] : values.items())
    EXPECT_TRUE(known.contains(name)) << component.typeName() << " has no field " << name;
  JsonFieldReader reader;
  EXPECT_TRUE(reader.read(values, visitAll)) << reader.error();
}

}  // namespace eb::test
