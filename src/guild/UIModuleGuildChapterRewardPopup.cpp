/*
 * Fills a pop-up with the rewards of one guild chapter and tags each listed reward once that
 * chapter is cleared. InitPanel resolves the widgets and keeps them as references;
 * DisplayChapterReward then writes the title, fits the description to its text and hands the
 * rewards to the listing. Tagging comes last, because it works on the entries that Setup has been
 * given.
 */
#include "guild/UIModuleGuildChapterRewardPopup.h"

#include <string>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalGuildCampaign.h"
#include "tables/GuildChapterTable.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

void UIModuleGuildChapterRewardPopup::Register() {
  auto r = ComponentRegistry::Register<UIModuleGuildChapterRewardPopup>("UIModuleGuildChapterRewardPopup");
  UIModule::AddProperties(r);
}

void UIModuleGuildChapterRewardPopup::InitPanel() {
  GameObject& root = gameObject();
  mTitle = WidgetRefs::At<Text>(root, "Window/Header/Title");
  mDesc = WidgetRefs::At<RectTransform>(root, "Window/Desc");
  mDescLabel = WidgetRefs::At<Text>(root, "Window/Desc/Label");
  mAcquiredTag = WidgetRefs::Child(root, "Window/AcquiredTag");
  mListing = WidgetRefs::At<UIModuleMerchandiseListing>(root, "Window/Layout");
  // This tag is the model that TagEveryEntry receives for the rewards, so the one in the window
  // itself stays hidden.
  WidgetRefs::SetShown(mAcquiredTag, false);
  WidgetRefs::SetCaption(root, "Window/AcquiredTag/Label", "reward_popup_acquired");
  WidgetRefs::SetCaption(root, "Window/ButtonLayout/ButtonOK/Label", "ok");
  if (Button* ok = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK"))
    ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
}

void UIModuleGuildChapterRewardPopup::DisplayChapterReward(int32_t chapter) {
  TransitionIn();
  const auto row = GuildChapterTable::Get(chapter);
  if (!row) return;
  // Titled with the boss's name, as the chapter screen names it under the boss's number;
  // the number only for a chapter whose name has no text.
  std::string title = Localization::Get(row->mNameKey);
  if (title.empty()) title = Localization::Get(row->mOrderKey);
  WidgetRefs::SetText(mTitle, title);
  if (Text* label = mDescLabel.Get()) {
    label->SetText(Localization::Get("guild_chapter_firstclear_reward_desc"));
    // The panel grows with its text, keeping its width.
    RectTransform* labelRect = label->gameObject().GetComponent<RectTransform>();
    if (RectTransform* desc = mDesc.Get(); desc && labelRect) {
      // Measured at the label's present width: a preferred height of 120 gives the label 120 and
      // the panel 150, with kDescPadding at 30.
      const float height = label->GetPreferredHeight(labelRect->rect().width);
      labelRect->SetSizeDelta({labelRect->sizeDelta().x, height});
      desc->SetSizeDelta({desc->sizeDelta().x, height + kDescPadding});
    }
  }
  UIModuleMerchandiseListing* listing = mListing.Get();
  if (!listing) return;
  // Null entries are left out: a row holding A, null and B lists A and B.
  std::vector<MerchInfo> rewards;
  for (const auto& merch : row->mFinalRewards)
    if (merch) rewards.push_back(*merch);
  listing->Setup(&rewards, true);
  if (LocalGuildCampaign::IsChapterCleared(chapter))
    if (const GameObject* tag = mAcquiredTag.Get()) listing->TagEveryEntry(*tag);
}

// Recognises tags by name prefix among the direct children of each cell, so a suffix on a copy's
// name still matches, while an inactive tag is not counted.
int UIModuleGuildChapterRewardPopup::acquiredTags() const {
  int count = 0;
  if (const UIModuleMerchandiseListing* listing = mListing.Get())
    listing->Foreach([&count](const MerchInfo&, RectTransform* cell) {
      if (!cell) return;
      const GameObject& root = cell->gameObject();
      for (int i = 0; i < root.childCount(); ++i)
        if (const GameObject* child = root.GetChild(i); child->name().starts_with("AcquiredTag") && child->activeSelf())
          ++count;
    });
  return count;
}
