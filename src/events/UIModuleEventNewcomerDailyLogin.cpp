/*
 * Draws the newcomer login rewards as one entry per table row and sends the claim. Init builds
 * mEntries in row order, and Refresh pairs entry and row by position, so Init has to come first. A
 * tap only sends the request; the reply handler shows the popup and redraws. The rules for what is
 * claimed, the claim button's state and the highlight come from NewcomerLogin.
 */
#include "events/UIModuleEventNewcomerDailyLogin.h"

#include "events/NewcomerDayEntry.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "tables/NewComerLoginRewardTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/WidgetRefs.h"

namespace {

constexpr const char* kNewcomerDailyPanelName = "UIModuleEventNewcomerDailyLogin";

}  // namespace

void UIModuleEventNewcomerDailyLogin::Register() {
  auto registration = ComponentRegistry::Register<UIModuleEventNewcomerDailyLogin>(kNewcomerDailyPanelName);
  UIModule::AddProperties(registration).Property("runtimeSprites", &UIModuleEventNewcomerDailyLogin::runtimeSprites);
}

// Runs when the panel first wakes and again from TransitionIn; only the first call sets up.
void UIModuleEventNewcomerDailyLogin::Init() {
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  GameObject* grid = root.Find("Grid");
  const auto& rows = NewComerLoginRewardTable::GetNewComerRewardList();
  mEntries.reserve(rows.size());
  // An entry is added for every row, even when its day object is missing or the row is null.
  // Skipping one would shift the later entries, and Refresh would draw row p on the wrong day.
  for (std::size_t p = 0; p < rows.size(); ++p) {
    const std::string name = NewcomerLogin::DayName(static_cast<int32_t>(p));
    GameObject* day = grid ? grid->Find(name) : nullptr;
    if (!day) Log::Error("{0}: no day object {1} in Grid", kNewcomerDailyPanelName, name);
    NewcomerDayEntry& entry = mEntries.emplace_back(day, true);
    if (rows[p]) entry.SetDayLabel(rows[p]->mIndex);
  }
  mButtonClaim = ButtonBinding::Bind(*this, &root, "ButtonClaim", &UIModuleEventNewcomerDailyLogin::OnButtonClaim,
                                     kNewcomerDailyPanelName);
  mButtonClaimLabel = WidgetRefs::At<Text>(root, "ButtonClaim/Label");
  mHighlight = WidgetRefs::Child(root, "Grid/Highlight");
  // Starts hidden; PlaceHighlight decides about it at each Refresh.
  WidgetRefs::SetShown(mHighlight, false);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::NewComerLoginClaim, this,
                                                   &UIModuleEventNewcomerDailyLogin::HandleNewComerLoginClaim);
}

void UIModuleEventNewcomerDailyLogin::TransitionIn() {
  gameObject().SetActive(true);
  Init();
  Refresh();
}

void UIModuleEventNewcomerDailyLogin::TransitionOut() { gameObject().SetActive(false); }

void UIModuleEventNewcomerDailyLogin::Refresh() {
  const auto& rows = NewComerLoginRewardTable::GetNewComerRewardList();
  // The table is read afresh, so both sizes bound the loop: with 7 entries made in Init and 8 rows
  // now, the eighth row is left out. Null rows keep their entry but are not drawn.
  for (std::size_t p = 0; p < rows.size() && p < mEntries.size(); ++p)
    if (rows[p]) mEntries[p].Refresh(*rows[p], NewcomerLogin::IsClaimed(*rows[p]), runtimeSprites.Get());
  NewcomerLogin::DrawClaimButton(mButtonClaim.Get(), mButtonClaimLabel.Get());
  NewcomerLogin::PlaceHighlight(mHighlight.Get(), mEntries);
}

void UIModuleEventNewcomerDailyLogin::OnButtonClaim() { ServerRequest::NewComerLoginClaim(); }

// TransitionOut does not unsubscribe, so this can also run while the panel is hidden.
void UIModuleEventNewcomerDailyLogin::HandleNewComerLoginClaim(NetReader&) {
  NewcomerLogin::ShowClaimComplete();
  Refresh();
}
