/*
 * Drives a guild boss chapter from the tap on challenge to the team entry. Show leaves the chapter
 * and its table row in static members, then loads the scene whose instance reads them in Init's
 * listeners and PostInit. A challenge passes through ResolveChapterState, which either goes
 * straight on to TryChallenge or sends an open request; in that case HandleGuildOpenChapter, and
 * if needed AwaitOpenedChapter, carries the tap on to TryChallenge. Guild progress comes from
 * LocalGuildCampaign and the daily count from the account, so the tick redraws from those instead
 * of keeping its own copies.
 */
#include "guild/UISystemGuildCampaignChapter.h"

#include <algorithm>

#include "battle/BattlePersistentInfo.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/Events.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "guild/UIModuleGuildChapterRewardPopup.h"
#include "guild/UISystemGuildCampaignSelector.h"
#include "model/AccountInfo.h"
#include "model/BattleMode.h"
#include "net/NetErrorCode.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalGuildCampaign.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIHelper.h"

namespace {

// The cost of the day's next battle, 0 past the costs the server sent.
int32_t CostOf(int16_t battlesToday) {
  // The day's battle count is the index of the next battle's cost. With three costs sent, counts 0
  // to 2 pick one and a count of 3 gives 0, which the callers treat as a free battle.
  const auto& costs = ServerReplication::guildChapterModule().mParticipateCost;
  return battlesToday >= 0 && static_cast<std::size_t>(battlesToday) < costs.size() ? costs[battlesToday] : 0;
}

}  // namespace

void UISystemGuildCampaignChapter::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildCampaignChapter>(kTypeName);
  UISystem::AddProperties(registration);
  // A screen opened by type name passes the chapter as its first value, as OnCastleSessionStart
  // does with {chapter}.
  RegisteredScreen::RegisterShow(kTypeName,
                                 [](const RegisteredScreen::ShowArguments& arguments) { Show(arguments.value0); });
}

void UISystemGuildCampaignChapter::Show(int32_t chapter) {
  // The statics must be set before the scene loads, because the new instance takes its chapter
  // from them. A chapter without a table row is logged and no scene is loaded.
  mChapter = chapter;
  mChapterData = GuildChapterTable::Get(chapter);
  if (!mChapterData) {
    Log::Error("miss guild chapter data for chapter kind: {0}", chapter);
    return;
  }
  mRewardList = mChapterData->mFinalRewards;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemGuildCampaignChapter::OnCastleSessionStart(int32_t from, int32_t toDest) {
  constexpr int32_t kFromBattle = 2;
  constexpr int32_t kNoDestination = 0;
  if (from != kFromBattle || toDest != kNoDestination) return;
  // The chapter is read from the battle's record below, so a record of another mode or an empty
  // one ends the return here.
  if (BattlePersistentInfo::mode() != BattleMode::GuildChapter || BattlePersistentInfo::empty()) return;
  // A player who is no longer in a guild when the battle ends gets neither the hub nor a campaign
  // screen.
  if (!LocalGuild::HasGuild()) return;
  const int32_t chapter = BattlePersistentInfo::chapterKind();
  Log::Info("{0}: back from the guild boss battle of chapter {1}", kTypeName, chapter);
  (void)RegisteredScreen::OpenScene("UISystemGuild", "Guild");
  if (LocalGuildCampaign::IsChapterCleared(chapter))
    (void)RegisteredScreen::OpenScene(UISystemGuildCampaignSelector::kTypeName,
                                      UISystemGuildCampaignSelector::kSceneName);
  else (void)RegisteredScreen::OpenScene(kTypeName, kSceneName, {chapter});
}

int16_t UISystemGuildCampaignChapter::GetParticipateTimesToday() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // The stored count is valid only for the day stored beside it. A count of 3 saved on day 10
  // reads as 3 on day 10 and as 0 on day 11, without anything having to reset it. A missing
  // account also reads as 0.
  if (!account || account->mGuildChapterLastParticipateDay != ServerReplication::dayOfService()) return 0;
  return account->mGuildChapterDailyParticipateTimes;
}

float UISystemGuildCampaignChapter::RemainingHitPoints(int32_t chapter) {
  const DataStructure::GuildChapterHistory& history = LocalGuildCampaign::GetHistory();
  const bool cleared = LocalGuildCampaign::IsChapterCleared(chapter);
  // Damage progress is used only for the last opened chapter. For another chapter the bar can only
  // be full (1) or empty (0), by whether it is cleared.
  const auto row = GuildChapterTable::Get(chapter);
  // A boss without hit points in the table cannot be divided by: shown by its clear.
  if (chapter != history.mLastOpenChapter || !row || row->mBossHitPoints <= 0) return cleared ? 0.0f : 1.0f;
  // With 10000 hit points and 2500 dealt, 0.25 is gone and 0.75 remains. If 12000 were dealt, the
  // result of -0.2 is clamped to 0, so an overkill shows an empty bar.
  const float dealt = static_cast<float>(history.mLastChapterProgress) / static_cast<float>(row->mBossHitPoints);
  return std::clamp(1.0f - dealt, 0.0f, 1.0f);
}

void UISystemGuildCampaignChapter::Init() {
  GameObject& root = gameObject();
  mInfo = WidgetRefs::Child(root, "Window/InfoSection");
  GameObject* info = mInfo.Get();
  mBossSlider = WidgetRefs::At<Slider>(info, "Progression/Boss/Slider");
  mBossNumber = WidgetRefs::At<Text>(info, "Progression/Boss/Slider/Number");
  mCost = WidgetRefs::Child(info, "Cost");
  mCostLabel = WidgetRefs::At<Text>(info, "Cost/Label");
  mChallengeExplain = WidgetRefs::Child(info, "ChallengeExplain");
  mChallengeButton = WidgetRefs::At<Button>(info, "ChallengeButton");
  mDamageSection = DamageSection(root.Find("Window/DamageRank/DamageSection"));
  mRewardPopup = WidgetRefs::At<UIModuleGuildChapterRewardPopup>(root, "RewardPopup");
  if (GameObject* popup = root.Find("RewardPopup")) popup->SetActive(false);
  WidgetRefs::SetCaption(info, "ChallengeButton/Label", "guildcamp_challenge");
  WidgetRefs::SetCaption(info, "ChallengeExplain", "guildcamp_challenge_explain");
  WidgetRefs::SetCaption(info, "Progression/Boss/Caption", "guildcamp_boss_hp");
  WidgetRefs::SetCaption(info, "FixedRewards/Caption", "guildcamp_battle_rewards");
  WidgetRefs::SetCaption(info, "DetailButton/Label", "guildcamp_first_clear_rewards");
  WidgetRefs::SetCaption(root, "Window/DamageRank/Caption", "guildcamp_damage_rank");
  const Ref<Object> self(this);
  // The first-clear rewards are offered here: the popup is the one place that lists them.
  if (Button* detail = WidgetRefs::At<Button>(info, "DetailButton").Get())
    detail->onClick().AddListener(self, [this] {
      // The chapter is read when the button is clicked, not when the listener is added.
      if (UIModuleGuildChapterRewardPopup* popup = mRewardPopup.Get()) popup->DisplayChapterReward(mChapter);
    });
  if (Button* challenge = mChallengeButton.Get())
    challenge->onClick().AddListener(self, [this] { OnButtonChallenge(); });
  if (Button* close = root.GetComponentAt<Button>("Window/CloseButton"))
    close->onClick().AddListener(self, [this] { OnButtonClose(); });
  // The guide button has nothing to show yet.
  (void)Events::Subscribe(EventEnum::LeaveGuild, this, &UISystemGuildCampaignChapter::OnLeaveGuild);
  (void)Events::Subscribe(EventEnum::BattleStartFailed, this, &UISystemGuildCampaignChapter::OnBattleStartFailed);
  // This receives the answer to the open request that ResolveChapterState sends.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::GuildOpenChapter, this,
                                                   &UISystemGuildCampaignChapter::HandleGuildOpenChapter);
}

void UISystemGuildCampaignChapter::PostInit() {
  GameObject* info = mInfo.Get();
  if (const GuildChapterTable::Data* row = mChapterData.get()) {
    WidgetRefs::SetCaption(info, "Title", row->mOrderKey);
    WidgetRefs::SetCaption(info, "Name", row->mNameKey);
    if (info)
      UIHelper::BindTexture(info->GetComponentAt<RawImage>("BannerHolder/Banner"), "portraits/banner", row->mBanner);
    // Each reward tag is followed by a space to keep neighbours apart, and null rewards are
    // skipped.
    std::string line = " ";
    for (const auto& merch : row->mBattleRewards)
      if (merch) line += UIHelper::GetResourceTagRichText(merch->mType, merch->mData0, merch->mData1) + " ";
    WidgetRefs::SetText(WidgetRefs::At<Text>(info, "FixedRewards/Content"), line);
  }
  RefreshProgression();
  RefreshChallengeSection();
  // The second argument is the member who dealt the final blow; 0 marks nobody here, whereas the
  // history screen passes the recorded one.
  mDamageSection.Refresh(LocalGuildCampaign::GetDamageRecords(mChapter), 0);
  mDamageSection.SetVisible(true);
  // The selector makes the same check. The stored timestamp makes whichever screen runs first
  // announce the result, and the other stays silent.
  UISystemGuildCampaignSelector::CheckLastBattle();
  // Tick compares against this day, so it is recorded once the challenge section has been drawn
  // for it.
  mDisplayDay = ServerReplication::dayOfService();
}

void UISystemGuildCampaignChapter::Tick(float) {
  // Hit points can fall while the screen is open through other members' battles, so they are
  // redrawn on each tick. The challenge section is redrawn only when the day of service differs
  // from the one shown.
  RefreshProgression();
  if (ServerReplication::dayOfService() == mDisplayDay) return;
  mDisplayDay = ServerReplication::dayOfService();
  RefreshChallengeSection();
}

void UISystemGuildCampaignChapter::RefreshProgression() {
  const float remaining = RemainingHitPoints(mChapter);
  if (Slider* slider = mBossSlider.Get()) slider->SetValueWithoutNotify(remaining);
  WidgetRefs::SetText(mBossNumber, StringHelper::PercentageString(remaining, "0.#"));
}

void UISystemGuildCampaignChapter::RefreshChallengeSection() {
  const int16_t n = GetParticipateTimesToday();
  // With a limit of 4, counts 0 to 3 leave the button usable. A count of 4 swaps the cost for the
  // explanation and disables the button.
  if (n >= MaxGuildChapterDailyParticipateTimes) {
    WidgetRefs::SetShown(mCost, false);
    WidgetRefs::SetShown(mChallengeExplain, true);
    ExtensionFunctions::SetInteractable(mChallengeButton.Get(), false);
    return;
  }
  const int32_t cost = CostOf(n);
  WidgetRefs::SetShown(mChallengeExplain, false);
  // A cost of 0 hides the cost block but leaves the button enabled, since the battle is then free.
  WidgetRefs::SetShown(mCost, cost >= 1);
  if (cost >= 1) WidgetRefs::SetText(mCostLabel, UIHelper::GetResourceTagRichText(MerchType::Money1, 0, cost));
  ExtensionFunctions::SetInteractable(mChallengeButton.Get(), true);
}

void UISystemGuildCampaignChapter::OnButtonChallenge() {
  // False does not always mean the tap is lost: after an open request, the reply handler calls
  // TryChallenge itself.
  if (ResolveChapterState()) TryChallenge();
}

bool UISystemGuildCampaignChapter::ResolveChapterState() {
  // A positive value is the open chapter, 0 means none is open and the next one can be requested,
  // and a negative value means that every chapter is cleared.
  const int32_t current = LocalGuildCampaign::GetCurrentChapter();
  if (current > 0) return true;
  if (current == 0) {
    // While the opened chapter's history is still awaited, another tap sends no second request;
    // the running wait will continue the challenge.
    if (!mAwaitingOpen) ServerRequest::RequestGuildOpenChapter(LocalGuildCampaign::GetNextChapter());
    return false;
  }
  UISystemGuildCampaignSelector::ShowOkPopup(Localization::Get("guild_chapter_clear_all"));
  return false;
}

void UISystemGuildCampaignChapter::HandleGuildOpenChapter(NetReader& reader) {
  // The reply begins with an error code. Any non-zero code shows its description, and the screen
  // closes when the player confirms it.
  const int16_t error = reader.ReadI16();
  if (error != 0) {
    PopupThenClose(LocalGuildCampaign::GetErrorDesc(error));
    return;
  }
  // A further reply during the wait is dropped, because the running routine already leads to one
  // TryChallenge and a second would open the team entry twice.
  if (mAwaitingOpen) return;
  // The history may arrive before the reply, in which case there is nothing to wait for.
  if (LocalGuildCampaign::GetCurrentChapter() > 0) {
    TryChallenge();
    return;
  }
  // The chapter's history has not come yet: the team entry opens once it does.
  mAwaitingOpen = true;
  (void)StartRoutine(AwaitOpenedChapter());
}

Routine UISystemGuildCampaignChapter::AwaitOpenedChapter() {
  bool gaveUp = false;
  // The wait is bounded and reports a timeout through gaveUp, which lives in the coroutine's frame
  // and so stays valid until the wait ends.
  co_await ServerWait::Await([] { return LocalGuildCampaign::GetCurrentChapter() > 0; }, "UISystemGuildCampaignChapter",
                             &gaveUp);
  // The flag is cleared on success and on timeout alike; if it stayed set, later taps could not
  // send an open request. The team entry is skipped after a timeout or when the screen is already
  // closing.
  mAwaitingOpen = false;
  if (!gaveUp && !closing()) TryChallenge();
}

void UISystemGuildCampaignChapter::TryChallenge() {
  // Everything is checked again here, because guild, daily count and money may have changed
  // between the tap and the server's reply.
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account || account->mGuild == 0) {
    UISystemGuildCampaignSelector::ShowOkPopup(Localization::Get("guild_chapter_not_in_a_guild"));
    OnButtonClose();
    return;
  }
  const int16_t n = GetParticipateTimesToday();
  if (n >= MaxGuildChapterDailyParticipateTimes) {
    UISystemGuildCampaignSelector::ShowOkPopup(Localization::Get("guild_chapter_reach_participate_limit"));
    return;
  }
  // This is the same currency that the cost label shows as Money1. Holding exactly the cost is
  // enough: 50 against a cost of 50 passes.
  if (account->mMoney[1] >= CostOf(n)) {
    UISystemBattleEntrance2::Show(BattleMode::GuildChapter, mChapter, 0);
    return;
  }
  const std::string tag = TextFormat::Format("<sprite name=\"money_{0}\">", 1);
  UISystemGuildCampaignSelector::ShowOkPopup(
      TextFormat::Format(Localization::Get("guild_chapter_participate_not_enough_money"), tag));
}

void UISystemGuildCampaignChapter::OnBattleStartFailed(BattleMode mode, NetErrorCode code) {
  // The event also reports failures of other battle modes, which do not concern this screen. Codes
  // other than the two below show no popup from here.
  if (mode != BattleMode::GuildChapter) return;
  if (code == NetErrorCode::BattleStartGuildChapterNotInGuild)
    UISystemGuildCampaignSelector::ShowOkPopup(Localization::Get("guild_chapter_battle_start_failed_not_in_guild"));
  else if (code == NetErrorCode::BattleStartGuildChapterEnded)
    UISystemGuildCampaignSelector::ShowOkPopup(Localization::Get("guild_chapter_end"));
}

void UISystemGuildCampaignChapter::PopupThenClose(const std::string& text) {
  UISystemPopupBox* box = UISystemGuildCampaignSelector::ShowOkPopup(text);
  // Without a box there is no OK to wait for, and the screen stays open.
  if (!box) return;
  box->OnOK.AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
}

void UISystemGuildCampaignChapter::OnButtonClose() {
  // Several paths lead here, such as the close button, a confirmed popup and leaving the guild;
  // only the first starts the closing.
  if (!closing()) Close(kCloseLinger);
}

void UISystemGuildCampaignChapter::OnLeaveGuild(GuildLeaveCause) { OnButtonClose(); }
