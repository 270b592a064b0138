/*
 * Builds the revive window from the run cache and turns the player's picks into one server
 * request. Init binds the scene's widgets and callbacks, then PostInit fills the list with heroes
 * and draws the first price. Each accepted tap changes mSelection, which HeroPickerPopup keeps,
 * and RefreshPrice derives mPrice from it. OnButtonConfirm relies on that stored mPrice, so a
 * change to the selection must be followed by RefreshPrice before the player can confirm.
 */
#include "mapmode/realm/UISystemRealmReviveAlly.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/RealmHelper.h"
#include "model/RealmPawnView.h"
#include "model/ServerRequestBattle.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIHelper.h"

void UISystemRealmReviveAlly::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmReviveAlly>("UISystemRealmReviveAlly");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemRealmReviveAlly", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmReviveAlly::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemRealmReviveAlly::Init() {
  GameObject& root = gameObject();
  mListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Content/PawnListing"));
  mHighlightTemplate = Ref<GameObject>(root.Find("Window/Content/PawnListing/Grid/HighlightTemplate"));
  // The template is hidden before the list is filled, so the bare marker does not show over the
  // grid.
  if (mHighlightTemplate) mHighlightTemplate->SetActive(false);
  mCostDesc = Ref<Text>(root.GetComponentAt<Text>("Window/Cost/Desc"));
  mCostLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Cost/PriceBg/Price"));
  if (UIModulePawnListing* listing = mListing.Get()) {
    listing->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapPawn(pawn); });
    // A page turn puts other heroes in the grid cells, so the marks have to be worked out again
    // for the new page.
    listing->SetPageTurnCallback([this] { RefreshHighlights(); });
    listing->SetSortComparer(&HeroPickerPopup::ComparePicks);
  } else {
    Log::Error("UISystemRealmReviveAlly: the scene has no hero list at Window/Content/PawnListing");
  }
  const auto setLabel = [&root](const char* path, const std::string& text) {
    if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
  };
  setLabel("Window/Header/Title", Localization::Get("realm_revive_ally_title"));
  setLabel("Window/Hint", Localization::Get("realm_revive_ally_hint"));
  setLabel("Window/Content/PawnListing/Grid/Placeholder", Localization::Get("realm_revive_ally_none"));
  setLabel("Window/ButtonLayout/ButtonOK/Label", Localization::Get("ok"));
  if (Button* ok = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK"))
    ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonConfirm(); });
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* close = root.GetComponentAt<Button>(path))
      close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
}

void UISystemRealmReviveAlly::PostInit() {
  // The limit must be set before the first tap can reach TogglePick.
  mMaxSelection = ServerReplication::realmModule().mMaxBrigadeSize;
  // Only the run's own fallen heroes: a living or unrecruited one cannot be revived.
  std::vector<PawnPtr> fallen;
  for (const LocalRealm::PawnPtr& pawn : LocalRealm::pawns())
    if (pawn && pawn->recruited() && !pawn->alive()) fallen.push_back(pawn);
  if (UIModulePawnListing* listing = mListing.Get()) listing->RefreshWithPageTurner(fallen);
  RefreshHighlights();
  RefreshPrice();
}

void UISystemRealmReviveAlly::OnTapPawn(const PawnPtr& pawn) {
  if (!pawn || closing()) return;
  // A refused pick leaves the selection as it was, so neither the marks nor the price need
  // redrawing.
  if (!TogglePick(pawn)) return;
  RefreshHighlights();
  RefreshPrice();
}

void UISystemRealmReviveAlly::RefreshPrice() {
  // The price per hero is held in 64 bits so that the product cannot wrap before it is clamped.
  // Three heroes at 120 cost 360; three at 1,000,000,000 would make 3,000,000,000 and are held at
  // 2,147,483,647.
  const int64_t each = RealmHelper::CalculateReviveSingleCost(LocalRealm::saveState().mLevel);
  mPrice = static_cast<int32_t>(
      std::clamp<int64_t>(each * static_cast<int64_t>(mSelection.size()), 0, std::numeric_limits<int32_t>::max()));
  if (Text* desc = mCostDesc.Get())
    desc->SetText(TextFormat::Format(Localization::Get(kPriceKey), static_cast<int32_t>(mSelection.size())));
  // A price the run's currency does not cover is shown in the shortage colour.
  const std::string price = TextFormat::Format("{0:N0}", mPrice);
  // The check passes false here because it runs on each redraw; the call in OnButtonConfirm passes
  // true, which brings up the shortage popup.
  if (Text* cost = mCostLabel.Get())
    cost->SetText(LocalRealm::CheckCurrency(mPrice, false)
                      ? price
                      : StringHelper::ColorString(price, UIHelper::fontColorInsufficientCurrencyHashcodeB));
}

void UISystemRealmReviveAlly::OnButtonConfirm() {
  if (closing()) return;
  if (!mSelection.empty()) {
    if (!LocalRealm::CheckCurrency(mPrice, true)) return;  // the popup tells; the window stays
    // The request takes raw pointers borrowed from mSelection, which keeps its own hold on the
    // heroes for the length of the call.
    std::vector<const Wrapper::Pawn*> picked;
    picked.reserve(mSelection.size());
    for (const PawnPtr& pawn : mSelection) picked.push_back(pawn.get());
    ServerRequest::RealmReviveAlly(picked);
  }
  // Reached with nobody picked as well as after a request; the window does not wait for the
  // server's answer.
  Close(kCloseLinger);
}

void UISystemRealmReviveAlly::OnButtonClose() { CloseWithoutAnswer(); }
