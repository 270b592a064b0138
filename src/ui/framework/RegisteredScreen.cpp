/*
 * Keeps a map from screen type name to Show function and uses it, together with the component
 * registry, to open screens by name. A scene goes through its registered Show, or is loaded
 * directly when only its component type is known. A template is built, searched for the wanted
 * screen and then given its text. The map is shared static state without a lock.
 */
#include "ui/framework/RegisteredScreen.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "ui/framework/UISystem.h"

namespace {

// The registered Show of each screen type; written at start-up by the screens' libraries.
std::map<std::string, RegisteredScreen::ShowFunction, std::less<>>& Shows() {
  // Built on first use, so a registration made during static initialisation finds it ready.
  // std::less<> lets find take a string_view without building a string.
  static std::map<std::string, RegisteredScreen::ShowFunction, std::less<>> shows;
  return shows;
}

}  // namespace

void RegisteredScreen::RegisterShow(std::string_view typeName, ShowFunction show) {
  // An empty function is erased rather than stored, because OpenScene calls what it finds and
  // calling an empty std::function throws.
  if (show) Shows().insert_or_assign(std::string(typeName), std::move(show));
  else if (auto found = Shows().find(typeName); found != Shows().end()) Shows().erase(found);
}

RegisteredScreen::SavedShows RegisteredScreen::SaveShows() { return {Shows().begin(), Shows().end()}; }

void RegisteredScreen::RestoreShows(const SavedShows& saved) {
  // Cleared first so that Shows registered after the save disappear too.
  Shows().clear();
  for (const auto& [name, show] : saved) Shows().insert_or_assign(name, show);
}

bool RegisteredScreen::Available(std::string_view typeName, std::string_view purpose) {
  if (ComponentRegistry::Find(typeName)) return true;
  Log::Warning("{0} is not in this build; {1} is not shown", typeName, purpose);
  return false;
}

bool RegisteredScreen::OpenScene(std::string_view typeName, const std::string& sceneName,
                                 const ShowArguments& arguments) {
  if (auto found = Shows().find(typeName); found != Shows().end()) {
    Log::Info("opening {0} ({1}, {2}, {3})", typeName, arguments.value0, arguments.value1, arguments.value2);
    // A copy: the Show may register screens itself.
    const ShowFunction show = found->second;
    show(arguments);
    // True means that the Show was called; whether a screen came up is not checked.
    return true;
  }
  if (!Available(typeName, "scene " + sceneName)) return false;
  Log::Info("opening {0} (scene {1})", typeName, sceneName);
  SceneManager::LoadScene(sceneName, LoadSceneMode::Additive);
  return true;
}

bool RegisteredScreen::OpenScene(std::string_view typeName, const std::string& sceneName) {
  return OpenScene(typeName, sceneName, ShowArguments{});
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
  // Looks at the components of the template's root object; if several match, the last one is
  // taken.
  for (UISystem* candidate : object->GetComponents<UISystem>()) {
    std::shared_ptr<const ComponentType> type = ComponentRegistry::FindFor(*candidate);
    if (type && type->name() == typeName) screen = candidate;
  }
  // The entry point is tried only on a screen that was found. On either failure the built object
  // is destroyed, so no unfilled popup stays behind.
  if (!screen || !ComponentRegistry::Invoke(*screen, entry, text)) {
    Log::Error("{0}: template {1} has no screen taking {2}", typeName, templatePath, entry);
    Object::Destroy(object);
    return nullptr;
  }
  return screen;
}

UISystem* RegisteredScreen::FindOpen(std::string_view typeName) {
  // The list runs bottom to top, so walking it backwards meets the topmost match first.
  const std::vector<UISystem*> open = UISystem::OpenScreens();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if (!*it) continue;
    std::shared_ptr<const ComponentType> type = ComponentRegistry::FindFor(**it);
    if (type && type->name() == typeName) return *it;
  }
  return nullptr;
}
