#pragma once
// Templates: object trees described in JSON (docs/templates.md), loaded through
// Resources::Load("Prefabs/Common/PopupBox") and built with Instantiate. Parsing
// checks the document against the component registry once; a bad component or
// property is logged with the file and the JSON path and left out, the rest builds.
//
// Instantiate builds the copy inactive, resolves the references inside it, then
// gives the root its own active flag: when the copy is active in the hierarchy,
// every Awake and OnEnable of the tree has run, depth-first and parents first,
// before Instantiate returns. The copy's root is named source + "(Clone)".

#include <memory>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class GameObject;
class TemplateParser;
struct TemplateNode;

class Template {
 public:
  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  // Parses a template document. sourceName names it in messages
  // ("Prefabs/Common/PopupBox.json"). Null, with a logged error naming the JSON path,
  // when the text is not JSON (a number out of range included) or its top level is not
  // an object.
  static std::shared_ptr<const Template> Parse(std::string_view text, std::string sourceName);
  // The same, logging nothing: null wherever Parse would log a fault (a document that
  // Parse would build with parts left out included). For parsing ahead of need; a null
  // is parsed again with Parse when the template is needed, so its faults are logged then.
  static std::shared_ptr<const Template> ParseQuietly(std::string_view text, std::string sourceName);

  const std::string& sourceName() const { return mSourceName; }
  // The root object's name as written (empty when the root is a nested template).
  const std::string& name() const;
  const TemplateNode& root() const { return *mRoot; }

 private:
  Template() = default;
  static std::shared_ptr<const Template> ParseWith(const TemplateParser& parser, std::string_view text,
                                                   std::string sourceName);
  std::string mSourceName;
  std::unique_ptr<TemplateNode> mRoot;
};

// Copies of a template or of a live object. parent null: a root of the active scene.
// worldPositionStays false keeps the source root's local placement under the new
// parent; true keeps its world placement (a template's root values count as world).
GameObject* Instantiate(const Template& source, GameObject* parent = nullptr, bool worldPositionStays = false);
// A null template is logged and gives null.
GameObject* Instantiate(const std::shared_ptr<const Template>& source, GameObject* parent = nullptr,
                        bool worldPositionStays = false);
// At a world pose.
GameObject* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);

// A live object is copied through its components' registered properties: components
// of unregistered types are left out (logged), state that is not a registered property
// is not copied. References into the source subtree point into the copy; references
// outside it are kept.
GameObject* Instantiate(const GameObject& source, GameObject* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);
