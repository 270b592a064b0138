/*
 * Lists the heroes of a pull and opens a preview for the one tapped. Show puts the heroes in a
 * static before it requests the scene, because the screen object that will display them comes with
 * that scene. Init then wires the widgets, and PostInit passes the stored heroes to the list
 * module.
 */
#include "summon/UISystemSummonResult.h"

#include "core/Localization.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModulePawnListing.h"

void UISystemSummonResult::Register() {
  auto r = ComponentRegistry::Register<UISystemSummonResult>("UISystemSummonResult");
  UISystem::AddProperties(r);
}

void UISystemSummonResult::Show(std::span<const PawnPtr> pawns) {
  // Copies the shared pointers, so the heroes live on here even if the caller drops its own list
  // while the scene loads.
  mPawns.assign(pawns.begin(), pawns.end());
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

UIModulePawnListing* UISystemSummonResult::pawnListing() const { return mPawnListing.Get(); }

void UISystemSummonResult::Init() {
  GameObject& root = gameObject();
  mBackground = Ref<RawImage>(root.GetComponentAt<RawImage>("Background"));
  mPawnListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Result"));
  if (UIModulePawnListing* list = mPawnListing.Get())
    list->SetTapEntryCallback([](const PawnPtr& pawn) {
      // An entry without a hero ignores the tap; otherwise the preview receives only the hero's
      // id, with zero for both other arguments.
      if (pawn) (void)RegisteredScreen::OpenScene("UISystemPawnPreview", "PawnPreview", {pawn->id(), 0, 0});
    });
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("summon_result_title"));
  if (Button* close = root.GetComponentAt<Button>("Window/CloseButton"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
}

void UISystemSummonResult::PostInit() {
  if (UIModulePawnListing* list = mPawnListing.Get()) list->Refresh(std::span<const PawnPtr>(mPawns));
}

void UISystemSummonResult::OnButtonClose() {
  if (closing()) return;
  Close(kCloseLinger);
  // The background goes at once, while the rest of the screen stays for the close linger.
  if (RawImage* background = mBackground.Get()) background->SetEnabled(false);
}
