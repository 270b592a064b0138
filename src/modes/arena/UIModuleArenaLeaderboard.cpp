/*
 * Shows the Arena standings on two tabs as rows cloned from a template, with the player's own row
 * marked. Opened selects the first tab, and a tab change goes through OnTabChange to RebuildRows,
 * which reads the lists held by LocalArena and sends no request itself. A LeaderboardEntry passes
 * the standing, the player card and the highlight to the UILeaderboardRow it owns, and handles the
 * tier emblem and points on its own. InitPanel must run before a tab is selected, as the rows need
 * the layout and template it finds.
 */
#include "modes/arena/UIModuleArenaLeaderboard.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/ArenaParticipant.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "state/LocalArena.h"
#include "state/LocalPlayer.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UILeaderboardRow.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace arena_leaderboard {

using WidgetRefs::SetShown;

}  // namespace arena_leaderboard

namespace al = arena_leaderboard;

// ---- Row ----------------------------------------------------------------------------------

UIModuleArenaLeaderboard::LeaderboardEntry::LeaderboardEntry(GameObject& root)
    : mRow(std::make_unique<UILeaderboardRow>(root)) {
  mBackground = Ref<GameObject>(root.Find("Background"));
  mHighlightImage = Ref<GameObject>(root.Find("Highlight/Image"));
  mTier = Ref<Image>(root.GetComponentAt<Image>("Tier"));
  mPoints = Ref<Text>(root.GetComponentAt<Text>("Points/Right/Label"));
}

UIModuleArenaLeaderboard::LeaderboardEntry::~LeaderboardEntry() = default;

GameObject* UIModuleArenaLeaderboard::LeaderboardEntry::root() const { return mRow->root(); }

void UIModuleArenaLeaderboard::LeaderboardEntry::ShowTier(const std::string& emblem) {
  Image* tier = mTier.Get();
  if (!tier) return;
  tier->SetEnabled(true);
  // The native size is taken from the sprite in place, so SetSprite has to come before
  // SetNativeSize.
  tier->SetSprite(emblem);
  tier->SetNativeSize();
}

void UIModuleArenaLeaderboard::LeaderboardEntry::Setup(const DataStructure::ArenaParticipant& participant, bool top,
                                                       const std::string& tierEmblem) {
  const bool self = participant.mPlayerID == LocalPlayer::guid();
  // The plain background and the highlight take turns, so a row has one or the other; the extra
  // highlight image is added only for the player's own row on the Top tab.
  al::SetShown(mBackground, !self);
  mRow->SetHighlighted(self);
  al::SetShown(mHighlightImage, top && self);
  mRow->SetStanding(participant.mStanding);
  mRow->BindPlayer(participant.mPlayerID);
  ShowTier(tierEmblem);
  if (Text* points = mPoints.Get()) points->SetText(std::to_string(participant.mPoints));
}

void UIModuleArenaLeaderboard::LeaderboardEntry::SetupNotParticipating(const std::string& tierEmblem) {
  al::SetShown(mBackground, false);
  mRow->SetHighlighted(true);
  al::SetShown(mHighlightImage, false);
  mRow->SetStandingText("-");
  mRow->BindPlayer(LocalPlayer::guid());
  ShowTier(tierEmblem);
  if (Text* points = mPoints.Get()) points->SetText("-");
}

// ---- Panel --------------------------------------------------------------------------------

void UIModuleArenaLeaderboard::Register() {
  auto registration = ComponentRegistry::Register<UIModuleArenaLeaderboard>("UIModuleArenaLeaderboard");
  UIModule::AddProperties(registration);
  registration.Property("runtimeSprites", &UIModuleArenaLeaderboard::runtimeSprites);
}

void UIModuleArenaLeaderboard::InitPanel() {
  GameObject& root = gameObject();
  mLayout = Ref<GameObject>(root.Find("Window/Content/Scroll/Viewport/Content"));
  mTemplate = Ref<GameObject>(mLayout.Get() ? mLayout->Find("Template") : nullptr);
  mGridAnimation = Ref<UIModuleGridAnimation>(mLayout.Get() ? mLayout->GetComponent<UIModuleGridAnimation>() : nullptr);
  al::SetShown(mTemplate, false);
  if (Text* title = root.GetComponentAt<Text>("Window/Title"))
    title->SetText(Localization::Get("arena_leaderboard_title"));
  // The caption is written into the template, so it has to be set before any row is cloned; each
  // clone then carries it.
  if (Text* points = root.GetComponentAt<Text>("Window/Content/Scroll/Viewport/Content/Template/Points/Left/Label"))
    points->SetText(Localization::Get("arena_leaderboard_points"));
  // The labels follow the order of Tab, since OnTabChange turns the index into a Tab: 0 is Self
  // and 1 is Top.
  AddTabs("Window/Content/TabBar",
          {Localization::Get("arena_leaderboard_tab_self"), Localization::Get("arena_leaderboard_tab_top")});
}

void UIModuleArenaLeaderboard::Opened() { SelectFirstTab(); }

void UIModuleArenaLeaderboard::OnTabChange(int index) {
  // Only index 1 selects Top; any other value falls back to Self.
  mCurrentTab = index == static_cast<int>(Tab::Top) ? Tab::Top : Tab::Self;
  RebuildRows();
  if (UIModuleGridAnimation* animation = mGridAnimation.Get())
    animation->PlayTransitionIn(UIModuleGridAnimation::Style::AlphaSlideFromRight, true);
}

UIModuleArenaLeaderboard::LeaderboardEntry* UIModuleArenaLeaderboard::AddRow(const std::string& name) {
  // The base method is named in full because this class's own AddRow hides it. Entries are held by
  // unique_ptr, so the pointer returned below stays valid while mEntries grows.
  GameObject* row = UIPopupPanel::AddRow(mLayout.Get(), mTemplate.Get(), name);
  if (!row) return nullptr;
  mEntries.push_back(std::make_unique<LeaderboardEntry>(*row));
  return mEntries.back().get();
}

void UIModuleArenaLeaderboard::RebuildRows() {
  DestroyRows(mEntries);

  const bool top = mCurrentTab == Tab::Top;
  const auto& listed = top ? LocalArena::topPlayers() : LocalArena::leaderboard();
  bool selfShown = false;
  GameObject* ownRow = nullptr;
  for (size_t i = 0; i < listed.size(); ++i) {
    const DataStructure::ArenaParticipant& participant = listed[i];
    // A skipped slot still uses up its number: with slot 0 empty, the first row made is Row2.
    if (participant.mPlayerID <= 0) continue;
    const bool self = participant.mPlayerID == LocalPlayer::guid();
    // Set before the row is made, so a listed player whose row could not be created does not get
    // RowSelf instead.
    selfShown = selfShown || self;
    if (LeaderboardEntry* entry = AddRow(TextFormat::Format("Row{0}", i + 1))) {
      entry->Setup(participant, top, TierEmblem(participant.mTier));
      if (self) ownRow = entry->root();
    }
  }
  // RowSelf belongs to the Self tab alone. It does not set ownRow, so the list is not scrolled to
  // it.
  if (!top && !selfShown)
    if (LeaderboardEntry* entry = AddRow("RowSelf")) {
      const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
      entry->SetupNotParticipating(TierEmblem(account ? account->mArenaTier : 0));
    }

  ScrollRect* scroll = gameObject().GetComponentAt<ScrollRect>("Window/Content/Scroll");
  // The scroll position is set after RebuildList, because the centre of the own row depends on the
  // finished layout.
  RebuildList(mLayout.Get(), scroll);
  // The standings around the player open with the player's own row in the middle.
  RectTransform* own = !top && ownRow ? ownRow->GetComponent<RectTransform>() : nullptr;
  if (scroll && own)
    scroll->SetVerticalNormalizedPosition(
        UIHelper::GetNormalizedCenterPositionOf(*scroll, *own, 0.0f, kOwnRowAlignment).y);
}

std::string UIModuleArenaLeaderboard::TierEmblem(int32_t tier) const {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  return sprites ? UIRuntimeSpriteHolder::At(sprites->arenaTiers, tier) : std::string();
}
