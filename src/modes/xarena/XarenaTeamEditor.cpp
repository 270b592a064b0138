/*
 * Binds the panel's widgets by path once, then redraws them from its own copy of the team set.
 * Taps, drops and team buttons go out through the panel's handlers and no team is edited here, so
 * an edit shows once the panel calls ShowTeam or Show again. Bind comes first, because the widget
 * references are empty before it and the redraws skip empty ones. Roster marks are rebuilt on two
 * paths: directly by ShowTeam, and through the roster's post-refresh function.
 */
#include "modes/xarena/XarenaTeamEditor.h"

#include <span>
#include <utility>

#include "battle/presentation/SynergyGenerator.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnView.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/UIModuleFeatureCheck.h"
#include "ui/framework/UISystem.h"
#include "ui/widgets/TeamSynergyLink.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

constexpr const char* kStrategyScene = "TeamStrategySetting";

// The object at path, switched off: a mark the editor clones over entries.
Ref<GameObject> HiddenTemplate(GameObject& root, const std::string& path) {
  GameObject* object = root.Find(path);
  if (object) object->SetActive(false);
  return Ref<GameObject>(object);
}

// Empties the list as well as destroying the marks, because onDutyMarks and invalidMarks report
// its size.
void ClearMarks(std::vector<Ref<GameObject>>& marks) {
  for (auto& mark : marks)
    if (mark) Object::DestroyImmediate(mark.Get());
  marks.clear();
}

}  // namespace

void XarenaTeamEditor::Bind(UIModule& owner, const char* section, bool markKinds, Handlers handlers) {
  // A second Bind would add each listener again and make one tap count twice, so it returns here
  // and its handlers are dropped.
  if (mBound) return;
  mBound = true;
  mMarkKinds = markKinds;
  mSection = section;
  mHandlers = std::move(handlers);
  GameObject& root = owner.gameObject();
  // The anchor is the owner, but the lambdas below hold the editor by its raw address: the editor
  // must neither move nor die while these widgets can still call back.
  const Ref<Object> anchor(&owner);

  mTeamListing = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>(mSection));
  mRating = Ref<Text>(root.GetComponentAt<Text>(mSection + "/RatingBg/Rating"));
  mSynergy = Ref<SynergyGenerator>(root.GetComponentAt<SynergyGenerator>(mSection + "/SynergyIcon"));
  // Each handler is tested when the event comes, since calling an empty std::function throws; a
  // panel may leave one out.
  if (UIModulePawnListing* team = mTeamListing.Get())
    UITeamHelper::SetUpTeamListing(
        *team, HiddenTemplate(root, mSection + "/DragTemplate").Get(),
        [this](const PawnPtr& pawn) {
          if (mHandlers.tapTeam) mHandlers.tapTeam(pawn);
        },
        [this](const PawnPtr& dragged, int32_t position) {
          if (mHandlers.drop) mHandlers.drop(dragged, position);
        });
  // Teams count from 0 in code and from 1 in the layout: n = 0 binds "ButtonTeam1", shows the
  // number 1 on its label and reports index 0 to the panel.
  for (int32_t n = 0; n < XarenaTeamSet::kTeams; ++n) {
    const std::string path = mSection + "/ButtonLayout/ButtonTeam" + std::to_string(n + 1);
    mTeamHighlights[static_cast<size_t>(n)] = Ref<GameObject>(root.Find(path + "/Highlight"));
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(anchor, [this, n] {
        if (mHandlers.teamButton) mHandlers.teamButton(n);
      });
    if (Text* label = root.GetComponentAt<Text>(path + "/Label"))
      label->SetText(TextFormat::Format(Localization::Get("xarena_setting_team"), n + 1));
  }
  if (Button* synergy = root.GetComponentAt<Button>(mSection + "/SynergyIcon"))
    synergy->onClick().AddListener(anchor, [this] { OnButtonSynergy(); });
  const std::string strategyPath = mSection + "/TeamStrategy";
  if (auto* check = root.GetComponentAt<UIModuleFeatureCheck>(strategyPath))
    check->SetCondition(UnlockableFeature::TeamStrategy, 0);
  if (Button* strategy = root.GetComponentAt<Button>(strategyPath))
    strategy->onClick().AddListener(anchor, [this] { OnButtonStrategy(); });
  if (Text* label = root.GetComponentAt<Text>(strategyPath + "/Label"))
    label->SetText(Localization::Get("xarena_setting_strategy"));

  mRoster = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Content"));
  mOnDutyTemplate = HiddenTemplate(root, "Content/Scroll/Viewport/Content/OnDutyTemplate");
  mInvalidTemplate = HiddenTemplate(root, "Content/Scroll/Viewport/Content/InvalidTemplate");
  if (UIModulePawnListing* roster = mRoster.Get()) {
    roster->SetTapEntryCallback([this](const PawnPtr& pawn) {
      if (mHandlers.tapRoster) mHandlers.tapRoster(pawn);
    });
    roster->SetSortComparer(&UITeamHelper::Compare);
    // The marks are tied to entries, and a refresh may give an entry to another hero, so they are
    // worked out again after it.
    roster->SetPostRefreshFunction([this] { RefreshMarks(); });
  }
  const std::string all = Localization::Get("xarena_filter_all");
  if (auto* tabs = root.GetComponentAt<UIModuleTabBar>("Content/WeaponFilter")) {
    UITeamHelper::AddClassTabs(*tabs, all);
    tabs->OnTabChange.AddListener(anchor, [this](int index) { OnWeaponTab(index); });
    tabs->RefreshTab(mFilterWeapon);
  }
  if (auto* tabs = root.GetComponentAt<UIModuleTabBar>("Content/FactionFilter")) {
    UITeamHelper::AddFactionTabs(*tabs, all);
    tabs->OnTabChange.AddListener(anchor, [this](int index) { OnFactionTab(index); });
    tabs->RefreshTab(mFilterFaction);
  }
  if (Button* faction = root.GetComponentAt<Button>("ButtonFaction"))
    faction->onClick().AddListener(anchor, [] { OnButtonFaction(); });
  if (Text* label = root.GetComponentAt<Text>("ButtonFaction/Label"))
    label->SetText(Localization::Get("xarena_setting_faction"));
}

UIModulePawnListing* XarenaTeamEditor::roster() const { return mRoster.Get(); }
UIModulePawnListing* XarenaTeamEditor::teamListing() const { return mTeamListing.Get(); }

void XarenaTeamEditor::Show(const XarenaTeamSet& set, int32_t n) {
  // ShowTeam goes first because it stores the set that RefreshMarks reads; the marks drawn after
  // the roster refresh then match the new teams.
  ShowTeam(set, n);
  RefreshRoster();
}

void XarenaTeamEditor::ShowTeam(const XarenaTeamSet& set, int32_t n) {
  // The copy holds team ids, not members: ShownTeam fetches the record from the player cache at
  // each call, so an edited team is seen without a new copy, while a new order of ids needs one.
  mSet = set;
  mIndex = n;
  for (int32_t t = 0; t < XarenaTeamSet::kTeams; ++t)
    if (GameObject* highlight = mTeamHighlights[static_cast<size_t>(t)].Get()) highlight->SetActive(t == n);
  // Emptied before reading, so that an index outside 0 to 2, for which ShownTeam is null, shows
  // empty slots and a power of 0 instead of the team shown before.
  mShownPawns = {};
  double power = 0.0;
  if (const auto team = ShownTeam()) power = UITeamHelper::ReadMembers(*team, mShownPawns);
  if (UIModulePawnListing* listing = mTeamListing.Get()) {
    listing->Refresh(std::span<const PawnPtr>(mShownPawns));
    // Each slot by its place ("Slot1" to "Slot4"), for the scripts that tap and drag them.
    for (size_t i = 0; i < listing->Entries().size(); ++i)
      if (GameObject* slot = listing->Entries()[i]->object()) slot->SetName("Slot" + std::to_string(i + 1));
  }
  if (Text* rating = mRating.Get()) rating->SetText(TextFormat::Number(static_cast<float>(power), "N0"));
  if (SynergyGenerator* synergy = mSynergy.Get()) synergy->Generator(std::span<const PawnPtr>(mShownPawns));
  RefreshStrategyMarkers();
  RefreshMarks();
}

void XarenaTeamEditor::PlaySet(int32_t position) const {
  UITeamHelper::PlaySetOnPosition(mTeamListing.Get(), position);
}

void XarenaTeamEditor::RefreshStrategyMarkers() {
  // Taken from the cache again and not from mShownPawns, because the strategy screen may have
  // changed the record since the last ShowTeam.
  const auto team = ShownTeam();
  UITeamHelper::RefreshStrategyMarkers(mTeamListing.Get(), team.get(), mStrategyMarkers);
}

void XarenaTeamEditor::RefreshRoster() {
  // Both tabs filter together: an entry stays when its hero passes the weapon and the faction
  // choice, and a null hero is left out.
  if (UIModulePawnListing* roster = mRoster.Get())
    roster->Refresh(
        [this](const PawnPtr& pawn) { return pawn && UITeamHelper::PassesTabs(*pawn, mFilterWeapon, mFilterFaction); });
}

void XarenaTeamEditor::RefreshMarks() {
  // Cleared before the roster is tested, so the mark counts fall to zero even when there is no
  // roster to draw on.
  ClearMarks(mHighlights);
  ClearMarks(mInvalids);
  UIModulePawnListing* roster = mRoster.Get();
  if (!roster) return;
  roster->Foreach([this](const PawnPtr& pawn, RectTransform* rect) {
    if (!rect) return;
    GameObject& entry = rect->gameObject();
    // Entries named by their hero ("Pawn19"), as scripts tap them.
    entry.SetName(pawn ? "Pawn" + std::to_string(pawn->id()) : std::string("Template(Clone)"));
    // Entries are reused: one made unusable by an earlier kind clash takes taps again
    // unless a team still holds that kind.
    bool usable = true;
    // A hero gets one mark per team concerned. If team 1 holds it and team 2 holds another of its
    // kind, the entry carries both an on-duty and an invalid mark and takes no tap. With
    // mMarkKinds off no invalid mark arises and the entry stays usable.
    if (pawn)
      for (const XarenaTeamSet::Mark mark : mSet.MarksFor(*pawn, mMarkKinds)) {
        if (mark == XarenaTeamSet::Mark::OnDuty) {
          if (GameObject* m = UITeamHelper::PlaceMarker(mOnDutyTemplate.Get(), entry, "OnDuty"))
            mHighlights.emplace_back(m);
        } else if (mark == XarenaTeamSet::Mark::Invalid) {
          usable = false;
          if (GameObject* m = UITeamHelper::PlaceMarker(mInvalidTemplate.Get(), entry, "Invalid"))
            mInvalids.emplace_back(m);
        }
      }
    ExtensionFunctions::SetInteractable(entry.GetComponent<Button>(), usable);
  });
}

void XarenaTeamEditor::OnWeaponTab(int32_t index) {
  // The faction choice is kept, so the new weapon tab narrows the list within it.
  mFilterWeapon = index;
  RefreshRoster();
}

void XarenaTeamEditor::OnFactionTab(int32_t index) {
  mFilterFaction = index;
  RefreshRoster();
}

void XarenaTeamEditor::OnButtonStrategy() const {
  const auto team = ShownTeam();
  // The feature and level are the ones given to the button's check in Bind; the two must stay
  // alike, or the button would look open and do nothing.
  if (!team || !LocalPlayer::FeatureCheck(UnlockableFeature::TeamStrategy, 0)) return;
  (void)RegisteredScreen::OpenScene("UISystemTeamStrategy", kStrategyScene, {team->mID, 0, 0});
}

void XarenaTeamEditor::OnButtonSynergy() const {
  // Uses the heroes read at the last ShowTeam, the same ones the synergy icon was drawn from.
  TeamSynergyLink::OpenViewer(UITeamHelper::ActiveSynergy(mShownPawns));
}

void XarenaTeamEditor::OnButtonFaction() { (void)RegisteredScreen::OpenScene("UISystemFaction", "Faction", {0, 0, 0}); }

void XarenaTeamEditor::OnScreenEnd(UISystem* screen) {
  // The scene name is the constant OnButtonStrategy opens with, so other closing screens cause no
  // redraw.
  if (screen && screen->additiveScene() == kStrategyScene) RefreshStrategyMarkers();
}
