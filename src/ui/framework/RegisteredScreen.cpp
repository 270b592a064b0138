#include "ui/framework/RegisteredScreen.h"

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "ui/framework/UISystem.h"

bool RegisteredScreen::Available(std::string_view typeName, std::string_view purpose) {
  if (ComponentRegistry::Find(typeName)) return true;
  Log::Warning("{0} is not in this build; {1} is not shown", typeName, purpose);
  return false;
}

bool RegisteredScreen::OpenScene(std::string_view typeName, const std::string& sceneName) {
  if (!Available(typeName, "scene " + sceneName)) return false;
  Log::Info("opening {0} (scene {1})", typeName, sceneName);
  SceneManager::LoadScene(sceneName, LoadSceneMode::Additive);
  return true;
}

UISystem* RegisteredScreen::OpenTemplate(std::string_view typeName, std::string_view templatePath,
                                         std::string_view entry, const std::string& text) {
  if (!Available(typeName, templatePath)) return nullptr;
  std::shared_ptr<const Template> source = Resources::Load(templatePath);
  GameObject* object = source ? Instantiate(source) : nullptr;
  if (!object) {
    Log::Error("{0}: template {1} cannot be built", typeName, templatePath);
    return nullptr;
  }
  UISystem* screen = nullptr;
  for (UISystem* candidate : object->GetComponents<UISystem>()) {
    std::shared_ptr<const ComponentType> type = ComponentRegistry::FindFor(*candidate);
    if (type && type->name() == typeName) screen = candidate;
  }
  if (!screen || !ComponentRegistry::Invoke(*screen, entry, text)) {
    Log::Error("{0}: template {1} has no screen taking {2}", typeName, templatePath, entry);
    Object::Destroy(object);
    return nullptr;
  }
  return screen;
}
