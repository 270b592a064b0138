/*
 * Registers the label component and fills its text once the entrance announces its bundles.
 */
#include "login/EntranceLabel.h"

#include "core/Entrance.h"
#include "core/Localization.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

void EntranceLabel::Register() {
  ComponentRegistry::Register<EntranceLabel>("EntranceLabel").Property("key", &EntranceLabel::key);
}

void EntranceLabel::Awake() {
  Entrance::onBundlesOpened.AddListener(Ref<Object>(this), [this] {
    // key is read when the event fires, not when the listener is added.
    if (Text* text = gameObject().GetComponent<Text>()) text->SetText(Localization::Get(key));
  });
}
