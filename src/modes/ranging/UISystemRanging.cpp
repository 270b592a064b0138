/*
 * Shows one boss catalog at a time with its open weekdays, countdown, boss model, skills, rewards
 * and remaining attempts, and starts battles, sweeps and recharges for it. RefreshCatalog is the
 * hub: it turns the current catalog and the server's weekday into a cached schedule and table row,
 * which the other refreshes and the button handlers then read. Button handlers only send requests;
 * the attempt count and button states change when a reply handler reruns RefreshRemainTicket and
 * then RefreshButtons, in that order. Boss models arrive through callbacks and are kept per
 * catalog, so a model may land while another catalog is on view.
 */
#include "modes/ranging/UISystemRanging.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "battle/presentation/PedestalModel.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "battle/screens/UISystemBattleTicketResult.h"
#include "core/ABM.h"
#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TooltipsType.h"
#include "model/AccountInfo.h"
#include "model/BattleMode.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/RangingHistory.h"
#include "model/ServerRequestBattle.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RenderTexture.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "state/LocalCampaign.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/NavigationTray.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIRenderTextureView.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModuleResourcePanel.h"

namespace ranging_screen {

// The screen's fixed captions: the labels' paths and their texts' keys, place by place.
constexpr std::pair<const char*, const char*> kCaptions[] = {
    {"SkillsCaption", "ranging_skills_caption"},
    {"RewardsCaption", "ranging_rewards_caption"},
    {"ButtonLeaderboard/Label", "ranging_button_leaderboard"},
    {"ButtonLayout/ButtonUseTicket/Label", "ranging_button_use_ticket"},
    {"ButtonLayout/ButtonChallenge/Label", "ranging_button_challenge"},
    {"RechargePopup/Window/Title", "ranging_recharge_title"},
    {"RechargePopup/Window/ButtonLayout/ButtonOK/Label", "ok"},
    {"RechargePopup/Window/ButtonLayout/ButtonCancel/Label", "cancel"},
    {"UseTicketPopup/Window/Title", "ranging_use_ticket_title"},
    {"UseTicketPopup/Window/TotalDamageCaption", "ranging_use_ticket_damage"},
    {"UseTicketPopup/Window/DropBox/Caption", "ranging_use_ticket_drops"},
    {"UseTicketPopup/Window/ButtonLayout/ButtonOK/Label", "ok"},
    {"UseTicketPopup/Window/ButtonLayout/ButtonCancel/Label", "cancel"},
};

using WidgetRefs::At;
using WidgetRefs::Child;
using WidgetRefs::SetShown;
using WidgetRefs::SetText;
bool ValidDay(int32_t day) { return day >= 0 && day < UISystemRanging::kDaysPerWeek; }
// Guards the indexing of the per-catalog arrays. The current catalog is negative until
// RefreshCatalog first picks one.
bool ValidCatalog(int32_t catalog) { return catalog >= 0 && catalog < Defines::RangingCatalogs; }
// The VIP privilege's amount at a level; 0 without a row.
int32_t PrivilegeAt(int32_t level, VipPrivilegeType type) {
  const auto row = VipPrivilegeTable::GetPrivilege(level, type);
  return row ? row->mData1 : 0;
}
int32_t Privilege(VipPrivilegeType type) { return PrivilegeAt(LocalVip::Level(), type); }
// The recharges made today.
int32_t RechargesToday() {
  // The daily counters belong to the day stored beside them. If that day is not today's day of
  // service they are left over from an earlier day, so they count as 0 here instead of being
  // reset.
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account && account->mRangingLastParticipateDay == ServerReplication::dayOfService()
             ? account->mRangingDailyRechargeCount
             : 0;
}
// True exactly when RemainTimes would give 0 for the same account and day, as long as the free
// allowance is above zero. It reads the account afresh, so it does not depend on the cached
// mRemainTimes. Without an account it is false, matching the free attempts that RemainTimes grants
// then.
bool NoAttemptLeft() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account && account->mRangingLastParticipateDay == ServerReplication::dayOfService() &&
         account->mRangingDailyCount >= account->mRangingDailyRechargeCount + Defines::RangingFreeAttemptDaily;
}
void Notice(const std::string& text) { (void)UISystemPopupBox::Show(text); }

}  // namespace ranging_screen

namespace rs = ranging_screen;

// ---- Calendar ---------------------------------------------------------------------------------

int32_t UISystemRanging::FirstCatalog(const WeekDays& days, int32_t weekDay) {
  // Catalog 0 is the fallback when no row holds the weekday. The scan does not stop at a match, so
  // the highest matching catalog wins: with rows {1,4,0} and {2,5,0}, weekday 0 gives 1 and
  // weekday 4 gives 0.
  int32_t catalog = 0;
  for (int32_t c = 0; c < Defines::RangingCatalogs; ++c)
    for (int32_t day : days[static_cast<size_t>(c)])
      if (day == weekDay) catalog = c;
  return catalog;
}

// Tells whether the catalog is open on weekDay and which weekday matters next: the last day of the
// current open run, or the next opening day if it is closed. CooldownSpan needs both values
// together, because the same weekday is counted to its end in one case and to its start in the
// other.
UISystemRanging::Schedule UISystemRanging::ScheduleOf(const WeekDays& days, int32_t catalog, int32_t weekDay) {
  Schedule schedule;
  // An invalid catalog or weekday returns the untouched default schedule, before the row is
  // indexed.
  if (!rs::ValidCatalog(catalog) || !rs::ValidDay(weekDay)) return schedule;
  const auto& row = days[static_cast<size_t>(catalog)];
  const auto open = [&row](int32_t day) { return std::find(row.begin(), row.end(), day) != row.end(); };
  if (open(weekDay)) {
    // Today's run of consecutive open days, the week wrapping from 6 to 0.
    schedule.available = true;
    // Starts at today, so a single open day ends its own run. With row {6,0,3} and weekday 6, step
    // 1 reaches 0, which is open, and step 2 reaches 1, which is not, so the run ends on 0.
    schedule.endOrNextWeekday = weekDay;
    for (int step = 1; step < kDaysPerWeek && open((weekDay + step) % kDaysPerWeek); ++step)
      schedule.endOrNextWeekday = (weekDay + step) % kDaysPerWeek;
    return schedule;
  }
  // The nearest open day ahead, looking round the week.
  for (int step = 1; step < kDaysPerWeek; ++step)
    if (open((weekDay + step) % kDaysPerWeek)) {
      // The first hit is the nearest day. With row {1,4,0} and weekday 2, step 1 tries 3 and step
      // 2 finds 4. An empty search leaves the default value.
      schedule.endOrNextWeekday = (weekDay + step) % kDaysPerWeek;
      break;
    }
  return schedule;
}

// Seconds until the open run ends or the next one begins, counted from midnight of today and then
// reduced by the part of today already gone. Returns -1 when the schedule names no weekday.
int64_t UISystemRanging::CooldownSpan(const Schedule& schedule, int32_t weekDay, int64_t secondsOfDay) {
  if (schedule.endOrNextWeekday < 0) return -1;
  int64_t days = schedule.endOrNextWeekday - weekDay;
  // A target earlier in the week lies in the coming week: from weekday 6 to weekday 0 is -6, which
  // becomes 1.
  if (days < 0) days += kDaysPerWeek;
  // An open run lasts through the whole of its last day, hence the extra day. At 36000 seconds
  // into the day, closed on weekday 2 with the next opening on 4 gives 2 * 86400 - 36000 = 136800;
  // open on weekday 6 until 0 gives the same, from 1 + 1 days.
  return (schedule.available ? days + 1 : days) * kSecondsPerDay - secondsOfDay;
}

int64_t UISystemRanging::ServerSecondsOfDay(int64_t serverTime) {
  // The bias is in minutes and is subtracted to get local time, so a zone ahead of UTC has a
  // negative bias.
  const int64_t local = serverTime - static_cast<int64_t>(ServerReplication::serverTimezoneBias) * 60;
  // The remainder of a negative number is negative in C++, so a day is added and the remainder
  // taken again. A local time of -3600 gives -3600, then 82800, which is 23:00 of the day before.
  return ((local % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
}

// Today's allowance is the free attempts plus today's recharges minus today's attempts. With 1
// free, 2 recharged and 2 used, 1 is left. Counters from another day are ignored, and so is a null
// account, which leaves the free attempts.
int32_t UISystemRanging::RemainTimes(const DataStructure::AccountInfo* account, int32_t dayOfService) {
  int32_t remain = Defines::RangingFreeAttemptDaily;
  if (account && account->mRangingLastParticipateDay == dayOfService)
    remain += account->mRangingDailyRechargeCount - account->mRangingDailyCount;
  // Keeps the result from going below zero if more attempts were counted than the allowance
  // covers.
  return std::max(remain, 0);
}

// The lowest VIP level whose sweep privilege is above zero, or -1 if none has it. The walk ends at
// the first level without a table row, so levels must be numbered from 0 without gaps to be found.
int32_t UISystemRanging::WipingUnlockLevel() {
  for (int32_t level = 0; VipPrivilegeTable::Get(level); ++level)
    if (rs::PrivilegeAt(level, VipPrivilegeType::RangingWiping) > 0) return level;
  return -1;
}

// Lists the days in the order of the row, with a slash between names and none before the first.
// All three entries are printed, so a repeated day would appear twice.
std::string UISystemRanging::WeekdaysText(const std::array<int32_t, 3>& days) {
  std::string names;
  for (int32_t day : days) {
    if (!names.empty()) names += "/";
    names += Localization::Get(TextFormat::Format("weekday_{0}", day));
  }
  return TextFormat::Format(Localization::Get("ranging_availability"), names);
}

// ---- Skill row ----------------------------------------------------------------------------------

UISystemRanging::SkillEntry::SkillEntry(GameObject& root, UISystemRanging& owner) : mRoot(&root), mOwner(&owner) {
  mBorder = rs::At<Image>(&root, "IconBg");
  mIcon = rs::At<RawImage>(&root, "Icon");
}

// Rows are reused when the catalog changes, so this replaces what an earlier skill left behind:
// the tooltip, the icon and the border.
void UISystemRanging::SkillEntry::Refresh(int32_t skillKind, const std::string& border) {
  RawImage* icon = mIcon.Get();
  if (icon) {
    // The old tooltip is taken off first, so that a reused row does not carry the registration of
    // the skill it showed before.
    ExtensionFunctions::UnRegisterTooltips(icon, TooltipsType::ContentWithCaption);
    mTooltipsTrigger =
        Ref<TooltipsTrigger>(ExtensionFunctions::RegisterTooltips(icon, TooltipsType::ContentWithCaption));
  }
  if (const auto gear = GearTable::Get(skillKind)) {
    UIHelper::BindTexture(icon, gear->mIconBundleName, gear->mIconBundleAssetName);
    if (TooltipsTrigger* tip = mTooltipsTrigger.Get()) {
      tip->SetCaption(Localization::Get(gear->mNameID));
      std::string content = PawnHelper::GetSkillDesc(skillKind);
      // A skill without a description falls back to the text stored under its own number, so kind
      // 1203 would look up "1203".
      tip->SetContent(content.empty() ? Localization::Get(std::to_string(skillKind)) : std::move(content));
    }
  }
  if (Image* image = mBorder.Get()) image->SetSprite(border);
}

// ---- Screen -------------------------------------------------------------------------------------

void UISystemRanging::Register() {
  auto registration = ComponentRegistry::Register<UISystemRanging>("UISystemRanging");
  UISystem::AddProperties(registration);
  // The registered opener ignores its arguments, because the screen picks its starting catalog
  // from the server's weekday.
  RegisteredScreen::RegisterShow("UISystemRanging", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemRanging::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Finds the widgets first, then builds the boss viewer, subscribes to the replies and refreshes
// last, since the refreshes write into the widgets and may start a model load that needs the
// viewer.
void UISystemRanging::Init() {
  GameObject* root = &gameObject();
  for (const auto& [path, key] : rs::kCaptions) WidgetRefs::SetCaption(root, path, key);
  mCaption = rs::At<Text>(root, "Caption");
  mCooldown = rs::At<Text>(root, "Cooldown");
  mWeekdays = rs::At<Text>(root, "Weekdays");
  mRemains = rs::At<Text>(root, "Remains/Count");
  mUseTicketLockTips = rs::At<Text>(root, "UseTicketLockTips");
  mRewards = rs::At<UIModuleMerchandiseListing>(root, "Scroll");
  mSkillLayout = rs::Child(root, "Skills");
  mSkillTemplate = rs::Child(mSkillLayout.Get(), "Skill");
  // The template stays hidden and serves only as the source of copies; RefreshBossSkill activates
  // each copy itself.
  rs::SetShown(mSkillTemplate.Get(), false);
  mViewer = rs::At<RawImage>(root, "Background/BossViewer");
  // The catalogs' backgrounds stand behind the viewer, which the rig's camera clears to
  // transparent around the boss.
  for (int32_t c = 0; c < Defines::RangingCatalogs; ++c)
    mPortratBG[static_cast<size_t>(c)] = rs::Child(root, TextFormat::Format("Background/BossBackground_{0}", c));

  mRechargePopup = rs::Child(root, "RechargePopup");
  mRechargePopupText = rs::At<Text>(mRechargePopup.Get(), "Window/Confirm");
  mRechargePopupRemain = rs::At<Text>(mRechargePopup.Get(), "Window/Remain");
  rs::SetShown(mRechargePopup.Get(), false);
  mUseTicketPopup = rs::Child(root, "UseTicketPopup");
  mMaxDamage = rs::At<Text>(mUseTicketPopup.Get(), "Window/TotalDamage");
  mMaxDrops = rs::At<Text>(mUseTicketPopup.Get(), "Window/DropBox/Number");
  rs::SetShown(mUseTicketPopup.Get(), false);

  // Passed with each listener so that its handler, which captures a raw this, is tied to the
  // screen object.
  const Ref<Object> self(this);
  const auto bind = [&](GameObject* under, std::string_view path, void (UISystemRanging::*handler)()) {
    // A button missing from the layout gives an empty reference and no listener, so the rest of
    // the screen still gets bound.
    Button* button = under ? under->GetComponentAt<Button>(path) : nullptr;
    if (button) button->onClick().AddListener(self, [this, handler] { (this->*handler)(); });
    return Ref<Button>(button);
  };
  mButtonPrev = bind(root, "ButtonPrev", &UISystemRanging::OnButtonPrev);
  mButtonNext = bind(root, "ButtonNext", &UISystemRanging::OnButtonNext);
  mButtonRecharge = bind(root, "Remains/ButtonRecharge", &UISystemRanging::OnButtonRecharge);
  mButtonLeaderboard = bind(root, "ButtonLeaderboard", &UISystemRanging::OnButtonLeaderboard);
  mButtonUseTicket = bind(root, "ButtonLayout/ButtonUseTicket", &UISystemRanging::OnButtonUseTicket);
  mButtonChallenge = bind(root, "ButtonLayout/ButtonChallenge", &UISystemRanging::OnButtonChallenge);
  (void)bind(root, "ButtonGuide", &UISystemRanging::OnButtonGuide);
  (void)bind(root, "ButtonReturn", &UISystemRanging::OnButtonReturn);
  (void)bind(mRechargePopup.Get(), "Window/ButtonLayout/ButtonOK", &UISystemRanging::OnButtonRechargeOK);
  (void)bind(mRechargePopup.Get(), "Window/ButtonLayout/ButtonCancel", &UISystemRanging::OnButtonRechargeCancel);
  (void)bind(mUseTicketPopup.Get(), "Window/ButtonLayout/ButtonOK", &UISystemRanging::OnButtonUseTicketOK);
  (void)bind(mUseTicketPopup.Get(), "Window/ButtonLayout/ButtonCancel", &UISystemRanging::OnButtonUseTicketCancel);

  // Must come before RefreshCatalog. The load callback drops a model that finds no pedestal, and
  // the request flag keeps that catalog from being asked for again.
  SetUpBossViewer();

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::RangingRecharge, this, &UISystemRanging::HandleRangingRecharge);
  world.Subscribe(PlayerMessage::BattleUseTicket, this, &UISystemRanging::HandleBattleUseTicket);
  RefreshCatalog();
}

// Creates the rig that holds the pedestals and the camera, and sends the camera's picture to the
// viewer image. Without the rig only the 3D boss is missing; the other parts of the screen work
// without it.
void UISystemRanging::SetUpBossViewer() {
  const std::shared_ptr<const Template> rig = Resources::Load(kBossViewerResource);
  GameObject* viewer = rig ? Instantiate(rig) : nullptr;
  if (!viewer) {
    Log::Warning("UISystemRanging: no boss viewer {0}", kBossViewerResource);
    return;
  }
  viewer->SetActive(true);
  // The rig is created without a parent, so it does not follow the screen's own visibility or
  // lifetime. TransitionIn, TransitionOut and Clear handle it through this reference.
  mPortraitsRoot = Ref<GameObject>(viewer);
  Camera* camera = viewer->GetComponentInChildren<Camera>(true);
  if (RawImage* image = mViewer.Get(); image && camera)
    mRenderTarget = UIRenderTextureView::Attach(*camera, *image, kRenderDepth, "RangingBossViewer");
}

void UISystemRanging::PostInit() { RefreshCooldown(); }

void UISystemRanging::Tick(float) { RefreshCooldown(); }

// Takes down what SetUpBossViewer made. The image lets go of the render texture before the target
// is released, so it is not left pointing at a freed texture.
void UISystemRanging::Clear() {
  if (GameObject* viewer = mPortraitsRoot.Get()) Object::Destroy(viewer);
  mPortraitsRoot = Ref<GameObject>();
  if (RawImage* image = mViewer.Get()) image->SetRenderTexture(nullptr);
  mRenderTarget.reset();
}

void UISystemRanging::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::SetDropDownInvisibility(false);
  if (GameObject* viewer = mPortraitsRoot.Get(); viewer && !viewer->activeSelf()) viewer->SetActive(true);
}

void UISystemRanging::TransitionOut() {
  AnimatedScreen::TransitionOut();
  // Hides the rig along with the screen, which also stops its camera from drawing while the screen
  // is away. TransitionIn turns it on again.
  rs::SetShown(mPortraitsRoot.Get(), false);
}

// Null for an invalid catalog, and also for a valid one whose model has not landed yet.
GameObject* UISystemRanging::bossModel(int32_t catalog) const {
  return rs::ValidCatalog(catalog) ? mModelCache[static_cast<size_t>(catalog)].Get() : nullptr;
}

// ---- Refreshes ----------------------------------------------------------------------------------

void UISystemRanging::RefreshCatalog() {
  const WeekDays& days = ServerReplication::rangingModule().mRangingWeekDay;
  const int32_t weekDay = ServerReplication::weekDay();
  // Negative means that no catalog has been chosen. Prev and Next never produce a negative value,
  // so the automatic pick does not override the player's choice.
  if (mCurCatalog < 0) mCurCatalog = FirstCatalog(days, weekDay);
  const Schedule schedule = ScheduleOf(days, mCurCatalog, weekDay);
  // The schedule is cached here for the countdown, the buttons and the handlers, so it has to be
  // set before any of the refreshes below.
  mCurCatalogAvalible = schedule.available;
  mEndOrNextWeekday = schedule.endOrNextWeekday;
  rs::SetText(mCaption, Localization::Get(TextFormat::Format("ranging_catalog_{0}", mCurCatalog)));
  mRangingData = RangingTable::GetByCatalog(mCurCatalog);

  RefreshBossAvatar();
  RefreshBossSkill();
  // Must precede RefreshButtons, which reads the mRemainTimes set here.
  RefreshRemainTicket();
  RefreshButtons();
  RefreshWeekdays();
  RefreshCooldown();
}

// Runs on every tick, so it reuses the cached schedule and recomputes only the time left.
void UISystemRanging::RefreshCooldown() {
  const int32_t weekDay = ServerReplication::weekDay();
  const int64_t span = CooldownSpan({mCurCatalogAvalible, mEndOrNextWeekday}, weekDay,
                                    ServerSecondsOfDay(ServerReplication::serverTime()));
  // A negative span has no time to show, as when no opening day was found, and is printed as a
  // dash.
  const std::string time = span < 0 ? std::string("-") : StringHelper::TimeSpanString(span);
  if (mCurCatalogAvalible) {
    rs::SetText(mCooldown, TextFormat::Format(Localization::Get("ranging_end_cooldown"), time));
  } else {
    rs::SetText(mCooldown, StringHelper::ColorString(
                               TextFormat::Format(Localization::Get("ranging_begin_cooldown"), time), "ff0000"));
  }
}

void UISystemRanging::RefreshWeekdays() {
  if (!rs::ValidCatalog(mCurCatalog)) return;
  rs::SetText(mWeekdays,
              WeekdaysText(ServerReplication::rangingModule().mRangingWeekDay[static_cast<size_t>(mCurCatalog)]));
}

// The boss is the first monster listed for the catalog's chapter. A missing row, an empty list or
// a null entry gives 0, which the callers take as no boss: it disables both battle buttons and
// stops their handlers.
int32_t UISystemRanging::BossKind() const {
  if (!mRangingData) return 0;
  const auto monsters = ChapterMonsterTable::GetMonsters(mRangingData->mChapter);
  return monsters && !monsters->empty() && monsters->front() ? monsters->front()->mPawnkind : 0;
}

// Shows the current catalog's background and model, hides the others, and requests the model the
// first time the catalog is viewed.
void UISystemRanging::RefreshBossAvatar() {
  for (int32_t c = 0; c < Defines::RangingCatalogs; ++c) {
    rs::SetShown(mPortratBG[static_cast<size_t>(c)].Get(), c == mCurCatalog);
    rs::SetShown(mModelCache[static_cast<size_t>(c)].Get(), c == mCurCatalog);
  }
  if (!rs::ValidCatalog(mCurCatalog)) return;
  const auto index = static_cast<size_t>(mCurCatalog);
  // Skips a model that is present or already requested, so paging back and forth during a load
  // does not create a second copy on the same pedestal.
  if (mModelCache[index].Get() || mModelRequested[index]) return;
  const int32_t kind = BossKind();
  const auto row = PawnTable::Get(kind);
  if (!row) return;
  // Set only once the pawn row is known, so a catalog without one can still be tried at a later
  // refresh.
  mModelRequested[index] = true;
  // The model belongs to the catalog it was asked for, whichever is shown when it lands.
  const int32_t catalog = mCurCatalog;
  ABM::RequestFinishCallback callback{
      Ref<Object>(this), [this, catalog, kind](const std::shared_ptr<Asset>& asset) {
        const auto loaded = std::dynamic_pointer_cast<TemplateAsset>(asset);
        // Looked up when the asset arrives rather than when it was requested, because Clear may
        // have destroyed the rig in between.
        GameObject* viewer = mPortraitsRoot.Get();
        GameObject* pedestal = viewer ? viewer->Find(TextFormat::Format("PortraitRig/Pedestal_{0}", catalog)) : nullptr;
        if (!loaded || !loaded->get() || !pedestal) return;
        OnBossModelLoaded(catalog, Instantiate(loaded->get(), pedestal), kind);
      }};
  if (!ABM::Prepare<TemplateAsset>(row->mModelBundleName, row->mModelBundleAssetName, std::move(callback)))
    Log::Warning("UISystemRanging: no model bundle for boss kind {0}", kind);
}

// Dresses the freshly created model, stores it under the catalog it was requested for and shows it
// only if that catalog is still selected.
void UISystemRanging::OnBossModelLoaded(int32_t catalog, GameObject* model, int32_t pawnKind) {
  if (!model) return;
  // A temporary pawn of the boss's kind, needed only to pose the model with its default weapon. It
  // and the weapon row are held by shared pointers here, so the raw pointers stay valid through
  // the call to Stand.
  const auto hero = std::make_shared<Wrapper::Pawn>(pawnKind, 0, int16_t{1}, int16_t{1});
  const auto row = PawnTable::Get(pawnKind);
  const auto weapon = row ? GearTable::Get(row->mDefaultWeapon) : nullptr;
  PedestalModel::Stand(*model, hero.get(), weapon.get());
  mModelCache[static_cast<size_t>(catalog)] = Ref<GameObject>(model);
  model->SetActive(catalog == mCurCatalog);
}

// Collects the boss's default gears that are skills and fits the row list to them. Existing rows
// are kept, so going from 2 skills to 3 creates one row and going back destroys one.
void UISystemRanging::RefreshBossSkill() {
  std::vector<int32_t> kinds;
  if (const auto row = PawnTable::Get(BossKind())) {
    // The table's count is capped by the array's real size, so a larger number cannot read past
    // the end.
    const int32_t count = std::min<int32_t>(row->mNumDefaultGears, static_cast<int32_t>(row->mDefaultGear.size()));
    for (int32_t i = 0; i < count; ++i) {
      const int32_t kind = row->mDefaultGear[static_cast<size_t>(i)];
      if (const auto gear = GearTable::Get(kind); gear && gear->mType == GearType::Skill) kinds.push_back(kind);
    }
  }
  GameObject* layout = mSkillLayout.Get();
  GameObject* skillTemplate = mSkillTemplate.Get();
  // Stops at once if the layout or the template is missing, since no row could be created and the
  // loop would not end.
  while (layout && skillTemplate && mSkills.size() < kinds.size()) {
    GameObject* entry = Instantiate(*skillTemplate, layout);
    entry->SetName(TextFormat::Format("Skill{0}", mSkills.size()));
    entry->SetActive(true);
    mSkills.push_back(std::make_unique<SkillEntry>(*entry, *this));
  }
  while (mSkills.size() > kinds.size()) {
    // The object is destroyed before its entry is removed, because the entry holds the reference
    // to it.
    if (GameObject* entry = mSkills.back()->root()) Object::Destroy(entry);
    mSkills.pop_back();
  }
  const std::string border = rs::ValidCatalog(mCurCatalog) ? kSkillBorders[static_cast<size_t>(mCurCatalog)] : "";
  // Bounded by the rows, not the kinds. The trimming above guarantees no more rows than kinds,
  // while there may be fewer when the template is missing.
  for (size_t i = 0; i < mSkills.size(); ++i) mSkills[i]->Refresh(kinds[i], border);
  if (LayoutGroup* group = layout ? layout->GetComponent<LayoutGroup>() : nullptr) group->Rebuild();
}

// Updates the cached attempt count that RefreshButtons and OnButtonUseTicket rely on, then lists
// the rewards. Empty reward slots are left out, and without a table row the listing is set up
// empty.
void UISystemRanging::RefreshRemainTicket() {
  mRemainTimes = RemainTimes(LocalPlayer::accountInfo(), ServerReplication::dayOfService());
  rs::SetText(mRemains, TextFormat::Format(Localization::Get("ranging_remain_daily"), mRemainTimes));
  std::vector<MerchInfo> shown;
  if (mRangingData)
    for (const auto& merch : mRangingData->mDisplayMerches)
      if (merch && merch->mType != MerchType::Nothing) shown.push_back(*merch);
  if (UIModuleMerchandiseListing* rewards = mRewards.Get()) rewards->Setup(std::span<const MerchInfo>(shown), false);
}

// Both buttons need an attempt left, an open day and a boss. Sweeping also needs the VIP privilege
// and a chapter that has already been cleared.
void UISystemRanging::RefreshButtons() {
  const int32_t wiping = rs::Privilege(VipPrivilegeType::RangingWiping);
  const bool cleared = mRangingData && LocalCampaign::IsChapterCleared(mRangingData->mChapter);
  const bool hasBoss = BossKind() > 0;
  ExtensionFunctions::SetInteractable(mButtonUseTicket.Get(),
                                      mRemainTimes >= 1 && wiping > 0 && cleared && mCurCatalogAvalible && hasBoss);
  ExtensionFunctions::SetInteractable(mButtonChallenge.Get(), mRemainTimes >= 1 && mCurCatalogAvalible && hasBoss);
  // The unlock level is looked up only for a player without the privilege. With privilege amounts
  // 0, 0, 0, 1 for levels 0 to 3 the tip names level 3; -1 hides it, either because sweeping is
  // unlocked or because no level grants it.
  const int32_t unlock = wiping < 1 ? WipingUnlockLevel() : -1;
  if (Text* tips = mUseTicketLockTips.Get()) {
    rs::SetShown(&tips->gameObject(), unlock >= 0);
    if (unlock >= 0) tips->SetText(TextFormat::Format(Localization::Get("raing_use_ticket_lock_tips"), unlock));
  }
}

// ---- Buttons ------------------------------------------------------------------------------------

void UISystemRanging::OnButtonPrev() {
  // Wraps from the first catalog to the last. Closed catalogs are not skipped, so their rewards
  // and next opening can be viewed.
  mCurCatalog = mCurCatalog <= 0 ? Defines::RangingCatalogs - 1 : mCurCatalog - 1;
  RefreshCatalog();
}

void UISystemRanging::OnButtonNext() {
  mCurCatalog = mCurCatalog >= Defines::RangingCatalogs - 1 ? 0 : mCurCatalog + 1;
  RefreshCatalog();
}

void UISystemRanging::OnButtonChallenge() {
  // The notice comes before the silent checks, so a player out of attempts is told so even on a
  // closed catalog.
  if (rs::NoAttemptLeft()) return rs::Notice(Localization::Get("ranging_no_attempt_left"));
  // Without a boss there is nothing to fight.
  if (!mRangingData || !mCurCatalogAvalible || BossKind() <= 0) return;
  // The screen steps aside before the team entry opens, and the WhenClosed handler brings it back.
  TransitionOut();
  UISystemBattleEntrance2::Show(BattleMode::Ranging, mRangingData->mChapter, 0);
  // Back when the team entry closes, or at once when it never came.
  UISystemBattleEntrance2::WhenClosed(*this, [this] { TransitionIn(); });
}

// Checks again what RefreshButtons checks, except the VIP privilege, and then fills and opens the
// confirmation popup. Nothing is sent until OK is pressed.
void UISystemRanging::OnButtonUseTicket() {
  if (!mRangingData || !mCurCatalogAvalible || BossKind() <= 0) return;
  if (mRemainTimes < 1) return rs::Notice(Localization::Get("ranging_no_attempt_left"));
  if (!LocalCampaign::IsChapterCleared(mRangingData->mChapter))
    return rs::Notice(Localization::Get("use_battle_ticket_inapplicable_para"));
  GameObject* popup = mUseTicketPopup.Get();
  if (!popup) return;
  // The zeros are shown when the player has no history for this catalog.
  int64_t damage = 0;
  int32_t drops = 0;
  const auto& history = LocalPlayer::rangingHistory();
  if (const auto found = history.find(mCurCatalog); found != history.end()) {
    damage = found->second.mMaxDamage;
    drops = found->second.mMaxDrops;
  }
  rs::SetText(mMaxDamage, TextFormat::Number(damage, "N0"));
  rs::SetText(mMaxDrops, TextFormat::Format("x{0}", drops));
  popup->SetActive(true);
  if (Animator* animator = popup->GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
}

void UISystemRanging::OnButtonUseTicketOK() {
  // The popup closes without waiting for the reply. HandleBattleUseTicket shows the loot and
  // updates the count when it arrives.
  if (mRangingData) ServerRequest::BattleUseTicket(BattleMode::Ranging, mRangingData->mChapter);
  ClosePopup(mUseTicketPopup);
}

void UISystemRanging::OnButtonUseTicketCancel() { ClosePopup(mUseTicketPopup); }

// Offers a recharge while the VIP level allows more today, otherwise a box that leads to the gold
// purchase.
void UISystemRanging::OnButtonRecharge() {
  const int32_t done = rs::RechargesToday();
  const int32_t allowed = rs::Privilege(VipPrivilegeType::PurchaseRangingTicketTimes);
  if (done < allowed) {
    GameObject* popup = mRechargePopup.Get();
    if (!popup) return;
    rs::SetText(mRechargePopupText,
                TextFormat::Format(Localization::Get("ranging_recharge_confirm"),
                                   UIHelper::MoneyTagString(Defines::RangingRechargeMoneyType,
                                                            Defines::RangingRechargePrice, false, false)));
    // Shows the recharges still allowed before this one is made: 1 done out of 3 gives 2.
    rs::SetText(mRechargePopupRemain, TextFormat::Format(Localization::Get("ranging_recharge_remain"), allowed - done));
    popup->SetActive(true);
    if (Animator* animator = popup->GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("ranging_recharge_vip_limit"));
  if (!box) return;
  box->OnDecision.AddListener(Ref<Object>(this), [](bool ok) {
    // Only a confirmed box opens the purchase popup; declining just closes it.
    if (ok) (void)ActionHelper::DoAction({ActionHelper::ActionType::PurchaseGoldPopup, 0, 0});
  });
}

void UISystemRanging::OnButtonRechargeOK() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Money types 0 and 1 are the account's two monies by index (1: gold).
  const auto moneyIndex = static_cast<size_t>(Defines::RangingRechargeMoneyType);
  // Having exactly the price is enough. The check only spares a pointless request: no money is
  // deducted here, and a missing account gets the same notice as too little money.
  if (account && account->mMoney[moneyIndex] >= Defines::RangingRechargePrice) {
    ServerRequest::RangingRecharge();
  } else {
    (void)UISystemPopupBox::Show(
        TextFormat::Format(Localization::Get("purchase_not_enough_money"),
                           TextFormat::Format("<sprite name=\"money_{0}\">", Defines::RangingRechargeMoneyType)));
  }
  ClosePopup(mRechargePopup);
}

void UISystemRanging::OnButtonRechargeCancel() { ClosePopup(mRechargePopup); }

// Shared by both popups, and does nothing for one that is absent. The closing animation is
// triggered while the object is still active, and the linger time passed on leaves it room to play
// before the popup is switched off.
void UISystemRanging::ClosePopup(const Ref<GameObject>& popup) {
  GameObject* object = popup.Get();
  if (!object) return;
  if (Animator* animator = object->GetComponent<Animator>()) animator->SetTrigger("TransitionOut");
  ExtensionFunctions::SetInactive(object, kPopupLinger);
}

void UISystemRanging::OnButtonLeaderboard() {
  (void)RegisteredScreen::OpenScene("UISystemLeaderboardRanging", "RangingLeaderBoard", {mCurCatalog, 0, 0});
}

void UISystemRanging::OnButtonGuide() {
  (void)RegisteredScreen::OpenScene("UISystemInstruction", "Instruction", {kInstructionRules, 0, 0});
}

void UISystemRanging::OnButtonReturn() {
  // A second press while the screen is closing is ignored, so the close and the tray's button are
  // not triggered twice.
  if (closing()) return;
  Close(kCloseLinger);
  if (NavigationTray* tray = NavigationTray::Get()) tray->OnButtonAdventure();
}

// ---- Replies ------------------------------------------------------------------------------------

void UISystemRanging::HandleRangingRecharge(NetReader&) {
  RefreshRemainTicket();
  RefreshButtons();
}

void UISystemRanging::HandleBattleUseTicket(NetReader& reader) {
  // The loot exists only in this reply, so it is read from the reader here and handed to the
  // result screen. The attempts come from the account info, as after a recharge.
  UISystemBattleTicketResult::Show(0, UISystemBattleTicketResult::ReadTicketLoot(reader));
  RefreshRemainTicket();
  RefreshButtons();
}
