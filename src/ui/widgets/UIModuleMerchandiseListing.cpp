#include "ui/widgets/UIModuleMerchandiseListing.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

// The hero handbook's detail screen and its mode for a hero just obtained.
constexpr const char* kHandbookDetailScreen = "UISystemPawnHandbookDetail";
constexpr const char* kHandbookDetailScene = "PawnHandbookDetail";
constexpr int32_t kHandbookAddPawn = 1;

}  // namespace

// ---- Entry

UIModuleMerchandiseListing::Entry::Entry(GameObject* cell, UIModuleMerchandiseListing* owner)
    : Cell(cell, owner), mButtonPawn(cell->GetComponentAt<Button>("ButtonPawn")) {
  WireButton(mButtonPawn.Get());
}

bool UIModuleMerchandiseListing::Entry::ShowButtonFor(const MerchInfo& merch) {
  // Only a hero's cell shows its handbook button, and the button then takes the tap.
  const bool heroButton = merch.mType == MerchType::Pawn && mButtonPawn.Get();
  if (Button* button = mButtonPawn.Get()) button->gameObject().SetActive(heroButton);
  return heroButton;
}

void UIModuleMerchandiseListing::Entry::OnButtonPawn() {
  if (mInfo.mType != MerchType::Pawn) return;
  // The handbook's detail screen presents the reward as a hero just obtained: its kind at
  // the reward's rarity (a reward without one at the lowest, so the kind is never read as
  // an owned hero's id).
  (void)RegisteredScreen::OpenScene(kHandbookDetailScreen, kHandbookDetailScene,
                                    {mInfo.mData0, std::max<int32_t>(mInfo.mData1, 1), kHandbookAddPawn});
}

// ---- Panel

UIModuleMerchandiseListing::UIModuleMerchandiseListing()
    : MerchandiseCellPanel({.className = "UIModuleMerchandiseListing",
                            .itemsName = "rewards",
                            .itemName = "reward",
                            .stacksName = "stacks",
                            .tooltipsByDefault = true,
                            .initsOnNull = true}) {}

void UIModuleMerchandiseListing::Register() {
  auto r = ComponentRegistry::Register<UIModuleMerchandiseListing>("UIModuleMerchandiseListing");
  AddProperties(r);
}

std::unique_ptr<MerchandiseCellPanel::Cell> UIModuleMerchandiseListing::MakeCell(GameObject* cell) {
  return std::make_unique<Entry>(cell, this);
}

void UIModuleMerchandiseListing::Foreach(const CustomForeachFunction& function) const {
  if (!function) return;
  for (const auto& entry : cells()) function(entry->info(), entry->root());
}

void UIModuleMerchandiseListing::TagEveryEntry(const GameObject& tag) const {
  Foreach([&tag](const MerchInfo&, RectTransform* cell) {
    if (!cell) return;
    GameObject* copy = Instantiate(tag, &cell->gameObject());
    if (!copy) return;
    copy->SetActive(true);
    if (RectTransform* rect = copy->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  });
}

UIModuleMerchandiseListing::Entry* UIModuleMerchandiseListing::GetEntry(int index) const {
  return static_cast<Entry*>(CellAt(index));
}
