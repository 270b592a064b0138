/*
 * Builds the list of guild chapters and sends the player on to a chapter's battle screen or its
 * ranking. PostInit makes one Entry per table row in challenge order, highlights the first
 * uncleared chapter, scrolls to it and announces the last battle's result if that is still due.
 * Entries report taps through callbacks to the screen, which opens the next screen by type name.
 * ShowOkPopup and CheckLastBattle are static because the chapter screen uses them too.
 */
#include "guild/UISystemGuildCampaignSelector.h"

#include <algorithm>
#include <charconv>

#include "core/Events.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/HorizontalOrVerticalLayoutGroup.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildCampaign.h"
#include "state/LocalPlayer.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildPermission.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleGridAnimation.h"

namespace {

// A missing object or rect counts as height 0, so the scroll calculation can go on without it.
float HeightOf(const GameObject* object) {
  const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  return rect ? rect->rect().height : 0.0f;
}

}  // namespace

// ---- Entry ----------------------------------------------------------------------------------

UISystemGuildCampaignSelector::Entry::Entry(GameObject& root, int32_t chapter, Callback select, Callback detail)
    : mRoot(&root),
      mChapter(chapter),
      mData(GuildChapterTable::Get(chapter)),
      mSelect(std::move(select)),
      mDetail(std::move(detail)) {
  // A chapter without a table row keeps the template's banner and captions, and Refresh then shows
  // it as locked.
  if (mData) {
    UIHelper::BindTexture(root.GetComponentAt<RawImage>("Banner"), "portraits/banner", mData->mBanner);
    WidgetRefs::SetCaption(root, "ChapterInfo/Title", mData->mOrderKey);
    WidgetRefs::SetCaption(root, "ChapterInfo/Name", mData->mNameKey);
  }
  WidgetRefs::SetCaption(root, "AccomplishedNotice/Label", "guildcamp_accomplished");
  WidgetRefs::SetCaption(root, "LockedNotice/Label", "guildcamp_locked");
  WidgetRefs::SetCaption(root, "RewardAccepted/Label", "guildcamp_reward_taken");
  WidgetRefs::SetCaption(root, "ChapterInfo/Detail/Label", "guildcamp_history");
  SetHighlight(false);
  const Ref<Object> owner(&root);
  // The listeners capture this entry's address. The screen holds entries by unique_ptr, so the
  // address stays the same while the list grows.
  if (Button* button = root.GetComponent<Button>())
    button->onClick().AddListener(owner, [this] {
      if (mSelect) mSelect(mChapter);
    });
  if (Button* button = root.GetComponentAt<Button>("ChapterInfo/Detail"))
    button->onClick().AddListener(owner, [this] {
      if (mDetail) mDetail(mChapter);
    });
  Refresh();
}

bool UISystemGuildCampaignSelector::Entry::IsLocked(const GuildChapterTable::Data* row, int32_t chapter) {
  if (!row) return true;
  // A cleared chapter stays open whatever its prerequisite says. An uncleared one opens with its
  // prerequisite: chapter 3 requiring chapter 2 is locked until chapter 2 is cleared.
  if (LocalGuildCampaign::IsChapterCleared(chapter)) return false;
  return !LocalGuildCampaign::IsChapterCleared(row->mPrerequisite);
}

void UISystemGuildCampaignSelector::Entry::Refresh() {
  GameObject* root = mRoot.Get();
  if (!root) return;
  const bool cleared = LocalGuildCampaign::IsChapterCleared(mChapter);
  // The accomplished look and the detail button belong to cleared chapters, as the ranking behind
  // that button is that of a finished chapter.
  for (const char* part : {"AccomplishedBackground", "AccomplishedNotice", "ChapterInfo/Detail"})
    WidgetRefs::SetShown(root->Find(part), cleared);
  mLocked = IsLocked(mData.get(), mChapter);
  // The reward mark is held back on a locked chapter even if the account has the reward recorded.
  WidgetRefs::SetShown(root->Find("RewardAccepted"), LocalPlayer::IsGuildChapterRewardAccpeted(mChapter) && !mLocked);
  WidgetRefs::SetShown(root->Find("LockedNotice"), mLocked);
  // Disabling the row's button is what keeps a locked chapter from being opened; the selection
  // callback does not check the lock again.
  ExtensionFunctions::SetInteractable(root->GetComponent<Button>(), !mLocked);
  ExtensionFunctions::SetInteractable(root->GetComponentAt<Button>("ChapterInfo/Detail"), !mLocked);
}

void UISystemGuildCampaignSelector::Entry::SetHighlight(bool on) {
  if (GameObject* root = mRoot.Get()) WidgetRefs::SetShown(root->Find("Highlight"), on);
}

// ---- Notice popup ---------------------------------------------------------------------------

UISystemGuildCampaignSelector::NoticePopup::NoticePopup(GameObject* widget)
    : mWidget(widget),
      mAnimator(WidgetRefs::At<Animator>(widget, "")),
      mContent(WidgetRefs::At<Text>(widget, "Window/Content")) {
  if (!widget) return;
  mAnimator = Ref<Animator>(widget->GetComponent<Animator>());
  widget->SetActive(false);
  for (const char* path : {"Background", "Window/ButtonClose"})
    if (Button* button = widget->GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(widget), [this] { Close(); });
}

void UISystemGuildCampaignSelector::NoticePopup::Note(const std::string& text) {
  GameObject* widget = mWidget.Get();
  if (!widget) return;
  WidgetRefs::SetText(mContent, text);
  widget->SetActive(true);
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  // The group is added on first use if the widget has none. Input has to be switched on each time
  // because Close switches it off.
  CanvasGroup* group = widget->GetComponent<CanvasGroup>();
  if (!group) group = widget->AddComponent<CanvasGroup>();
  group->SetInteractable(true);
  group->SetBlocksRaycasts(true);
  mActive = true;
}

void UISystemGuildCampaignSelector::NoticePopup::Close() {
  GameObject* widget = mWidget.Get();
  // A second tap during the closing animation finds mActive false and does not trigger the
  // animation again.
  if (!mActive || !widget) return;
  mActive = false;
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  if (CanvasGroup* group = widget->GetComponent<CanvasGroup>()) {
    // The widget stays active until the hide delay has passed, so its input is cut now to keep the
    // fading popup from catching taps.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  // Hiding is delayed to leave time for the closing animation, which an immediate deactivation
  // would cut off.
  ExtensionFunctions::SetInactive(widget, kHideDelay);
}

// ---- Screen ---------------------------------------------------------------------------------

void UISystemGuildCampaignSelector::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildCampaignSelector>(kTypeName);
  UISystem::AddProperties(registration);
  RegisteredScreen::RegisterShow(kTypeName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemGuildCampaignSelector::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

UISystemPopupBox* UISystemGuildCampaignSelector::ShowOkPopup(const std::string& text) {
  // The box is returned so that callers can attach their own OK action; it can be null, and
  // callers must check it.
  UISystemPopupBox* box = UISystemPopupBox::Show(text);
  if (box) box->SetButtonLayout(1);
  return box;
}

bool UISystemGuildCampaignSelector::HasPermission() {
  // The right depends on the player's position in the guild. A player who is not found among the
  // members has none.
  const DataStructure::GuildMember* own = LocalGuild::GetMember(LocalPlayer::guid());
  return own && GuildOfficialTable::HasPermission(static_cast<int16_t>(own->mPosition), GuildPermission::OpenPVEBattle);
}

int32_t UISystemGuildCampaignSelector::PreSelectChapter() {
  // The first uncleared chapter in challenge order is chosen, which need not be the lowest number.
  // When all are cleared the result is 0, which SelectChapter takes as no selection.
  for (const auto& row : GuildChapterTable::GetAllByChallengeOrder())
    if (!LocalGuildCampaign::IsChapterCleared(row->mKind)) return row->mKind;
  return 0;
}

float UISystemGuildCampaignSelector::CenteredScrollPosition(int index, int count, float viewport, float spacing,
                                                            float height) {
  // There is one gap fewer than there are rows: 10 rows of height 100 with spacing 10 make 1090.
  const float content = (spacing + height) * static_cast<float>(count) - spacing;
  // When the content is about as tall as the viewport there is nothing to scroll, and the division
  // below would be by nearly zero. The top position, 1, is returned instead.
  if (std::abs(viewport - content) <= 1.0f) return 1.0f;
  // The result places the row's centre in the middle of the viewport, with 1 as the top and 0 as
  // the bottom. For 10 rows of 100, spacing 10 and a viewport of 400, index 5 gives (200 + 50 +
  // 550 - 1090) / (400 - 1090), about 0.42. Index 0 gives about 1.22 and is clamped to 1; index 9
  // gives about -0.22 and is clamped to 0.
  const float position =
      (viewport / 2 + height / 2 + static_cast<float>(index) * (spacing + height) - content) / (viewport - content);
  return std::clamp(position, 0.0f, 1.0f);
}

void UISystemGuildCampaignSelector::CheckLastBattle() {
  const DataStructure::GuildChapterResult& result = LocalGuildCampaign::lastResult();
  // A result whose chapter is not in the table has no name to announce, and nothing is stored for
  // it.
  const auto row = GuildChapterTable::Get(result.mChapter);
  if (!row) return;
  // The key contains the player's id, so accounts sharing a device keep separate marks.
  const std::string key = TextFormat::Format(kLastBattleKey, LocalPlayer::guid());
  const std::string stored = Preferences::GetString(key, "0");
  int64_t announced = 0;
  const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), announced);
  // The stored text must be a number from start to end. Text such as "12x" counts as 0, so the
  // result is announced again rather than lost.
  if (error != std::errc() || end != stored.data() + stored.size()) announced = 0;
  // A stored 500 silences a result stamped 500 or earlier, while one stamped 600 is announced and
  // replaces the mark.
  if (announced >= result.mTimestamp) return;
  Preferences::SetString(key, std::to_string(result.mTimestamp));
  // Any result code other than Failed gets the victory notice.
  const char* notice = result.mResult == GuildChapterResultCode::Failed ? "guild_chapter_last_battle_notice_failed"
                                                                        : "guild_chapter_last_battle_notice_win";
  ShowOkPopup(TextFormat::Format(Localization::Get(notice), Localization::Get(row->mOrderKey)));
}

void UISystemGuildCampaignSelector::Init() {
  GameObject& root = gameObject();
  mScroll = WidgetRefs::At<ScrollRect>(root, "Window/Scroll");
  mContent = WidgetRefs::Child(root, "Window/Scroll/Viewport/Content");
  mTemplate = WidgetRefs::Child(root, "Window/Scroll/Viewport/Content/Template");
  mGrid = WidgetRefs::At<UIModuleGridAnimation>(root, "Window/Scroll/Viewport/Content");
  // The template sits inside the content it is copied into, so it is hidden to keep it from
  // appearing as a row.
  WidgetRefs::SetShown(mTemplate, false);
  mNoticePopup = NoticePopup(root.Find("NoticePopup"));
  WidgetRefs::SetCaption(root, "Window/Title", "guildcamp_selector_title");
  const Ref<Object> self(this);
  for (const char* path : {"Window/CloseButton", "Background"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(self, [this] { OnButtonClose(); });
  // The guide button has nothing to show yet.
  (void)Events::Subscribe(EventEnum::LeaveGuild, this, &UISystemGuildCampaignSelector::OnLeaveGuild);
}

void UISystemGuildCampaignSelector::PostInit() {
  // The row objects go before their entries, because the buttons on them hold callbacks into those
  // entries.
  for (const auto& entry : mChapterEntries)
    if (GameObject* row = entry->root()) GameObject::DestroyImmediate(row);
  mChapterEntries.clear();
  GameObject* content = mContent.Get();
  const GameObject* source = mTemplate.Get();
  // The callbacks hold a Ref instead of a plain pointer, so a tap that comes after the screen is
  // gone finds null and does nothing.
  const Ref<UISystemGuildCampaignSelector> self(this);
  for (const auto& row : GuildChapterTable::GetAllByChallengeOrder()) {
    if (!content || !source) break;
    GameObject* object = Instantiate(*source, content);
    if (!object) break;
    object->SetName(TextFormat::Format("Chapter{0}", row->mKind));
    // The copy is made from the hidden template and has to be shown explicitly.
    object->SetActive(true);
    mChapterEntries.push_back(std::make_unique<Entry>(
        *object, row->mKind,
        [self](int32_t chapter) {
          if (UISystemGuildCampaignSelector* s = self.Get()) s->OnChapterSelected(chapter);
        },
        [self](int32_t chapter) {
          if (UISystemGuildCampaignSelector* s = self.Get()) s->OnChapterDetailButtonClicked(chapter);
        }));
  }
  // The layout is rebuilt before scrolling, so that the position is applied to content that
  // already includes the new rows.
  if (content)
    if (LayoutGroup* group = content->GetComponent<LayoutGroup>()) group->Rebuild();
  // The selection has to come first, since the scroll adjustment looks up the selected chapter's
  // row.
  SelectChapter(PreSelectChapter());
  AdjustScrollForSelectedEntry();
  if (UIModuleGridAnimation* grid = mGrid.Get()) grid->PlayTransitionIn();
  CheckLastBattle();
}

void UISystemGuildCampaignSelector::SelectChapter(int32_t chapter) {
  mSelectedChapter = chapter;
  // Each entry is set, not just the new one, so the previous highlight is removed. Chapter 0
  // highlights none.
  for (const auto& entry : mChapterEntries) entry->SetHighlight(chapter != 0 && entry->chapter() == chapter);
}

void UISystemGuildCampaignSelector::AdjustScrollForSelectedEntry() {
  ScrollRect* scroll = mScroll.Get();
  if (!scroll) return;
  // Index 0 is kept when nothing is selected or the chapter has no row, which leaves the list at
  // or near its top.
  int index = 0;
  for (std::size_t i = 0; i < mChapterEntries.size(); ++i)
    if (mSelectedChapter != 0 && mChapterEntries[i]->chapter() == mSelectedChapter) index = static_cast<int>(i);
  const GameObject* content = mContent.Get();
  const auto* layout = content ? content->GetComponent<HorizontalOrVerticalLayoutGroup>() : nullptr;
  const float viewport = HeightOf(scroll->gameObject().Find("Viewport"));
  const float spacing = layout ? layout->spacing() : 0.0f;
  // The rows are copies of the template, so its height stands for theirs.
  scroll->SetVerticalNormalizedPosition(CenteredScrollPosition(index, static_cast<int>(mChapterEntries.size()),
                                                               viewport, spacing, HeightOf(mTemplate.Get())));
}

float UISystemGuildCampaignSelector::scrollPosition() const {
  const ScrollRect* scroll = mScroll.Get();
  // Without a scroll view the top position, 1, is reported.
  return scroll ? scroll->verticalNormalizedPosition() : 1.0f;
}

void UISystemGuildCampaignSelector::OnChapterSelected(int32_t chapter) {
  // A cleared chapter has no battle left to offer, so a tap on its row leads to the ranking, just
  // as its detail button does.
  if (LocalGuildCampaign::IsChapterCleared(chapter))
    (void)RegisteredScreen::OpenScene("UISystemGuildCampaignHistory", "GuildCampaignHistory", {chapter});
  else (void)RegisteredScreen::OpenScene("UISystemGuildCampaignChapter", "GuildCampaignChapter", {chapter});
}

void UISystemGuildCampaignSelector::OnChapterDetailButtonClicked(int32_t chapter) {
  (void)RegisteredScreen::OpenScene("UISystemGuildCampaignHistory", "GuildCampaignHistory", {chapter});
}

void UISystemGuildCampaignSelector::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemGuildCampaignSelector::OnLeaveGuild(GuildLeaveCause) {
  // The selector closes whatever the cause of leaving, since its chapters depend on the guild's
  // progress.
  if (!closing()) Close(kCloseLinger);
}
