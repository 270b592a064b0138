/*
 * Checks template JSON into a tree of nodes, then builds live objects from such trees. The parser
 * drops a faulty part, records the fault and carries on, so only malformed text yields no tree.
 * The builder works in two passes: objects and components are made first, while reference values
 * are queued, and ResolveReferences sets them once the targets exist. A document must be begun
 * before its nodes are built, and Clear comes last, because queued references hold document
 * indexes and point into strings owned by the templates.
 */
#include "platform/TemplateBuilder.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"

using json = nlohmann::ordered_json;

namespace {

// Nested templates deeper than this are refused: a guard against runaway data even
// where no cycle is involved.
constexpr std::size_t kMaxNesting = 32;

// Appended rather than built as "\"" + std::string(text) + "\"": at -O3 g++ 12 reports
// a false -Wrestrict inside std::string's insert for that concatenation once it is
// inlined here (GCC bugs 105329 and 105651), which -Werror turns into a failed release
// build.
std::string QuotedText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

// The text starts with a verb so that it can follow a JSON path, as in "expects an array, got
// number" for the value 5.
std::string JsonTypeError(const char* expected, const json& value) {
  return std::string("expects ") + expected + ", got " + value.type_name();
}

}  // namespace

// ---- Parser ----------------------------------------------------------------

std::string TemplateParser::Child(const std::string& pointer, std::string_view key) {
  // Escapes the key as a JSON Pointer step: "a/b~c" becomes "a~1b~0c". Going character by
  // character keeps the tilde of a new escape from being escaped again.
  std::string out = pointer + "/";
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

std::string TemplateParser::Child(const std::string& pointer, std::size_t index) {
  return pointer + "/" + std::to_string(index);
}

void TemplateParser::Error(const std::string& pointer, const std::string& message) const {
  // Set before the quiet test, so that a quiet parse still learns of the fault:
  // Template::ParseQuietly reads it through faulted() and gives null.
  mFaulted = true;
  if (mQuiet) return;
  Log::Error("{0}: {1}: {2}", mSource, pointer.empty() ? std::string("/") : pointer, message);
}

namespace {

// Builds the document as nlohmann's own parser does, keeping the JSON path of the value
// being read so that a failure (bad syntax, a number out of range such as 4e2000) is
// reported where it happened. It never throws: a failure stops the parse.
class PathTrackingBuilder : public nlohmann::json_sax<json> {
 public:
  json root;
  std::string errorPointer;
  std::string errorMessage;

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& value) override { return Add(json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& key) override {
    // Only objects have keys, so the innermost open level is an object here. The key stays until
    // its value is complete, which lets an error inside that value name the member.
    mOpen.back().key = std::move(key);
    mOpen.back().hasKey = true;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    errorPointer = Pointer();
    errorMessage = e.what();
    return false;
  }

 private:
  struct Level {
    // Points into the tree under root. It stays valid because only the innermost open container
    // grows; an outer one gets no new element, and so moves no storage, until the inner one is
    // closed.
    json* node;
    std::string key;  // the member being read, kept while it is an open container
    bool hasKey = false;
  };

  // Stores a value where the parse stands and returns where it landed.
  json* Place(json&& value) {
    if (mOpen.empty()) {
      root = std::move(value);
      return &root;
    }
    Level& top = mOpen.back();
    if (top.node->is_array()) {
      top.node->push_back(std::move(value));
      return &top.node->back();
    }
    json& slot = (*top.node)[top.key];  // a repeated key keeps the last value
    slot = std::move(value);
    return &slot;
  }
  bool Add(json&& value) {
    Place(std::move(value));
    // The member is finished, so an error met before the next key is reported at the object itself
    // rather than at this member.
    if (!mOpen.empty()) mOpen.back().hasKey = false;
    return true;
  }
  bool Open(json&& container) {
    // The empty container is put in its final place first and filled there through the returned
    // pointer. Place runs before the push, so it still sees the parent as the innermost level.
    mOpen.push_back({Place(std::move(container))});
    return true;
  }
  bool Close() {
    mOpen.pop_back();
    // The container just closed was the parent's current value, so the parent's key is finished
    // too.
    if (!mOpen.empty()) mOpen.back().hasKey = false;
    return true;
  }
  // The JSON path of the value being read: an open array's next element is at its
  // size, the element still open inside it one before.
  std::string Pointer() const {
    // For {"children":[{},{"layer":4e2000}]} the array already holds 2 elements and the second is
    // still open, so its step is 2 - 1 = 1 and the path is /children/1/layer. For [1,4e2000] the
    // array is innermost with 1 element, which gives /1.
    std::string pointer;
    for (std::size_t i = 0; i < mOpen.size(); ++i) {
      const Level& level = mOpen[i];
      if (level.node->is_array())
        pointer = TemplateParser::Child(pointer, level.node->size() - (i + 1 < mOpen.size() ? 1 : 0));
      else if (level.hasKey) pointer = TemplateParser::Child(pointer, level.key);
    }
    return pointer;
  }

  std::vector<Level> mOpen;
};

}  // namespace

std::optional<json> TemplateParser::ParseJson(std::string_view text) const {
  PathTrackingBuilder builder;
  // Text after the end of the top value fails as well. No container is open by then, so that error
  // has an empty path, printed as "/".
  if (!json::sax_parse(text.begin(), text.end(), &builder)) {
    Error(builder.errorPointer, "malformed JSON: " + builder.errorMessage);
    return std::nullopt;
  }
  // A plain return would copy the whole tree, since a member of a local is not moved implicitly.
  return std::move(builder.root);
}

// Needs j to be an object: Template::ParseWith checks the top level and the children loop below
// checks the rest. A node is returned whatever faults it has, with each faulty field left unset.
TemplateNode TemplateParser::ParseNode(const json& j, const std::string& pointer) const {
  TemplateNode node;
  node.pointer = pointer;
  std::string error;
  // The nested reference decides what "overrides" means, so read it first.
  if (auto it = j.find("template"); it != j.end()) {
    // A refused value leaves nested empty, so the node is built as a plain object, and an
    // "overrides" key beside it is reported too.
    if (!it->is_string()) {
      Error(Child(pointer, "template"), JsonTypeError("a resource path", *it));
    } else if (!Resources::IsValidPath(it->get<std::string>())) {
      Error(Child(pointer, "template"), "refused resource path " + QuotedText(it->get<std::string>()));
    } else {
      node.nested = it->get<std::string>();
    }
  }
  // Fields left unset matter later: on a node that nests a template, an absent field keeps the
  // nested root's value instead of resetting it.
  for (auto& [key, value] : j.items()) {
    std::string at = Child(pointer, key);
    if (key == "template") continue;
    if (key == "name") {
      std::string name;
      if (ReadPropertyValue(value, name, error)) node.name = std::move(name);
      else Error(at, error);
    } else if (key == "active") {
      bool active = true;
      if (ReadPropertyValue(value, active, error)) node.active = active;
      else Error(at, error);
    } else if (key == "layer") {
      int layer = 0;
      if (!ReadPropertyValue(value, layer, error)) Error(at, error);
      else if (layer < 0 || layer > 31) Error(at, "layer " + std::to_string(layer) + " is outside 0..31");
      else node.layer = layer;
    } else if (key == "tag") {
      std::string tag;
      if (ReadPropertyValue(value, tag, error)) node.tag = std::move(tag);
      else Error(at, error);
    } else if (key == "transform") {
      ParseTransform(value, at, node);
    } else if (key == "components") {
      if (!value.is_array()) {
        Error(at, JsonTypeError("an array", value));
        continue;
      }
      // Paths use the index in the document, not in the resulting list: if element 1 is dropped,
      // element 2 lands at position 1 but keeps the path /components/2.
      for (std::size_t i = 0; i < value.size(); ++i)
        if (auto c = ParseComponent(value[i], Child(at, i))) node.components.push_back(std::move(*c));
    } else if (key == "children") {
      if (!value.is_array()) {
        Error(at, JsonTypeError("an array", value));
        continue;
      }
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_object()) {
          Error(Child(at, i), JsonTypeError("an object", value[i]));
          continue;
        }
        node.children.push_back(ParseNode(value[i], Child(at, i)));
      }
    } else if (key == "overrides") {
      if (node.nested.empty()) {
        Error(at, "overrides need a \"template\"");
      } else if (!value.is_array()) {
        Error(at, JsonTypeError("an array", value));
      } else {
        for (std::size_t i = 0; i < value.size(); ++i)
          if (auto o = ParseOverride(value[i], Child(at, i))) node.overrides.push_back(std::move(*o));
      }
    } else {
      Error(at, "unknown key " + QuotedText(key));
    }
  }
  return node;
}

void TemplateParser::ParseTransform(const json& j, const std::string& pointer, TemplateNode& node) const {
  if (!j.is_object()) {
    Error(pointer, JsonTypeError("an object", j));
    return;
  }
  std::string error;
  for (auto& [key, value] : j.items()) {
    std::string at = Child(pointer, key);
    if (key == "position" || key == "scale") {
      glm::vec3 v(0.0f);
      if (!ReadPropertyValue(value, v, error)) Error(at, error);
      else (key == "position" ? node.position : node.scale) = v;
    } else if (key == "rotation") {
      // The constructor takes w first, so this is the identity rotation.
      glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
      if (!ReadPropertyValue(value, q, error)) Error(at, error);
      else node.rotation = q;
    } else {
      Error(at, "unknown key " + QuotedText(key));
    }
  }
}

std::vector<TemplateValue> TemplateParser::ParseValues(const ComponentType& type, const json& j,
                                                       const std::string& pointer) const {
  std::vector<TemplateValue> values;
  if (!j.is_object()) {
    Error(pointer, JsonTypeError("an object", j));
    return values;
  }
  std::string error;
  for (auto& [key, value] : j.items()) {
    std::string at = Child(pointer, key);
    const ComponentProperty* p = type.FindProperty(key);
    if (!p) {
      Error(at, "unknown property " + QuotedText(key) + " of " + QuotedText(type.name()));
      continue;
    }
    // With no component to write to, this only checks that the value can be read. The JSON itself
    // is kept, and ApplyValues reads it again for each component built.
    if (!p->fromJson(nullptr, value, error)) {
      Error(at, "property " + QuotedText(key) + " of " + QuotedText(type.name()) + " " + error);
      continue;
    }
    // The entry points at a property of the type, so the caller keeps the type's shared pointer
    // beside the values.
    values.push_back({p, value, at});
  }
  return values;
}

std::optional<TemplateComponent> TemplateParser::ParseComponent(const json& j, const std::string& pointer) const {
  if (!j.is_object()) {
    Error(pointer, JsonTypeError("an object", j));
    return std::nullopt;
  }
  // Found before the loop because "properties" may come ahead of "type" in the document, and its
  // values cannot be checked until the type is known.
  auto typeIt = j.find("type");
  if (typeIt == j.end() || !typeIt->is_string()) {
    Error(pointer, "a component needs a \"type\" string");
    return std::nullopt;
  }
  TemplateComponent c;
  c.pointer = pointer;
  c.type = ComponentRegistry::Find(typeIt->get<std::string>());
  if (!c.type) {
    Error(pointer, "unknown component type " + QuotedText(typeIt->get<std::string>()));
    return std::nullopt;
  }
  std::string error;
  for (auto& [key, value] : j.items()) {
    std::string at = Child(pointer, key);
    if (key == "type") continue;
    if (key == "enabled") {
      if (!ReadPropertyValue(value, c.enabled, error)) Error(at, error);
    } else if (key == "properties") {
      c.values = ParseValues(*c.type, value, at);
    } else {
      Error(at, "unknown key " + QuotedText(key));
    }
  }
  return c;
}

std::optional<TemplateOverride> TemplateParser::ParseOverride(const json& j, const std::string& pointer) const {
  if (!j.is_object()) {
    Error(pointer, JsonTypeError("an object", j));
    return std::nullopt;
  }
  // Both are required up front: the type to check the values, the path to find the target. Whether
  // the path leads anywhere is known only when a tree is built.
  auto pathIt = j.find("path");
  auto typeIt = j.find("type");
  if (pathIt == j.end() || !pathIt->is_string() || typeIt == j.end() || !typeIt->is_string()) {
    Error(pointer, "an override needs \"path\" and \"type\" strings");
    return std::nullopt;
  }
  TemplateOverride o;
  o.pointer = pointer;
  o.path = pathIt->get<std::string>();
  o.type = ComponentRegistry::Find(typeIt->get<std::string>());
  if (!o.type) {
    Error(Child(pointer, "type"), "unknown component type " + QuotedText(typeIt->get<std::string>()));
    return std::nullopt;
  }
  for (auto& [key, value] : j.items()) {
    if (key == "path" || key == "type") continue;
    if (key == "properties") o.values = ParseValues(*o.type, value, Child(pointer, key));
    else Error(Child(pointer, key), "unknown key " + QuotedText(key));
  }
  return o;
}

// ---- Builder ---------------------------------------------------------------

void TemplateBuilder::Clear() {
  // Must not run before ResolveReferences, as dropping mNested may free the strings that fixups
  // point to. After a build that failed at its top, this also discards fixups that were never
  // resolved.
  mDocuments.clear();
  mFixups.clear();
  mExpanding.clear();
  mNested.clear();
}

int TemplateBuilder::BeginTemplateDocument(const Template& source) {
  mExpanding.push_back(&source);  // the outermost template, for the cycle check
  // Only the address of the name is stored, so source must outlive the build. An index is returned
  // because nested templates add entries to this list while the caller's document is still in use.
  mDocuments.push_back({&source.sourceName(), {}, false, {}, {}});
  return static_cast<int>(mDocuments.size()) - 1;
}

int TemplateBuilder::BeginSceneDocument(std::string source) {
  // Owns its name, unlike a template document, and adds nothing to mExpanding.
  mDocuments.push_back({nullptr, std::move(source), true, {}, {}});
  return static_cast<int>(mDocuments.size()) - 1;
}

void TemplateBuilder::AddSceneRoot(int document, GameObject* root) {
  // Null is skipped, so the result of a BuildTop that failed can be passed on directly.
  if (root) mDocuments[static_cast<std::size_t>(document)].sceneRoots.emplace_back(root);
}

void TemplateBuilder::Error(int document, const std::string& pointer, const std::string& message) const {
  Log::Error("{0}: {1}: {2}", mDocuments[static_cast<std::size_t>(document)].source(),
             pointer.empty() ? std::string("/") : pointer, message);
}

GameObject* TemplateBuilder::BuildTop(const TemplateNode& node, int document, GameObject* parent, Scene* scene,
                                      bool& intendedActive) {
  intendedActive = true;
  // A scene may have several top objects, which are registered through AddSceneRoot, so only a
  // template's top object is recorded as its document's root.
  bool documentRoot = !mDocuments[static_cast<std::size_t>(document)].isScene;
  return BuildNode(node, document, documentRoot, parent, scene, true, &intendedActive);
}

// Builds one node and everything below it. Null means that the node's nested template was refused,
// in which case nothing was created for it. Without a parent, scene must be set, as it is
// dereferenced below.
GameObject* TemplateBuilder::BuildNode(const TemplateNode& node, int document, bool documentRoot, GameObject* parent,
                                       Scene* scene, bool top, bool* intendedActive) {
  GameObject* object = nullptr;
  if (!node.nested.empty()) {
    std::shared_ptr<const Template> nested = Resources::Load(node.nested);
    if (!nested) {
      Error(document, node.pointer, "nested template " + QuotedText(node.nested) + " could not be loaded");
      return nullptr;
    }
    // Looks only along the chain being expanded, so one template may appear many times side by
    // side but not inside itself.
    if (std::find(mExpanding.begin(), mExpanding.end(), nested.get()) != mExpanding.end()) {
      Error(document, node.pointer, "nested template " + QuotedText(node.nested) + " includes itself");
      return nullptr;
    }
    // The outermost template counts: starting from a template, 31 nested levels pass and the 32nd
    // is refused. A scene is not in the list, so starting from one 32 levels pass.
    if (mExpanding.size() >= kMaxNesting) {
      Error(document, node.pointer, "nested template " + QuotedText(node.nested) + " is nested too deeply");
      return nullptr;
    }
    // Keeps the template alive until Clear, since its document and fixups point into its strings.
    mNested.push_back(nested);
    mExpanding.push_back(nested.get());
    mDocuments.push_back({&nested->sourceName(), {}, false, {}, {}});
    int inner = static_cast<int>(mDocuments.size()) - 1;
    // The nested root stands in for this node, so it takes over top and intendedActive. It gets
    // its own document, so references written in the nested template are looked up from that root.
    object = BuildNode(nested->root(), inner, true, parent, scene, top, intendedActive);
    // Taken off before this node's own children are built, so they may nest the same template
    // again. Its document entry stays for the fixups that hold its index.
    mExpanding.pop_back();
    if (!object) return nullptr;
    // The outer document's fields, components and children come on top of the nested tree.
    ApplyFields(node, *object, top, intendedActive);
    AddComponents(node, document, *object);
    // Runs after this node's components are added but before its children are built, so a path can
    // reach the nested tree and those components, not the children. The first component of exactly
    // the named type is taken; a derived type does not match.
    for (auto& o : node.overrides) {
      GameObject* target = object->Find(o.path);
      Component* component = nullptr;
      if (target)
        for (Component* c : target->AllComponents())
          if (std::type_index(typeid(*c)) == o.type->type()) {
            component = c;
            break;
          }
      if (!component) {
        Error(document, o.pointer,
              "override target " + QuotedText(o.path) + " has no " + QuotedText(o.type->name()) + " component");
        continue;
      }
      // Passes the outer document, so a reference in an override is looked up from the outer root.
      // Its fixup is queued after the nested template's own for the same property, so it wins; if
      // its target is not found, the nested one stays.
      ApplyValues(o.type, o.values, document, *component);
    }
  } else {
    const std::string_view name = node.name ? std::string_view(*node.name) : std::string_view("GameObject");
    object = parent ? GameObject::Create(name, parent) : GameObject::CreateInScene(name, *scene);
    // A top object is inactive from birth, so nothing below it wakes before the whole
    // tree exists and its references are set.
    if (top) object->SetActive(false);
    ApplyFields(node, *object, top, intendedActive);
    AddComponents(node, document, *object);
  }
  // When a template's root is itself a nested template, both documents record this same object.
  if (documentRoot) mDocuments[static_cast<std::size_t>(document)].root = object;
  // The result is ignored: a child that cannot be built is left out and its siblings still follow.
  for (auto& child : node.children) BuildNode(child, document, false, object, nullptr, false, nullptr);
  return object;
}

void TemplateBuilder::ApplyFields(const TemplateNode& node, GameObject& object, bool top, bool* intendedActive) {
  if (node.name) object.SetName(*node.name);
  if (node.layer) object.SetLayer(*node.layer);
  if (node.tag) object.SetTag(*node.tag);
  if (node.position) object.transform().SetLocalPosition(*node.position);
  if (node.rotation) object.transform().SetLocalRotation(*node.rotation);
  if (node.scale) object.transform().SetLocalScale(*node.scale);
  if (node.active) {
    // For a nested top this runs for the inner node first and the outer one after: inner false and
    // outer true gives true, while an outer node without "active" leaves false.
    if (top) *intendedActive = *node.active;
    else object.SetActive(*node.active);  // below an inactive top: no hook runs
  }
}

void TemplateBuilder::AddComponents(const TemplateNode& node, int document, GameObject& object) {
  for (auto& tc : node.components) {
    Component* c = nullptr;
    // A component that throws while being created is logged and left out; the object and its other
    // components are still built.
    try {
      c = object.Attach(ComponentRegistry::Create(*tc.type));
    } catch (const std::exception& e) {
      Error(document, tc.pointer, "creating " + QuotedText(tc.type->name()) + " threw: " + e.what());
    }
    if (!c) continue;
    if (!tc.enabled) c->SetEnabled(false);
    ApplyValues(tc.type, tc.values, document, *c);
  }
}

void TemplateBuilder::ApplyValues(const std::shared_ptr<const ComponentType>& type,
                                  const std::vector<TemplateValue>& values, int document, Component& component) {
  for (auto& v : values) {
    // The target may not be built yet, so the reference is queued. The path is a pointer to the
    // string inside the template's JSON, not a copy, and stays null for a value that is not a
    // string.
    if (v.property->isReference) {
      const std::string* path = v.value.is_string() ? &v.value.get_ref<const std::string&>() : nullptr;
      mFixups.push_back({Ref<Component>(&component), type, v.property, path, document, &v.pointer});
      continue;
    }
    std::string error;
    try {
      // The value passed this check when it was parsed, but writing to a real component can still
      // fail or throw. That costs only this property.
      if (!v.property->fromJson(&component, v.value, error)) Error(document, v.pointer, error);
    } catch (const std::exception& e) {
      Error(document, v.pointer, "setting " + QuotedText(v.property->name) + " threw: " + e.what());
    }
  }
}

void TemplateBuilder::ResolveReferences() {
  // Order matters: fixups run as they were queued, so the last one to find its target decides a
  // property set more than once.
  for (auto& f : mFixups) {
    Component* component = f.component.Get();
    if (!component) continue;
    // A value that was not a string clears the reference, which lets an override undo one set by
    // the nested template.
    if (!f.path) {
      f.property->setReference(*component, nullptr);
      continue;
    }
    const Document& doc = mDocuments[static_cast<std::size_t>(f.document)];
    GameObject* target = nullptr;
    if (doc.isScene) {
      // The first step names a scene root; the rest is a path below it.
      std::string_view path = *f.path;
      // "Canvas/Panel/Title" splits into the root "Canvas" and the path "Panel/Title". Without a
      // slash, substr takes the whole text and the root itself is the target.
      std::size_t slash = path.find('/');
      std::string_view first = path.substr(0, slash);
      for (auto& r : doc.sceneRoots) {
        // The first root of that name decides: a second one with the same name is not tried, even
        // when the rest of the path is missing below the first.
        if (r && r->name() == first) {
          target = slash == std::string_view::npos ? r.Get() : r->Find(path.substr(slash + 1));
          break;
        }
      }
    } else if (GameObject* root = doc.root.Get()) {
      target = root->Find(*f.path);
    }
    // The property keeps the value it had, and the remaining references are still resolved.
    if (!target) {
      Error(f.document, *f.pointer, "reference " + QuotedText(*f.path) + " not found");
      continue;
    }
    // The path names an object, while the property may want a component on it; pick chooses what
    // fits, or gives null.
    Object* picked = f.property->pick(*target);
    if (!picked) {
      Error(f.document, *f.pointer, "no component of the referenced type on " + QuotedText(*f.path));
      continue;
    }
    f.property->setReference(*component, picked);
  }
  mFixups.clear();
}
