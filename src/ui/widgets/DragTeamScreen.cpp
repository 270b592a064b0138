/*
 * Runs a team editor around two hero lists whose callbacks are wired once in Preparation. A drop
 * is converted back to a hero, offered to the mode through PlaceInSlot or RemoveFromTeam, and only
 * a reported change reaches PartyEdited. That sets mPartyDirty and redraws slots and marks from
 * CurrentTeam, so the mode's team is the source of what is shown. Closing sends the team if the
 * flag is set.
 */
#include "ui/widgets/DragTeamScreen.h"

#include <span>

#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UITeamHelper.h"

namespace {

template <class T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Entries named by their place ("Slot0", "Pawn3"), so that a path names one of them.
void NameEntries(const UIModulePawnListing& list, const char* prefix) {
  // The number advances only for entries that have an object, so the names run without gaps.
  int index = 0;
  for (const auto& entry : list.Entries())
    if (GameObject* object = entry->object()) object->SetName(TextFormat::Format("{0}{1}", prefix, index++));
}

}  // namespace

DragTeamScreen::DragTeamScreen(const Profile& profile) : mProfile(profile) {}
DragTeamScreen::~DragTeamScreen() = default;

void DragTeamScreen::ShowScene(const char* scene) { (void)SceneManager::LoadScene(scene, LoadSceneMode::Additive); }

int DragTeamScreen::CompareTeamFirst(const PawnPtr& a, const PawnPtr& b, SlotFunction slotOf) {
  // An empty place sorts after a hero, and two empty places are equal, which keeps the ordering
  // consistent for a sort.
  if (!a || !b) return a ? -1 : (b ? 1 : 0);
  const int16_t slotA = slotOf(a->id());
  const int16_t slotB = slotOf(b->id());
  const bool inA = slotA >= 0, inB = slotB >= 0;
  // Slots 2 and 0 give 1, so the hero of slot 0 comes first. A hero in slot 3 against one outside
  // the team gives -1 whatever their ids; ids 7 and 5, both outside, give 1.
  if (inA && inB) return Order(slotA, slotB);
  if (inA != inB) return inA ? -1 : 1;
  return Order(a->id(), b->id());
}

UIModulePawnListing* DragTeamScreen::mainList() const { return mMainList.Get(); }
UIModulePawnListing* DragTeamScreen::partyList() const { return mPartyList.Get(); }

bool DragTeamScreen::CanOpenDetail(const Wrapper::Pawn&) const { return true; }

// ---- Creation ---------------------------------------------------------------------------

void DragTeamScreen::Init() {
  GameObject& root = gameObject();
  mMainList = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Content"));
  mPartyList = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/TeamSection"));
  // A missing list is only logged; the screen carries on, and the methods below check each list
  // before using it.
  if (!mMainList || !mPartyList)
    Log::Error(TextFormat::Format("{0}: the scene lacks Window/Content or Window/TeamSection", mProfile.name));
  mDragTemplate = Ref<GameObject>(root.Find("Window/DragTemplate"));
  mOnDutyTemplate = Ref<GameObject>(root.Find("Window/Content/Grid/OnDutyTemplate"));
  mFallenTemplate = Ref<GameObject>(root.Find("Window/Content/Grid/FallenTemplate"));
  // The templates are kept as sources for copies and must not show themselves.
  for (const Ref<GameObject>& hidden : {mDragTemplate, mOnDutyTemplate, mFallenTemplate})
    if (GameObject* object = hidden.Get()) object->SetActive(false);

  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &DragTeamScreen::OnButtonClose, mProfile.name);
  (void)ButtonBinding::Bind(*this, &root, "Background", &DragTeamScreen::OnButtonClose, mProfile.name);
  (void)ButtonBinding::Bind(*this, &root, "Window/TeamSection/ButtonSettings", &DragTeamScreen::OnButtonSettings,
                            mProfile.name);
}

Routine DragTeamScreen::Preparation() {
  // The lists are wired before the screen shows: a drag may start on its first frame.
  const Ref<DragTeamScreen> self(this);
  if (UIModulePawnListing* list = mMainList.Get()) {
    list->SetDropCallback([this](PointerEventData& data) { OnDropOnMainList(data); });
    list->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapPawn(pawn); });
    list->SetBeginDragCallback([this] { OnMainListBeginDrag(); });
    list->SetEndDragCallback([this] { OnMainListEndDrag(); });
    // Captures the slot function rather than the screen. Slots are looked up on each comparison,
    // so a later sort sees the team as it is then.
    list->SetSortComparer(
        [slotOf = mProfile.slotOf](const PawnPtr& a, const PawnPtr& b) { return CompareTeamFirst(a, b, slotOf); });
    // A page turn rebuilds the entries, and the marks with them.
    list->SetPostRefreshFunction([this] { RefreshOnDutyMarks(); });
    if (GameObject* drag = mDragTemplate.Get()) list->ProvideDragTemplate(drag);
  }
  if (UIModulePawnListing* party = mPartyList.Get()) {
    // Each slot is its own drop target, so the callback learns which slot was hit; the hero list
    // has one drop box for the whole list.
    party->SetIndividualDropbox(true);
    party->SetIndividualDropboxCallback(
        [this](PointerEventData& data, int32_t slot) { OnDropOnPartySlot(data, slot); });
    party->SetBeginDragCallback([this] { OnPartyListBeginDrag(); });
    party->SetEndDragCallback([this] { OnPartyListEndDrag(); });
    party->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapPawn(pawn); });
    if (GameObject* drag = mDragTemplate.Get()) party->ProvideDragTemplate(drag);
  }
  // Slots are filled before OnListsWired, so a mode's override finds them already shown.
  RefreshPartyList();
  OnListsWired();
  co_await WaitSeconds(mainListDelay);
  // The screen may be destroyed during the wait, so the handle is tested before any member is
  // touched.
  if (self) RefreshMainList();
}

// ---- Lists ------------------------------------------------------------------------------

void DragTeamScreen::RefreshPartyList() {
  UIModulePawnListing* party = mPartyList.Get();
  if (!party) return;
  // Held in a local because the span passed to Refresh only views the array and does not own it.
  const TeamSlots shown = CurrentTeam();
  party->Refresh(std::span<const PawnPtr>(shown));
  NameEntries(*party, "Slot");
  // The marks hang on the entries just refreshed, and a changed team also changes which heroes of
  // the other list are on duty.
  RefreshOnDutyMarks();
}

void DragTeamScreen::RefreshMainList() {
  const std::vector<PawnPtr> listed = ListedPawns();
  if (UIModulePawnListing* list = mMainList.Get()) list->RefreshWithPageTurner(listed);
  // Set even when the list is missing; it records that the fill has been reached, not that heroes
  // are shown. No marks are placed here, as that is left to the post-refresh function set in
  // Preparation.
  mMainListFilled = true;
  OnMainListRefreshed();
}

GameObject* DragTeamScreen::PlaceMark(GameObject* source, GameObject& entry, const char* name) {
  GameObject* mark = UITeamHelper::PlaceMarker(source, entry, name);
  // Recording the mark is what lets the next RefreshOnDutyMarks destroy it, so a mode's marks
  // should be placed through here to avoid piling up.
  if (mark) mOnDutyMarks.emplace_back(mark);
  return mark;
}

void DragTeamScreen::RefreshOnDutyMarks() {
  for (Ref<GameObject>& mark : mOnDutyMarks)
    if (GameObject* object = mark.Get()) Object::DestroyImmediate(object);
  mOnDutyMarks.clear();
  // A fallen hero stays draggable (it may leave the team) but is drawn under the fallen
  // mark in both lists.
  const auto markFallen = [this](UIModulePawnListing& listing) {
    // Without a fallen template both lists simply go without that mark.
    GameObject* fallen = mFallenTemplate.Get();
    if (!fallen) return;
    for (const auto& entry : listing.Entries())
      if (entry->mPawn && entry->object() && IsFallen(*entry->mPawn)) PlaceMark(fallen, *entry->object(), "Fallen");
  };
  if (UIModulePawnListing* party = mPartyList.Get()) markFallen(*party);
  UIModulePawnListing* list = mMainList.Get();
  // The slots have their fallen marks by now; without the hero list neither on-duty marks nor the
  // mode's own are placed.
  if (!list) return;
  NameEntries(*list, "Pawn");
  markFallen(*list);
  // A fallen hero in slot 1 gets "Fallen" alone when fallenOnDuty is false, and "OnDuty" as well
  // when it is true. Any slot from 0 up counts as in the team.
  if (GameObject* source = mOnDutyTemplate.Get())
    for (const auto& entry : list->Entries())
      if (entry->mPawn && entry->object() && SlotOf(entry->mPawn->id()) >= 0 &&
          (mProfile.fallenOnDuty || !IsFallen(*entry->mPawn)))
        PlaceMark(source, *entry->object(), "OnDuty");
  // Last, so that the mode adds its marks after the shared ones and to entries already named.
  PlaceModeMarks();
}

void DragTeamScreen::PartyEdited() {
  // Stays set until the close, so moving a hero away and back still sends the team. The hero list
  // is not refilled or sorted again here; only its marks change.
  mPartyDirty = true;
  RefreshPartyList();
}

// ---- Drag and drop ----------------------------------------------------------------------

void DragTeamScreen::OnMainListBeginDrag() {
  if (UIModulePawnListing* party = mPartyList.Get()) party->ActivateIndividualDropbox();
}

void DragTeamScreen::OnMainListEndDrag() {
  UIModulePawnListing* party = mPartyList.Get();
  // The slots' drop boxes serve drags from both lists. With two pointers, a slot's hero may still
  // be in the air when this drag ends, and its targets must stay.
  if (party && party->dragCount() == 0) party->DeactivateIndividualDropbox();
}

void DragTeamScreen::OnPartyListBeginDrag() {
  if (UIModulePawnListing* party = mPartyList.Get()) party->ActivateIndividualDropbox();
  if (UIModulePawnListing* list = mMainList.Get()) list->ActivateDropbox();
}

void DragTeamScreen::OnPartyListEndDrag() {
  UIModulePawnListing* list = mMainList.Get();
  if (list) list->DeactivateDropbox();
  UIModulePawnListing* party = mPartyList.Get();
  // The same rule from the other side: the slots keep taking drops while a hero of the main list
  // is still being dragged.
  if (party && (!list || list->dragCount() == 0)) party->DeactivateIndividualDropbox();
}

void DragTeamScreen::OnDropOnPartySlot(PointerEventData& data, int32_t slot) {
  if (closing() || slot < 0 || slot >= kTeamSize) return;
  PawnPtr dragged;
  // The pointer data does not say which list it came from, so the hero list is asked first and the
  // slots second. A hero from a slot is how the team gets reordered.
  if (UIModulePawnListing* list = mMainList.Get()) dragged = list->ConvertPointerDataToPawn(data);
  if (!dragged)
    if (UIModulePawnListing* party = mPartyList.Get()) dragged = party->ConvertPointerDataToPawn(data);
  if (dragged && PlaceInSlot(dragged, slot)) PartyEdited();
}

void DragTeamScreen::OnDropOnMainList(PointerEventData& data) {
  if (closing()) return;
  UIModulePawnListing* party = mPartyList.Get();
  // Only the slots' list is asked, so a drag that began in the hero list yields no hero here.
  const PawnPtr dragged = party ? party->ConvertPointerDataToPawn(data) : nullptr;
  // A hero of the list dropped on the list changes nothing.
  if (dragged && SlotOf(dragged->id()) >= 0 && RemoveFromTeam(dragged)) PartyEdited();
}

// ---- Buttons ----------------------------------------------------------------------------

void DragTeamScreen::OnTapPawn(const PawnPtr& pawn) {
  if (!pawn || closing() || !CanOpenDetail(*pawn)) return;  // an empty slot does nothing
  // The hero's id is the first of the three arguments; the other two are passed as 0.
  RegisteredScreen::OpenScene(mProfile.detail.type, mProfile.detail.scene, {pawn->id(), 0, 0});
}

void DragTeamScreen::OnButtonSettings() {
  if (closing()) return;
  RegisteredScreen::OpenScene(mProfile.settings.type, mProfile.settings.scene);
}

void DragTeamScreen::OnButtonClose() {
  // The guard keeps a second press, on the button or the background, from closing again.
  if (!closing()) Close(closeLinger);
}

void DragTeamScreen::ShowNotice(const std::string& text) {
  UISystemPopupBox* box = UISystemPopupBox::Show(text);
  if (!box) return;
  // Without a main canvas the box is put under this screen's own object instead.
  if (!UIStatics::mainCanvas()) box->gameObject().SetParent(&gameObject(), false);
  box->SetButtonLayout(1);
}

void DragTeamScreen::AboutToClose() {
  AnimatedScreen::AboutToClose();
  if (!mPartyDirty) return;
  // Cleared before SendTeam, so a repeated call finds nothing left to send.
  mPartyDirty = false;  // sent once, however the screen goes
  SendTeam();
}
