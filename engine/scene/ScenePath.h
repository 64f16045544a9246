#pragma once
// The reference grammar of scene files: object paths of names separated by '/', with "." (this
// object) and ".." (its parent), optionally followed by "#Type" to name a component.
#include <string_view>

namespace eb {

class Component;
class GameObject;

class ScenePath {
 public:
  struct ComponentRef {
    std::string_view path;
    std::string_view type;  // empty when hasType is false
    bool hasType = false;
  };
  // Splits "path#Type" at the last '#' (object names cannot hold '#').
  static ComponentRef split(std::string_view ref);

  // Takes the first segment off rest ("A/B/C" -> "A", rest "B/C").
  static std::string_view takeFirst(std::string_view& rest);

  // Follows relative from start. On failure returns nullptr with stoppedAt the last object
  // reached and segment the name (or "..") that led nowhere.
  static GameObject* walk(GameObject& start, std::string_view relative, GameObject*& stoppedAt,
                          std::string_view& segment);

  // The first component whose registry name is type, or nullptr.
  static Component* componentOfType(const GameObject& object, std::string_view type);
};

}  // namespace eb
