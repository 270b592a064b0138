/*
 * Lists the guild's delegations as rows copied from a hidden template and turns clicks into server
 * requests. Refresh is the one path to a redraw: it takes the slot counts, then discards and
 * rebuilds the rows in sorted order, setting each up before its first tick. Between rebuilds the
 * periodic tick changes only the countdown, price and buttons of running rows. The complete and
 * accelerate clicks look the running record up again before sending anything, and no handler
 * alters its row; a changed state appears with the next Refresh.
 */
#include "guild/UISystemGuildDelegation.h"

#include <algorithm>
#include <cmath>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "guild/DelegationWidgets.h"
#include "guild/UISystemGuildDelegationTeam.h"
#include "model/GuildDelegationInstance.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "tables/GuildQuestPartyTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace {
constexpr const char* kDelegationName = "UISystemGuildDelegation";
constexpr const char* kContentPath = "Window/ScrollView/viewport/Content";
}  // namespace

void UISystemGuildDelegation::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildDelegation>(kDelegationName);
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemGuildDelegation::runtimeSprites);
  RegisteredScreen::RegisterShow(kDelegationName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemGuildDelegation::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemGuildDelegation::RefreshOpen() {
  // A screen already closing is left alone, so a late reply does not rebuild rows that are about
  // to go.
  if (UISystemGuildDelegation* open = UISystem::Get<UISystemGuildDelegation>(); open && !open->closing())
    open->Refresh();
}

int64_t UISystemGuildDelegation::RemainingTime(const DataStructure::GuildDelegationInstance& running,
                                               const GuildQuestTable::Data& row, int64_t now) {
  // With a start of 1000 and a duration of 3600, a server time of 4500 leaves 100 seconds and 4700
  // gives -100. The negative value is kept here because the sort uses it; Tick clamps it for
  // display.
  return running.mStartTime + row.mLastTime - now;
}

std::optional<int64_t> UISystemGuildDelegation::AccelerateCost(int64_t remaining) {
  const auto& rules = ServerReplication::guildModule();
  // This also keeps the division below from a zero divisor.
  if (rules.mDelegationAcceleratePeriod <= 0) return std::nullopt;
  // A period once begun is charged in full: with a period of 60 and a price of 5, 100 seconds left
  // make 1.67 periods, rounded up to 2, so the cost is 10. The division must be done in floating
  // point, as an integer one would drop the fraction before ceil sees it.
  const float periods =
      std::ceil(static_cast<float>(remaining) / static_cast<float>(rules.mDelegationAcceleratePeriod));
  return static_cast<int64_t>(periods) * rules.mDelegationAccelerateCostPerPeriod;
}

std::vector<UISystemGuildDelegation::Row> UISystemGuildDelegation::SortedDelegations(int64_t now) {
  std::vector<Row> rows;
  for (const Row& row : GuildQuestTable::AllData())
    if (row) rows.push_back(row);
  // Remaining time once per row: the order is strict and weak, ties keep table order.
  auto remaining = [now](const Row& row) -> std::optional<int64_t> {
    const auto* running = LocalGuild::GetGuildDelegationByIndex(row->mIndex);
    if (!running) return std::nullopt;
    return RemainingTime(*running, *row, now);
  };
  std::vector<std::pair<std::optional<int64_t>, Row>> keyed;
  keyed.reserve(rows.size());
  // The move is only a cast until emplace_back builds the pair, so remaining(row) still reads a
  // valid pointer whichever argument is evaluated first.
  for (Row& row : rows) keyed.emplace_back(remaining(row), std::move(row));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // Rows with a time come before rows without one. Times of 50 and -5 beside idle delegations 4
    // and 2 give -5, 50, 2, 4, so a run already past its end leads the list.
    if (a.first.has_value() != b.first.has_value()) return a.first.has_value();
    if (a.first) return *a.first < *b.first;
    return a.second->mIndex < b.second->mIndex;
  });
  rows.clear();
  for (auto& [left, row] : keyed) rows.push_back(std::move(row));
  return rows;
}

// Looks up the widgets that outlive a rebuild and prepares the template; the rows themselves wait
// for PostInit.
void UISystemGuildDelegation::Init() {
  GameObject& root = gameObject();
  (void)ButtonBinding::Bind(
      *this, &root, "Window/ButtonClose", [this] { Close(2.0f); }, kDelegationName);
  mContent = WidgetRefs::Child(root, kContentPath);
  mTemplate = WidgetRefs::Child(root, std::string(kContentPath) + "/Template_delegation");
  WidgetRefs::SetShown(mTemplate, false);
  mFooter = WidgetRefs::At<Text>(root, "Window/Footer/DelegationNum");
  WidgetRefs::SetCaption(root, "Window/Header/Title", "delegation_title");
  WidgetRefs::SetCaption(root, "Window/Footer/Caption", "delegation_teams_out");
  // Set once on the template, these captions are carried by every copy, so Setup writes only the
  // texts that differ between rows.
  if (GameObject* templ = mTemplate.Get()) {
    WidgetRefs::SetCaption(templ, "ButtonAccept/Label", "delegation_accept");
    WidgetRefs::SetCaption(templ, "ButtonAccelerate/Label", "delegation_accelerate");
    WidgetRefs::SetCaption(templ, "ButtonComplete/Label", "delegation_complete");
    WidgetRefs::SetCaption(templ, "Requirement/PowerRoot/Caption", "delegation_required_power");
    WidgetRefs::SetCaption(templ, "DropListBG/Caption", "delegation_rewards");
  }
}

void UISystemGuildDelegation::PostInit() { Refresh(); }

void UISystemGuildDelegation::Tick(float) {
  // No re-sort is needed here: the running countdowns all fall at the same rate, so their order
  // holds until the next rebuild.
  for (const auto& entry : mDelegationList) entry->Tick();
}

void UISystemGuildDelegation::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  // The counts and rows may be out of date after another screen was on top, for instance when a
  // team was sent out there.
  Refresh();
}

void UISystemGuildDelegation::Refresh() {
  CurrentDelegationNum = LocalGuild::GetCurrentDelegationNum();
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without account info only the default slots count. Two default slots and one bought make 3,
  // and with one delegation running the footer reads "1 / 3". OnButtonAccept decides by these two
  // stored numbers, so they are set before the rows are rebuilt.
  UnlockedDelegationNum =
      ServerReplication::guildModule().mDefaultDelegationTeams + (account ? account->mGuildDelegationTeamUnlockNum : 0);
  WidgetRefs::SetText(mFooter, TextFormat::Format("{0} / {1}", CurrentDelegationNum, UnlockedDelegationNum));
  RebuildRows();
}

void UISystemGuildDelegation::RebuildRows() {
  for (const auto& entry : mDelegationList)
    if (GameObject* row = entry->root()) {
      // Hidden first, so the old row cannot show or be clicked beside its replacement, whenever
      // the destruction takes effect.
      row->SetActive(false);
      Object::Destroy(row);
    }
  mDelegationList.clear();
  GameObject* content = mContent.Get();
  GameObject* templ = mTemplate.Get();
  // The old rows are gone by now, so a scene lacking either widget shows an empty list rather than
  // stale rows.
  if (!content || !templ) return;
  for (const Row& data : SortedDelegations(ServerReplication::serverTime())) {
    GameObject* row = Instantiate(*templ, content);
    if (!row) continue;
    row->SetName("Delegation" + std::to_string(data->mIndex));
    row->SetActive(true);
    // The entry's constructor binds its own address into the button callbacks. Holding entries by
    // unique_ptr keeps that address fixed when the vector grows; storing them by value would leave
    // the callbacks dangling.
    mDelegationList.push_back(std::make_unique<DelegationEntry>(*this, *row, data));
    mDelegationList.back()->Setup();
    // Setup must come first, since Tick does nothing until mRunning is set. Ticking at once fills
    // in the countdown and buttons without waiting for the first interval.
    mDelegationList.back()->Tick();
  }
}

// ---- One row

UISystemGuildDelegation::DelegationEntry::DelegationEntry(UISystemGuildDelegation& owner, GameObject& root, Row data)
    : mOwner(owner), mRoot(&root), mData(std::move(data)) {
  mAvatar = WidgetRefs::At<RawImage>(root, "Avatar");
  mProgress = WidgetRefs::Child(root, "DelegationProgress");
  mLeftTime = WidgetRefs::At<Text>(root, "DelegationProgress/LeftTime");
  mTeam = WidgetRefs::At<UIModulePawnListing>(root, "Team");
  mRequirement = WidgetRefs::Child(root, "Requirement");
  mAccelerateCost = WidgetRefs::Child(root, "AccelerateCost");
  mCost = WidgetRefs::At<Text>(root, "AccelerateCost/Cost");
  mComplete = Ref<Button>(ButtonBinding::Bind(
      owner, &root, "ButtonComplete", [this] { OnButtonComplete(); }, kDelegationName));
  mAccelerate = Ref<Button>(ButtonBinding::Bind(
      owner, &root, "ButtonAccelerate", [this] { OnButtonAccelerate(); }, kDelegationName));
  mAccept = Ref<Button>(ButtonBinding::Bind(
      owner, &root, "ButtonAccept", [this] { OnButtonAccept(); }, kDelegationName));
}

const DataStructure::GuildDelegationInstance* UISystemGuildDelegation::DelegationEntry::instance() const {
  return LocalGuild::GetGuildDelegationByIndex(mData->mIndex);
}

void UISystemGuildDelegation::DelegationEntry::Setup() {
  GameObject* root = mRoot.Get();
  if (!root) return;
  const auto* running = instance();
  // Fixed until the next rebuild: a delegation that starts or ends later does not switch this
  // row's layout by itself.
  mRunning = running != nullptr;
  if (running) {
    std::vector<DelegationWidgets::PawnPtr> team;
    for (int32_t id : running->mPawns) team.push_back(LocalPlayer::GetPawn(id));
    if (UIModulePawnListing* list = mTeam.Get()) list->Refresh(std::span<const DelegationWidgets::PawnPtr>(team));
  }
  WidgetRefs::SetShown(WidgetRefs::Child(root, "Team"), mRunning);
  WidgetRefs::SetShown(mRequirement, !mRunning);

  // The name index, written as a decimal string, is itself the localization key.
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "NameBG/Name"), Localization::Get(std::to_string(mData->mNameIndex)));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Index"),
                      TextFormat::Format(Localization::Get("delegation_name"), mData->mIndex));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "LastTime"), StringHelper::TimeSpanString(mData->mLastTime));
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "DropListBG/DropList"), DelegationWidgets::LootLine(mData->mRewards));
  DelegationWidgets::ShowClassIcons(root->Find("Requirement/Classes"), mData->GetRequiredClasses(),
                                    mOwner.runtimeSprites.Get());
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Requirement/PowerRoot/Power"),
                      TextFormat::Number(mData->mRequirePower, "N0"));
  DelegationWidgets::BindPublisherBanner(mAvatar.Get(), mData->mPublisher);

  WidgetRefs::SetShown(mProgress, mRunning);
  WidgetRefs::SetShown(mAccelerateCost, mRunning);
  if (Button* accept = mAccept.Get()) accept->gameObject().SetActive(!mRunning);
  // Tick returns early for an idle row, so these two buttons have to be hidden here. On a running
  // row they are left to Tick, which decides by the time left.
  if (!mRunning) {
    if (Button* complete = mComplete.Get()) complete->gameObject().SetActive(false);
    if (Button* accelerate = mAccelerate.Get()) accelerate->gameObject().SetActive(false);
  }
}

void UISystemGuildDelegation::DelegationEntry::Tick() {
  const auto* running = instance();
  // If the cache drops the record after Setup, the row keeps its last state until it is rebuilt.
  if (!mRunning || !running) return;
  int64_t remaining = RemainingTime(*running, *mData, ServerReplication::serverTime());
  // An accelerated run counts as finished whatever its clock says, so it shows zero and gets the
  // complete button.
  if (running->mAccelerated != 0 || remaining < 0) remaining = 0;
  WidgetRefs::SetText(mLeftTime, StringHelper::TimeSpanString(remaining));
  // A price exists only while time is left. If the server's period allows none, the row counts
  // down with neither button shown.
  const std::optional<int64_t> cost = remaining > 0 ? AccelerateCost(remaining) : std::nullopt;
  const bool offerAccelerate = remaining != 0 && cost.has_value();
  if (Button* accelerate = mAccelerate.Get()) accelerate->gameObject().SetActive(offerAccelerate);
  WidgetRefs::SetShown(mAccelerateCost, offerAccelerate);
  if (Button* complete = mComplete.Get()) complete->gameObject().SetActive(remaining < 1);
  if (cost) WidgetRefs::SetText(mCost, UIHelper::GetResourceTagRichText(MerchType::Money1, 0, *cost));
}

void UISystemGuildDelegation::DelegationEntry::OnButtonComplete() {
  const auto* running = instance();
  if (!running) return;
  // Checked again at the click, because the button's state dates from the last tick. Less than one
  // second means zero or below, as times are whole seconds.
  if (RemainingTime(*running, *mData, ServerReplication::serverTime()) < 1 || running->mAccelerated != 0)
    ServerRequest::RequestGuildDelegationComplete(mData->mIndex);
}

void UISystemGuildDelegation::DelegationEntry::OnButtonAccelerate() {
  const auto* running = instance();
  if (!running || running->mAccelerated != 0) return;
  const int64_t remaining = RemainingTime(*running, *mData, ServerReplication::serverTime());
  if (remaining < 1) return;
  const std::optional<int64_t> cost = AccelerateCost(remaining);
  // The balance is checked before the question is asked: a player who cannot pay gets no box at
  // all.
  if (!cost || DelegationWidgets::PremiumCurrency() < *cost) return;
  UISystemPopupBox* box =
      UISystemPopupBox::Show(TextFormat::Format(Localization::Get("delegation_accelerate_confirm"),
                                                UIHelper::GetResourceTagRichText(MerchType::Money1, 0, *cost)));
  if (!box) return;
  box->SetButtonLayout(2);
  const int32_t index = mData->mIndex;
  // Only the index is captured, not the entry: a refresh while the box is open frees this entry,
  // and the callback must not reach into it.
  box->OnOK.AddListener(Ref<Object>(&mOwner), [index] { ServerRequest::RequestGuildDelegationAccelerate(index); });
}

void UISystemGuildDelegation::DelegationEntry::OnButtonAccept() {
  // Recorded for every press, including those that lead to the slot purchase or to nothing.
  mLastStartClickDelegation = mData->mIndex;
  const int32_t current = mOwner.CurrentDelegationNum;
  const int32_t unlocked = mOwner.UnlockedDelegationNum;
  // With 2 of 2 slots busy and a maximum of 5, the box offers slot 3 at GetCost(3). With 1 of 2
  // busy the team set-up opens instead. With all slots busy and the maximum reached, the press
  // does nothing further.
  if (current >= unlocked && unlocked < ServerReplication::guildModule().mMaxDelegationTeams) {
    const int32_t unlockCost = GuildQuestPartyTable::GetCost(unlocked + 1);
    UISystemPopupBox* box =
        UISystemPopupBox::Show(TextFormat::Format(Localization::Get("delegation_team_unlock_confirm"),
                                                  UIHelper::GetResourceTagRichText(MerchType::Money1, 0, unlockCost)));
    if (!box) return;
    box->SetButtonLayout(2);
    box->OnOK.AddListener(Ref<Object>(&mOwner), [unlockCost] {
      // Here the balance is checked on OK, so the price is shown even to a player who cannot pay
      // it. Buying does not open the team set-up; accept has to be pressed again.
      if (DelegationWidgets::PremiumCurrency() >= unlockCost) ServerRequest::RequestGuildDelegationTeamUnlock();
    });
    return;
  }
  if (current < unlocked) UISystemGuildDelegationTeam::Show(mData->mIndex);
}
