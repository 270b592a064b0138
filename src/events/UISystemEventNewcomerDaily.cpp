/*
 * Draws the newcomer login rewards as a grid of days with a single claim button. Init pairs each
 * row of the reward table with a day object by position and subscribes to the claim reply, and
 * PostInit makes the first Refresh. Pressing the button only sends the request; the screen changes
 * when the reply handler has shown the loot and calls Refresh again. Entry p of mEntries belongs
 * to row p of the table, and both InitDayEntry and Refresh depend on that pairing.
 */
#include "events/UISystemEventNewcomerDaily.h"

#include <vector>

#include "core/Localization.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "tables/NewComerLoginRewardTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

constexpr const char* kNewcomerDailyScreenName = "UISystemEventNewcomerDaily";
constexpr const char* kNewcomerDailyGrid = "Window/Grid";

}  // namespace

void UISystemEventNewcomerDaily::Show() {
  // The registered opener calls Show as well, so it meets the same condition.
  if (!GuidanceManager::FirstGuidesFinished()) return;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemEventNewcomerDaily::Register() {
  auto registration = ComponentRegistry::Register<UISystemEventNewcomerDaily>(kNewcomerDailyScreenName);
  UISystem::AddProperties(registration).Property("runtimeSprites", &UISystemEventNewcomerDaily::runtimeSprites);
  RegisteredScreen::RegisterShow(kNewcomerDailyScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemEventNewcomerDaily::Init() {
  GameObject& root = gameObject();
  WidgetRefs::SetCaption(root, "Window/Title", "event_newcomer_daily_title");
  InitDayEntry();
  mButtonClaim = ButtonBinding::Bind(*this, &root, "Window/ButtonClaim", &UISystemEventNewcomerDaily::OnButtonClaim,
                                     kNewcomerDailyScreenName);
  mButtonClaimLabel = WidgetRefs::At<Text>(root, "Window/ButtonClaim/Label");
  mHighlight = WidgetRefs::Child(root, std::string(kNewcomerDailyGrid) + "/Highlight");
  // Starts hidden so that it is not seen at its layout position before Refresh has placed it.
  WidgetRefs::SetShown(mHighlight, false);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemEventNewcomerDaily::OnButtonClose,
                            kNewcomerDailyScreenName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemEventNewcomerDaily::OnButtonClose,
                            kNewcomerDailyScreenName);
  InitBanner();
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::NewComerLoginClaim, this,
                                                   &UISystemEventNewcomerDaily::HandleNewComerLoginClaim);
}

void UISystemEventNewcomerDaily::PostInit() { Refresh(); }

void UISystemEventNewcomerDaily::InitDayEntry() {
  GameObject* grid = gameObject().Find(kNewcomerDailyGrid);
  const auto& rows = NewComerLoginRewardTable::GetNewComerRewardList();
  mEntries.reserve(rows.size());
  for (std::size_t p = 0; p < rows.size(); ++p) {
    // The object's name comes from the position counted from 0, while the label below takes the
    // row's own mIndex; the two need not be equal.
    const std::string name = NewcomerLogin::DayName(static_cast<int32_t>(p));
    GameObject* day = grid ? grid->Find(name) : nullptr;
    if (!day) Log::Error("{0}: no day object {1} in {2}", kNewcomerDailyScreenName, name, kNewcomerDailyGrid);
    // An entry is added even when the day object or the row is missing, since leaving one out
    // would shift the later entries onto the wrong rows. With 7 rows and no object for position 2,
    // there are still 7 entries and entry 3 still belongs to row 3.
    NewcomerDayEntry& entry = mEntries.emplace_back(day, true);
    if (rows[p]) entry.SetDayLabel(rows[p]->mIndex);
  }
}

// Chosen once: a claim while the screen is open leaves the banner it opened with.
void UISystemEventNewcomerDaily::InitBanner() {
  GameObject& root = gameObject();
  mBannerNext = WidgetRefs::Child(root, "Window/BannerNext");
  mBannerSeven = WidgetRefs::Child(root, "Window/BannerSeven");
  mBannerText = WidgetRefs::At<Text>(root, "Window/BannerText");
  // One flag picks both the banner object and its text, so the two cannot disagree.
  const bool seven = NewcomerLogin::ShowsSevenDayBanner();
  WidgetRefs::SetShown(mBannerSeven, seven);
  WidgetRefs::SetShown(mBannerNext, !seven);
  WidgetRefs::SetText(mBannerText, NewcomerLogin::BannerText(seven));
}

void UISystemEventNewcomerDaily::Refresh() {
  const auto& rows = NewComerLoginRewardTable::GetNewComerRewardList();
  // The table is fetched again here while mEntries was sized in Init, so the loop stops at the
  // shorter of the two: 8 rows against 7 entries draw 7. An entry whose row is null is left as it
  // was.
  for (std::size_t p = 0; p < rows.size() && p < mEntries.size(); ++p)
    if (rows[p]) mEntries[p].Refresh(*rows[p], NewcomerLogin::IsClaimed(*rows[p]), runtimeSprites.Get());
  NewcomerLogin::DrawClaimButton(mButtonClaim.Get(), mButtonClaimLabel.Get());
  // Works on the entries, so it follows the loop that has just redrawn them.
  NewcomerLogin::PlaceHighlight(mHighlight.Get(), mEntries);
}

void UISystemEventNewcomerDaily::OnButtonClaim() { ServerRequest::NewComerLoginClaim(); }

void UISystemEventNewcomerDaily::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemEventNewcomerDaily::HandleNewComerLoginClaim(NetReader& reader) {
  std::vector<MerchInfo> loot = WireRecord::ReadMerchList(reader, 1);
  (void)UISystemExpeditionLootCollector::Show(Localization::Get("realm_obtainable_common_title"), &loot, nullptr,
                                              false);
  // The claimed overlays, the button and the highlight are worked out only in Refresh; without
  // this call the day just taken would still look unclaimed.
  Refresh();
}
