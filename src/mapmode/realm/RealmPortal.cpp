/*
 * Ties a map portal to a neighbouring zone and decides what a tap on it does. Setup stores the
 * target and whether the current zone counts as a cage, so it has to run before the first tap. A
 * tap on a locked portal shows a notice, one with no cooldown running sends the enter request at
 * once, and otherwise a price is computed and asked for in a popup.
 */
#include "mapmode/realm/RealmPortal.h"

#include <climits>
#include <cmath>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/UISystemRealmMarkers.h"
#include "model/RealmHelper.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalRealm.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

bool CurrentZoneCleared() {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  return zone && zone->mFacilityUnlocked;
}

}  // namespace

void RealmPortal::Register() { ComponentRegistry::Register<RealmPortal>("RealmPortal"); }

void RealmPortal::Setup(const RealmZoneInfo& nextZone) {
  mNextZone = nextZone.mZoneId;
  mIsCageZone = IsCageZone(RealmMode::GetZone(LocalRealm::saveState().mCurrentZone), LocalRealm::currentZone());
  BindNextZone();
}

bool RealmPortal::IsCageZone(const RealmZoneInfo* zone, const DataStructure::RealmZoneInstance* instance) {
  return zone && zone->isCageZone() && instance && instance->mZoneLevel == zone->mBaseLevel;
}

// The cage flag stays as Setup left it, while the cleared state is read anew on each call, so the
// portal unlocks without another Setup.
bool RealmPortal::isLocked() const { return mIsCageZone && !CurrentZoneCleared(); }

bool RealmPortal::ZoneCleared() const { return CurrentZoneCleared(); }

int32_t RealmPortal::CurrentZone() const { return LocalRealm::saveState().mCurrentZone; }

int32_t RealmPortal::EntryPrice(int64_t remaining, int32_t cooldown, float priceRate, int16_t level) {
  // Without a cooldown rule (a zero would divide by zero) the whole price is asked.
  const float left = cooldown > 0 ? static_cast<float>(remaining) / static_cast<float>(cooldown) : 1.0f;
  // With 31 of 120 left, rate 2 and level 10 this is 0.258 * 20 = 5.17, rounded up to 6.
  const float price = std::ceil(left * (priceRate * static_cast<float>(level)));
  if (!(price > 0.0f)) return 0;
  // 2147483520 is the largest float below 2^31; casting a greater one to int32_t would be
  // undefined.
  return price >= 2147483520.0f ? INT32_MAX : static_cast<int32_t>(price);
}

void RealmPortal::OnPortalTapped() {
  if (isLocked()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("realm_portal_locked")))
      box->SetButtonLayout(1);
    return;
  }
  const int16_t next = mNextZone;
  const DataStructure::RealmPortalInstance* portal = LocalRealm::GetPortal(LocalRealm::saveState().mCurrentZone, next);
  const int64_t now = ServerReplication::serverTime();
  // The end time itself counts as over, so the price below starts from a remainder of at least 1.
  if (!portal || now >= portal->mCooldownEndTime) return ServerRequest::RealmZoneEnter(next);
  const ServerReplication::RealmModule& rules = ServerReplication::realmModule();
  const int32_t price = EntryPrice(portal->mCooldownEndTime - now, rules.mPortalCooldown,
                                   rules.mPortalActivatePriceRate, LocalRealm::saveState().mLevel);
  UISystemPopupBox* box = UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get("realm_portal_pay_confirm"), RealmHelper::CurrencyString(price)));
  if (!box) return;
  // Price and zone are captured by value: the amount quoted is the amount checked on OK, however
  // long the box was open.
  box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(this), [price, next] {
    if (LocalRealm::CheckCurrency(price, true)) ServerRequest::RealmZoneEnter(next);
  });
}
