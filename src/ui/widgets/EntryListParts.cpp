/*
 * Looks up the parts of a list screen by fixed paths under its root, and passes on null for
 * whatever isn't there.
 */
#include "ui/widgets/EntryListParts.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScrollRect.h"
#include "ui/widgets/UIModuleGridAnimation.h"

EntryListParts EntryListParts::Find(GameObject& root, std::string_view screenName) {
  EntryListParts parts;
  parts.scroll = Ref<ScrollRect>(root.GetComponentAt<ScrollRect>("Scroll"));
  GameObject* layout = root.Find("Scroll/Viewport/Layout");
  parts.layout = Ref<GameObject>(layout);
  parts.animation = Ref<UIModuleGridAnimation>(layout ? layout->GetComponent<UIModuleGridAnimation>() : nullptr);
  // The template is sought under the layout, so a missing layout also ends in the error line
  // below.
  GameObject* entryTemplate = layout ? layout->Find("Template") : nullptr;
  parts.entryTemplate = Ref<GameObject>(entryTemplate);
  if (entryTemplate) entryTemplate->SetActive(false);
  else Log::Error("{0}: no entry template at Scroll/Viewport/Layout/Template", screenName);
  return parts;
}
