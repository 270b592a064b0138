// The zone facility's menu on the map HUD, shared by the map modes: its options packed
// into their slots, and the confirmations and requests behind them. The zone's record
// and descriptor come from the mode's screen.

#include <functional>
#include <string>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/UISystemMapMarkers.h"
#include "model/RealmHelper.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "tables/RealmLevelTable.h"
#include "tables/RealmTutorTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

// Runs the facility's menu: the marker owns the widgets, while the screen's button methods hold
// the actions. The constructor finds the slots and buttons and wires each button to its screen
// method; RefreshButtonAvailability then packs the options that apply, and the marker's Tick only
// re-checks whether the next level can be paid. Resting, levelling up and resetting send their
// request from a popup's OK, whereas the tutor option opens its screen directly.
constexpr std::string_view kTutorScreen = "UISystemRealmTutor";
constexpr const char* kTutorScene = "RealmTutor";

// Indexed by the Option enum, as are the labels, the handlers, mButtons and the availability
// flags. A new or moved option must change in all of them together.
constexpr const char* kOptionButtons[] = {"Options/ButtonRest", "Options/ButtonTutor", "Options/ButtonLevelUp",
                                          "Options/ButtonReset"};
constexpr const char* kOptionLabels[] = {"realm_facility_rest", "realm_facility_tutor", "realm_facility_levelup",
                                         "realm_facility_reset"};

// A notice with the OK button only.
void Notice(std::string_view key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}

// A question with OK and Cancel; OK runs the action while the screen lives.
void Confirm(const std::string& text, UISystem& screen, std::function<void()> onOK) {
  // When no popup can be shown the action is dropped; it never runs without an OK.
  UISystemPopupBox* box = UISystemPopupBox::Show(text);
  if (!box) return;
  box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(&screen), std::move(onOK));
}

}  // namespace

// ---- The marker ----------------------------------------------------------------------

UISystemMapMarkers::FacilityMarker::FacilityMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor)
    : PlaceMarker(owner, root, anchor) {
  // Children are looked up once, here. A missing one leaves an empty Ref, which the later methods
  // test, so a template may lack an option or a slot.
  mOptions = Ref<GameObject>(root.Find("Options"));
  if (Text* name = root.GetComponentAt<Text>("Desc/Label")) name->SetText(Localization::Get("realm_facility_name"));
  for (int i = 0; i < numSlots; ++i)
    mSlots[static_cast<std::size_t>(i)] = Ref<GameObject>(root.Find(TextFormat::Format("Options/Layout/Slot{0}", i)));
  using Handler = void (UISystemMapMarkers::*)();
  constexpr Handler handlers[] = {&UISystemMapMarkers::OnButtonRest, &UISystemMapMarkers::OnButtonTutor,
                                  &UISystemMapMarkers::OnButtonLevelUp, &UISystemMapMarkers::OnButtonReset};
  for (std::size_t i = 0; i < mButtons.size(); ++i) {
    GameObject* button = root.Find(kOptionButtons[i]);
    mButtons[i] = Ref<GameObject>(button);
    if (Text* label = button ? button->GetComponentAt<Text>("Label/Text") : nullptr)
      label->SetText(Localization::Get(kOptionLabels[i]));
    // The listener belongs to the button and holds the screen through a Ref, so a tap that arrives
    // after the screen is gone does nothing.
    if (Button* b = button ? button->GetComponent<Button>() : nullptr)
      b->onClick().AddListener(Ref<Object>(button), [screen = Ref<UISystemMapMarkers>(&owner), handler = handlers[i]] {
        if (UISystemMapMarkers* s = screen.Get()) (s->*handler)();
      });
  }
}

// Packs from Slot0 again on each call. For example, with the rest already used and the other three
// available, tutor takes Slot0, level up Slot1 and reset Slot2, and the rest button is hidden.
void UISystemMapMarkers::FacilityMarker::RefreshButtonAvailability() {
  const std::optional<FacilityZone> zone = mOwner->CurrentFacilityZone();
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  const auto tutor = zone ? RealmTutorTable::Get(zone->tutorSkillKind) : nullptr;
  const auto nextLevel = RealmLevelTable::Get(static_cast<int16_t>(save.mLevel + 1));
  // Without a zone record, rest and tutor are off, but the level-up option still depends on the
  // level table alone and reset is always offered.
  const bool available[] = {
      zone && zone->energyRefillUse == 0,
      zone && tutor && zone->tutorUse < tutor->mMaxUse,
      nextLevel != nullptr,
      true,
  };
  std::size_t next = 0;
  for (std::size_t i = 0; i < mButtons.size(); ++i) {
    GameObject* button = mButtons[i].Get();
    if (!button) continue;
    // next moves on only after a button is placed, which closes the gaps left by hidden options.
    GameObject* slot = next < mSlots.size() ? mSlots[next].Get() : nullptr;
    const bool shown = available[i] && slot;
    button->SetActive(shown);
    if (!shown) continue;
    button->SetParent(slot, false);
    // Centred after the change of parent, because the position is relative to the slot.
    SetCanvasPosition(*button, {0.0f, 0.0f});
    ++next;
  }
  RefreshAffordable();
}

// Follows the balance only. A change in which options apply needs RefreshFacility.
void UISystemMapMarkers::FacilityMarker::Tick(float deltaTime) {
  (void)deltaTime;
  RefreshAffordable();
}

void UISystemMapMarkers::FacilityMarker::RefreshAffordable() {
  // A level the balance does not cover looks unusable.
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  // The price is that of the level after the current one: at a price of 300, a balance of 300 is
  // enough and 299 is not. With no further level the button is left as it is, since packing has
  // hidden it.
  const auto nextLevel = RealmLevelTable::Get(static_cast<int16_t>(save.mLevel + 1));
  GameObject* levelUp = mButtons[static_cast<std::size_t>(Option::LevelUp)].Get();
  if (levelUp && nextLevel)
    ExtensionFunctions::SetInteractable(levelUp->GetComponent<Button>(),
                                        save.mCurrency >= nextLevel->mRequireExperience);
}

// A hidden button keeps its last slot as parent, so its active flag must be tested before the
// parent is compared.
int UISystemMapMarkers::FacilityMarker::SlotOf(Option option) const {
  const GameObject* button = mButtons[static_cast<std::size_t>(option)].Get();
  if (!button || !button->activeSelf()) return -1;
  for (std::size_t i = 0; i < mSlots.size(); ++i)
    if (button->parent() == mSlots[i].Get()) return static_cast<int>(i);
  return -1;
}

// Replaces the base behaviour, so no callback runs here; the options' own buttons do the work.
void UISystemMapMarkers::FacilityMarker::OnTapped() {
  if (mExpanded) return;
  mExpanded = true;
  if (GameObject* options = mOptions.Get()) options->SetActive(true);
}

// ---- The screen's part ---------------------------------------------------------------

UISystemMapMarkers::FacilityMarker* UISystemMapMarkers::AddFacilityMarker(GameObject& anchor) {
  FacilityMarker* marker = AddMarker<FacilityMarker>("FacilityTemplate", anchor);
  // The marker list owns the marker and this is only a shortcut to it. A failed add leaves the
  // former one in place.
  if (marker) mFacilityMarker = marker;
  return marker;
}

void UISystemMapMarkers::RefreshFacility() {
  if (mFacilityMarker) mFacilityMarker->RefreshButtonAvailability();
}

// The energy is worked out for the question's text only; the request carries no amount.
void UISystemMapMarkers::OnButtonRest() {
  const std::optional<FacilityZone> zone = CurrentFacilityZone();
  if (!zone) return;
  Confirm(TextFormat::Format(Localization::Get("realm_rest_confirm"),
                             RealmHelper::CalculateRestRecoveryEnergy(zone->zoneLevel), "1"),
          *this, [] { ServerRequest::RealmRest(); });
}

void UISystemMapMarkers::OnButtonTutor() { (void)RegisteredScreen::OpenScene(kTutorScreen, kTutorScene); }

void UISystemMapMarkers::OnButtonLevelUp() {
  const int16_t level = LocalRealm::saveState().mLevel;
  // Tested before the table is read: at level 49 the row for 50 is priced, at 50 the notice
  // appears.
  if (level >= levelCap) return Notice("realm_level_reach_cap");
  const auto row = RealmLevelTable::Get(static_cast<int16_t>(level + 1));
  if (!row) return;
  // Copied by value into the OK action, which outlives this call, so the price checked is the one
  // the question showed.
  const int32_t price = row->mRequireExperience;
  Confirm(TextFormat::Format(Localization::Get("realm_purchase_level_confirm"), RealmHelper::CurrencyString(price)),
          *this, [price] {
            // The balance is read again: it may have changed while the question was open.
            if (LocalRealm::CheckCurrency(price, true)) ServerRequest::RealmPurchaseLevel();
          });
}

void UISystemMapMarkers::OnButtonReset() {
  const std::optional<FacilityZone> zone = CurrentFacilityZone();
  const RealmZoneInfo* info = CurrentZoneInfo();
  if (!zone || !info) {
    Log::Warning("{0}: the current zone is not known; no reset", gameObject().name());
    return;
  }
  // The menu offers reset at any zone level, so the limit is applied here: with a maximum of 5,
  // level 4 asks and level 5 gets the notice.
  if (zone->zoneLevel >= info->mMaxLevel) return Notice("realm_reset_limit_reached");
  Confirm(Localization::Get("realm_reset_confirm"), *this, [] { ServerRequest::RealmZoneIncreaseLevel(); });
}
