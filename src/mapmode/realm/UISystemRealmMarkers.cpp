#include "mapmode/realm/UISystemRealmMarkers.h"

#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmMode.h"
#include "model/RealmHelper.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalRealm.h"
#include "tables/RealmLevelTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr std::string_view kTutorScreen = "UISystemRealmTutor";
constexpr const char* kTutorScene = "RealmTutor";

// A notice with the OK button only.
void Notice(std::string_view key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

// A question with OK and Cancel; OK runs the action while the screen lives.
void Confirm(const std::string& text, UISystem& screen, std::function<void()> onOK) {
  UISystemPopupBox* box = UISystemPopupBox::Show(text);
  if (!box) return;
  box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(&screen), std::move(onOK));
}

}  // namespace

void UISystemRealmMarkers::Register() {
  using S = UISystemRealmMarkers;
  auto r = ComponentRegistry::Register<S>("UISystemRealmMarkers");
  AddMarkerProperties(r);
}

const RealmZoneInfo* UISystemRealmMarkers::ZoneInfo(int16_t zoneId) const { return RealmMode::GetZone(zoneId); }

const Transform* UISystemRealmMarkers::PlayerTransform() const {
  const RealmAgent* player = RealmMode::player();
  return player ? &player->transform() : nullptr;
}

bool UISystemRealmMarkers::Exploring() const { return RealmMode::state() == RealmModeState::Explore; }

void UISystemRealmMarkers::OnMarkerRemoved(PlaceMarker& marker) {
  if (&marker == mFacilityMarker) mFacilityMarker = nullptr;
}

// ---- Adding markers ------------------------------------------------------------------

UISystemRealmMarkers::BossMarker* UISystemRealmMarkers::AddBossMarker(
    GameObject& anchor, const DataStructure::RealmEncounterInstance& encounter, ButtonCallback callback) {
  return AddMarker<BossMarker>("BossTemplate", anchor, encounter, std::move(callback));
}

UISystemMapMarkers::TreasureMarker* UISystemRealmMarkers::AddTreasureMarker(
    GameObject& anchor, const DataStructure::RealmEncounterInstance& encounter, ButtonCallback callback) {
  (void)encounter;
  return UISystemMapMarkers::AddTreasureMarker(anchor, std::move(callback));
}

UISystemRealmMarkers::FacilityMarker* UISystemRealmMarkers::AddFacilityMarker(GameObject& anchor) {
  FacilityMarker* marker = AddMarker<FacilityMarker>("FacilityTemplate", anchor);
  if (marker) mFacilityMarker = marker;
  return marker;
}

void UISystemRealmMarkers::RefreshFacility() {
  if (mFacilityMarker) mFacilityMarker->RefreshButtonAvailability();
}

// ---- Portal preview ------------------------------------------------------------------

int16_t UISystemRealmMarkers::PreviewLevel(int32_t zoneB) const {
  const RealmZoneInfo* info = ZoneInfo(static_cast<int16_t>(zoneB));
  if (info && (info->isReviveZone() || info->isTreasureZone())) return 0;
  if (const DataStructure::RealmZoneInstance* instance = LocalRealm::GetZoneInstance(zoneB))
    return instance->mZoneLevel;
  return info ? info->mBaseLevel : int16_t{0};
}

std::string UISystemRealmMarkers::PortalDescription(int32_t zoneB) const {
  const int16_t level = PreviewLevel(zoneB);
  std::string text = LevelPreview(level, LocalRealm::saveState().mLevel);
  // A cage zone not yet cleared at its base level: its portal says so.
  const RealmZoneInfo* info = ZoneInfo(static_cast<int16_t>(zoneB));
  if (info && info->isCageZone()) {
    const DataStructure::RealmZoneInstance* instance = LocalRealm::GetZoneInstance(zoneB);
    if (level == info->mBaseLevel && (!instance || !instance->mFacilityUnlocked))
      text = TextFormat::Format("{0} {1}", text, Localization::Get("realm_zone_cage"));
  }
  return text;
}

// ---- Facility options ----------------------------------------------------------------

void UISystemRealmMarkers::OnButtonRest() {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  if (!zone) return;
  Confirm(TextFormat::Format(Localization::Get("realm_rest_confirm"),
                             RealmHelper::CalculateRestRecoveryEnergy(zone->mZoneLevel), "1"),
          *this, [] { ServerRequest::RealmRest(); });
}

void UISystemRealmMarkers::OnButtonTutor() { (void)RegisteredScreen::OpenScene(kTutorScreen, kTutorScene); }

void UISystemRealmMarkers::OnButtonLevelUp() {
  const int16_t level = LocalRealm::saveState().mLevel;
  if (level >= levelCap) return Notice("realm_level_reach_cap");
  const auto row = RealmLevelTable::Get(static_cast<int16_t>(level + 1));
  if (!row) return;
  const int32_t price = row->mRequireExperience;
  Confirm(TextFormat::Format(Localization::Get("realm_purchase_level_confirm"), RealmHelper::CurrencyString(price)),
          *this, [price] {
            // The balance is read again: it may have changed while the question was open.
            if (LocalRealm::CheckCurrency(price, true)) ServerRequest::RealmPurchaseLevel();
          });
}

void UISystemRealmMarkers::OnButtonReset() {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  const RealmZoneInfo* info = ZoneInfo(LocalRealm::saveState().mCurrentZone);
  if (!zone || !info) {
    Log::Warning("UISystemRealmMarkers: the current zone {0} is not known; no reset",
                 LocalRealm::saveState().mCurrentZone);
    return;
  }
  if (zone->mZoneLevel >= info->mMaxLevel) return Notice("realm_reset_limit_reached");
  Confirm(Localization::Get("realm_reset_confirm"), *this, [] { ServerRequest::RealmZoneIncreaseLevel(); });
}
