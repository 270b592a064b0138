/*
 * Builds the tappable chapter entries by cloning one hidden template, and passes taps on to
 * callbacks that the owner sets. Init must run before PostInit, because it finds the layout and
 * the template that PostInit clones. PostInit makes an entry for each challenge row and hands it
 * to Fill, which combines the chapter table, the local expedition and the campaign progress. Fill
 * runs once per entry during that build, so the texts and the lock state are those of that moment.
 * TransitionIn and TransitionOut only switch the object on and off and leave the entries alone.
 */
#include "hub/UIModuleExpeditionChapterList.h"

#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/ExpeditionInstance.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalCampaign.h"
#include "state/LocalExpedition.h"
#include "tables/ChapterTable.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIHelper.h"

void UIModuleExpeditionChapterList::Register() {
  auto registration = ComponentRegistry::Register<UIModuleExpeditionChapterList>("UIModuleExpeditionChapterList");
  UIModule::AddProperties(registration)
      .EntryPoint("OnButtonCollectAll", &UIModuleExpeditionChapterList::OnButtonCollectAll);
}

void UIModuleExpeditionChapterList::Init() {
  GameObject& root = gameObject();
  mLayout = root.Find("Frame/Scroll/Viewport/Layout");
  mChapterTemplate = mLayout ? mLayout->Find("Template") : nullptr;
  if (GameObject* templ = mChapterTemplate.Get()) templ->SetActive(false);
  if (Text* header = root.GetComponentAt<Text>("Header/Label"))
    header->SetText(Localization::Get("expedition_chapter_list_title"));
  if (Button* guide = root.GetComponentAt<Button>("ButtonGuide"))
    guide->onClick().AddListener(Ref<Object>(this),
                                 [] { PersistentGuides::ManuallyOpenGuide(GuideType::ExpeditionMenu); });
}

void UIModuleExpeditionChapterList::PostInit() {
  if (mBuilt) return;
  // The flag is set before the layout and template are checked, so a call that finds either
  // missing leaves the list empty and later calls do not retry.
  mBuilt = true;
  GameObject* layout = mLayout.Get();
  GameObject* templ = mChapterTemplate.Get();
  if (!layout || !templ) return;
  for (const auto& row : ChapterTable::GetListOfChallengeChapter()) {
    GameObject* object = Instantiate(*templ, layout, false);
    if (!object) continue;
    object->SetName("Chapter_" + std::to_string(row->mKind));
    object->SetActive(true);
    ChapterEntry entry;
    entry.mRoot = object;
    entry.mName = object->GetComponentAt<Text>("ChapterName");
    entry.mLevelRoot = object->Find("CurrentLevelTag");
    entry.mLevel = object->GetComponentAt<Text>("CurrentLevelTag/Level");
    entry.mLockReason = object->GetComponentAt<Text>("Mask/Reason");
    entry.mBannerImage = object->GetComponentAt<RawImage>("Banner");
    entry.mButton = object->GetComponent<Button>();
    entry.mBubbleRoot = object->Find("BubbleRoot");
    entry.mChapter = row->mKind;
    Fill(entry);
    // The listener captures the chapter number by value. It cannot refer to the entry, which is a
    // local about to be moved into a vector whose elements shift in memory as it grows.
    const int32_t chapter = row->mKind;
    if (Button* button = entry.mButton.Get())
      button->onClick().AddListener(Ref<Object>(this), [this, chapter] { SelectChapter(chapter); });
    mEntries.push_back(std::move(entry));
  }
}

void UIModuleExpeditionChapterList::Fill(ChapterEntry& entry) {
  const auto row = ChapterTable::Get(entry.mChapter);
  if (!row) return;
  if (Text* name = entry.mName.Get()) name->SetText(Localization::Get(row->mNameKey));
  if (RawImage* banner = entry.mBannerImage.Get()) {
    banner->SetEnabled(false);
    UIHelper::BindTexture(banner, "icons/chapter/expedition", "T_Expedition_" + std::to_string(row->mCatalog));
  }
  const auto* expedition = LocalExpedition::Get(entry.mChapter);
  // A chapter without an expedition, or with one in another status, hides the level tag. When this
  // is true the pointer is known to be non-null, which the level text below relies on.
  const bool ongoing = expedition && expedition->mStatus == ExpeditionStatus::Ongoing;
  if (GameObject* levelRoot = entry.mLevelRoot.Get()) levelRoot->SetActive(ongoing);
  if (ongoing)
    if (Text* level = entry.mLevel.Get())
      level->SetText(
          TextFormat::Format(Localization::Get("expedition_current_level"), row->mCatalog, expedition->mLevel));
  // A prerequisite of 0 means the chapter has none and stays open. With prerequisite 7 not
  // cleared, the reason names the catalog of chapter 7, the mask shows and the button stops
  // reacting. If chapter 7 has no table row, catalog 0 is used for the text.
  bool unlocked = true;
  if (row->mPrerequisite != 0) {
    unlocked = LocalCampaign::IsChapterCleared(row->mPrerequisite);
    if (!unlocked) {
      const auto prerequisite = ChapterTable::Get(row->mPrerequisite);
      const int32_t catalog = prerequisite ? prerequisite->mCatalog : 0;
      if (Text* reason = entry.mLockReason.Get())
        reason->SetText(TextFormat::Format(Localization::Get("feature_unlock_text_by_catalog"),
                                           StringHelper::CampaignCatalogString(catalog)));
    }
  }
  // The reason label sits below "Mask", so it is visible only when both objects are active. Both
  // get the same flag here.
  if (Text* reason = entry.mLockReason.Get()) reason->gameObject().SetActive(!unlocked);
  if (GameObject* mask = entry.mRoot ? entry.mRoot->Find("Mask") : nullptr) mask->SetActive(!unlocked);
  if (Button* button = entry.mButton.Get()) button->SetInteractable(unlocked);
  if (GameObject* bubble = entry.mBubbleRoot.Get())
    BubbleManager::AddBubble(
        bubble, BubbleCondition::ExpeditionNewChapterSpecific | BubbleCondition::ExpeditionCollectibleSpecific,
        entry.mChapter);
}

void UIModuleExpeditionChapterList::SelectChapter(int32_t chapter) {
  // Calling an empty std::function throws, so a tap before the owner has set the callback does
  // nothing.
  if (mSelectChapterCallback) mSelectChapterCallback(chapter);
}

void UIModuleExpeditionChapterList::OnButtonCollectAll() {
  if (mCollectAllCallback) mCollectAllCallback();
}

void UIModuleExpeditionChapterList::TransitionIn() { gameObject().SetActive(true); }

void UIModuleExpeditionChapterList::TransitionOut() { gameObject().SetActive(false); }
