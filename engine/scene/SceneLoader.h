#pragma once
// Builds scene objects from the JSON scene and prefab files under assets/.
//
// A scene file:   { "objects": [ OBJECT, ... ] }            (the roots, in order)
// A prefab file:  { "root": OBJECT }                         (one object with its children)
// OBJECT:
//   { "name": "Coins", "active": true,
//     "rect": { "anchorMin": [0, 1], "sizeDelta": [200, 60], ... },      RectTransform fields
//     "components": [ { "type": "Text", "enabled": true, "fields": { "fontSize": 32 } } ],
//     "children": [ OBJECT, ... ] }
// A prefab instance in place of an OBJECT (a copy of the prefab's root, built from its file):
//   { "prefab": "prefabs/slot.prefab.json", "name": "Slot 2", "rect": { ... },
//     "overrides": { "Icon#Image": { "color": "#ff0000" }, "Icon": { "active": false } },
//     "components": [ ... ], "children": [ ... ] }                     (added to the copy)
// A prefab's root may itself be such an instance: { "root": { "prefab": "prefabs/row.prefab.json",
// "name": "ItemManager", "components": [ ... ], "overrides": { ... } } } builds the base prefab
// and then applies the root's own members to it.
// Members whose name begins with "//" are notes and are ignored everywhere.
//
// Field values: numbers (whole-number fields also take 5.0, never 5.5), texts, true/false,
// [x, y] or {"x","y"} for 2-D vectors, "#RRGGBB[AA]" or [r, g, b, a] for colours, picture paths
// for sprites, objects for records, lists. A member that names no field is an error.
// References to objects and components are texts, resolved once the whole tree exists:
//   "/Canvas/TopBar/Coins"   from the top of the file: in a scene the roots, in a prefab its root
//                            object ("/GFX" is the root's child GFX; "/" the root itself)
//   "TopBar/Coins", ".", ".." relative to the object that holds the field
//   "/Canvas/TopBar/Coins#Text"  a component by type name; without "#Type" the first component
//                            of the field's type on that object
//   null or ""               none
//   { "prefab": "prefabs/house.prefab.json" }  a template: the prefab loaded once as an inactive
//                            object under the inactive root "(templates)", so it is never drawn,
//                            updated or hit; copies made with World::instantiate are live.
//                            For a component field add "component": "House".
// An inactive object inside the scene can serve as a template as well (refer to it by path).
// Templates live as long as the world; nothing may destroy them.
// Overrides written in a scene resolve their references from the scene's top, so an instance
// can be wired to objects outside its prefab.
//
// Loading creates every object inactive, sets all fields, then resolves every reference, and only
// then activates the roots: creation steps see a fully wired scene. Any error (bad JSON, unknown
// component type or field, wrong kind of value, missing reference) stops the load with one
// message naming the file, the object path and the field:
//   assets/scenes/game.scene.json: /Canvas/TopBar/Coins: Text.fontSize: expected a number
// and the objects built by that load are destroyed (at the end of the frame) unactivated.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class World;
class GameObject;
class Component;
class ComponentRegistry;

class SceneLoader {
 public:
  static constexpr const char* kTemplatesRootName = "(templates)";
  // Objects nest at most this deep, prefab contents included.
  static constexpr std::size_t kMaxDepth = 256;

  // Files are named relative to assetsDir; messages name them as "<folder name of assetsDir>/file".
  SceneLoader(World& world, const ComponentRegistry& registry, std::string assetsDir);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // With pictures checked, a load also fails on a picture path that names no file below the
  // assets folder (what the game and `check` do; tests build scenes with pictures they lack).
  void checkPictures(bool on) { checkPictures_ = on; }

  // Adds the scene's roots to the world and activates the active ones. False on error.
  bool loadScene(const std::string& file);
  // The same from text; `name` stands for the file in messages.
  bool loadSceneText(std::string_view text, const std::string& name);
  // The template object of a prefab file (loaded on first use); nullptr on error.
  GameObject* loadTemplate(const std::string& file);

  // The message of the last failed call (empty after a success).
  const std::string& error() const { return error_; }
  // The roots the last successful loadScene added, in file order.
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  struct Load;
  struct Scope;

  // The parsed file (or text, when given), once per load.
  const nlohmann::ordered_json* document(Load& load, const std::string& file,
                                         const std::string_view* text = nullptr);
  bool parseScene(Load& load, const nlohmann::ordered_json& doc, const std::string& file);
  GameObject* templateFor(Load& load, const std::string& file);
  // The root object of a prefab file; nullptr (with the error set) when it is missing, malformed
  // or already being built (a prefab that includes itself).
  const nlohmann::ordered_json* prefabRoot(Load& load, const std::string& file, GameObject* parent,
                                           const std::string& where);
  // The root's own name, or for a root that is an instance without one, its base prefab's.
  std::string rootName(Load& load, const nlohmann::ordered_json& root);
  // Builds object from a prefab root; a root that is an instance of another prefab is built
  // from that prefab first.
  bool fillFromPrefab(Load& load, GameObject& object, const std::string& file,
                      const nlohmann::ordered_json& root);
  GameObject* buildObject(Load& load, const nlohmann::ordered_json& j, GameObject* parent, const Scope& scope,
                          const std::string& where);
  GameObject* buildNested(Load& load, const nlohmann::ordered_json& j, GameObject* parent, const Scope& scope,
                          const std::string& where);
  bool fillObject(Load& load, GameObject& object, const nlohmann::ordered_json& j, const Scope& scope,
                  bool isInstance);
  bool addComponent(Load& load, GameObject& object, const nlohmann::ordered_json& j, const Scope& scope);
  bool applyOverrides(Load& load, GameObject& instance, const nlohmann::ordered_json& overrides,
                      const Scope& scope);
  bool applyFields(Load& load, std::size_t index, bool resolve);
  bool finish(Load& load);
  void abandon(Load& load);

  GameObject* resolveObject(const Load& load, const Scope& scope, GameObject& base, std::string_view path,
                            std::string& why) const;
  std::string displayName(const std::string& file) const;
  std::string displayPath(const GameObject& object) const;
  void setError(Load& load, const std::string& file, const GameObject* object, const std::string& message);
  GameObject& templatesRoot();

  World& world_;
  const ComponentRegistry& registry_;
  std::string assetsDir_;
  bool checkPictures_ = false;
  std::string error_;
  std::vector<GameObject*> roots_;
  std::map<std::string, GameObject*> templates_;  // by file, loaded once
};

}  // namespace eb
