/*
 * Confirms and sends the purchase of extra chapter clears. Show parks its arguments in static
 * members because the scene load takes none; Init and Price read them back once the screen exists.
 * OK either sends the request and leaves the popup open, or shows a notice. The server's reply,
 * arriving in HandlePurchase, then closes it, while Cancel and the backdrop close it at once.
 */
#include "hub/UISystemPurchaseClearTimesPopup.h"

#include <algorithm>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "state/LocalCampaign.h"
#include "state/LocalPlayer.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

// Layout 1 is applied only if the box could be shown, since Show may return null.
void ShowNotice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

}  // namespace

void UISystemPurchaseClearTimesPopup::Register() {
  auto registration = ComponentRegistry::Register<UISystemPurchaseClearTimesPopup>("UISystemPurchaseClearTimesPopup");
  UISystem::AddProperties(registration)
      .EntryPoint("OnButtonOK", &UISystemPurchaseClearTimesPopup::OnButtonOK)
      .EntryPoint("OnButtonCancel", &UISystemPurchaseClearTimesPopup::OnButtonCancel);
}

// The statics must be filled before the scene is loaded, as Init builds its texts from them. A
// later call overwrites them for Price and OnButtonOK too.
void UISystemPurchaseClearTimesPopup::Show(int32_t chapter, int32_t purchasedTimes, const std::string& chapterName) {
  mChapter = chapter;
  mPurchasedTimes = purchasedTimes;
  mChapterName = chapterName;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Recomputed on each call, so Init's text and OnButtonOK's balance check use the same rule. An
// installed source wins over the campaign cache.
int32_t UISystemPurchaseClearTimesPopup::Price() {
  return mPriceSource ? mPriceSource(mPurchasedTimes) : LocalCampaign::GetPurchasePrice(mPurchasedTimes);
}

void UISystemPurchaseClearTimesPopup::Init() {
  GameObject& root = gameObject();
  if (Text* name = root.GetComponentAt<Text>("Window/Name")) {
    const int32_t price = Price();
    // The chapter name is the table's text, never markup.
    const std::string clears = TextFormat::Format(Localization::Get("campaign_clear_times_desc"),
                                                  TextParse::EscapeRichText(mChapterName), kClearsPerPurchase);
    // A purchase that costs nothing says it is free rather than asking to spend 0.
    if (price <= 0) {
      name->SetText(TextFormat::Format(Localization::Get("purchase_confirm_free"), clears));
    } else {
      // Placeholder 0 picks the sprite and 1 is the amount: a price of 60 gives the money_1 sprite
      // followed by 60.
      const std::string cost = TextFormat::Format(" <sprite name=\"money_{0}\"> {1} ", 1, price);
      name->SetText(TextFormat::Format(Localization::Get("purchase_confirm"), cost, clears));
    }
  }
  // Purchases left, floored at zero: 2 - 1 shows 1, and 2 - 3 would show 0 rather than -1.
  if (Text* limits = root.GetComponentAt<Text>("Window/Limits"))
    limits->SetText(TextFormat::Format(Localization::Get("purchase_stamina_limit_desc"),
                                       std::max(0, kMaxPurchases - mPurchasedTimes)));
  // A path without a button is skipped, so the layout may omit any of the three controls.
  auto wire = [this, &root](const char* path, void (UISystemPurchaseClearTimesPopup::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  wire("Window/ButtonLayout/ButtonOK", &UISystemPurchaseClearTimesPopup::OnButtonOK);
  wire("Window/ButtonLayout/ButtonCancel", &UISystemPurchaseClearTimesPopup::OnButtonCancel);
  wire("Background", &UISystemPurchaseClearTimesPopup::OnButtonCancel);
  if (Text* ok = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonOK/Label")) ok->SetText(Localization::Get("ok"));
  if (Text* cancel = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonCancel/Label"))
    cancel->SetText(Localization::Get("cancel"));
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::SpecialChapterClearTimesPurchase, this,
                                                   &UISystemPurchaseClearTimesPopup::HandlePurchase);
}

void UISystemPurchaseClearTimesPopup::OnButtonOK() {
  if (closing()) return;
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without an account the balance counts as 0, which still covers a free purchase because 0 >= 0.
  const int64_t balance = account ? account->mMoney[1] : 0;
  const int32_t price = Price();
  if (balance >= price) {
    ServerRequest::PurchaseSpecialChapterClearTimes(mChapter);
    return;
  }
  ShowNotice(TextFormat::Format(Localization::Get("purchase_not_enough_money"),
                                TextFormat::Format("<sprite name=\"money_{0}\">", 1)));
}

void UISystemPurchaseClearTimesPopup::OnButtonCancel() {
  if (!closing()) Close(kCloseLinger);
}

// Any nonzero result means success. The result is read before the closing check, and a reply that
// lands while the popup is already closing raises neither notice nor event.
void UISystemPurchaseClearTimesPopup::HandlePurchase(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (closing()) return;
  if (result != 0) {
    ShowNotice(Localization::Get("purchase_succeeded"));
    Events::Invoke(EventEnum::SpecialChapterPurchased);
  } else {
    ShowNotice(Localization::Get("purchase_failed"));
  }
  Close(kCloseLinger);
}
