/*
 * Runs the newcomer login panel with one claim button per day. Init sets the banner texts and
 * subscribes to the reply, PostInit builds the entries and draws them, and a tap only sends a
 * request. Nothing changes on screen until the reply arrives, when the derived class answers it
 * and the panel redraws from the account's counters.
 */
#include "events/NewcomerDaysPanel.h"

#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "tables/NewComerLoginRewardTable.h"
#include "ui/framework/WidgetRefs.h"

void NewcomerDaysPanel::Init() {
  GameObject& root = gameObject();
  mBannerNext = WidgetRefs::Child(root, "BannerNext");
  mBannerSeven = WidgetRefs::Child(root, "BannerSeven");
  // Each banner carries its own invitation.
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "BannerNext/Caption"), NewcomerLogin::BannerText(false));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "BannerSeven/Caption"), NewcomerLogin::BannerText(true));
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::NewComerLoginClaim, this,
                                                   &NewcomerDaysPanel::HandleNewComerLoginClaim);
}

void NewcomerDaysPanel::PostInit() {
  InitDayEntry();
  Refresh();
}

void NewcomerDaysPanel::InitDayEntry() {
  // Clearing first lets the method run again without doubling the entries.
  mEntries.clear();
  const auto& rows = NewComerLoginRewardTable::GetNewComerRewardList();
  mEntries.reserve(rows.size());
  const Ref<NewcomerDaysPanel> self(this);
  for (std::size_t p = 0; p < rows.size(); ++p) {
    const std::string name = NewcomerLogin::DayName(static_cast<int32_t>(p));
    GameObject* day = gameObject().FindDeep(name);
    // A missing object is logged but still gets an entry, so that entry p keeps matching row p in
    // Refresh.
    if (!day) Log::Error("{0}: no day object {1}", mName, name);
    // With 7 rows, positions 0 to 5 get a tooltip in any case, and position 6 only when
    // mLastDayTooltip is set.
    NewcomerDayEntry& entry = mEntries.emplace_back(day, mLastDayTooltip || p + 1 < rows.size());
    // The listener goes through a Ref and checks it, so a click after the panel is gone does
    // nothing.
    if (Button* button = entry.buttonReceived())
      button->onClick().AddListener(Ref<Object>(this), [self] {
        if (NewcomerDaysPanel* panel = self.Get()) panel->OnButtonReceived();
      });
  }
}

void NewcomerDaysPanel::Refresh() {
  const auto& rows = NewComerLoginRewardTable::GetNewComerRewardList();
  // Bounded by both lists, so a reply that comes before PostInit has built the entries only
  // updates the banners.
  for (std::size_t p = 0; p < rows.size() && p < mEntries.size(); ++p) {
    if (!rows[p]) continue;
    mEntries[p].Refresh(*rows[p], NewcomerLogin::IsClaimed(*rows[p]), runtimeSprites.Get());
    mEntries[p].SetReceiveActived(NewcomerLogin::IsClaimableAt(static_cast<int32_t>(p)));
  }
  InitBanner();
}

void NewcomerDaysPanel::InitBanner() {
  const bool seven = NewcomerLogin::ShowsSevenDayBanner();
  WidgetRefs::SetShown(mBannerSeven, seven);
  WidgetRefs::SetShown(mBannerNext, !seven);
}

void NewcomerDaysPanel::OnButtonReceived() { ServerRequest::NewComerLoginClaim(); }

void NewcomerDaysPanel::HandleNewComerLoginClaim(NetReader& reader) {
  // The answer comes first because it reads the reply; the redraw itself takes nothing from the
  // reader.
  AnswerClaim(reader);
  Refresh();
}
