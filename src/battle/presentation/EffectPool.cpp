#include "battle/presentation/EffectPool.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/presentation/ModelBody.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/ABM.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"

namespace {

constexpr size_t kIdlePerTemplate = 16;

struct NodeState {
  bool active = true;
  int layer = 0;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int children = 0;
  int components = 0;
};

// One component of a copy, depth-first and in attach order: an emitter (its settings
// at `index` of the record's systems) or an effect handler (its tuning at `index`).
struct PartState {
  bool system = false;
  bool enabled = true;
  size_t index = 0;
};

struct HandlerState {
  float groupScaleStrength = 0.0f;
  float groupScaleTightness = 0.0f;
  float individualScaleStrength = 0.0f;
  float individualScaleTightness = 0.0f;
};

struct Record {
  std::shared_ptr<const Template> source;
  bool reusable = false;
  std::vector<NodeState> nodes;
  std::vector<PartState> parts;
  std::vector<ParticleSystem::Settings> systems;
  std::vector<HandlerState> handlers;
  std::vector<Ref<GameObject>> idle;
};

std::vector<Record>& Records() {
  // Never freed: copies of objects kept until exit may be given back after statics.
  static auto* records = new std::vector<Record>();
  return *records;
}

// The records' templates in address order, each with its record's index: a look-up
// searches this short list rather than reading a line of every record.
struct Key {
  const Template* source = nullptr;
  size_t index = 0;
};

std::vector<Key>& Keys() {
  // Never freed, with the records.
  static auto* keys = new std::vector<Key>();
  return *keys;
}

std::vector<Key>::iterator LowerBound(std::vector<Key>& keys, const Template* source) {
  return std::lower_bound(keys.begin(), keys.end(), source,
                          [](const Key& key, const Template* s) { return std::less<>{}(key.source, s); });
}

Ref<GameObject>& PoolObject() {
  static Ref<GameObject> object;
  return object;
}

// The pool object, made (inactive) on first need.
GameObject& Pool() {
  Ref<GameObject>& pool = PoolObject();
  if (!pool) {
    GameObject* made = GameObject::Create("_EffectPool");
    made->SetActive(false);
    pool = made;
  }
  return *pool.Get();
}

Record* Find(const Template* source) {
  std::vector<Key>& keys = Keys();
  const auto it = LowerBound(keys, source);
  return it != keys.end() && it->source == source ? &Records()[it->index] : nullptr;
}

}  // namespace

// Walks a copy and its record side by side. Reading it fills the record; resetting it
// applies the record, telling whether the copy still has the recorded shape.
class EffectPoolWalk {
 public:
  enum class Mode { Read, Reset };
  EffectPoolWalk(Record& record, Mode mode) : mRecord(record), mMode(mode) {}

  bool Walk(const GameObject& object) {
    if (mMode == Mode::Read) {
      mRecord.nodes.push_back({object.activeSelf(), object.layer(), object.transform().localPosition(),
                               object.transform().localRotation(), object.transform().localScale(), object.childCount(),
                               0});
    } else if (mNode >= mRecord.nodes.size()) {
      return false;
    }
    const size_t node = mNode++;
    int components = 0;
    bool fits = true;
    const GameObject* shownBody = nullptr;  // a model body built for drawing: not part of the copy's shape
    object.ForEachComponent([&](Component* component) {
      ++components;
      // Emitters first. Each class looked for has its type information emitted once
      // (with a virtual function defined in its own file): exact types compare by
      // address, without comparing names.
      const std::type_info* type = &typeid(*component);
      if (type == &typeid(ParticleSystem)) {
        if (fits) fits = System(static_cast<ParticleSystem&>(*component));
        return;
      }
      if (type == &typeid(ModelBody)) {
        shownBody = static_cast<ModelBody*>(component)->body();
        return;
      }
      if (fits) fits = type == &typeid(VisualEffectHandler) && Handler(static_cast<VisualEffectHandler&>(*component));
    });
    if (!fits) return false;
    const int children = object.childCount() - (shownBody ? 1 : 0);
    NodeState& state = mRecord.nodes[node];
    if (mMode == Mode::Read) {
      state.components = components;
      state.children = children;
    } else if (state.components != components || state.children != children) {
      return false;
    }
    if (mMode == Mode::Reset) {
      auto& target = const_cast<GameObject&>(object);
      target.transform().SetLocalPosition(state.position);
      target.transform().SetLocalRotation(state.rotation);
      target.transform().SetLocalScale(state.scale);
      if (target.layer() != state.layer) target.SetLayer(state.layer);
      if (target.activeSelf() != state.active) target.SetActive(state.active);
    }
    for (int i = 0; i < object.childCount(); ++i) {
      const GameObject* child = object.GetChild(i);
      if (child == shownBody) continue;
      if (!child->IsAlive() || !Walk(*child)) return false;
    }
    return true;
  }

 private:
  bool Handler(VisualEffectHandler& handler) {
    // A handler inside the copy is reset only while it has never wrapped anything.
    if (handler.mEffectRoot.Slot() != 0 || !handler.mParticleSystems.empty() || handler.mEmissionPaused ||
        handler.mInstance.Slot() != 0 || handler.mReturnArmed || handler.mKeepForReuse)
      return false;
    if (mMode == Mode::Read) {
      mRecord.parts.push_back({false, handler.enabled(), mRecord.handlers.size()});
      mRecord.handlers.push_back({handler.groupScaleStrength, handler.groupScaleTightness,
                                  handler.individualScaleStrength, handler.individualScaleTightness});
      return true;
    }
    if (mPart >= mRecord.parts.size() || mRecord.parts[mPart].system) return false;
    const PartState& part = mRecord.parts[mPart++];
    if (mMode == Mode::Reset) {
      const HandlerState& h = mRecord.handlers[part.index];
      handler.groupScaleStrength = h.groupScaleStrength;
      handler.groupScaleTightness = h.groupScaleTightness;
      handler.individualScaleStrength = h.individualScaleStrength;
      handler.individualScaleTightness = h.individualScaleTightness;
      if (handler.enabled() != part.enabled) handler.SetEnabled(part.enabled);
    }
    return true;
  }

  bool System(ParticleSystem& system) {
    if (mMode == Mode::Read) {
      mRecord.parts.push_back({true, system.enabled(), mRecord.systems.size()});
      mRecord.systems.push_back(system.settings());
      return true;
    }
    if (mPart >= mRecord.parts.size() || !mRecord.parts[mPart].system) return false;
    const PartState& part = mRecord.parts[mPart++];
    if (mMode == Mode::Reset) {
      system.Reset(mRecord.systems[part.index]);
      if (system.enabled() != part.enabled) system.SetEnabled(part.enabled);
    }
    return true;
  }

  Record& mRecord;
  Mode mMode;
  size_t mNode = 0;
  size_t mPart = 0;
};

void EffectPool::Built(const std::shared_ptr<const Template>& source, const GameObject& copy) {
  if (!source || Find(source.get())) return;
  std::vector<Record>& records = Records();
  std::vector<Key>& keys = Keys();
  // Templates no one holds any more (a reloaded bundle) leave with their copies.
  const size_t before = records.size();
  std::erase_if(records, [](Record& r) {
    if (r.source.use_count() > 1) return false;
    for (const Ref<GameObject>& idle : r.idle)
      if (GameObject* object = idle.Get()) Object::Destroy(object);
    return true;
  });
  if (records.size() != before) {
    keys.clear();
    for (size_t i = 0; i < records.size(); ++i) keys.push_back({records[i].source.get(), i});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return std::less<>{}(a.source, b.source); });
  }
  keys.insert(LowerBound(keys, source.get()), {source.get(), records.size()});
  Record& record = records.emplace_back();
  record.source = source;
  record.reusable = EffectPoolWalk(record, EffectPoolWalk::Mode::Read).Walk(copy);
  if (record.reusable) record.idle.reserve(kIdlePerTemplate);
}

GameObject* EffectPool::Take(const std::shared_ptr<const Template>& source, GameObject* parent) {
  Record* record = source ? Find(source.get()) : nullptr;
  if (!record) return nullptr;
  GameObject* pool = PoolObject().Get();
  while (!record->idle.empty()) {
    GameObject* copy = record->idle.back().Get();
    record->idle.pop_back();
    if (!copy || copy->parent() != pool) continue;
    // Reset when it was given back: it wakes under its parent as if new.
    copy->SetParent(parent, false);
    return copy;
  }
  return nullptr;
}

bool EffectPool::Give(const std::shared_ptr<const Template>& source, GameObject& copy) {
  Record* record = source ? Find(source.get()) : nullptr;
  if (!record || !record->reusable || !copy.IsAlive()) return false;
  std::erase_if(record->idle, [](const Ref<GameObject>& idle) { return !idle; });
  if (record->idle.size() >= kIdlePerTemplate) return false;
  copy.SetParent(&Pool(), false);
  // Reset now, once asleep, rather than when it is taken. The reset checks the shape
  // as it goes: a copy found changed is destroyed (what was reset of it before does
  // not matter), as it would have gone with its handler.
  if (!EffectPoolWalk(*record, EffectPoolWalk::Mode::Reset).Walk(copy)) {
    Object::Destroy(&copy);
    return true;
  }
  record->idle.emplace_back(&copy);
  return true;
}

void EffectPool::Warm(const std::shared_ptr<const Template>& source) {
  if (!source || Find(source.get())) return;
  // Built under the inactive pool object, the copy never wakes; it goes at once, so no
  // frame walks its components (the first handler builds a copy of its own).
  GameObject* copy = Instantiate(*source, &Pool(), false);
  if (!copy) return;
  Built(source, *copy);
  Object::DestroyImmediate(copy);
}

namespace {

void WarmLoaded(const std::shared_ptr<Asset>& asset) {
  if (const auto loaded = std::dynamic_pointer_cast<TemplateAsset>(asset)) EffectPool::Warm(loaded->get());
}

}  // namespace

void EffectPool::WarmRequested(const std::string& bundle) {
  const std::shared_ptr<ABM::ABProxy> proxy = ABM::Get(bundle);
  if (!proxy) return;
  for (const auto& [name, request] : proxy->mRequests) {
    if (!request || !dynamic_cast<ABM::RequestImpl<TemplateAsset>*>(request.get())) continue;
    if (request->finished()) WarmLoaded(request->asset());
    else request->AddCallback({Ref<Object>(&Pool()), WarmLoaded});
  }
}

size_t EffectPool::idle(const Template& source) {
  const Record* record = Find(&source);
  if (!record) return 0;
  size_t count = 0;
  for (const Ref<GameObject>& idle : record->idle)
    if (idle) ++count;
  return count;
}

bool EffectPool::recorded(const Template& source) { return Find(&source) != nullptr; }

void EffectPool::Clear() {
  for (Record& record : Records())
    for (const Ref<GameObject>& idle : record.idle)
      if (GameObject* object = idle.Get()) Object::Destroy(object);
  Records().clear();
  Keys().clear();
  if (GameObject* pool = PoolObject().Get()) Object::Destroy(pool);
  PoolObject() = nullptr;
}
