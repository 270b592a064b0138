#include "login/LoginLabels.h"

#include "core/Localization.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

void LoginLabels::Set(const GameObject& root, std::string_view path, std::string_view key) {
  if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
}
