/*
 * Runs the set-up of a four-hero team for one delegation, from opening the scene to sending the
 * start request. Show leaves the delegation's index in a static that PostInit reads to load
 * classes, power and rewards, along with a free team slot and the heroes already out. Both ways of
 * filling the team, the hero picker and the quick set, end in SetTeam, which redraws through
 * Refresh. OnButtonStart then checks team, slot and requirement before it sends the request, and
 * the screen stays open until something else closes it.
 */
#include "guild/UISystemGuildDelegationTeam.h"

#include <algorithm>
#include <cmath>

#include "core/IInteractablePresentation.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "guild/DelegationWidgets.h"
#include "model/AccountInfo.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/ClassTable.h"
#include "tables/PawnTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UISystemPawnSelector.h"

namespace {
constexpr const char* kTeamName = "UISystemGuildDelegationTeam";

void TeamPopup(const std::string& text) { (void)UISystemPopupBox::Show(text); }

// Reduces a difference to -1, 0 or 1. Callers widen to 64 bits before subtracting, so values at
// the ends of the 32-bit range cannot overflow and flip the order.
int CompareSign(int64_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }
}  // namespace

// Static because loading a scene takes no argument: the index has to wait here until the new
// screen's PostInit picks it up. The error log and the start request read it later as well.
int32_t UISystemGuildDelegationTeam::DelegationIndex = 0;

void UISystemGuildDelegationTeam::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuildDelegationTeam>(kTeamName);
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemGuildDelegationTeam::runtimeSprites);
  RegisteredScreen::RegisterShow(kTeamName, [](const RegisteredScreen::ShowArguments& args) { Show(args.value0); });
}

void UISystemGuildDelegationTeam::Show(int32_t delegationIndex) {
  // Must be set before the load, since the screen the scene creates reads it while it is being set
  // up.
  DelegationIndex = delegationIndex;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemGuildDelegationTeam::CloseOpen() {
  // A screen that is already closing is left alone, so a late call does not start a second close.
  if (UISystemGuildDelegationTeam* open = UISystem::Get<UISystemGuildDelegationTeam>(); open && !open->closing())
    open->Close(2.0f);
}

// Starts from the weakest candidates of each needed class and swaps them for stronger ones until
// the summed power is enough. For classes {1, 2} and power 100, with class 1 at 20, 40, 70 and
// class 2 at 30, 50, it tries 20+30=50, then 40+30=70, then 70+30=100 and returns that pair.
std::optional<std::vector<int32_t>> UISystemGuildDelegationTeam::QuickSetTeam(std::span<const int32_t> requiredClasses,
                                                                              int32_t requiredPower,
                                                                              std::span<const Candidate> candidates) {
  // Without a requirement there is nothing to pick for, and the modulo by length further down
  // would divide by zero.
  if (requiredClasses.empty()) return std::nullopt;
  // How many of each class, in order of first need, and each class's candidates, weakest
  // first (ties in roster order).
  std::vector<std::pair<int32_t, std::size_t>> need;
  // Classes {3, 1, 3} become (3, 2), (1, 1). The returned ids follow this grouping, so both heroes
  // of class 3 come first, whatever places they have in the requirement.
  for (int32_t c : requiredClasses) {
    auto it = std::find_if(need.begin(), need.end(), [c](const auto& n) { return n.first == c; });
    if (it == need.end()) need.emplace_back(c, 1);
    else ++it->second;
  }
  std::vector<std::vector<Candidate>> lists;
  // lists runs parallel to need: the same index k addresses a class's count, its candidates and
  // its entry in first.
  for (const auto& [c, count] : need) {
    std::vector<Candidate> list;
    for (const Candidate& candidate : candidates)
      if (candidate.baseClass == c) list.push_back(candidate);
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate& a, const Candidate& b) { return a.power < b.power; });
    lists.push_back(std::move(list));
  }
  // The search cannot miss, because the lambda is called only with classes taken from
  // requiredClasses, each of which has an entry in need.
  auto needIndex = [&need](int32_t c) {
    return static_cast<std::size_t>(
        std::find_if(need.begin(), need.end(), [c](const auto& n) { return n.first == c; }) - need.begin());
  };
  std::vector<std::size_t> first(need.size(), 0);  // candidates dropped from each list's front
  std::size_t p = 0;
  const std::size_t length = requiredClasses.size();
  // Every pass either returns or drops one candidate, so the number of candidates bounds the loop.
  while (true) {
    std::vector<int32_t> team;
    float power = 0.0f;
    for (std::size_t k = 0; k < need.size(); ++k) {
      // Can fail only on the first pass, when the roster lacks heroes of a class. Later drops
      // happen only where more than the needed number remain, which also keeps this unsigned
      // subtraction from wrapping.
      if (lists[k].size() - first[k] < need[k].second) return std::nullopt;
      // Takes the weakest remaining heroes of the class: with first at 1 and two needed, entries 1
      // and 2 of the sorted list.
      for (std::size_t j = 0; j < need[k].second; ++j) {
        const Candidate& chosen = lists[k][first[k] + j];
        team.push_back(chosen.id);
        power += chosen.power;
      }
    }
    if (power >= static_cast<float>(requiredPower)) return team;
    bool dropped = false;
    for (std::size_t i = 0; i < length && !dropped; ++i) {
      const std::size_t k = needIndex(requiredClasses[(p + i) % length]);
      // A class may lose its weakest candidate only while it has a spare one; with two needed and
      // two left it is passed over.
      if (lists[k].size() - first[k] > need[k].second) {
        ++first[k];
        // p moves to the requirement entry whose class gave up a candidate and stays there. The
        // next pass tries that class first again and moves on only once it has no spare left.
        p += i;
        dropped = true;
      }
    }
    // No class has a spare left, so the team just summed was already made of each class's
    // strongest heroes and no other choice can reach the power.
    if (!dropped) return std::nullopt;
  }
}

void UISystemGuildDelegationTeam::Init() {
  GameObject& root = gameObject();
  mPower = WidgetRefs::At<Text>(root, "Window/PowerRoot/Power");
  mClasses = WidgetRefs::Child(root, "Window/ClassesRequired/Classes");
  mQuickSetMask = WidgetRefs::Child(root, "Window/ButtonQuickSet/DisableMask");
  mTeam = WidgetRefs::At<UIModulePawnListing>(root, "Window/Team");
  mRewardGrid = WidgetRefs::At<UIModuleMerchandiseListing>(root, "Window/RewardsContainer");
  mTitle = WidgetRefs::At<Text>(root, "Window/Header/Title");
  (void)ButtonBinding::Bind(
      *this, &root, "Window/ButtonClose", [this] { Close(2.0f); }, kTeamName);
  // Kept because Refresh changes the button's look as heroes come and go.
  mStart = Ref<Button>(
      ButtonBinding::Bind(*this, &root, "Window/ButtonStart", &UISystemGuildDelegationTeam::OnButtonStart, kTeamName));
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonQuickSet", &UISystemGuildDelegationTeam::OnButtonQuickSet,
                            kTeamName);
  // The tapped hero does not matter: any entry opens the picker for the whole team.
  if (UIModulePawnListing* list = mTeam.Get()) list->SetTapEntryCallback([this](const PawnPtr&) { OpenPicker(); });
  WidgetRefs::SetCaption(root, "Window/ButtonStart/Label", "delegation_start");
  WidgetRefs::SetCaption(root, "Window/ButtonQuickSet/Label", "delegation_quick_set");
  WidgetRefs::SetCaption(root, "Window/PowerRoot/Caption", "delegation_team_power");
  WidgetRefs::SetCaption(root, "Window/ClassesRequired/Caption", "delegation_required_classes");
  WidgetRefs::SetCaption(root, "Window/RewardsCaption", "delegation_rewards");
  WidgetRefs::SetCaption(root, "Window/TeamHint", "delegation_team_hint");
}

void UISystemGuildDelegationTeam::PostInit() {
  TeamIndex = LocalGuild::GetEmptyTeamIndex();
  // Taken once as the screen is set up. The picker's filter and the quick set both test against
  // this list, so they agree on who is available.
  mPawnsInUse = LocalGuild::GetPawnsInUse();
  mPawns = {};
  mDelegationData = GuildQuestTable::Get(DelegationIndex);
  // Without a table row the class list stays empty: the filter then refuses every hero and the
  // quick set finds no team.
  mHasRequirement = mDelegationData != nullptr;
  if (mDelegationData) {
    RequiredClasses = mDelegationData->GetRequiredClasses();
    RequiredPower = mDelegationData->mRequirePower;
    mRewards.clear();
    // Empty reward places, null or of type Nothing, are left out so that the grid gets only real
    // rewards.
    for (const auto& reward : mDelegationData->mRewards)
      if (reward && reward->mType != MerchType::Nothing) mRewards.push_back(*reward);
  }
  // Comes after the lookup because it draws the required classes and power loaded just above.
  Refresh();
  if (UIModuleMerchandiseListing* grid = mRewardGrid.Get()) grid->Setup(std::span<const MerchInfo>(mRewards), true);
  // The name's table index, written as a decimal number, is itself the localization key.
  if (mDelegationData) WidgetRefs::SetText(mTitle, Localization::Get(std::to_string(mDelegationData->mNameIndex)));
  // Either the VIP privilege or the unlocked feature is enough. The result is stored and decides
  // what a tap on the button does later.
  mQuickSetBtnDisabled = !(LocalVip::IsPrivilegeUseable(VipPrivilegeType::GuildQuickSet, 0, 0) ||
                           LocalPlayer::FeatureCheck(UnlockableFeature::GuildDelegationQuickSet, 0));
  WidgetRefs::SetShown(mQuickSetMask, mQuickSetBtnDisabled);
}

// Only redraws; the chosen team and the list of busy heroes stay as they were.
void UISystemGuildDelegationTeam::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  Refresh();
}

void UISystemGuildDelegationTeam::Refresh() {
  if (!mHasRequirement) {
    Log::Error("can not find data from GuildQuestTable, delegation index is {0}", DelegationIndex);
  } else {
    DelegationWidgets::ShowClassIcons(mClasses.Get(), RequiredClasses, runtimeSprites.Get());
  }
  if (UIModulePawnListing* list = mTeam.Get()) list->Refresh(std::span<const PawnPtr>(mPawns));
  // Only the look: the start of a team without a hero looks disabled, but a tap still runs
  // the checks and tells the player what the team lacks.
  const bool anyHero = std::any_of(mPawns.begin(), mPawns.end(), [](const PawnPtr& pawn) { return pawn != nullptr; });
  if (Button* start = mStart.Get())
    if (auto* look = start->gameObject().GetComponent<IInteractablePresentation>()) look->SetInteractable(anyHero);
  // The label adds up the whole points each hero's card shows, so that it reads as the sum
  // of the cards (truncating the summed ratings could read a point or more above them).
  // That sum never exceeds the full ratings' sum, which the start checks against the
  // requirement: a label at or above the requirement never meets "too weak". Both numbers
  // are written with group separators, as every other power is.
  const std::string own = TextFormat::Number(static_cast<int64_t>(PawnHelper::GetTeamPowerRating(mPawns)), "N0");
  // Reads as "own / required", or as the team's power alone when the delegation has no table row.
  WidgetRefs::SetText(
      mPower, mHasRequirement ? TextFormat::Format("{0} / {1}", own, TextFormat::Number(RequiredPower, "N0")) : own);
}

// Clearing first means a shorter list leaves no hero of the old team behind, and heroes past the
// fourth are ignored. The span must not view mPawns itself, since that is emptied before the copy.
void UISystemGuildDelegationTeam::SetTeam(std::span<const PawnPtr> pawns) {
  mPawns = {};
  for (std::size_t i = 0; i < mPawns.size() && i < pawns.size(); ++i) mPawns[i] = pawns[i];
  Refresh();
}

bool UISystemGuildDelegationTeam::TeamMemberFilter(const PawnPtr& pawn) const {
  if (!pawn || !pawn->data()) return false;
  // The hero's mLockWeaponType is the value the delegation's class numbers are compared with, here
  // and in the quick set.
  if (std::find(RequiredClasses.begin(), RequiredClasses.end(), pawn->data()->mLockWeaponType) == RequiredClasses.end())
    return false;
  return std::find(mPawnsInUse.begin(), mPawnsInUse.end(), pawn->id()) == mPawnsInUse.end();
}

// Compares ids rather than pointers, so another object for the same hero still counts as being in
// the team. A null hero or one outside the team gives -1.
int32_t UISystemGuildDelegationTeam::SlotOf(const PawnPtr& pawn) const {
  for (std::size_t i = 0; i < mPawns.size(); ++i)
    if (pawn && mPawns[i] && mPawns[i]->id() == pawn->id()) return static_cast<int32_t>(i);
  return -1;
}

// A negative result puts a first, a positive one b, and 0 leaves them equal. Each criterion is
// consulted only when all earlier ones tie.
int UISystemGuildDelegationTeam::PawnComparer(const PawnPtr& a, const PawnPtr& b) const {
  // Missing heroes sort last: a alone gives -1, b alone gives 1, and two nulls give 0.
  if (!a || !b) return (a ? -1 : 0) + (b ? 1 : 0);
  const int32_t sa = SlotOf(a), sb = SlotOf(b);
  // Slots 0 for a and 2 for b give 2, so b comes first; slot 3 against a hero outside the team
  // gives -1-3=-4, so the member comes first. Two heroes outside the team fall through to the next
  // criteria.
  if (sa >= 0 || sb >= 0) return CompareSign(static_cast<int64_t>(sb) - sa);
  if (a->limitBreakLevel() != b->limitBreakLevel()) return b->limitBreakLevel() > a->limitBreakLevel() ? 1 : -1;
  if (a->rarity() != b->rarity()) return b->rarity() > a->rarity() ? 1 : -1;
  if (a->level() != b->level()) return b->level() > a->level() ? 1 : -1;
  // A hero without class data counts as class row 0.
  const int32_t ca = a->classData() ? a->classData()->mKind : 0;
  const int32_t cb = b->classData() ? b->classData()->mKind : 0;
  if (ca != cb) return ca < cb ? -1 : 1;
  return CompareSign(static_cast<int64_t>(a->kind()) - b->kind());
}

void UISystemGuildDelegationTeam::OpenPicker() {
  // The picker's callbacks go through this reference and test it on each call. Once the screen is
  // gone a pick is ignored, the filter refuses every hero and the comparer calls all pairs equal.
  const Ref<UISystemGuildDelegationTeam> self(this);
  std::vector<PawnPtr> preselected;
  // Empty places are skipped, so a team with a gap reaches the picker closed up, and the picked
  // heroes come back in the picker's order.
  for (const PawnPtr& pawn : mPawns)
    if (pawn) preselected.push_back(pawn);
  UISystemPawnSelector* picker = UISystemPawnSelector::Show(
      PawnSelectMode::LocalPawn,
      [self](const std::vector<PawnPtr>& picked) {
        if (UISystemGuildDelegationTeam* screen = self.Get()) screen->SetTeam(picked);
      },
      [self](const PawnPtr& pawn) {
        const UISystemGuildDelegationTeam* screen = self.Get();
        return screen && screen->TeamMemberFilter(pawn);
      },
      kTeamSize, preselected, RequiredClasses, RequiredPower);
  if (!picker) return;
  picker->SetComparerFunction([self](const PawnPtr& a, const PawnPtr& b) {
    const UISystemGuildDelegationTeam* screen = self.Get();
    return screen ? screen->PawnComparer(a, b) : 0;
  });
}

// Nothing is sent unless every check passes. Lack of power or classes is told to the player; the
// other refusals are silent.
void UISystemGuildDelegationTeam::OnButtonStart() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // With 2 default teams and 1 unlocked by the account the limit is 3, so a player with 3
  // delegations running gets no further. Without account data only the default teams count.
  const int32_t unlocked =
      ServerReplication::guildModule().mDefaultDelegationTeams + (account ? account->mGuildDelegationTeamUnlockNum : 0);
  if (LocalGuild::GetCurrentDelegationNum() >= unlocked) return;
  if (LocalGuild::GetGuildDelegationByIndex(DelegationIndex)) return;
  // Checked before the classes, so a team that fails both gets only this message.
  if (DelegationWidgets::TeamPower(mPawns) < static_cast<float>(RequiredPower)) {
    TeamPopup(
        TextFormat::Format(Localization::Get("delegation_power_too_low"), TextFormat::Number(RequiredPower, "N0")));
    return;
  }
  const std::vector<int32_t> missing = PawnHelper::GetClassDifference(RequiredClasses, mPawns);
  // Any entry other than zero means that the team's classes differ from the required ones.
  if (std::any_of(missing.begin(), missing.end(), [](int32_t m) { return m != 0; })) {
    TeamPopup(Localization::Get("delegation_pawn_classes_not_match"));
    return;
  }
  std::array<int32_t, kTeamSize> ids{};
  for (std::size_t i = 0; i < mPawns.size(); ++i) {
    // The request carries exactly four ids, so a team with an empty place is not sent even if its
    // power and classes pass.
    if (!mPawns[i]) return;
    ids[i] = mPawns[i]->id();
  }
  // The slot free when the screen opened may have been taken since.
  if (LocalGuild::GetGuildDelegationByTeam(TeamIndex)) TeamIndex = LocalGuild::GetEmptyTeamIndex();
  // A negative index means that no team slot is free.
  if (TeamIndex < 0) return;
  ServerRequest::RequestGuildDelegationBegin(DelegationIndex, TeamIndex, ids);
}

void UISystemGuildDelegationTeam::OnButtonQuickSet() {
  // The mask marks the quick set as unavailable, but a tap on it is still answered, with the ways
  // to unlock it.
  if (mQuickSetBtnDisabled) ShowQuickSetTips();
  else QuickSet();
}

void UISystemGuildDelegationTeam::ShowQuickSetTips() {
  const int32_t vipLevel = LocalVip::GetPrivilegeUnlockLevel(VipPrivilegeType::GuildQuickSet, 1);
  const auto unlock = UnlockableFeatureTable::Get(UnlockableFeature::GuildDelegationQuickSet, 0);
  // Without a table row the chapter counts as 0 and is shown as "0-0".
  const int32_t chapter = unlock ? unlock->mRequirement : 0;
  // Drops everything from the millions up, then splits the rest at the thousands: 1003005 leaves
  // 3005, shown as "3-5".
  const std::string chapterText = TextFormat::Format("{0}-{1}", chapter % 1000000 / 1000, chapter % 1000000 % 1000);
  UISystemPopupBox* box = UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get("delegation_quick_set_disable_tips"), chapterText, vipLevel));
  if (!box) return;
  box->SetButtonOKLable(Localization::Get("goto_recharge"));
  // OK leads to the gold purchase popup instead of merely closing the box.
  box->OnOK.AddListener(Ref<Object>(this), [] {
    (void)ActionHelper::DoAction(static_cast<int32_t>(ActionHelper::ActionType::PurchaseGoldPopup), 0);
  });
}

void UISystemGuildDelegationTeam::QuickSet() {
  Log::Info("开始一键委托");
  std::vector<Candidate> candidates;
  // Roster order is kept because QuickSetTeam settles equal powers by it. Heroes of the current
  // team are candidates too: the quick set builds a new team instead of filling gaps.
  for (const PawnPtr& pawn : LocalPlayer::pawns()) {
    if (!pawn || !pawn->data()) continue;
    if (std::find(mPawnsInUse.begin(), mPawnsInUse.end(), pawn->id()) != mPawnsInUse.end()) continue;
    const PawnPtr one[] = {pawn};
    // Rated by the function behind the power label, one hero at a time. As Refresh explains, such
    // sums do not exceed the full ratings, so a team accepted here is not refused as too weak at
    // the start.
    candidates.push_back({pawn->id(), pawn->data()->mLockWeaponType, PawnHelper::GetTeamPowerRating(one)});
  }
  const auto team = QuickSetTeam(RequiredClasses, RequiredPower, candidates);
  // A failed search leaves the team the player had in place.
  if (!team) {
    Log::Info("没有符合条件的英雄组");
    Refresh();
    TeamPopup(TextFormat::Format(Localization::Get("delegation_has_no_fixed_pawns"),
                                 TextFormat::Number(RequiredPower, "N0")));
    return;
  }
  std::vector<PawnPtr> pawns;
  for (int32_t id : *team) pawns.push_back(LocalPlayer::GetPawn(id));
  SetTeam(pawns);
}
