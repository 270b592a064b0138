/*
 * Shows the fetter table as a scrolling list and leads from it to the setting, barracks and hero
 * aid screens. Init looks up the scene's nodes and wires the buttons, then PostInit asks for the
 * lent heroes and calls Refresh, which rebuilds the entries from the table. An entry reports a tap
 * to the screen's OnTapped by fetter kind. The ways out share one pattern: do nothing while
 * closing, open the next screen, then close this one after a short linger.
 */
#include "heroes/advancement/UISystemPawnFetter.h"

#include <string>

#include "core/Localization.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/advancement/FetterWidgets.h"
#include "heroes/advancement/UISystemPawnAid.h"
#include "heroes/advancement/UISystemPawnFetterSetting.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPawnAid.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIStateBubble.h"

using FetterWidgets::OnClick;
using FetterWidgets::SetActive;

// ---- FetterEntry --------------------------------------------------------------------------

UISystemPawnFetter::FetterEntry::FetterEntry(UISystemPawnFetter& owner, GameObject* root,
                                             std::shared_ptr<PawnFetterTable::Data> data)
    : mData(std::move(data)), mOwner(&owner), mRoot(root) {
  if (!root) return;
  mTitle = Ref<Text>(root->GetComponentAt<Text>("Title/Label"));
  mBanner = Ref<RawImage>(root->GetComponentAt<RawImage>("bgFrame"));
  mBubbleRoot = Ref<GameObject>(root->Find("BubbleRoot"));
  // The callbacks below capture this number and not the entry, because Refresh frees the entries
  // when it rebuilds the list.
  const int32_t kind = mData ? mData->mKind : 0;
  if (GameObject* bubble = mBubbleRoot.Get()) UIStateBubble::AddBubble(bubble, {[kind] { return CheckBetter(kind); }});
  Ref<UISystemPawnFetter> screen = mOwner;
  OnClick(root, root, [screen, kind] {
    if (UISystemPawnFetter* list = screen.Get()) list->OnTapped(kind);
  });
}

void UISystemPawnFetter::FetterEntry::Refresh() {
  if (!mData) return;
  if (Text* title = mTitle.Get()) title->SetText(Localization::Get(std::to_string(mData->mNameKey)));
  UIHelper::BindTexture(mBanner.Get(), FetterWidgets::kBannerBundle, mData->mListBannerName);
}

// Clearing mEntries frees just the entry objects, so Refresh calls this first to take their rows
// out of the scene.
void UISystemPawnFetter::FetterEntry::Destroy() {
  if (GameObject* root = mRoot.Get()) Object::Destroy(root);
  mRoot = Ref<GameObject>();
}

// ---- The screen ---------------------------------------------------------------------------

UISystemPawnFetter::UISystemPawnFetter() = default;
UISystemPawnFetter::~UISystemPawnFetter() = default;

void UISystemPawnFetter::Register() {
  auto r = ComponentRegistry::Register<UISystemPawnFetter>("UISystemPawnFetter");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemPawnFetter", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemPawnFetter::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemPawnFetter::Init() {
  GameObject& root = gameObject();
  mTitle = Ref<Text>(root.GetComponentAt<Text>("Content/FrameList/Title/Label"));
  mLayout = Ref<GameObject>(root.Find("Content/FrameList/Scroll/Viewport/Layout"));
  mTemplate = Ref<GameObject>(root.Find("Content/FrameList/Scroll/Viewport/Layout/Template"));
  // The template lies inside the layout its copies go into, so it is switched off to keep it from
  // standing there as an extra row.
  if (GameObject* source = mTemplate.Get()) source->SetActive(false);
  OnClick(root.Find("Content/Top/ButtonClose"), this, [this] { OnButtonClose(); });
  OnClick(root.Find("Bottom/ButtonPawnAid"), this, [this] { OnButtonPawnAid(); });
  if (Text* aid = root.GetComponentAt<Text>("Bottom/ButtonPawnAid/Label"))
    aid->SetText(Localization::Get("pawnfetter_aid_button"));
  OnClick(root.Find("Content/Top/ButtonGuide"), this,
          [] { PersistentGuides::ManuallyOpenGuide(GuideType::PawnFetter); });
}

void UISystemPawnFetter::PostInit() {
  // The reply is not awaited: the list is built at once from the table.
  ServerRequest::PawnAidOtherLoad();
  Refresh();
}

void UISystemPawnFetter::Refresh() {
  for (const auto& entry : mEntries) entry->Destroy();
  mEntries.clear();
  GameObject* layout = mLayout.Get();
  GameObject* source = mTemplate.Get();
  if (layout && source) {
    for (const auto& row : PawnFetterTable::GetAll()) {
      if (!row) continue;
      GameObject* object = FetterWidgets::CopyEntry(source, layout, "Fetter-" + std::to_string(row->mKind));
      // A failed copy ends the building, and the entries made up to here are still filled below.
      if (!object) break;
      mEntries.push_back(std::make_unique<FetterEntry>(*this, object, row));
    }
  }
  for (const auto& entry : mEntries) entry->Refresh();
  if (Text* title = mTitle.Get()) title->SetText(Localization::Get("pawnfetter_title_name"));
}

// Asks the player's own heroes first and the lent ones second for each slot, and stops at the
// first hit. An unknown kind gives false.
bool UISystemPawnFetter::CheckBetter(int32_t kind) {
  const auto row = PawnFetterTable::Get(kind);
  if (!row) return false;
  const auto* group = LocalPlayer::GetFetterGroup(kind);
  for (int32_t slot = 0; slot < static_cast<int32_t>(PawnFetterTable::kMembers); ++slot) {
    // A hero kind of 0 marks an unused slot: with kinds 12, 0 and 7 just slots 0 and 2 are
    // checked.
    if (row->mPawnKind[static_cast<size_t>(slot)] == 0) continue;
    if (LocalPlayer::HasBetterFetterPawn(row.get(), slot, group) ||
        LocalPawnAid::HasBetterFetterPawn(row.get(), slot, group))
      return true;
  }
  return false;
}

void UISystemPawnFetter::OnTapped(int32_t kind) {
  // The setting screen loads nothing for an unknown kind, so without the table check the list
  // would close with no screen to follow it.
  if (closing() || !PawnFetterTable::Get(kind)) return;
  UISystemPawnFetterSetting::Show(kind);
  Close(kCloseLinger);
}

void UISystemPawnFetter::OnButtonClose() {
  // The screen lingers after Close, and a second tap in that time would open the barracks again.
  if (closing()) return;
  UISystemBarracks::Show(0, 0);
  Close(kCloseLinger);
}

void UISystemPawnFetter::OnButtonPawnAid() {
  if (closing()) return;
  UISystemPawnAid::Show();
  Close(kCloseLinger);
}
