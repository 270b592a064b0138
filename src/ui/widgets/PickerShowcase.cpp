/*
 * Wires the open button to the derived screen's OpenPicker and shows the picker once at startup; a
 * missing button, label or status text is skipped.
 */
#include "ui/widgets/PickerShowcase.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

void PickerShowcase::ShowFrame(const char* openKey) {
  if (Button* open = ExtensionFunctions::FindInChildren<Button>(&gameObject(), "ButtonOpen"))
    open->onClick().AddListener(Ref<Object>(this), [this] { OpenPicker(); });
  if (Text* label = ExtensionFunctions::FindInChildren<Text>(&gameObject(), "ButtonOpen/Label"))
    label->SetText(Localization::Get(openKey));
  // Emptied before the picker opens, so that an answer given while it opens is not wiped.
  SetStatus("");
  OpenPicker();
}

void PickerShowcase::SetStatus(const std::string& text) {
  if (Text* status = ExtensionFunctions::FindInChildren<Text>(&gameObject(), "Status")) status->SetText(text);
}
