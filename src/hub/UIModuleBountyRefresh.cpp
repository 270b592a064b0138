/*
 * Works out the price for replacing the waiting bounty slots, shows it and acts on the player's
 * answer. Refresh stores the price in mRefreshPrice, and OnButtonRefresh later compares the
 * balance with that stored value, so the check uses the price on show. The board given to SetOwner
 * supplies only the sprites for the price icon.
 */
#include "hub/UIModuleBountyRefresh.h"

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/UISystemBountyTask.h"
#include "model/AccountInfo.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

UIModuleBountyRefresh::UIModuleBountyRefresh() = default;
UIModuleBountyRefresh::~UIModuleBountyRefresh() = default;

void UIModuleBountyRefresh::Register() {
  auto registration = ComponentRegistry::Register<UIModuleBountyRefresh>("UIModuleBountyRefresh");
  UIModule::AddProperties(registration)
      .EntryPoint("OnButtonRefresh", &UIModuleBountyRefresh::OnButtonRefresh)
      .EntryPoint("OnButtonClose", &UIModuleBountyRefresh::OnButtonClose);
}

void UIModuleBountyRefresh::SetOwner(UISystemBountyTask* board) { mOwner = Ref<UISystemBountyTask>(board); }

void UIModuleBountyRefresh::Init() {
  // Every Refresh comes through here; without the guard, one click on OK would run OnButtonRefresh
  // once for each earlier pass.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  for (const char* path : {"Background", "Window/ButtonClose", "Window/ButtonCancel"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* ok = root.GetComponentAt<Button>("Window/ButtonOK"))
    ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonRefresh(); });
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header/Title", "bounty_task_refresh_title");
  label("Window/ButtonOK/Label", "ok");
  label("Window/ButtonCancel/Label", "cancel");
  mLabelPrice = Ref<Text>(root.GetComponentAt<Text>("Window/Content/PriceBG/Price"));
  if (GameObject* thumbnail = root.Find("Window/Content/Thumbnail"))
    mInfoFiller = std::make_unique<UIInfoFiller::Merchandise>(thumbnail, true);
}

void UIModuleBountyRefresh::Refresh() {
  Init();
  const int32_t slots = UISystemBountyTask::GetRefreshCount();
  // Three waiting slots at 50 each give 150.
  mRefreshPrice = slots * Defines::BountyTaskRefreshPrice;
  const UISystemBountyTask* board = mOwner.Get();
  // Without a board or its sprites the icon is left as it was, but the price text is still
  // written.
  const UIRuntimeSpriteHolder* sprites = board ? board->sprites() : nullptr;
  if (mInfoFiller && sprites) mInfoFiller->Refresh(MerchInfo::Of(MerchType::Money1, 0, mRefreshPrice), true, *sprites);
  if (Text* label = mLabelPrice.Get())
    label->SetText(TextFormat::Format(Localization::Get("bounty_task_refresh_price"), mRefreshPrice, slots));
}

// The panel starts to close whatever the outcome. A balance equal to the price is enough: with 150
// to pay, 149 leads to the popup. Without account data the balance counts as 0.
void UIModuleBountyRefresh::OnButtonRefresh() {
  TransitionOut();
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  const int64_t balance = account ? account->mMoney[1] : 0;
  if (balance >= mRefreshPrice) {
    // Nothing is deducted here, and the call passes neither the price nor the slot count.
    ServerRequest::BountyTaskRefresh();
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("not_enough_summon_gold_resource")))
    box->OnOK.AddListener([] { RegisteredScreen::OpenScene("UISystemPurchaseGoldPopup", "PurchaseGoldPopup"); });
}
