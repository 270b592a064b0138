#include "platform/Template.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TemplateBuilder.h"

Template::~Template() = default;

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string sourceName) {
  TemplateParser parser(sourceName);
  return ParseWith(parser, text, std::move(sourceName));
}

std::shared_ptr<const Template> Template::ParseQuietly(std::string_view text, std::string sourceName) {
  TemplateParser parser = TemplateParser::Quiet(sourceName);
  std::shared_ptr<const Template> parsed = ParseWith(parser, text, std::move(sourceName));
  return parser.faulted() ? nullptr : parsed;
}

std::shared_ptr<const Template> Template::ParseWith(const TemplateParser& parser, std::string_view text,
                                                    std::string sourceName) {
  std::optional<nlohmann::ordered_json> json = parser.ParseJson(text);
  if (!json) return nullptr;
  if (!json->is_object()) {
    parser.Error("", std::string("a template is a JSON object, got ") + json->type_name());
    return nullptr;
  }
  auto t = std::shared_ptr<Template>(new Template());
  t->mSourceName = std::move(sourceName);
  t->mRoot = std::make_unique<TemplateNode>(parser.ParseNode(*json, ""));
  return t;
}

const std::string& Template::name() const {
  static const std::string kEmpty;
  return mRoot->name ? *mRoot->name : kEmpty;
}

namespace {

// World placement of a copy whose source root had the given world pose and scale.
void PlaceInWorld(GameObject& root, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  Transform& t = root.transform();
  t.SetPosition(position);
  t.SetRotation(rotation);
  glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  t.SetLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y), safeDiv(scale.z, parentScale.z)});
}

GameObject* BuildTemplate(const Template& source, GameObject* parent, bool& intendedActive) {
  if (!Engine::HasCurrent()) {
    Log::Error("Instantiate of {0} without an engine", source.sourceName());
    return nullptr;
  }
  if (parent && !parent->IsAlive()) parent = nullptr;
  // The builder's lists keep their storage from one build to the next on this thread; a
  // build started while one runs (from a component's constructor) gets lists of its own.
  thread_local TemplateBuilder kept;
  thread_local bool keptBusy = false;
  std::optional<TemplateBuilder> own;
  TemplateBuilder& builder = keptBusy ? own.emplace() : kept;
  struct Done {
    TemplateBuilder& builder;
    bool wasKept;
    ~Done() {
      builder.Clear();
      if (wasKept) keptBusy = false;
    }
  } done{builder, !keptBusy};
  keptBusy = true;
  int document = builder.BeginTemplateDocument(source);
  Scene* scene = parent ? nullptr : &Engine::Current().activeScene();
  GameObject* root = builder.BuildTop(source.root(), document, parent, scene, intendedActive);
  if (!root) return nullptr;
  root->AppendToName("(Clone)");
  builder.ResolveReferences();
  return root;
}

// Copies a live subtree, inactive at its top, recording source-to-copy pairs so that
// references into the subtree can be pointed at the copy. Its lists are emptied after
// each copy and keep their storage, so a copier kept for the next copy allocates nothing
// for them.
class LiveCopier {
 public:
  GameObject* CopyTop(const GameObject& source, GameObject* parent) {
    struct Clear {
      LiveCopier& copier;
      ~Clear() {
        copier.mMap.clear();
        copier.mPending.clear();
        copier.mChildren.clear();
        copier.mComponents.clear();
      }
    } clear{*this};
    GameObject* copy = GameObject::Create(source.name(), parent);
    copy->AppendToName("(Clone)");
    copy->SetActive(false);
    // The copy may sit inside its own source (a parent in the subtree): never copy it.
    mTop = copy;
    CopyInto(source, *copy);
    ResolveReferences();
    return copy;
  }

 private:
  struct Pending {
    const Component* from;
    Component* to;
    std::shared_ptr<const ComponentType> type;
  };

  void CopyInto(const GameObject& source, GameObject& copy) {
    // This level's children and components sit at the ends of the shared lists, from
    // these marks (by index: a deeper level may move the storage); cut back on return.
    const size_t childrenFrom = mChildren.size();
    for (int i = 0; i < source.childCount(); ++i)
      if (const GameObject* c = source.GetChild(i); c && c->IsAlive() && c != mTop) mChildren.push_back(c);
    const size_t childrenTo = mChildren.size();
    mMap.emplace_back(&source, &copy);
    copy.SetLayer(source.layer());
    copy.SetTag(source.tag());
    copy.transform().SetLocalPosition(source.transform().localPosition());
    copy.transform().SetLocalRotation(source.transform().localRotation());
    copy.transform().SetLocalScale(source.transform().localScale());
    const size_t componentsFrom = mComponents.size();
    source.ForEachComponent([this](Component* c) { mComponents.push_back(c); });
    const size_t componentsTo = mComponents.size();
    for (size_t k = componentsFrom; k < componentsTo; ++k) {
      Component* from = mComponents[k];
      auto type = ComponentRegistry::FindFor(*from);
      if (!type) {
        Log::Warning("Instantiate: a component of an unregistered type on \"{0}\" is not copied", source.Path());
        continue;
      }
      Component* to = copy.Attach(ComponentRegistry::Create(*type));
      if (!to) continue;
      if (!from->enabled()) to->SetEnabled(false);
      for (auto& p : type->properties())
        if (!p.isReference) p.copy(*from, *to);
      mMap.emplace_back(from, to);
      mPending.push_back({from, to, type});
    }
    mComponents.resize(componentsFrom);
    for (size_t k = childrenFrom; k < childrenTo; ++k) {
      const GameObject* child = mChildren[k];
      GameObject* c = GameObject::Create(child->name(), &copy);
      c->SetActive(child->activeSelf());  // below an inactive top: no hook runs
      CopyInto(*child, *c);
    }
    mChildren.resize(childrenFrom);
  }

  // The copy of a source object or component; the object itself when it is outside
  // the copied subtree.
  Object* CopyOf(Object* source) const {
    auto it = std::lower_bound(mMap.begin(), mMap.end(), source,
                               [](const auto& entry, const Object* key) { return entry.first < key; });
    return it != mMap.end() && it->first == source ? it->second : source;
  }

  void ResolveReferences() {
    // Every pair is recorded by now, each source once: sorted once, for lookups.
    std::sort(mMap.begin(), mMap.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& p : mPending) {
      for (auto& prop : p.type->properties()) {
        if (!prop.isReference) continue;
        prop.setReference(*p.to, CopyOf(prop.getReference(*p.from)));
      }
    }
    const std::function<Object*(Object*)> remap = [this](Object* source) -> Object* { return CopyOf(source); };
    for (auto& p : mPending)
      if (const auto& copyState = p.type->copyState()) copyState(*p.from, *p.to, remap);
  }

  GameObject* mTop = nullptr;
  std::vector<std::pair<const Object*, Object*>> mMap;  // source to copy; lookup only, never iterated in order
  std::vector<Pending> mPending;                        // copy order
  // The children and components of the objects being copied, deepest level last.
  std::vector<const GameObject*> mChildren;
  std::vector<Component*> mComponents;
};

}  // namespace

GameObject* Instantiate(const Template& source, GameObject* parent, bool worldPositionStays) {
  bool active = true;
  GameObject* root = BuildTemplate(source, parent, active);
  if (!root) return nullptr;
  if (worldPositionStays && root->parent()) {
    // The template's root values stand for a world pose.
    Transform& t = root->transform();
    PlaceInWorld(*root, t.localPosition(), t.localRotation(), t.localScale());
  }
  root->SetActive(active);
  return root;
}

GameObject* Instantiate(const std::shared_ptr<const Template>& source, GameObject* parent, bool worldPositionStays) {
  if (!source) {
    Log::Error("Instantiate of a null template");
    return nullptr;
  }
  return Instantiate(*source, parent, worldPositionStays);
}

GameObject* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
  bool active = true;
  GameObject* root = BuildTemplate(source, parent, active);
  if (!root) return nullptr;
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  root->SetActive(active);
  return root;
}

namespace {
GameObject* CopyLive(const GameObject& source, GameObject* parent) {
  if (!Engine::HasCurrent() || !source.IsAlive()) {
    Log::Error("Instantiate of \"{0}\": {1}", source.name(), source.IsAlive() ? "no engine" : "destroyed source");
    return nullptr;
  }
  if (parent && !parent->IsAlive()) parent = nullptr;
  // As for the template builder: one copier per thread keeps its lists, and a copy
  // started while one runs (from a component's constructor) gets a copier of its own.
  thread_local LiveCopier kept;
  thread_local bool keptBusy = false;
  if (keptBusy) return LiveCopier().CopyTop(source, parent);
  keptBusy = true;
  struct Done {
    ~Done() { keptBusy = false; }
  } done;
  return kept.CopyTop(source, parent);
}
}  // namespace

GameObject* Instantiate(const GameObject& source, GameObject* parent, bool worldPositionStays) {
  GameObject* root = CopyLive(source, parent);
  if (!root) return nullptr;
  if (worldPositionStays) {
    const Transform& t = source.transform();
    PlaceInWorld(*root, t.position(), t.rotation(), t.lossyScale());
  }
  root->SetActive(source.activeSelf());
  return root;
}

GameObject* Instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
  GameObject* root = CopyLive(source, parent);
  if (!root) return nullptr;
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  root->SetActive(source.activeSelf());
  return root;
}
