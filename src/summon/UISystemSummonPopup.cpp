/*
 * Loads the pull-rate scene and builds its window: texts are localized, and the rate rows are
 * cloned from one template row found in the scene. Show only requests the scene; Init later finds
 * the widgets by path and keeps them as Refs, which the other methods check before use. Both
 * transitions run the base screen's part first and then the blurred background's.
 */
#include "summon/UISystemSummonPopup.h"

#include "core/Localization.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/framework/UIBokehBackground.h"

void UISystemSummonPopup::Register() {
  auto r = ComponentRegistry::Register<UISystemSummonPopup>("UISystemSummonPopup");
  UISystem::AddProperties(r);
}

void UISystemSummonPopup::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemSummonPopup::Init() {
  GameObject& root = gameObject();
  mBackground = Ref<UIBokehBackground>(root.GetComponentInChildren<UIBokehBackground>(true));
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Text* title = root.GetComponentAt<Text>("Window/Title")) title->SetText(Localization::Get("summon_rate_title"));
  if (Text* confirm = root.GetComponentAt<Text>("Window/ButtonConfirm/Label"))
    confirm->SetText(Localization::Get("summon_rate_confirm"));
  // The confirm button is wired to nothing.
  mButtonConfirm = Ref<Button>(root.GetComponentAt<Button>("Window/ButtonConfirm"));
  mPullRateLayout = Ref<GameObject>(root.Find("Window/Layout"));
  mPullRateTemplate = Ref<GameObject>(root.Find("Window/Layout/Template"));
  // The template itself stays hidden and only its copies are switched on. A scene without the
  // template gives no rows, and every entry of mRateEntries stays empty.
  if (GameObject* row = mPullRateTemplate.Get()) {
    row->SetActive(false);
    for (int i = 0; i < kRateRows; ++i) {
      GameObject* copy = Instantiate(*row, row->parent(), false);
      // A failed copy leaves its slot empty without shifting later rows, so code reading
      // rateEntries must check each Ref.
      if (!copy) continue;
      copy->SetActive(true);
      mRateEntries[static_cast<size_t>(i)] = Ref<Text>(copy->GetComponentInChildren<Text>(true));
    }
  }
  // The pull reply stays with the summon hall: this popup reads no message.
}

void UISystemSummonPopup::OnButtonClose() {
  // A further press while the popup is already on its way out must not start a second close.
  if (!closing()) Close(kCloseLinger);
}

void UISystemSummonPopup::TransitionIn() {
  AnimatedScreen::TransitionIn();
  if (UIBokehBackground* background = mBackground.Get()) background->TransitionIn(false);
}

void UISystemSummonPopup::TransitionOut() {
  AnimatedScreen::TransitionOut();
  if (UIBokehBackground* background = mBackground.Get()) background->TransitionOut(true);
}
