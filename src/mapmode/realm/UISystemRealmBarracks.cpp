#include "mapmode/realm/UISystemRealmBarracks.h"

#include <array>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/realm/RealmMode.h"
#include "model/RealmPawnView.h"
#include "model/ServerRequestBattle.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalRealm.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UITeamHelper.h"

namespace {

constexpr const char* kBarracksOwner = "UISystemRealmBarracks";
constexpr const char* kPawnScreen = "UISystemRealmPawn";
constexpr const char* kPawnScene = "RealmPawn";
constexpr const char* kSettingsScreen = "UISystemRealmTeamSettings";
constexpr const char* kSettingsScene = "RealmTeamSettings";

template <class T>
int Order(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Entries named by their place ("Slot0", "Pawn3"), so that a path names one of them.
void NameEntries(const UIModulePawnListing& list, const char* prefix) {
  int index = 0;
  for (const auto& entry : list.Entries())
    if (GameObject* object = entry->object()) object->SetName(TextFormat::Format("{0}{1}", prefix, index++));
}

}  // namespace

UISystemRealmBarracks::UISystemRealmBarracks() = default;
UISystemRealmBarracks::~UISystemRealmBarracks() = default;

void UISystemRealmBarracks::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmBarracks>(kBarracksOwner);
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemRealmBarracks", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmBarracks::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

UISystemRealmBarracks* UISystemRealmBarracks::Current() {
  UISystemRealmBarracks* open = UISystem::Get<UISystemRealmBarracks>();
  return open && !open->closing() ? open : nullptr;
}

// ---- Rules ------------------------------------------------------------------------------

int16_t UISystemRealmBarracks::IndexInCurrentTeam(int32_t pawnID) {
  const LocalRealm::PawnPtr pawn = LocalRealm::GetPawn(pawnID);
  if (!pawn || !pawn->recruited()) return -1;
  // An order the server sent outside the four slots holds no slot (the party ignores it).
  const int16_t order = pawn->partyOrder();
  return order >= 0 && order < LocalRealm::kPartySize ? order : int16_t{-1};
}

int UISystemRealmBarracks::Comparer(const PawnPtr& a, const PawnPtr& b) {
  if (!a || !b) return a ? -1 : (b ? 1 : 0);  // empty places last
  const int16_t orderA = IndexInCurrentTeam(a->id());
  const int16_t orderB = IndexInCurrentTeam(b->id());
  const bool inA = orderA >= 0, inB = orderB >= 0;
  if (inA && inB) return Order(orderA, orderB);
  if (inA != inB) return inA ? -1 : 1;
  return Order(a->id(), b->id());
}

UIModulePawnListing* UISystemRealmBarracks::mainList() const { return mMainList.Get(); }
UIModulePawnListing* UISystemRealmBarracks::partyList() const { return mPartyList.Get(); }

// ---- Creation ---------------------------------------------------------------------------

void UISystemRealmBarracks::Init() {
  GameObject& root = gameObject();
  mMainList = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Content"));
  mPartyList = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/TeamSection"));
  if (!mMainList || !mPartyList)
    Log::Error("UISystemRealmBarracks: the scene lacks Window/Content or Window/TeamSection");
  mSizeLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Content/BarrackSize"));
  mDragTemplate = Ref<GameObject>(root.Find("Window/DragTemplate"));
  mOnDutyTemplate = Ref<GameObject>(root.Find("Window/Content/Grid/OnDutyTemplate"));
  mFallenTemplate = Ref<GameObject>(root.Find("Window/Content/Grid/FallenTemplate"));
  for (const Ref<GameObject>& hidden : {mDragTemplate, mOnDutyTemplate, mFallenTemplate})
    if (GameObject* object = hidden.Get()) object->SetActive(false);

  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemRealmBarracks::OnButtonClose, kBarracksOwner);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemRealmBarracks::OnButtonClose, kBarracksOwner);
  (void)ButtonBinding::Bind(*this, &root, "Window/TeamSection/ButtonSettings", &UISystemRealmBarracks::OnButtonSettings,
                            kBarracksOwner);

  const auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header/Title", "realm_barracks_title");
  label("Window/TeamSection/Caption", "realm_barracks_party");
  label("Window/TeamSection/ButtonSettings/Label", "realm_barracks_settings");
  label("Window/Content/Caption", "realm_barracks_bench");
  label("Window/Hint", "realm_barracks_hint");
}

Routine UISystemRealmBarracks::Preparation() {
  // The lists are wired before the screen shows: a drag may start on its first frame.
  const Ref<UISystemRealmBarracks> self(this);
  if (UIModulePawnListing* list = mMainList.Get()) {
    list->SetDropCallback([this](PointerEventData& data) { OnDropOnMainList(data); });
    list->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapPawn(pawn); });
    list->SetBeginDragCallback([this] { OnMainListBeginDrag(); });
    list->SetEndDragCallback([this] { OnMainListEndDrag(); });
    list->SetSortComparer(&UISystemRealmBarracks::Comparer);
    list->SetPostRefreshFunction([this] { RefreshOnDutyMarks(); });
    if (GameObject* drag = mDragTemplate.Get()) list->ProvideDragTemplate(drag);
  }
  if (UIModulePawnListing* party = mPartyList.Get()) {
    party->SetIndividualDropbox(true);
    party->SetIndividualDropboxCallback(
        [this](PointerEventData& data, int32_t slot) { OnDropOnPartySlot(data, slot); });
    party->SetBeginDragCallback([this] { OnPartyListBeginDrag(); });
    party->SetEndDragCallback([this] { OnPartyListEndDrag(); });
    party->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapPawn(pawn); });
    if (GameObject* drag = mDragTemplate.Get()) party->ProvideDragTemplate(drag);
  }
  RefreshPartyList();
  co_await WaitSeconds(mainListDelay);
  if (self) RefreshMainList();
}

// ---- Lists ------------------------------------------------------------------------------

void UISystemRealmBarracks::RefreshPartyList() {
  UIModulePawnListing* party = mPartyList.Get();
  if (!party) return;
  const LocalRealm::Party slots = LocalRealm::party();
  std::array<PawnPtr, LocalRealm::kPartySize> shown;
  for (std::size_t i = 0; i < slots.size(); ++i) shown[i] = slots[i];
  party->Refresh(std::span<const PawnPtr>(shown));
  NameEntries(*party, "Slot");
  RefreshOnDutyMarks();
}

void UISystemRealmBarracks::RefreshMainList() {
  const std::vector<LocalRealm::PawnPtr> recruited = LocalRealm::recruitedPawns();
  std::vector<PawnPtr> bench(recruited.begin(), recruited.end());
  if (UIModulePawnListing* list = mMainList.Get()) list->RefreshWithPageTurner(bench);
  if (Text* size = mSizeLabel.Get())
    size->SetText(
        TextFormat::Format(Localization::Get("realm_barracks_size"), recruited.size(), LocalRealm::pawns().size()));
}

void UISystemRealmBarracks::RefreshOnDutyMarks() {
  for (Ref<GameObject>& mark : mOnDutyMarks)
    if (GameObject* object = mark.Get()) Object::DestroyImmediate(object);
  mOnDutyMarks.clear();
  // A fallen hero stays draggable (it may leave the party) but is drawn under a death
  // mask in both lists, as on the map's party dashboard.
  const auto markFallen = [this](UIModulePawnListing& listing) {
    GameObject* fallen = mFallenTemplate.Get();
    if (!fallen) return;
    for (const auto& entry : listing.Entries()) {
      const auto hero = std::dynamic_pointer_cast<MapModeWrapper::Pawn>(entry->mPawn);
      if (hero && !hero->alive() && entry->object())
        mOnDutyMarks.emplace_back(UITeamHelper::PlaceMarker(fallen, *entry->object(), "Fallen"));
    }
  };
  if (UIModulePawnListing* party = mPartyList.Get()) markFallen(*party);
  UIModulePawnListing* list = mMainList.Get();
  GameObject* source = mOnDutyTemplate.Get();
  if (!list) return;
  NameEntries(*list, "Pawn");
  markFallen(*list);
  if (!source) return;
  for (const auto& entry : list->Entries())
    if (entry->mPawn && entry->object() && IndexInCurrentTeam(entry->mPawn->id()) >= 0)
      mOnDutyMarks.emplace_back(UITeamHelper::PlaceMarker(source, *entry->object(), "OnDuty"));
}

void UISystemRealmBarracks::PartyEdited() {
  mPartyDirty = true;
  RefreshPartyList();
}

// ---- Drag and drop ----------------------------------------------------------------------

void UISystemRealmBarracks::OnMainListBeginDrag() {
  if (UIModulePawnListing* party = mPartyList.Get()) party->ActivateIndividualDropbox();
}

void UISystemRealmBarracks::OnMainListEndDrag() {
  UIModulePawnListing* party = mPartyList.Get();
  if (party && party->dragCount() == 0) party->DeactivateIndividualDropbox();
}

void UISystemRealmBarracks::OnPartyListBeginDrag() {
  if (UIModulePawnListing* party = mPartyList.Get()) party->ActivateIndividualDropbox();
  if (UIModulePawnListing* list = mMainList.Get()) list->ActivateDropbox();
}

void UISystemRealmBarracks::OnPartyListEndDrag() {
  UIModulePawnListing* list = mMainList.Get();
  if (list) list->DeactivateDropbox();
  UIModulePawnListing* party = mPartyList.Get();
  if (party && (!list || list->dragCount() == 0)) party->DeactivateIndividualDropbox();
}

bool UISystemRealmBarracks::PlaceInSlot(const PawnPtr& dragged, int32_t slot) {
  if (!dragged || slot < 0 || slot >= LocalRealm::kPartySize) return false;
  const LocalRealm::PawnPtr pawn = LocalRealm::GetPawn(dragged->id());
  if (!pawn || !pawn->recruited()) return false;
  const int16_t from = IndexInCurrentTeam(pawn->id());
  if (from == slot) return false;
  UITeamHelper::PlaySetOnPosition(mPartyList.Get(), slot);
  if (from >= 0) {
    LocalRealm::SwapPawnsInParty(from, slot);
    return true;
  }
  // From the bench: whoever holds the slot goes to the bench (every holder, so that the
  // slot has one hero whatever the server sent).
  for (const LocalRealm::PawnPtr& other : LocalRealm::pawns())
    if (other != pawn && other->recruited() && other->partyOrder() == slot) other->SetOrder(-1);
  pawn->SetOrder(static_cast<int16_t>(slot));
  return true;
}

void UISystemRealmBarracks::OnDropOnPartySlot(PointerEventData& data, int32_t slot) {
  if (closing()) return;
  PawnPtr dragged;
  if (UIModulePawnListing* list = mMainList.Get()) dragged = list->ConvertPointerDataToPawn(data);
  if (!dragged)
    if (UIModulePawnListing* party = mPartyList.Get()) dragged = party->ConvertPointerDataToPawn(data);
  if (PlaceInSlot(dragged, slot)) PartyEdited();
}

void UISystemRealmBarracks::OnDropOnMainList(PointerEventData& data) {
  if (closing()) return;
  UIModulePawnListing* party = mPartyList.Get();
  const PawnPtr dragged = party ? party->ConvertPointerDataToPawn(data) : nullptr;
  if (!dragged) return;  // a bench hero dropped on the bench changes nothing
  const LocalRealm::PawnPtr pawn = LocalRealm::GetPawn(dragged->id());
  if (!pawn || IndexInCurrentTeam(pawn->id()) < 0) return;
  pawn->SetOrder(-1);
  PartyEdited();
}

// ---- Buttons ----------------------------------------------------------------------------

void UISystemRealmBarracks::OnTapPawn(const PawnPtr& pawn) {
  if (!pawn || closing()) return;  // an empty slot does nothing
  RegisteredScreen::OpenScene(kPawnScreen, kPawnScene, {pawn->id(), 0, 0});
}

void UISystemRealmBarracks::OnButtonSettings() {
  if (closing()) return;
  RegisteredScreen::OpenScene(kSettingsScreen, kSettingsScene);
}

void UISystemRealmBarracks::OnButtonClose() {
  if (closing()) return;
  if (!LocalRealm::partyIsEmpty()) {
    Close(closeLinger);
    return;
  }
  // A party without a living hero could not walk the map: the player fixes it first.
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("realm_party_invalid"));
  if (!box) return;
  if (!UIStatics::mainCanvas()) box->gameObject().SetParent(&gameObject(), false);
  box->SetButtonLayout(1);
}

void UISystemRealmBarracks::AboutToClose() {
  AnimatedScreen::AboutToClose();
  if (!mPartyDirty) return;
  mPartyDirty = false;  // sent once, however the screen goes
  if (RealmMode* running = RealmMode::instance()) running->RefreshPlayerParty();
  const LocalRealm::Party slots = LocalRealm::party();
  std::array<const Wrapper::Pawn*, LocalRealm::kPartySize> party{};
  for (std::size_t i = 0; i < slots.size(); ++i) party[i] = slots[i].get();
  ServerRequest::RealmPartyUpdate(party);
}
