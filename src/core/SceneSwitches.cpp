/*
 * Registers five scene components and implements the three that act, each by switching objects on
 * or off. ControlActivation keeps paths, not objects, and looks them up in its own scene at each
 * switch, so a path that matches nothing is passed over.
 */
#include "core/SceneSwitches.h"

#include <nlohmann/json.hpp>

#include "core/Localization.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {

void SetChildren(ControlActivation& control, const nlohmann::ordered_json& value) {
  // Cleared before the type check, so a value that is not an array leaves an empty list, not the
  // old one.
  control.children.clear();
  if (!value.is_array()) return;
  for (const auto& path : value)
    if (path.is_string()) control.children.push_back(path.get<std::string>());
    else Log::Warning("ControlActivation: skipped a child that is not a path: {0}", path.dump());
}

nlohmann::ordered_json GetChildren(const ControlActivation& control) {
  return nlohmann::ordered_json(control.children);
}

// The object at a path whose first step names a root of the scene.
GameObject* FindInScene(const Scene* scene, const std::string& path) {
  if (!scene) return nullptr;
  // "Root/A/B" splits at index 4 into "Root" and "A/B"; without a slash, substr up to npos takes
  // the whole path.
  const size_t slash = path.find('/');
  const std::string root = path.substr(0, slash);
  // The first root with the name decides, even when the rest of the path is not found under it.
  for (GameObject* object : scene->GetRootGameObjects())
    if (object->name() == root) return slash == std::string::npos ? object : object->Find(path.substr(slash + 1));
  return nullptr;
}

}  // namespace

void RegisterSceneSwitches() {
  ComponentRegistry::Register<DisableOnAwake>("DisableOnAwake");
  ComponentRegistry::Register<ControlActivation>("ControlActivation")
      .Property<nlohmann::ordered_json>("children", &SetChildren, &GetChildren);
  ComponentRegistry::Register<LogoSplash>("LogoSplash");
  ComponentRegistry::Register<AdaptiveFramerate>("AdaptiveFramerate");
  ComponentRegistry::Register<EmptyMonoBehavior>("EmptyMonoBehavior");
}

void DisableOnAwake::Awake() { gameObject().SetActive(false); }

void ControlActivation::OnEnable() { Activate(true); }
void ControlActivation::OnDisable() { Activate(false); }

void ControlActivation::Activate(bool active) {
  for (const std::string& path : children)
    if (GameObject* object = FindInScene(gameObject().scene(), path)) object->SetActive(active);
}

// The language is read once here, so a later change does not alter the splash.
void LogoSplash::Start() {
  if (GameObject* words = gameObject().Find("DevLogoScreen/Words"))
    words->SetActive(Localization::language() == SystemLanguage::ChineseSimplified);
}
