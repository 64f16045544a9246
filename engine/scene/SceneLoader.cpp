/*
 * Builds objects from scene and prefab JSON, with one Load holding the state of a single call:
 * parsed documents, queued field values, roots, new templates and the first error. Parsing creates
 * the objects and components but only queues component fields. finish() then applies the queue
 * twice, first for values and templates, then for references, checks the result and activates the
 * roots. When a load fails, abandon() keeps the first error and destroys the roots and templates
 * which that load had created.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/ReadFile.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldRuleCheck.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldReader.h"
#include "engine/scene/ScenePath.h"
#include "engine/scene/World.h"
#include "engine/text/TextTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <utility>

namespace eb {

using Json = nlohmann::ordered_json;

// Passed along with the object being built, and stored with its queued fields, to decide where a
// path starting with '/' begins. fillFromPrefab makes a fresh scope for each prefab, so values
// written in a prefab start at its root, while values written by the file that uses it keep that
// file's top.
struct SceneLoader::Scope {
  GameObject* top = nullptr;  // the prefab's root; nullptr: the scene's roots are the top
  std::string file;           // where the values come from
};

namespace {

// One "fields" object to read into one component, in authoring order (prefab, then overrides).
struct Application {
  Component* component;
  GameObject* object;
  // Points into a document held by Load::docs, so an Application must not outlive its Load.
  const Json* fields;
  std::string file;
  GameObject* top;
};

// A backwards search from position 0 can only match at the very start, so "a//b" is not a note.
bool isNote(const std::string& key) {
  return key.rfind("//", 0) == 0;
}

// The first member of j that is not a note and not in allowed; empty when none.
std::string unknownMember(const Json& j, std::initializer_list<const char*> allowed,
                          std::initializer_list<const char*> extra = {}) {
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    if (isNote(key)) continue;
    auto match = [&key](const char* a) { return key == a; };
    if (std::none_of(allowed.begin(), allowed.end(), match) &&
        std::none_of(extra.begin(), extra.end(), match))
      return key;
  }
  return {};
}

// buildNested looks for this text at the end of load.error to tell a missing prefab file from a
// broken one, so setError must keep putting the message last.
constexpr const char* kCannotRead = "cannot read the file";

std::string inQuotes(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

}  // namespace

struct SceneLoader::Load {
  // Pointers to these documents and to values inside them are kept while further files are added.
  // Inserting into a std::map leaves its existing elements where they are, which a vector would
  // not guarantee.
  std::map<std::string, Json> docs;
  std::map<std::string, std::string> names;  // display names of files given as text
  std::vector<Application> apps;
  std::vector<std::pair<GameObject*, bool>> roots;  // scene roots with their authored flag
  // The files this load itself added to templates_. abandon() removes exactly these, so templates
  // from earlier loads survive a failure.
  std::vector<std::string> newTemplates;
  std::vector<std::string> including;  // prefab instances being built, outermost first
  std::size_t depth = 0;               // objects being built, one inside the other
  struct Built {
    Component* component;
    GameObject* object;
    std::string file;
  };
  std::vector<Built> built;  // every component made, with where it was authored
  bool failed = false;
  std::string error;
};

// Trailing slashes are dropped so that displayName can find the last folder name: "game/assets/"
// becomes "game/assets". A lone "/" is kept.
SceneLoader::SceneLoader(World& world, const ComponentRegistry& registry, std::string assetsDir)
    : world_(world), registry_(registry), assetsDir_(std::move(assetsDir)) {
  while (assetsDir_.size() > 1 && assetsDir_.back() == '/') assetsDir_.pop_back();
}

SceneLoader::~SceneLoader() = default;

// Absolute names are shown as they are; others get just the last folder of assetsDir_ in front.
// With "game/assets", the file "shop.json" is shown as "assets/shop.json".
std::string SceneLoader::displayName(const std::string& file) const {
  if (!file.empty() && file[0] == '/') return file;
  auto slash = assetsDir_.rfind('/');
  std::string folder = slash == std::string::npos ? assetsDir_ : assetsDir_.substr(slash + 1);
  return folder.empty() ? file : folder + "/" + file;
}

// Templates hang below a holder object that no scene file mentions, so its step is cut from the
// path shown. The extra "/" in the test keeps a root whose name merely begins like the holder's
// from being cut.
std::string SceneLoader::displayPath(const GameObject& object) const {
  std::string path = object.path();
  std::string prefix = std::string("/") + kTemplatesRootName;
  if (path.rfind(prefix + "/", 0) == 0) return path.substr(prefix.size());
  return path;
}

// The first error wins. Callers higher up may therefore report their own, more general failure
// while the calls unwind without hiding the cause. Code that wants to add to the message, such as
// the "needed by" notes, appends to load.error directly.
void SceneLoader::setError(Load& load, const std::string& file, const GameObject* object,
                           const std::string& message) {
  if (load.failed) return;
  load.failed = true;
  auto named = load.names.find(file);
  load.error = (named != load.names.end() ? named->second : displayName(file)) + ": ";
  if (object != nullptr) load.error += displayPath(*object) + ": ";
  load.error += message;
}

// The holder is looked up by name on each call and no pointer to it is kept, so one that was
// destroyed in the meantime is replaced by a new inactive holder.
GameObject& SceneLoader::templatesRoot() {
  for (const auto& root : world_.roots())
    if (root->name() == kTemplatesRootName && !root->isDestroyed()) return *root;
  GameObject& holder = world_.createObject(kTemplatesRootName);
  holder.setActive(false);
  return holder;
}

// Parses a file once per Load and answers later calls from docs. When text is given, file serves
// only as the key and for messages, and nothing is read from disk. A null result means that
// setError has already been called.
const Json* SceneLoader::document(Load& load, const std::string& file, const std::string_view* text) {
  auto it = load.docs.find(file);
  if (it != load.docs.end()) return &it->second;
  std::string read;
  if (text == nullptr) {
    std::string path = !file.empty() && file[0] == '/' ? file : assetsDir_ + "/" + file;
    auto content = readFile(path);
    if (!content) {
      setError(load, file, nullptr, kCannotRead);
      return nullptr;
    }
    read = std::move(*content);
  }
  Json doc;
  try {
    doc = text != nullptr ? Json::parse(*text) : Json::parse(read);
  } catch (const Json::exception& e) {
    std::string what = e.what();
    auto bracket = what.find("] ");
    setError(load, file, nullptr,
             "bad JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2)));
    return nullptr;
  }
  if (!doc.is_object()) {
    setError(load, file, nullptr, "expected a JSON object at the top");
    return nullptr;
  }
  return &load.docs.emplace(file, std::move(doc)).first->second;
}

bool SceneLoader::loadScene(const std::string& file) {
  Load load;
  const Json* doc = document(load, file);
  if (doc == nullptr || !parseScene(load, *doc, file)) {
    abandon(load);
    return false;
  }
  return finish(load);
}

bool SceneLoader::loadSceneText(std::string_view text, const std::string& name) {
  Load load;
  // Entering the name here makes setError show it as given, without the assets folder in front,
  // since this text is no file there.
  load.names[name] = name;
  const Json* doc = document(load, name, &text);
  if (doc == nullptr || !parseScene(load, *doc, name)) {
    abandon(load);
    return false;
  }
  return finish(load);
}

GameObject* SceneLoader::loadTemplate(const std::string& file) {
  auto cached = templates_.find(file);
  if (cached != templates_.end()) return cached->second;
  Load load;
  GameObject* t = templateFor(load, file);
  if (t == nullptr || !finish(load)) {
    abandon(load);
    return nullptr;
  }
  return t;
}

bool SceneLoader::parseScene(Load& load, const Json& doc, const std::string& file) {
  std::string unknown = unknownMember(doc, {"objects"});
  if (!unknown.empty()) {
    setError(load, file, nullptr, "unknown member " + inQuotes(unknown) + " (a scene has \"objects\")");
    return false;
  }
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) {
    setError(load, file, nullptr, "expected \"objects\": a list of objects");
    return false;
  }
  Scope scope{nullptr, file};
  for (std::size_t i = 0; i < objects->size(); ++i)
    if (buildObject(load, (*objects)[i], nullptr, scope, "objects[" + std::to_string(i) + "]") == nullptr)
      return false;
  return true;
}

// Called by loadTemplate and, while fields are being applied, by the reference hooks. In the
// second case it appends the template's own fields to load.apps, and the running first pass
// reaches them later. A hit in templates_ may be a template that this same load has not finished
// yet.
GameObject* SceneLoader::templateFor(Load& load, const std::string& file) {
  auto cached = templates_.find(file);
  if (cached != templates_.end()) return cached->second;
  if (load.failed) return nullptr;
  const Json* doc = document(load, file);
  if (doc == nullptr) return nullptr;
  const Json* root = prefabRoot(load, file, nullptr, "root");
  if (root == nullptr) return nullptr;
  // This object is not made through buildNested, so the rules for names have to be checked here as
  // well.
  std::string name = rootName(load, *root);
  if (name.empty() || name.find_first_of("/#") != std::string::npos) {
    setError(load, file, nullptr, "root: expected \"name\": a text without '/' or '#'");
    return nullptr;
  }
  GameObject& object = world_.createObject(name, &templatesRoot());
  // Known before its fields are read, so a template may refer to itself.
  templates_[file] = &object;
  load.newTemplates.push_back(file);
  return fillFromPrefab(load, object, file, *root) ? &object : nullptr;
}

const Json* SceneLoader::prefabRoot(Load& load, const std::string& file, GameObject* parent,
                                    const std::string& where) {
  // including holds the chain of prefabs now being filled. If a.json contains b.json and b.json
  // contains a.json, the chain is a.json, b.json when a.json comes up again; the error reads
  // "a.json -> b.json -> a.json" and is charged to b.json, which closes the circle. A template
  // naming itself in a field is no circle, because fields are applied after the chain has emptied.
  if (std::find(load.including.begin(), load.including.end(), file) != load.including.end()) {
    std::string chain;
    for (const auto& f : load.including) chain += f + " -> ";
    setError(load, load.including.empty() ? file : load.including.back(), parent,
             where + ": prefab includes itself: " + chain + file);
    return nullptr;
  }
  const Json* doc = document(load, file);
  if (doc == nullptr) return nullptr;
  auto root = doc->find("root");
  if (!unknownMember(*doc, {"root"}).empty() || root == doc->end() || !root->is_object()) {
    setError(load, file, nullptr, "a prefab has one member, \"root\": an object");
    return nullptr;
  }
  return &*root;
}

std::string SceneLoader::rootName(Load& load, const Json& root) {
  // A "name" that is present but not a text gives an empty name and does not fall back to the base
  // prefab. Callers report an empty name as an error.
  auto name = root.find("name");
  if (name != root.end()) return name->is_string() ? name->get<std::string>() : std::string();
  // A root that is an instance of another prefab may take that prefab's name.
  auto base = root.find("prefab");
  if (base == root.end() || !base->is_string() || load.including.size() > 32) return {};
  const std::string file = base->get<std::string>();
  const Json* doc = document(load, file);
  if (doc == nullptr) return {};
  auto baseRoot = doc->find("root");
  return baseRoot != doc->end() && baseRoot->is_object() && &*baseRoot != &root ? rootName(load, *baseRoot)
                                                                                : std::string();
}

// Fills one object from a whole chain of prefabs, the innermost first. If card.json has a root
// that is an instance of base.json, the members of base.json are applied to the object, then those
// of card.json on top. Each file's members get a Scope with their own file name but the same
// object as top.
bool SceneLoader::fillFromPrefab(Load& load, GameObject& object, const std::string& file, const Json& root) {
  load.including.push_back(file);
  // Failures are collected in ok instead of returned at once, so that pop_back() below also runs
  // after an error and including stays equal to the chain of open prefabs.
  bool ok = true;
  auto base = root.find("prefab");
  const bool isInstance = base != root.end();
  if (isInstance) {
    // The prefab this root is an instance of comes first; this root's members then add to it
    // and its overrides change it.
    if (!base->is_string()) {
      setError(load, file, &object, "root: \"prefab\" must be a file name");
      ok = false;
    } else {
      const std::string baseFile = base->get<std::string>();
      const Json* baseRoot = prefabRoot(load, baseFile, &object, "root");
      ok = baseRoot != nullptr && fillFromPrefab(load, object, baseFile, *baseRoot);
    }
  }
  ok = ok && fillObject(load, object, root, Scope{&object, file}, isInstance);
  load.including.pop_back();
  return ok;
}

GameObject* SceneLoader::buildObject(Load& load, const Json& j, GameObject* parent, const Scope& scope,
                                     const std::string& where) {
  // Building recurses per level of children, so the file must not decide how deep it goes.
  if (load.depth >= kMaxDepth) {
    setError(load, scope.file, parent,
             where + ": objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    return nullptr;
  }
  // Counts nesting, not objects: 50 children in one list raise and lower it 50 times, and each of
  // them starts at the same depth.
  ++load.depth;
  GameObject* built = buildNested(load, j, parent, scope, where);
  --load.depth;
  return built;
}

GameObject* SceneLoader::buildNested(Load& load, const Json& j, GameObject* parent, const Scope& scope,
                                     const std::string& where) {
  if (!j.is_object()) {
    setError(load, scope.file, parent, where + ": expected an object");
    return nullptr;
  }
  auto prefab = j.find("prefab");
  const Json* root = nullptr;
  std::string prefabFile;
  if (prefab != j.end()) {
    if (!prefab->is_string()) {
      setError(load, scope.file, parent, where + ": \"prefab\" must be a file name");
      return nullptr;
    }
    prefabFile = prefab->get<std::string>();
    root = prefabRoot(load, prefabFile, parent, where);
    if (root == nullptr) {
      if (load.error.ends_with(kCannotRead)) {
        // A missing prefab names the file and the object that wanted it.
        auto named = load.names.find(scope.file);
        load.error += " (needed by " + (named != load.names.end() ? named->second : displayName(scope.file)) +
                      ": " + (parent != nullptr ? displayPath(*parent) + ": " : std::string()) + where + ")";
      }
      return nullptr;
    }
  }

  // An instance may carry its own name or take the one of its prefab. This also decides which file
  // is blamed for an empty name: the file holding this entry if it has a "name" or uses no prefab,
  // otherwise the prefab.
  const bool ownName = j.contains("name") || root == nullptr;
  std::string objectName;
  if (ownName) {
    auto name = j.find("name");
    if (name != j.end() && name->is_string()) objectName = name->get<std::string>();
  } else {
    objectName = rootName(load, *root);
  }
  if (objectName.empty()) {
    setError(load, ownName ? scope.file : prefabFile, parent, where + ": expected \"name\": a text");
    return nullptr;
  }
  if (objectName.find('\0') != std::string::npos) {
    setError(load, scope.file, parent,
             where + ": the name " + inQuotes(objectName) + " holds a NUL character");
    return nullptr;
  }
  if (objectName.find_first_of("/#") != std::string::npos) {
    setError(load, scope.file, parent,
             where + ": the name " + inQuotes(objectName) + " cannot hold '/' or '#' (they separate paths)");
    return nullptr;
  }

  // Paths name objects by name: a second sibling of one name could never be referred to.
  const bool taken =
      parent != nullptr
          ? [&] {
              for (std::size_t i = 0; i < parent->childCount(); ++i)
                if (parent->child(i)->name() == objectName) return true;
              return false;
            }()
          : std::any_of(load.roots.begin(), load.roots.end(),
                        [&objectName](const auto& r) { return r.first->name() == objectName; });
  // The children a prefab brought in are already present when an instance adds its own, so clashes
  // between the two are found here. For roots only those of this load are compared; a root already
  // in the world may share the name, and resolveObject then prefers the one from this load.
  if (taken) {
    setError(load, scope.file, parent,
             where + ": a sibling is already named " + inQuotes(objectName) +
                 " (paths could not tell them apart)");
    return nullptr;
  }
  GameObject& object = world_.createObject(objectName, parent);
  if (parent == nullptr) {
    // Roots stay inactive until the whole load is wired.
    object.setActive(false);
    // Recorded before the object is filled, so that abandon() can destroy it if anything below
    // fails. The flag starts as true, the value for a root without an "active" member.
    load.roots.emplace_back(&object, true);
  }
  // The prefab's content comes first, with this object as the top of its scope. The members of j
  // follow under the outer scope, so a path such as "/Menu" written here starts at the top of the
  // file using the prefab, not at this instance.
  if (root != nullptr && !fillFromPrefab(load, object, prefabFile, *root)) return nullptr;
  if (!fillObject(load, object, j, scope, root != nullptr)) return nullptr;
  return &object;
}

// Serves new objects, prefab roots and the targets of overrides alike. It therefore changes only
// what j mentions: without "active" or "rect" the object keeps what an earlier layer gave it,
// while components and children are added to those already there.
bool SceneLoader::fillObject(Load& load, GameObject& object, const Json& j, const Scope& scope,
                             bool isInstance) {
  std::string unknown = isInstance ? unknownMember(j, {"name", "active", "rect", "components", "children"},
                                                   {"prefab", "overrides"})
                                   : unknownMember(j, {"name", "active", "rect", "components", "children"});
  if (!unknown.empty()) {
    setError(load, scope.file, &object, "unknown member " + inQuotes(unknown));
    return false;
  }
  if (auto active = j.find("active"); active != j.end()) {
    if (!active->is_boolean()) {
      setError(load, scope.file, &object, "active: expected true or false");
      return false;
    }
    bool flag = active->get<bool>();
    // The flag of a scene root is only noted, because finish() must be the one to activate it. An
    // instance passes here once per layer and the last value counts: false in the prefab and true
    // in the scene end as true.
    auto root = std::find_if(load.roots.begin(), load.roots.end(),
                             [&object](const auto& r) { return r.first == &object; });
    if (root != load.roots.end())
      root->second = flag;
    else
      object.setActive(flag);
  }
  if (auto rect = j.find("rect"); rect != j.end()) {
    // A rect has no references that must wait for other objects, so it is read at once and without
    // hooks, not queued like component fields.
    SceneFieldReader reader(nullptr, nullptr);
    if (!reader.read(*rect, [&object](FieldVisitor& v) { visitFields(object.rect(), v); })) {
      std::string field = reader.errorField().empty() ? "" : "." + reader.errorField();
      setError(load, scope.file, &object, "rect" + field + ": " + reader.errorMessage());
      return false;
    }
  }
  if (auto components = j.find("components"); components != j.end()) {
    if (!components->is_array()) {
      setError(load, scope.file, &object, "components: expected a list");
      return false;
    }
    for (const Json& c : *components)
      if (!addComponent(load, object, c, scope)) return false;
  }
  if (auto children = j.find("children"); children != j.end()) {
    if (!children->is_array()) {
      setError(load, scope.file, &object, "children: expected a list");
      return false;
    }
    for (std::size_t i = 0; i < children->size(); ++i)
      if (buildObject(load, (*children)[i], &object, scope, "children[" + std::to_string(i) + "]") == nullptr)
        return false;
  }
  if (isInstance) {
    // Overrides come last, when the components and children listed in j exist too, so a key may
    // name those as well as parts of the prefab.
    if (auto overrides = j.find("overrides"); overrides != j.end())
      return applyOverrides(load, object, *overrides, scope);
  }
  return true;
}

bool SceneLoader::addComponent(Load& load, GameObject& object, const Json& j, const Scope& scope) {
  if (!j.is_object()) {
    setError(load, scope.file, &object, "components: expected objects with a \"type\"");
    return false;
  }
  auto type = j.find("type");
  if (type == j.end() || !type->is_string()) {
    setError(load, scope.file, &object, "components: expected \"type\": a component type name");
    return false;
  }
  std::string typeName = type->get<std::string>();
  std::string unknown = unknownMember(j, {"type", "enabled", "fields"});
  if (!unknown.empty()) {
    setError(load, scope.file, &object,
             typeName + ": unknown member " + inQuotes(unknown) + " (field values go inside \"fields\")");
    return false;
  }
  std::unique_ptr<Component> created = registry_.create(typeName);
  if (!created) {
    setError(load, scope.file, &object, "unknown component type " + inQuotes(typeName));
    return false;
  }
  Component& component = object.attach(std::move(created));
  // Components without "fields" are listed here too, so finish() checks their default values
  // against the rules. Only those with "fields" enter load.apps.
  load.built.push_back(Load::Built{&component, &object, scope.file});
  if (auto enabled = j.find("enabled"); enabled != j.end()) {
    if (!enabled->is_boolean()) {
      setError(load, scope.file, &object, typeName + ".enabled: expected true or false");
      return false;
    }
    component.setEnabled(enabled->get<bool>());
  }
  if (auto fields = j.find("fields"); fields != j.end())
    load.apps.push_back(Application{&component, &object, &*fields, scope.file, scope.top});
  return true;
}

bool SceneLoader::applyOverrides(Load& load, GameObject& instance, const Json& overrides,
                                 const Scope& scope) {
  if (!overrides.is_object()) {
    setError(load, scope.file, &instance, "overrides: expected an object");
    return false;
  }
  for (const auto& [key, value] : overrides.items()) {
    if (isNote(key)) continue;
    std::string where = "overrides: " + inQuotes(key);
    ScenePath::ComponentRef ref = ScenePath::split(key);
    GameObject* stoppedAt = nullptr;
    std::string_view missing;
    GameObject* target = ScenePath::walk(instance, ref.path, stoppedAt, missing);
    // The path may lead out of the instance, for example with "..". Climbing from the target must
    // meet the instance itself; for a sibling reached by "../Other" the climb ends at null and the
    // key is refused, as it is when nothing was found.
    GameObject* inside = target;  // overrides stay inside their instance
    while (inside != nullptr && inside != &instance) inside = inside->parent();
    if (inside == nullptr) {
      setError(load, scope.file, &instance,
               where + ": no object " + inQuotes(ref.path) + " inside this instance");
      return false;
    }
    if (!value.is_object()) {
      setError(load, scope.file, &instance, where + ": expected an object");
      return false;
    }
    // With a type, as in "Panel/Title#Text", the value is directly the field object of that
    // component. It is queued behind the prefab's own values and so overwrites them. Without a
    // type, the value is read like an object's body, but "prefab" and "overrides" are not allowed
    // in it.
    if (ref.hasType) {
      Component* c = ScenePath::componentOfType(*target, ref.type);
      if (c == nullptr) {
        setError(load, scope.file, target, where + ": no " + std::string(ref.type) + " on this object");
        return false;
      }
      load.apps.push_back(Application{c, target, &value, scope.file, scope.top});
    } else if (!fillObject(load, *target, value, scope, false)) {
      return false;
    }
  }
  return true;
}

// A relative path starts at base, one with a leading '/' at the top of the scope. In a prefab the
// root is not named, so "/Icon" is its child Icon. In a scene the first step names a root, so
// "/Menu/Title" finds the root Menu and walks on to Title. On failure the result is null and why
// says which step was missing.
GameObject* SceneLoader::resolveObject(const Load& load, const Scope& scope, GameObject& base,
                                       std::string_view path, std::string& why) const {
  GameObject* start = &base;
  std::string_view rest = path;
  if (!path.empty() && path[0] == '/') {
    rest = path.substr(1);
    start = scope.top;
    if (start == nullptr) {
      // The top of a scene is its roots: this load's first, then those already in the world.
      std::string_view first = ScenePath::takeFirst(rest);
      for (const auto& [root, flag] : load.roots)
        if (start == nullptr && root->name() == first) start = root;
      for (const auto& root : world_.roots())
        if (start == nullptr && root->name() == first && !root->isDestroyed()) start = root.get();
      if (start == nullptr) {
        why = "no root named " + inQuotes(first);
        return nullptr;
      }
    }
  }
  GameObject* stoppedAt = nullptr;
  std::string_view missing;
  GameObject* found = ScenePath::walk(*start, rest, stoppedAt, missing);
  if (found == nullptr)
    why = missing == ".." ? displayPath(*stoppedAt) + " has no parent"
                          : displayPath(*stoppedAt) + " has no child " + inQuotes(missing);
  return found;
}

// Reads one queued entry into its component and runs twice for each. With resolve false,
// references are checked for their form and templates are loaded, but no path is followed, since
// its target may not be ready. With resolve true the references are set. A failure always ends in
// load.failed, which is what finish() tests.
bool SceneLoader::applyFields(Load& load, std::size_t index, bool resolve) {
  const Application app = load.apps[index];  // a copy: loading templates grows the list
  Scope scope{app.top, app.file};

  auto templateOf = [&](SceneFieldReader& r, const Json& v, bool forComponent,
                        std::string* component) -> GameObject* {
    std::string unknown =
        forComponent ? unknownMember(v, {"prefab", "component"}) : unknownMember(v, {"prefab"});
    auto file = v.find("prefab");
    if (!unknown.empty() || file == v.end() || !file->is_string()) {
      r.fail(forComponent ? "expected {\"prefab\": file, \"component\": type}"
                          : "expected {\"prefab\": file}");
      return nullptr;
    }
    if (component != nullptr) {
      auto c = v.find("component");
      if (c != v.end()) {
        if (!c->is_string()) {
          r.fail("\"component\" must be a type name");
          return nullptr;
        }
        *component = c->get<std::string>();
      }
    }
    // In the first pass this may build a whole template; in the second the same file is found in
    // templates_.
    GameObject* t = templateFor(load, file->get<std::string>());
    if (t == nullptr) r.fail("the template " + inQuotes(file->get<std::string>()) + " did not load");
    return t;
  };

  auto objectHook = [&](SceneFieldReader& r, const Json& v, GameObject*& out) -> bool {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
      if (resolve) out = nullptr;
      return true;
    }
    if (v.is_object()) {
      GameObject* t = templateOf(r, v, false, nullptr);
      if (t != nullptr && resolve) out = t;
      return t != nullptr;
    }
    if (!v.is_string()) {
      r.fail("expected an object path, null or {\"prefab\": file}");
      return false;
    }
    const std::string ref = v.get<std::string>();
    if (ref.find('#') != std::string::npos) {
      r.fail("expected an object path, not a component (" + inQuotes(ref) + ")");
      return false;
    }
    // The form of the text has been checked by now, so a malformed reference is reported in the
    // first pass and a path that leads nowhere in the second.
    if (!resolve) return true;
    std::string why;
    GameObject* o = resolveObject(load, scope, *app.object, ref, why);
    if (o == nullptr) {
      r.fail("no object at " + inQuotes(ref) + " (" + why + ")");
      return false;
    }
    out = o;
    return true;
  };

  auto componentHook = [&](SceneFieldReader& r, const Json& v, ComponentSlot& slot) -> bool {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
      if (resolve) slot.set(nullptr);
      return true;
    }
    GameObject* target = nullptr;
    std::string type;
    bool hasType = false;
    std::string ref;
    if (v.is_object()) {
      target = templateOf(r, v, true, &type);
      if (target == nullptr) return false;
      hasType = !type.empty();
      ref = "template " + inQuotes(displayPath(*target));
      if (!resolve) return true;
    } else if (v.is_string()) {
      ref = v.get<std::string>();
      ScenePath::ComponentRef parts = ScenePath::split(ref);
      hasType = parts.hasType;
      type = std::string(parts.type);
      if (hasType && type.empty()) {
        r.fail("expected a type name after '#' in " + inQuotes(ref));
        return false;
      }
      if (!resolve) return true;
      std::string why;
      target = resolveObject(load, scope, *app.object, parts.path, why);
      if (target == nullptr) {
        r.fail("no object at " + inQuotes(ref) + " (" + why + ")");
        return false;
      }
    } else {
      r.fail(std::string("expected a reference to a ") + slot.typeName() +
             " (\"path#Type\", null or {\"prefab\": file})");
      return false;
    }
    if (hasType) {
      Component* c = ScenePath::componentOfType(*target, type);
      if (c == nullptr) {
        r.fail("no " + type + " on " + displayPath(*target));
        return false;
      }
      if (!slot.set(c)) {
        r.fail(std::string("expected a ") + slot.typeName() + ", " + inQuotes(ref) + " is a " + type);
        return false;
      }
      return true;
    }
    // Without a type name the components are tried in their order on the object, and the first one
    // the slot accepts is taken. With a type name, as above, only the component found by that name
    // is offered, and a refusal is an error.
    for (const auto& c : target->components())
      if (slot.set(c.get())) return true;
    r.fail(displayPath(*target) + " has no " + slot.typeName());
    return false;
  };

  SceneFieldReader reader(objectHook, componentHook);
  Component* component = app.component;
  if (!reader.read(*app.fields, [component](FieldVisitor& v) {
        FieldSink sink(v);
        component->fields(sink);
      })) {
    std::string field = reader.errorField().empty() ? "" : "." + reader.errorField();
    std::string where = std::string(component->typeName()) + field;
    if (load.failed) {
      // A template named here failed to load: its message comes first, then who needed it.
      auto named = load.names.find(app.file);
      load.error += " (needed by " + (named != load.names.end() ? named->second : displayName(app.file)) +
                    ": " + displayPath(*app.object) + ": " + where + ")";
    } else {
      setError(load, app.file, app.object, where + ": " + reader.errorMessage());
    }
    return false;
  }
  return !load.failed;
}

bool SceneLoader::finish(Load& load) {
  // The world's texts, read once, before the first load that needs them.
  if (world_.texts().empty() && !load.failed) {
    std::error_code ec;
    const bool shipped = std::filesystem::is_directory(assetsDir_ + "/" + TextTable::kFolder, ec);
    // A missing texts folder is accepted only while the world uses the default locale. For another
    // locale the load is tried anyway, so that its failure is reported.
    if (shipped || world_.locale() != TextTable::kDefaultLocale) {
      std::string why;
      std::optional<TextTable> texts = TextTable::load(assetsDir_, world_.locale(), why);
      if (!texts) {
        load.failed = true;
        load.error = displayName(why);
        abandon(load);
        return false;
      }
      world_.setTexts(std::move(*texts));
    }
  }
  // Pass 1 reads values and loads the templates named in fields (which may add more to read);
  // pass 2 reads again with the whole tree present and sets every reference.
  for (std::size_t i = 0; i < load.apps.size() && !load.failed; ++i) applyFields(load, i, false);
  // Both passes keep the queue's order, because later entries must win. If a prefab sets a price
  // of 5 and an override sets 8, the first pass ends with 8; the second writes 5 and then 8 again.
  for (std::size_t i = 0; i < load.apps.size() && !load.failed; ++i) applyFields(load, i, true);
  // With every value and reference set, the limits the fields declare, and every picture named
  // is a file (looked up once per path).
  std::map<std::string, bool> pictures;
  const auto pictureCheck = [this, &pictures](const std::string& path) -> std::string {
    // emplace looks up and inserts in one step, and fresh is true only the first time a path
    // appears, so twenty icons sharing one picture cost a single look at the disk. With the
    // error_code form, a failed lookup counts as no file and does not throw.
    auto [at, fresh] = pictures.emplace(path, false);
    if (fresh) {
      std::error_code ec;
      at->second = std::filesystem::is_regular_file(assetsDir_ + "/" + path, ec);
    }
    return at->second ? "" : "is not a file below " + displayName("");
  };
  for (std::size_t i = 0; i < load.built.size() && !load.failed; ++i) {
    const Load::Built b = load.built[i];
    const std::string broken = FieldRuleCheck::firstBroken(
        [&b](FieldVisitor& v) {
          FieldSink sink(v);
          b.component->fields(sink);
        },
        checkPictures_ ? FieldRuleCheck::PictureCheck(pictureCheck) : FieldRuleCheck::PictureCheck());
    if (!broken.empty())
      setError(load, b.file, b.object, std::string(b.component->typeName()) + "." + broken);
    // Stops before takeTexts when a rule was broken, so a component fetches its texts only after
    // its fields have passed the check.
    if (load.failed) break;
    if (const std::string missing = b.component->takeTexts(world_.texts()); !missing.empty())
      setError(load, b.file, b.object, std::string(b.component->typeName()) + "." + missing);
  }
  if (load.failed) {
    abandon(load);
    return false;
  }
  error_.clear();
  roots_.clear();
  // roots_ is filled in a loop of its own and is thus complete before the first root becomes
  // active. Roots with a false flag stay inactive, as buildNested left them.
  for (const auto& [root, flag] : load.roots) roots_.push_back(root);
  for (const auto& [root, flag] : load.roots)
    if (flag) root->setActive(true);
  return true;
}

void SceneLoader::abandon(Load& load) {
  // Covers a failure that set no message of its own, so that error_ does not keep the text of an
  // earlier load.
  if (!load.failed) setError(load, "", nullptr, "load failed");
  error_ = load.error;
  // The object and its entry in templates_ go together. An entry left behind would make the next
  // templateFor return a destroyed object.
  for (const std::string& file : load.newTemplates) {
    auto it = templates_.find(file);
    if (it == templates_.end()) continue;
    world_.destroy(*it->second);
    templates_.erase(it);
  }
  for (const auto& [root, flag] : load.roots) world_.destroy(*root);
  // A second call must find nothing to destroy: when finish() fails it abandons the load itself,
  // and loadTemplate then calls abandon() once more.
  load.newTemplates.clear();
  load.roots.clear();
}

}  // namespace eb
