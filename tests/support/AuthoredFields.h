#pragma once
// Sets a component's fields from a JSON object the way a scene authors them, through the
// component's own field description: for tests that start from a wallet or a level without
// playing up to it, where the game itself changes those values only through its operations.
// A member the fields cannot take fails the test.
#include "engine/scene/Component.h"
#include "engine/serial/JsonFieldReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace eb::test {

inline void author(Component& component, const nlohmann::ordered_json& values) {
  JsonFieldReader reader;
  const bool read = reader.read(values, [&component](FieldVisitor& v) {
    FieldSink sink(v);
    component.fields(sink);
  });
  EXPECT_TRUE(read) << reader.error();
}

}  // namespace eb::test
