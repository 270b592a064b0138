/*
 * Draws the account's aid list as slot entries and turns taps into requests to lend a hero or take
 * one back. Refresh alone builds entries: it discards the old ones and makes new ones from
 * LocalPlayer's list, so nothing is patched in place. A tap stores its slot, the picker's callback
 * sends the request for that slot, and both replies end in HandleResult, which schedules the next
 * Refresh. Popup and picker callbacks hold a Ref to the screen and test it, because the entry or
 * the screen may be gone when they run.
 */
#include "heroes/advancement/UISystemPawnAid.h"

#include <algorithm>
#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "heroes/advancement/FetterWidgets.h"
#include "heroes/advancement/UISystemPawnFetter.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemPawnSelector.h"

using FetterWidgets::OnClick;
using FetterWidgets::SetActive;

// ---- AidEntry -----------------------------------------------------------------------------

UISystemPawnAid::AidEntry::AidEntry(UISystemPawnAid& owner, GameObject* root, int16_t slot, PawnPtr pawn)
    : mSlot(slot), mPawn(std::move(pawn)), mOwner(owner), mRoot(root) {
  if (!root) return;
  mName = Ref<Text>(root->GetComponentAt<Text>("pawnName"));
  mRemove = Ref<GameObject>(root->Find("ButtonRemove"));
  SetActive(mRemove.Get(), false);
  GameObject* card = root->Find("Template");
  if (card) mFiller = std::make_unique<UIInfoFiller::Pawn>(card, false, false, false);
  // The tap needs just the slot number, so it reaches the screen through a Ref and does not touch
  // this entry. The remove button below does use the entry, since it needs the hero.
  Ref<UISystemPawnAid> screen(&owner);
  OnClick(card, root, [screen, slot] {
    if (UISystemPawnAid* self = screen.Get()) self->OnTapped(slot);
  });
  OnClick(mRemove.Get(), root, [this] { OnButtonRemove(); });
}

// Defined here, where UIInfoFillerPawn.h is included, because destroying mFiller needs the
// complete type.
UISystemPawnAid::AidEntry::~AidEntry() = default;

void UISystemPawnAid::AidEntry::Refresh() {
  // A free slot hides its name and remove button, but its card is still refreshed, with a null
  // hero, and keeps its tap listener so that a hero can be lent there.
  const bool held = mPawn != nullptr;
  SetActive(mRemove.Get(), held);
  if (Text* name = mName.Get()) {
    name->gameObject().SetActive(held);
    // The hero table's name key: the sample texts hold no key named by the bare kind.
    if (held) name->SetText(mPawn->data() ? Localization::Get(mPawn->data()->mNameID) : std::string());
  }
  if (mFiller && mOwner.runtimeSprites.Get()) mFiller->Refresh(mPawn, *mOwner.runtimeSprites.Get());
  // Runs after the filler, so that it works on the card as the filler left it.
  if (GameObject* root = mRoot.Get()) FetterWidgets::HideCardExtras(root->Find("Template"));
}

void UISystemPawnAid::AidEntry::OnButtonRemove() {
  if (!mPawn || mOwner.closing()) return;
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("pawnaid_remove_confirm"), true);
  if (!box) return;
  box->SetButtonLayout(2);
  // Slot and aid id are copied out because a Refresh while the box is open destroys this entry;
  // the callback must not use its members.
  const int16_t slot = mSlot;
  const int64_t aidID = mPawn->aidID();
  Ref<UISystemPawnAid> screen(&mOwner);
  box->OnOK.AddListener([screen, slot, aidID] {
    UISystemPawnAid* self = screen.Get();
    // The screen can start closing or disappear while the box waits for an answer, so both are
    // tested again when OK is pressed.
    if (!self || self->closing()) return;
    TimerEvents::Add(kRequestDelay,
                     TimerEvents::Callback(self, [slot, aidID] { ServerRequest::PawnAidOwnerRemove(slot, aidID); }),
                     false);
  });
}

// The destructor leaves the scene object alone. Refresh therefore calls this before clearing its
// list, or the old cards would stay in the layout beside the new ones.
void UISystemPawnAid::AidEntry::Destroy() {
  if (GameObject* root = mRoot.Get()) Object::Destroy(root);
  mRoot = Ref<GameObject>();
}

// ---- The screen ---------------------------------------------------------------------------

UISystemPawnAid::UISystemPawnAid() = default;
UISystemPawnAid::~UISystemPawnAid() = default;

void UISystemPawnAid::Register() {
  using S = UISystemPawnAid;
  auto r = ComponentRegistry::Register<S>("UISystemPawnAid");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  RegisteredScreen::RegisterShow("UISystemPawnAid", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemPawnAid::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemPawnAid::Init() {
  GameObject& root = gameObject();
  mAidCount = Ref<Text>(root.GetComponentAt<Text>("Window/Content/AidCount"));
  mList = Ref<GameObject>(root.Find("Window/Content/PawnAidList"));
  mTemplate = Ref<GameObject>(root.Find("Window/Content/PawnAidList/Template"));
  SetActive(mTemplate.Get(), false);
  if (Text* title = root.GetComponentAt<Text>("Window/Content/Title"))
    title->SetText(Localization::Get("pawnaid_title"));
  if (Text* desc = root.GetComponentAt<Text>("Window/Content/Desc")) desc->SetText(Localization::Get("pawnaid_desc"));
  OnClick(root.Find("Window/ButtonClose"), this, [this] { OnButtonClose(); });
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::PawnAidOwnerUpdate, this, &UISystemPawnAid::HandlePawnAidOwnerUpdate);
  world.Subscribe(PlayerMessage::PawnAidOwnerRemove, this, &UISystemPawnAid::HandlePawnAidOwnerRemove);
}

void UISystemPawnAid::PostInit() { Refresh(); }

void UISystemPawnAid::Refresh() {
  for (const auto& entry : mEntries) entry->Destroy();
  mEntries.clear();
  int32_t count = 0;
  const auto& aidList = LocalPlayer::aidList();
  for (int16_t s = 0; s < kSlotCount; ++s) {
    const int64_t aidID = aidList[static_cast<size_t>(s)];
    PawnPtr& pawn = mAidPawn[static_cast<size_t>(s)];
    // An aid id of 0 marks a free slot. An id whose hero is not found also gives null, so that
    // slot looks free and is not counted: ids 5, 0, 9, 0 with 9 unknown give a count of 1.
    pawn = aidID != 0 ? LocalPlayer::GetPawn(aidID) : nullptr;
    if (pawn) ++count;
    GameObject* object = FetterWidgets::CopyEntry(mTemplate.Get(), mList.Get(), "Slot-" + std::to_string(s));
    // A failed copy is skipped, so a position in mEntries need not equal the slot number; each
    // entry carries its own slot for that reason.
    if (!object) continue;
    mEntries.push_back(std::make_unique<AidEntry>(*this, object, s, pawn));
  }
  for (const auto& entry : mEntries) entry->Refresh();
  if (Text* label = mAidCount.Get())
    label->SetText(TextFormat::Format(Localization::Get("pawnaid_aid_count"), count, kSlotCount));
}

bool UISystemPawnAid::FodderFilter(const PawnPtr& pawn) {
  if (!pawn) return false;
  const int64_t aidID = pawn->aidID();
  // Heroes without an aid id pass before the search. Free slots hold 0 in the list, so searching
  // for 0 would find one and hide a hero that was never lent.
  if (aidID < 1) return true;
  const auto& aidList = LocalPlayer::aidList();
  return std::find(aidList.begin(), aidList.end(), aidID) == aidList.end();
}

void UISystemPawnAid::OnTapped(int16_t slot) {
  if (closing() || slot < 0 || slot >= kSlotCount) return;
  // The picker hands back just the chosen heroes, so the slot is remembered here for
  // PawnSelectorCallback; a later tap overwrites it.
  mSelectedSlot = slot;
  Ref<UISystemPawnAid> self(this);
  UISystemPawnSelector* picker = UISystemPawnSelector::Show(PawnSelectMode::LocalPawn,
                                                            [self](const std::vector<PawnPtr>& picked) {
                                                              if (UISystemPawnAid* screen = self.Get())
                                                                screen->PawnSelectorCallback(picked);
                                                            },
                                                            &UISystemPawnAid::FodderFilter, 1, {});
  if (!picker) return;
  // Accepts any selection and empties the reason text; the choice is already narrowed by
  // FodderFilter.
  picker->SetValidationFunction([](const auto&, const auto&, std::string& reason) {
    reason.clear();
    return true;
  });
}

void UISystemPawnAid::PawnSelectorCallback(const std::vector<PawnPtr>& selection) {
  // A selection that is empty or starts with null sends nothing. Lending names the hero by id(),
  // whereas taking back names it by aidID().
  if (closing() || selection.empty() || !selection.front()) return;
  ServerRequest::PawnAidOwnerUpdate(mSelectedSlot, selection.front()->id());
}

void UISystemPawnAid::HandlePawnAidOwnerUpdate(NetReader& reader) { HandleResult(reader.ReadI16()); }
void UISystemPawnAid::HandlePawnAidOwnerRemove(NetReader& reader) { HandleResult(reader.ReadI16()); }

void UISystemPawnAid::HandleResult(int16_t result) {
  // The reply brings a result code and no list, so the redraw reads LocalPlayer's list after the
  // delay. A refusal leaves the slots as they are.
  if (result == 0) {
    TimerEvents::Add(kRequestDelay, TimerEvents::Callback(this, &UISystemPawnAid::Refresh), false);
    return;
  }
  FetterWidgets::ShowRefusal(result);
}

void UISystemPawnAid::OnButtonClose() {
  // Without this test a second press during the closing time would open the fetter list again.
  if (closing()) return;
  UISystemPawnFetter::Show();
  Close(kCloseLinger);
}
