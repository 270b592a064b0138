/*
 * Builds a notice from its template, gives it a text or a list of rewards, and animates it until
 * it closes itself. Show fills the notice after Open returns it. PostInit then looks at what was
 * filled in and starts one of two routines, both built on Fade. Init records the start position
 * that Fade and Restore work from, so it has to run before either of them.
 */
#include "ui/widgets/UISystemRewardReceive.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

void UISystemRewardReceive::Register() {
  auto r = ComponentRegistry::Register<UISystemRewardReceive>("UISystemRewardReceive");
  UISystem::AddProperties(r)
      .Property("mDuration", &UISystemRewardReceive::mDuration)
      .Property("mYMoveDist", &UISystemRewardReceive::mYMoveDist);
}

UISystemRewardReceive* UISystemRewardReceive::Open() {
  auto* notice = BuildScreen<UISystemRewardReceive>(kTemplatePath);
  if (!notice) Log::Error("UISystemRewardReceive: {0} has no reward notice", kTemplatePath);
  return notice;
}

UISystemRewardReceive* UISystemRewardReceive::Show(const std::string& text) {
  UISystemRewardReceive* notice = Open();
  if (notice && !text.empty()) notice->ShowDesc(text);
  return notice;
}

UISystemRewardReceive* UISystemRewardReceive::Show(std::span<const MerchInfo> merchInfos) {
  UISystemRewardReceive* notice = Open();
  if (!notice) return nullptr;
  // Dropped entries take no turn in the sequence. If nothing is left, the notice is still returned
  // and goes straight to closing.
  for (const MerchInfo& merch : merchInfos)
    if (merch.mType != MerchType::Nothing && merch.mData1 != 0) notice->mMerchInfos.push_back(merch);
  return notice;
}

void UISystemRewardReceive::Init() {
  GameObject& root = gameObject();
  mBg = root.GetComponentAt<CanvasGroup>("Bg");
  mRTBg = root.GetComponentAt<RectTransform>("Bg");
  mMerchants = root.GetComponentAt<UIModuleMerchandiseListing>("Bg/Scroll");
  // Without the list, the layout, template and text references stay empty. ShowDesc then does
  // nothing, and a text notice ends up in RewardSequence with no rewards.
  if (const UIModuleMerchandiseListing* list = mMerchants.Get()) {
    GameObject& listObject = list->gameObject();
    mLayout = ExtensionFunctions::FindInHierarchy<RectTransform>(&listObject, "Layout");
    mTemplate = listObject.Find("Viewport/Layout/Template");
    mDesc = listObject.GetComponentAt<Text>("Viewport/Layout/Desc");
  }
  if (GameObject* cell = mTemplate.Get()) cell->SetActive(false);
  // The text line starts hidden because PostInit reads its active state to tell a text notice from
  // a reward notice.
  if (const Text* desc = mDesc.Get()) desc->gameObject().SetActive(false);
  // A canvas widget's local position is its anchored position.
  if (const RectTransform* bg = mRTBg.Get()) mInitPos = glm::vec3(bg->anchoredPosition(), 0.0f);
}

void UISystemRewardReceive::ShowDesc(const std::string& text) {
  Text* desc = mDesc.Get();
  if (!desc) return;
  desc->SetText(text);
  desc->gameObject().SetActive(true);
  // The new text can change the size of the line, so the layout is rebuilt at once.
  if (RectTransform* layout = mLayout.Get())
    if (LayoutGroup* group = layout->gameObject().GetComponent<LayoutGroup>()) group->Rebuild();
}

void UISystemRewardReceive::PostInit() {
  const Text* desc = mDesc.Get();
  // ShowDesc has to run between Init and this point: an active text line selects the single text
  // cycle, a hidden one the rewards.
  StartRoutine(desc && desc->gameObject().activeSelf() ? TextFade() : RewardSequence());
}

Routine UISystemRewardReceive::Fade() {
  float t = 0.0f;
  // A duration of 0 or less skips the loop, so the division below never sees it.
  while (t < mDuration) {
    t += Time::deltaTime();
    // Capped at 1 so that a long last frame ends exactly at the target. With a duration of 1, a
    // start y of 20 and a distance of 100, t = 0.25 gives alpha 0.75 and y = 20 * 0.75 + 100 *
    // 0.25 = 40.
    const float p = std::min(1.0f, t / mDuration);
    if (CanvasGroup* bg = mBg.Get()) bg->SetAlpha(1.0f - p);
    if (RectTransform* rect = mRTBg.Get())
      rect->SetAnchoredPosition({rect->anchoredPosition().x, mInitPos.y * (1.0f - p) + mYMoveDist * p});
    co_await NextFrame();
  }
}

Routine UISystemRewardReceive::TextFade() {
  co_await Fade();
  Close(2.0f);
}

void UISystemRewardReceive::Restore() {
  if (CanvasGroup* bg = mBg.Get()) bg->SetAlpha(1.0f);
  if (RectTransform* rect = mRTBg.Get()) rect->SetAnchoredPosition(glm::vec2(mInitPos));
}

Routine UISystemRewardReceive::RewardSequence() {
  if (Text* desc = mDesc.Get()) desc->gameObject().SetActive(true);
  // A copy: the list the notice was given does not change under the sequence.
  const std::vector<MerchInfo> rewards = mMerchInfos;
  for (const MerchInfo& merch : rewards) {
    // The previous Fade left the notice transparent and at its end position, so each reward starts
    // by undoing that.
    Restore();
    if (Text* desc = mDesc.Get()) desc->SetText(UIHelper::GetMerchandiseName(merch));
    if (UIModuleMerchandiseListing* list = mMerchants.Get()) list->Setup(&merch, true);
    if (RectTransform* layout = mLayout.Get())
      if (LayoutGroup* group = layout->gameObject().GetComponent<LayoutGroup>()) group->Rebuild();
    co_await Fade();
  }
  Close(2.0f);
}
