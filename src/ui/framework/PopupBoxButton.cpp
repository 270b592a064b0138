/*
 * Connects a button's click to Open, which shows a popup box and adds a listener that logs the
 * answer. The text key and layout are read at each opening, so a change to them shows in the next
 * box.
 */
#include "ui/framework/PopupBoxButton.h"

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/framework/UISystemPopupBox.h"

void PopupBoxButton::Register() {
  ComponentRegistry::Register<PopupBoxButton>("PopupBoxButton")
      .Property("textKey", &PopupBoxButton::textKey)
      .Property("buttonLayout", &PopupBoxButton::buttonLayout);
}

void PopupBoxButton::Awake() {
  if (Button* button = gameObject().GetComponent<Button>())
    button->onClick().AddListener(Ref<Object>(this), [this] { Open(); });
  else Log::Warning("PopupBoxButton: {0} has no button", gameObject().Path());
}

UISystemPopupBox* PopupBoxButton::Open() {
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(textKey), true);
  if (!box) return nullptr;
  box->SetButtonLayout(buttonLayout);
  // The path is copied into the listener, which runs when the box is answered and so need not
  // reach back to this object.
  const std::string path = gameObject().Path();
  box->OnDecision.AddListener(
      [path](bool ok) { Log::Info("PopupBoxButton {0}: answered {1}", path, ok ? "OK" : "Cancel"); });
  return box;
}
