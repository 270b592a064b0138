/*
 * Rebuilds a list of option buttons from a hidden template at each refresh and turns a tap back
 * into a position in that list. mButtons ties the two together: it is filled in the order of
 * trigger.options(), and the tapped object is looked up in it to get the index for the trigger.
 */
#include "ui/framework/TooltipsInstanceMenu.h"

#include <string>

#include "core/ExtensionFunctions.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemTooltips.h"

void TooltipsInstanceMenu::Init(GameObject& panel) {
  mButtonTemplate = Ref<GameObject>(ExtensionFunctions::FindInChildren(&panel, "Template"));
  if (GameObject* option = mButtonTemplate.Get()) option->SetActive(false);
}

void TooltipsInstanceMenu::RefreshContent(TooltipsTrigger& trigger) {
  for (const Ref<GameObject>& option : mButtons)
    if (GameObject* o = option.Get()) Object::DestroyImmediate(o);
  mButtons.clear();
  GameObject* source = mButtonTemplate.Get();
  RectTransform* panel = mRoot.Get();
  // The old options are already gone here, so without a template or panel the menu ends up empty.
  if (!source || !panel) return;
  for (const std::string& text : trigger.options()) {
    GameObject* option = Instantiate(*source, &panel->gameObject());
    if (!option) continue;
    // The template was switched off in Init, so its copy has to be switched on to show.
    option->SetActive(true);
    if (Text* label = ExtensionFunctions::FindInChildren<Text>(option, "Label")) label->SetText(text);
    Ref<GameObject> self(option);
    if (Button* button = option->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(owner()), [this, self] { OnMenuTapped(self.Get()); });
    mButtons.push_back(self);
  }
}

void TooltipsInstanceMenu::OnMenuTapped(GameObject* option) {
  if (!option) return;
  for (size_t i = 0; i < mButtons.size(); ++i) {
    if (mButtons[i].Get() != option) continue;
    if (TooltipsTrigger* trigger = mTrigger.Get()) trigger->OnMenuOptionTapped(static_cast<int>(i));
    return;
  }
}
