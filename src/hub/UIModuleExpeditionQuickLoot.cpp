/*
 * Turns the server's loot purchase options into priced buttons and sends the chosen purchase. Show
 * drives the menu: the first call clones the option entries, and each call prices them again for
 * the given chapter. A tap goes through OnTapOption, which checks the price stored by that pass,
 * asks for confirmation and then sends the request. Hours and price rate are read from the
 * replicated expedition module at each use, while the set of entries stays as first built. Both
 * purchase paths send the chapter and the option index, not the price.
 */
#include "hub/UIModuleExpeditionQuickLoot.h"

#include <cmath>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/ExpeditionInstance.h"
#include "model/MerchHelperAccount.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalExpedition.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterTable.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"

void UIModuleExpeditionQuickLoot::Register() {
  auto registration = ComponentRegistry::Register<UIModuleExpeditionQuickLoot>("UIModuleExpeditionQuickLoot");
  UIModule::AddProperties(registration);
}

int32_t UIModuleExpeditionQuickLoot::OptionPrice(float rate, int16_t hours, float boost, int32_t level, int32_t catalog,
                                                 float factor) {
  // Each product is rounded to single precision on its own, left to right.
  volatile float price = rate * static_cast<float>(hours);
  // The volatile variable forces a store after each step, so the compiler cannot keep extra
  // precision or regroup the factors. This matters because of the final rounding up: a last-bit
  // difference above a whole number would raise the price by one. Example: rate 0.5, 8 hours,
  // boost 1.5, level 10, catalog 3 and factor 1 give 4, 6, 60, 180 and 180.
  price = price * boost;
  price = price * static_cast<float>(level);
  price = price * static_cast<float>(catalog);
  price = price * factor;
  // A whole product keeps its value, while any fraction costs one more: 180 stays 180 and 180.25
  // becomes 181.
  return static_cast<int32_t>(std::ceil(price));
}

int32_t UIModuleExpeditionQuickLoot::OptionPrice(const DataStructure::ExpeditionInstance& expedition, int32_t catalog,
                                                 int16_t hours, float factor) {
  // The crew's rarity and level only determine the boost. The level multiplied into the price is
  // the expedition's own.
  const auto [rarity, level] = LocalExpedition::GetCrewRarityAndLevel(expedition);
  const float boost = ChapterDesc::CalcuateBoostRateFromRarityAndLevel(rarity, level);
  return OptionPrice(ServerReplication::expeditionModule().mLootPurchasePriceRate, hours, boost, expedition.mLevel,
                     catalog, factor);
}

bool UIModuleExpeditionQuickLoot::AffordableInMoney1(int64_t price) {
  // The check has a visible side effect when it fails, a popup with the money icon, so it belongs
  // in the response to a tap and not in a refresh.
  if (MerchHelper::Affordable(1, price, false)) return true;
  if (UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(
          Localization::Get("purchase_not_enough_money"), TextFormat::Format("<sprite name=\"money_{0}\">", 1))))
    box->SetButtonLayout(1);
  return false;
}

void UIModuleExpeditionQuickLoot::Init() {
  GameObject& root = gameObject();
  mLayout = root.Find("Window/Options");
  mTemplate = mLayout ? mLayout->Find("Template") : nullptr;
  if (GameObject* templ = mTemplate.Get()) templ->SetActive(false);
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { TransitionOut(); });
  if (Text* title = root.GetComponentAt<Text>("Window/Title"))
    title->SetText(Localization::Get("expedition_quick_loot_title"));
}

void UIModuleExpeditionQuickLoot::Show(int32_t chapter) {
  mChapter = chapter;
  gameObject().SetActive(true);
  SetupOnce();
  // Prices depend on the chapter's expedition, so the reused entries are refilled at each opening,
  // before the menu transitions in.
  for (OptionEntry& entry : mEntries) SetupOption(entry);
  // A server that offers no option leaves the menu with a line saying so.
  if (Text* empty = gameObject().GetComponentAt<Text>("Window/Empty")) {
    empty->SetText(Localization::Get("expedition_quick_loot_none"));
    empty->gameObject().SetActive(mEntries.empty());
  }
  TransitionIn();
}

void UIModuleExpeditionQuickLoot::SetupOnce() {
  if (mInitialized) return;
  // Set before the early return below, so the entries are built, and their listeners added, at
  // most once.
  mInitialized = true;
  GameObject* layout = mLayout.Get();
  GameObject* templ = mTemplate.Get();
  if (!layout || !templ) return;
  const auto& module = ServerReplication::expeditionModule();
  // The count and the hours arrive together; an option without hours is not offered.
  const int count = std::min<int>(module.mNumLootPurchaseOptions, static_cast<int>(module.mLootPurchaseHours.size()));
  for (int i = 0; i < count; ++i) {
    GameObject* object = Instantiate(*templ, layout, false);
    if (!object) continue;
    object->SetName("Option_" + std::to_string(i));
    object->SetActive(true);
    OptionEntry entry;
    entry.mRoot = object;
    entry.mSpan = object->GetComponentAt<Text>("Cap/Caption");
    entry.mPriceLabel = object->GetComponentAt<Text>("Price");
    entry.mIndex = static_cast<int16_t>(i);
    if (Button* button = object->GetComponent<Button>())
      button->onClick().AddListener(Ref<Object>(this), [this, i] { OnTapOption(i); });
    mEntries.push_back(std::move(entry));
  }
}

void UIModuleExpeditionQuickLoot::SetupOption(OptionEntry& entry) {
  const auto& hours = ServerReplication::expeditionModule().mLootPurchaseHours;
  // The entries outlive the hours list they were built from. If the list is now shorter, the entry
  // keeps its former texts and price instead of reading past the end.
  if (entry.mIndex < 0 || static_cast<std::size_t>(entry.mIndex) >= hours.size()) return;
  const int16_t h = hours[static_cast<std::size_t>(entry.mIndex)];
  if (Text* span = entry.mSpan.Get())
    span->SetText(TextFormat::Format(Localization::Get("expedition_purchase_loot_option"), h));
  // The booster in effect does not change the price.
  const auto* expedition = LocalExpedition::Get(mChapter);
  // The hours label above needs no expedition, but the price does, so without one only the label
  // is updated.
  if (!expedition) return;
  const auto row = ChapterTable::Get(mChapter);
  // A chapter without a table row counts as catalog 0, which makes the whole product, and so the
  // price, 0.
  entry.mPrice = OptionPrice(*expedition, row ? row->mCatalog : 0, h, 1.0f);
  if (Text* price = entry.mPriceLabel.Get())
    price->SetText(UIHelper::GetResourceTagRichText(MerchType::Money1, 0, entry.mPrice));
}

void UIModuleExpeditionQuickLoot::PickOption(int index) {
  // The menu closes as soon as the request is sent, without waiting for the answer.
  ServerRequest::ExpeditionLootPurchase(mChapter, static_cast<int16_t>(index));
  TransitionOut();
}

void UIModuleExpeditionQuickLoot::OnTapOption(int index) {
  if (index < 0 || index >= static_cast<int>(mEntries.size())) return;
  const OptionEntry& entry = mEntries[static_cast<std::size_t>(index)];
  if (!AffordableInMoney1(entry.mPrice)) return;
  const auto& hours = ServerReplication::expeditionModule().mLootPurchaseHours;
  // The hours serve only the confirmation text here and fall back to 0 if the list has become
  // shorter. The request itself carries the index.
  const int16_t h = static_cast<std::size_t>(index) < hours.size() ? hours[static_cast<std::size_t>(index)] : 0;
  const std::string text =
      TextFormat::Format(Localization::Get("expedition_purchase_loot_confirm"),
                         UIHelper::GetResourceTagRichText(MerchType::Money1, 0, entry.mPrice),
                         TextFormat::Format(Localization::Get("expedition_purchase_loot_merchandise"), h));
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) {
    box->SetButtonLayout(2);
    // The box may still be open when the menu is gone, so the listener holds a Ref and tests it
    // before closing the menu. The chapter is copied as well: if the menu is shown for another
    // chapter meanwhile, OK still buys for the one the question was about.
    Ref<UIModuleExpeditionQuickLoot> self(this);
    const int32_t chapter = mChapter;
    box->OnOK.AddListener([self, chapter, index] {
      ServerRequest::ExpeditionLootPurchase(chapter, static_cast<int16_t>(index));
      if (UIModuleExpeditionQuickLoot* menu = self.Get()) menu->TransitionOut();
    });
  }
}
