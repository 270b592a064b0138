#pragma once
// The texts of the open popup boxes, top first, each closed in turn; `settle` runs the
// frames a closing box needs before the next one shows (the fixture's Step(2)).

#include <string>
#include <vector>

#include "platform/Text.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"

namespace test_support {
template <class Settle>
std::vector<std::string> TakePopupTexts(Settle&& settle) {
  std::vector<std::string> texts;
  while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) {
    const Text* text = box->gameObject().GetComponentAt<Text>("Window/TextField");
    texts.push_back(text ? text->text() : "<no text>");
    box->Close(0.0f);
    settle();
  }
  return texts;
}
}  // namespace test_support
