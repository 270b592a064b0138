#pragma once
// The parsed form of template and scene documents and the builder that turns it into
// objects. Used by Template/Instantiate and by the scene loader; game code uses
// Template.h and SceneManager.h instead.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Ref.h"

class GameObject;
class Scene;
class Template;

// One property value, checked against its property when parsed.
struct TemplateValue {
  const ComponentProperty* property = nullptr;  // owned by the component type below
  nlohmann::ordered_json value;
  std::string pointer;  // JSON path, for messages
};

struct TemplateComponent {
  std::shared_ptr<const ComponentType> type;
  bool enabled = true;
  std::vector<TemplateValue> values;
  std::string pointer;
};

// Property values for a component inside a nested template: the first component of
// the type on the object at path (relative to the nested template's root).
struct TemplateOverride {
  std::string path;
  std::shared_ptr<const ComponentType> type;
  std::vector<TemplateValue> values;
  std::string pointer;
};

struct TemplateNode {
  std::string pointer;  // JSON path in its document
  std::string nested;   // resource path of a nested template; empty for a plain object
  // Unset fields keep the default (plain object) or the nested template's value.
  std::optional<std::string> name;
  std::optional<bool> active;
  std::optional<int> layer;
  std::optional<std::string> tag;
  std::optional<glm::vec3> position;
  std::optional<glm::quat> rotation;
  std::optional<glm::vec3> scale;
  std::vector<TemplateComponent> components;
  std::vector<TemplateOverride> overrides;
  std::vector<TemplateNode> children;
};

// Reads document JSON into nodes, logging every fault as "<source>: <JSON path>: <what>"
// and leaving the faulty part out.
class TemplateParser {
 public:
  explicit TemplateParser(std::string source) : mSource(std::move(source)) {}
  // A quiet parser logs nothing: it only notes that a fault was met (faulted()), for a
  // caller that parses ahead and redoes a faulty document with a logging parser.
  static TemplateParser Quiet(std::string source) {
    TemplateParser parser(std::move(source));
    parser.mQuiet = true;
    return parser;
  }
  bool faulted() const { return mFaulted; }

  // The JSON of a document; nullopt, logged with the JSON path where reading stopped,
  // when malformed or holding a number out of range. Never throws.
  std::optional<nlohmann::ordered_json> ParseJson(std::string_view text) const;
  TemplateNode ParseNode(const nlohmann::ordered_json& object, const std::string& pointer) const;
  void Error(const std::string& pointer, const std::string& message) const;
  const std::string& source() const { return mSource; }

  // "/children/0" + "name" → "/children/0/name", escaped as a JSON pointer.
  static std::string Child(const std::string& pointer, std::string_view key);
  static std::string Child(const std::string& pointer, std::size_t index);

 private:
  std::optional<TemplateComponent> ParseComponent(const nlohmann::ordered_json& j, const std::string& pointer) const;
  std::optional<TemplateOverride> ParseOverride(const nlohmann::ordered_json& j, const std::string& pointer) const;
  std::vector<TemplateValue> ParseValues(const ComponentType& type, const nlohmann::ordered_json& j,
                                         const std::string& pointer) const;
  void ParseTransform(const nlohmann::ordered_json& j, const std::string& pointer, TemplateNode& node) const;

  std::string mSource;
  bool mQuiet = false;
  mutable bool mFaulted = false;
};

// Builds nodes into objects. Every object is built while its top object is inactive,
// so nothing wakes during the build; references are resolved once every document
// object exists; the caller then activates the tops. The nodes, and the templates
// begun, must outlive ResolveReferences: the recorded references point into them.
class TemplateBuilder {
 public:
  // Forgets every document, reference and nested template of the last build, keeping
  // the lists' storage for the next one.
  void Clear();

  // A document is the scope of its reference paths: from its root for a template,
  // from the scene's roots by name (first step) for a scene.
  int BeginTemplateDocument(const Template& source);
  int BeginSceneDocument(std::string source);
  void AddSceneRoot(int document, GameObject* root);

  // Builds a top object (a template's root or a scene root) under parent, or as a root
  // of scene when parent is null. It is left inactive; intendedActive receives the
  // flag to give it once the build is complete. Null when the node could not be built.
  GameObject* BuildTop(const TemplateNode& node, int document, GameObject* parent, Scene* scene, bool& intendedActive);

  // Writes every recorded reference, in recording order (a later override wins).
  void ResolveReferences();

 private:
  struct Document {
    const std::string* templateSource = nullptr;  // the template's own name, for a template
    std::string sceneSource;                      // for a scene
    bool isScene = false;
    Ref<GameObject> root;
    std::vector<Ref<GameObject>> sceneRoots;
    const std::string& source() const { return isScene ? sceneSource : *templateSource; }
  };
  struct Fixup {
    Ref<Component> component;
    std::shared_ptr<const ComponentType> type;  // keeps the property alive
    const ComponentProperty* property = nullptr;
    const std::string* path = nullptr;  // in the node's value; null: a null reference
    int document = 0;
    const std::string* pointer = nullptr;  // the node value's
  };

  GameObject* BuildNode(const TemplateNode& node, int document, bool documentRoot, GameObject* parent, Scene* scene,
                        bool top, bool* intendedActive);
  void ApplyFields(const TemplateNode& node, GameObject& object, bool top, bool* intendedActive);
  void AddComponents(const TemplateNode& node, int document, GameObject& object);
  void ApplyValues(const std::shared_ptr<const ComponentType>& type, const std::vector<TemplateValue>& values,
                   int document, Component& component);
  void Error(int document, const std::string& pointer, const std::string& message) const;

  std::vector<Document> mDocuments;
  std::vector<Fixup> mFixups;
  std::vector<const Template*> mExpanding;               // nested templates being built, for cycles
  std::vector<std::shared_ptr<const Template>> mNested;  // kept alive for the build
};
