/*
 * Lets the player pick a brigade from the account's heroes and asks the server to start a run with
 * it. mSelection, kept in pick order, is the state that the whole screen shares: taps and the
 * clear button change it, and RefreshAll then redraws the buttons, highlights, starter marks and
 * labels from it. Init wires the hero list before PostInit fills it. Confirm sends the picks in
 * that same order, at most once per opening.
 */
#include "mapmode/realm/UISystemRealmBrigadeAssembler.h"

#include <algorithm>
#include <vector>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/realm/UISystemRealmEntrance.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/ServerRequestBattle.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {

constexpr const char* kAssemblerOwner = "UISystemRealmBrigadeAssembler";

}  // namespace

void UISystemRealmBrigadeAssembler::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmBrigadeAssembler>(kAssemblerOwner);
  UISystem::AddProperties(r);
  // Makes the screen available by its type name; the arguments of such a call are ignored.
  RegisteredScreen::RegisterShow("UISystemRealmBrigadeAssembler",
                                 [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRealmBrigadeAssembler::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// The zero-based place in pick order, or -1 for a null or unpicked hero. Pointers are compared,
// not ids, so the list entries and the selection must refer to the same hero objects.
int32_t UISystemRealmBrigadeAssembler::PickIndex(const PawnPtr& pawn) const {
  const auto it = std::find(mSelection.begin(), mSelection.end(), pawn);
  return pawn && it != mSelection.end() ? static_cast<int32_t>(it - mSelection.begin()) : -1;
}

// ---- Creation ---------------------------------------------------------------------------

void UISystemRealmBrigadeAssembler::Init() {
  GameObject& root = gameObject();
  mListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Content/PawnListing"));
  // A missing list is logged but does not stop the setup; later uses of the list test the
  // reference first.
  if (!mListing) Log::Error("UISystemRealmBrigadeAssembler: no hero list at Window/Content/PawnListing");
  mHighlightTemplate = Ref<GameObject>(root.Find("Window/Content/PawnListing/Grid/HighlightTemplate"));
  // The template sits inside the list's own grid, so it would show there as a stray highlight if
  // left active.
  if (GameObject* highlight = mHighlightTemplate.Get()) highlight->SetActive(false);
  mSizeLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Size"));
  mTicketLabel = Ref<Text>(root.GetComponentAt<Text>("Window/RealmTicket/Label"));

  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonLayout/ButtonClear",
                            &UISystemRealmBrigadeAssembler::OnButtonClear, kAssemblerOwner);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonLayout/ButtonOK",
                            &UISystemRealmBrigadeAssembler::OnButtonConfirm, kAssemblerOwner);
  (void)ButtonBinding::Bind(*this, &root, "Background", &UISystemRealmBrigadeAssembler::OnButtonClose, kAssemblerOwner);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemRealmBrigadeAssembler::OnButtonClose,
                            kAssemblerOwner);

  const auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header/Title", "realm_assembler_title");
  label("Window/Hint", "realm_assembler_hint");
  label("Window/ButtonLayout/ButtonClear/Label", "realm_assembler_clear");
  label("Window/ButtonLayout/ButtonOK/Label", "realm_assembler_confirm");

  if (UIModulePawnListing* listing = mListing.Get()) {
    listing->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapPawn(pawn); });
    // After a page turn the entries stand for other heroes, so what is drawn on each entry has to
    // be worked out again. The size label and the two buttons depend only on the selection and are
    // left alone.
    listing->SetPageTurnCallback([this] {
      RefreshHighlights();
      RefreshInteractable();
      RefreshStarterMarks();
    });
    listing->SetSortComparer(&HeroPickerPopup::ComparePicks);
  }
}

void UISystemRealmBrigadeAssembler::PostInit() {
  // Read before RefreshAll, because the size label prints this limit next to the number of picks.
  mMaxSelection = ServerReplication::realmModule().mMaxBrigadeSize;
  if (UIModulePawnListing* listing = mListing.Get()) listing->RefreshWithPageTurner(LocalPlayer::pawns());
  RefreshAll();
}

// ---- Picking ----------------------------------------------------------------------------

void UISystemRealmBrigadeAssembler::OnTapPawn(const PawnPtr& pawn) {
  if (closing()) return;
  if (TogglePick(pawn)) RefreshAll();
}

void UISystemRealmBrigadeAssembler::OnButtonClear() {
  if (closing()) return;
  mSelection.clear();
  RefreshAll();
}

void UISystemRealmBrigadeAssembler::RefreshAll() {
  // Confirm and clear have nothing to do without a pick; they are drawn so.
  for (const char* path : {"Window/ButtonLayout/ButtonOK", "Window/ButtonLayout/ButtonClear"})
    ExtensionFunctions::SetInteractable(gameObject().GetComponentAt<Button>(path), !mSelection.empty());
  RefreshInteractable();
  RefreshHighlights();
  RefreshStarterMarks();
  RefreshLabels();
}

void UISystemRealmBrigadeAssembler::RefreshStarterMarks() {
  UIModulePawnListing* listing = mListing.Get();
  if (!listing) return;
  // The first picks, up to this count, are the starters. With a count of 3, the heroes at indices
  // 0, 1 and 2 carry the mark and the fourth pick does not.
  const int32_t starters = ServerReplication::realmModule().mInitialPawnCount;
  // Restarts at 0 on each refresh and rises only for entries that have an object, so the names on
  // a page run without gaps.
  int place = 0;
  for (const auto& entry : listing->Entries()) {
    // Named by their place on the page ("Pawn2"), so that a path names one of them.
    if (GameObject* object = entry->object()) object->SetName(TextFormat::Format("Pawn{0}", place++));
    GameObject* mark = entry->object() ? entry->object()->Find("Starter") : nullptr;
    if (!mark) continue;
    const int32_t index = PickIndex(entry->mPawn);
    // The lower bound matters: an unpicked hero has index -1, which is below the starter count and
    // would otherwise be marked.
    mark->SetActive(index >= 0 && index < starters);
  }
}

void UISystemRealmBrigadeAssembler::RefreshLabels() {
  if (Text* size = mSizeLabel.Get())
    size->SetText(TextFormat::Format(Localization::Get("realm_assembler_size"), mSelection.size(), mMaxSelection));
  // Without account data the ticket label shows 0 and still gives the maximum.
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (Text* tickets = mTicketLabel.Get())
    tickets->SetText(TextFormat::Format("{0}/{1}", account ? account->mRealmTicketCount : 0,
                                        UISystemRealmEntrance::MaxTicketCount()));
}

// ---- Buttons ----------------------------------------------------------------------------

void UISystemRealmBrigadeAssembler::OnButtonConfirm() {
  // The flag is set only after the checks below have passed, so a confirm stopped by low stamina
  // can be tried again on the same screen.
  if (closing() || mParticipationSent) return;
  // Having exactly the entrance cost is enough: at a cost of 20, stamina 20 goes on and 19 opens
  // the message box.
  if (LocalPlayer::stamina() < ServerReplication::realmModule().mEntranceStamina) {
    UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("chapter_start_not_enough_stamina"));
    if (!box) return;
    // With no main canvas to hold the box, it is attached to this screen instead.
    if (!UIStatics::mainCanvas()) box->gameObject().SetParent(&gameObject(), false);
    box->SetButtonLayout(1);
    return;
  }
  // The button is already drawn as unavailable without picks. This test keeps an empty brigade
  // from being sent however the method is reached, and leaves the one participation unspent.
  if (mSelection.empty()) return;
  // One participation per opening: a second tap before the entrance starts the run
  // would ask the server to begin another.
  mParticipationSent = true;
  // Comes after every check, so a confirm that is turned down leaves the save as it was.
  LocalRealm::ClearSave();
  std::vector<const Wrapper::Pawn*> brigade;
  brigade.reserve(mSelection.size());
  // The raw pointers follow pick order, the same order the starter marks go by. mSelection keeps
  // holding the heroes while the request is made.
  for (const PawnPtr& pawn : mSelection) brigade.push_back(pawn.get());
  ServerRequest::RealmParticipate(brigade);
}

void UISystemRealmBrigadeAssembler::OnButtonClose() { CloseWithoutAnswer(); }
