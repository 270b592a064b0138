/*
 * Lets the player pick a hero from a filtered list, previews that hero at level 1 with the items
 * handed back, and drives the reset with the server. Taps and filter tabs change the selection or
 * the filter fields, and Refresh redraws the panels and the list from them. Two coroutines do the
 * slow work, one taking a hero out of defence teams and one performing the reset, and both hold
 * mInProgress so that taps cannot change the selection under them. The message handlers only move
 * a counter and a flag, which the reset coroutine polls between waits until they settle or time
 * runs out.
 */
#include "heroes/advancement/UISystemPawnLevelResetor.h"

#include <algorithm>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "heroes/PawnFilterTabs.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemPawnHandbookDetail.h"
#include "model/AccountInfo.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnHelper.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "model/TeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerConfiguration.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalResonatingCrystal.h"
#include "tables/GearType.h"
#include "tables/PawnTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr float kBlockerFadeDelay = 3.0f;

// The test is an inclusive range, so it holds only while the Xarena defence ids stay consecutive
// and no other team is numbered between the first and the last.
bool IsXarenaDefense(int32_t team) {
  return team >= static_cast<int32_t>(SpecialTeam::Xarena_Def_0) &&
         team <= static_cast<int32_t>(SpecialTeam::Xarena_Def_2);
}

// Every id other than the two tested falls through to the last key, so a new kind of team added to
// mDefenseTeams needs its own case here or it will be shown under that name.
const char* TeamNameKey(int32_t team) {
  if (team == static_cast<int32_t>(SpecialTeam::ArenaDefense)) return "mode_arena";
  if (team == static_cast<int32_t>(SpecialTeam::GuildWar)) return "guild_pvp";
  return "mode_arena_chain";
}

// Without an account the result is 0, so OnButtonReset then refuses any price above zero.
int64_t GoldHeld() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mMoney[1] : 0;
}

// Read again at each call: the label shows the price as of the last Refresh, while OnButtonReset
// compares against the value current at the tap.
int16_t ResetPrice() { return ServerReplication::playerModule().mPawnLevelResetPrice; }

}  // namespace

UISystemPawnLevelResetor::UISystemPawnLevelResetor() = default;
UISystemPawnLevelResetor::~UISystemPawnLevelResetor() = default;

void UISystemPawnLevelResetor::Register() {
  using S = UISystemPawnLevelResetor;
  auto r = ComponentRegistry::Register<S>("UISystemPawnLevelResetor");
  UISystem::AddProperties(r).Property("runtimeSprites", &S::runtimeSprites);
  // The show arguments are ignored, since this screen has nothing to preselect.
  RegisteredScreen::RegisterShow("UISystemPawnLevelResetor", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

// Additive loading leaves the scenes that are already open in place beneath this one.
void UISystemPawnLevelResetor::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// ---- Rules ------------------------------------------------------------------------------

bool UISystemPawnLevelResetor::PawnFilter(const PawnPtr& pawn) const {
  // A level 1 hero has nothing to give back, and a hero in a crystal slot is not offered. The null
  // test must stay first because the later tests dereference the pawn.
  if (!pawn || pawn->level() < 2 || LocalResonatingCrystal::IsPawnInCrystalSlot(pawn->id())) return false;
  // A filter value of 0 accepts everything, and both filters must accept the hero. With class 2
  // and faction 0, a class 2 hero of any faction passes and a class 1 hero does not.
  return (mFilteredClass == 0 || mFilteredClass == UISystemBarracks::ClassOf(*pawn)) &&
         (mFilteredFaction == 0 || mFilteredFaction == UISystemBarracks::FactionOf(*pawn));
}

// Walks the defence teams and returns whether at least one holds the hero. The names string is
// cleared first, so a caller can reuse one string across calls, and it comes back holding
// localized team names joined by commas. With release set the call also edits teams and sends them
// to the server, so callers that merely ask must pass false.
bool UISystemPawnLevelResetor::InDefenseTeam(const Wrapper::Pawn& pawn, std::string& names, bool release) {
  names.clear();
  bool result = false;
  bool xarenaNamed = false;
  for (SpecialTeam id : mDefenseTeams) {
    const int32_t teamID = static_cast<int32_t>(id);
    const auto team = LocalPlayer::GetTeam(teamID);
    if (!team || !team->ContainsMember(pawn.id())) continue;
    result = true;
    if (IsXarenaDefense(teamID)) {
      if (xarenaNamed) continue;
      xarenaNamed = true;
    }
    if (!names.empty()) names += ", ";
    names += Localization::Get(TeamNameKey(teamID));
    if (!release) continue;
    const int32_t position = team->IndexOfPawn(pawn.id());
    // The position indexes three fixed arrays below, so a hero that is not found or an index past
    // the last position must not get through.
    if (position < 0 || position >= static_cast<int32_t>(DataStructure::TeamInstance::kPositions)) continue;
    const auto p = static_cast<std::size_t>(position);
    // Member, loadout and strategy preset are parallel arrays sharing one position. They are
    // cleared together, because otherwise the emptied place would keep the departed hero's loadout
    // and preset, and only then is the team sent.
    team->mMembers[p] = 0;
    team->mLoadouts[p] = 0;
    team->mStrategyPreset[p] = 0;
    ServerRequest::TeamUpdatePawn(*team);
  }
  return result;
}

UIModulePawnListing* UISystemPawnLevelResetor::PawnList() const { return mPawnList.Get(); }

// Counts only the references that still resolve, so a mark destroyed along with its list entry is
// not included.
std::size_t UISystemPawnLevelResetor::highlightCount() const {
  return static_cast<std::size_t>(
      std::count_if(mHighlights.begin(), mHighlights.end(), [](const Ref<GameObject>& m) { return m.Get(); }));
}

std::size_t UISystemPawnLevelResetor::invalidCount() const {
  return static_cast<std::size_t>(
      std::count_if(mInvalids.begin(), mInvalids.end(), [](const Ref<GameObject>& m) { return m.Get(); }));
}

// ---- Creation ---------------------------------------------------------------------------

Button* UISystemPawnLevelResetor::Bind(const char* path, void (UISystemPawnLevelResetor::*handler)()) {
  return ButtonBinding::BindBelow(*this, &gameObject(), path, handler, "UISystemPawnLevelResetor");
}

// Finds the scene's parts by path, then sets the fixed labels and subscribes to the two replies. A
// missing node leaves an empty reference, which is why the later methods test each part before
// using it. A renamed node therefore shows up as a part that silently does nothing, except for the
// hero list, whose absence is logged.
void UISystemPawnLevelResetor::Init() {
  GameObject& root = gameObject();
  mPawnList = Ref<UIModulePawnListing>(root.GetComponentAt<UIModulePawnListing>("Window/Content"));
  if (!mPawnList) Log::Error("UISystemPawnLevelResetor: no hero list at Window/Content");

  mClassFilter = PawnFilterTabs::BindClassFilter(root, "Window/Content/ClassFilter", *this,
                                                 [this](int index) { OnClassFilter(index); });
  mFactionFilter = PawnFilterTabs::BindFactionFilter(root, "Window/Content/FactionFilter", *this,
                                                     [this](int index) { OnFactionFilter(index); });
  // The templates are only patterns to copy and stay hidden; RefreshMarks has to activate each
  // copy because it starts out inactive like its source.
  for (auto [ref, name] : {std::pair{&mHighlightTemplate, "Window/Content/HighlightTemplate"},
                           std::pair{&mInvalidTemplate, "Window/Content/InvalidTemplate"}}) {
    *ref = Ref<GameObject>(root.Find(name));
    if (GameObject* mark = ref->Get()) mark->SetActive(false);
  }

  mSelectedSlot = Ref<GameObject>(root.Find("Window/SelectedPawn/Template"));
  if (GameObject* slot = mSelectedSlot.Get())
    mSelectedFiller = std::make_unique<UIInfoFiller::Pawn>(slot, true, false, false);
  (void)Bind("Window/SelectedPawn/Template", &UISystemPawnLevelResetor::OnButtonSelectedPawn);
  mGuide = Ref<GameObject>(root.Find("Window/SelectedPawn/Guide"));
  mButtonReset = Bind("Window/SelectedPawn/ButtonReset", &UISystemPawnLevelResetor::OnButtonReset);
  mPreview =
      Ref<UIModuleMerchandiseListing>(root.GetComponentAt<UIModuleMerchandiseListing>("Window/SelectedPawn/Preview"));
  if (GameObject* entry = root.Find("Window/SelectedPawn/Preview/Viewport/Layout/TemplatePawn"))
    mPreviewPawnFiller = std::make_unique<UIInfoFiller::Pawn>(entry, true, false, false);
  (void)Bind("Window/SelectedPawn/Preview/Viewport/Layout/TemplatePawn",
             &UISystemPawnLevelResetor::OnButtonPreResultPawn);
  mPriceLabel = Ref<Text>(root.GetComponentAt<Text>("Window/SelectedPawn/Preview/Price/Label"));
  (void)Bind("Window/ButtonClose", &UISystemPawnLevelResetor::OnButtonClose);

  mResultWindow = Ref<GameObject>(root.Find("ResultWindow"));
  mResultBody = Ref<GameObject>(root.Find("ResultWindow/ResultBody"));
  mResultList = Ref<UIModuleMerchandiseListing>(
      root.GetComponentAt<UIModuleMerchandiseListing>("ResultWindow/ResultBody/Scroll"));
  if (GameObject* entry = root.Find("ResultWindow/ResultBody/Scroll/Viewport/Layout/TemplatePawn"))
    mResultPawnFiller = std::make_unique<UIInfoFiller::Pawn>(entry, true, false, false);
  (void)Bind("ResultWindow/ResultBody/Scroll/Viewport/Layout/TemplatePawn",
             &UISystemPawnLevelResetor::OnButtonPreResultPawn);
  mButtonOK = Bind("ResultWindow/ResultBody/ButtonOK", &UISystemPawnLevelResetor::OnButtonOK);
  mEffect = Ref<Animator>(root.GetComponentAt<Animator>("ResultWindow/Effect"));
  if (GameObject* window = mResultWindow.Get()) window->SetActive(false);

  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/Header/Title", "level_reset_title");
  label("Window/SelectedPawn/Caption", "level_reset_selected_caption");
  label("Window/SelectedPawn/Guide", "level_reset_guide");
  label("Window/SelectedPawn/Preview/Caption", "level_reset_preview_caption");
  label("Window/SelectedPawn/ButtonReset/Label", "level_reset_button");
  label("ResultWindow/ResultBody/Title", "level_reset_result_title");
  label("ResultWindow/ResultBody/ButtonOK/Label", "level_reset_ok");
  label("Window/SelectedPawn/Preview/Viewport/Layout/TemplatePawn/After", "level_reset_after");
  label("ResultWindow/ResultBody/Scroll/Viewport/Layout/TemplatePawn/After", "level_reset_after");

  // The subscriptions are not limited to a running reset, so both handlers have to cope with
  // messages that arrive while nothing is waiting for them.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::SkillLearn, this, &UISystemPawnLevelResetor::HandleSkillLearn);
  world.Subscribe(PlayerMessage::PawnLevelReset, this, &UISystemPawnLevelResetor::HandlePawnLevelReset);
}

void UISystemPawnLevelResetor::PostInit() {
  if (UIModuleTabBar* tabs = mClassFilter.Get()) tabs->SetTab(mFilteredClass);
  if (UIModuleTabBar* tabs = mFactionFilter.Get()) tabs->SetTab(mFilteredFaction);
  // The callbacks must be in place before the Refresh at the end: the marks are drawn only by the
  // post-refresh hook, so a list filled earlier would show none until its next refresh.
  if (UIModulePawnListing* list = mPawnList.Get()) {
    list->SetTapEntryCallback([this](const PawnPtr& pawn) { OnTapPawn(pawn); });
    list->SetSortComparer(&UISystemBarracks::Comparer);
    list->SetPostRefreshFunction([this] { RefreshMarks(); });
  }
  Refresh();
}

// ---- Refreshes --------------------------------------------------------------------------

void UISystemPawnLevelResetor::Refresh() {
  // Everything below follows from mSelectedPawn alone, so code that changes the selection has to
  // call Refresh afterwards to bring the button, the guide, the preview and the marks into line.
  const bool chosen = mSelectedPawn != nullptr;
  if (Button* reset = mButtonReset.Get()) ExtensionFunctions::SetInteractable(reset, chosen);
  if (GameObject* guide = mGuide.Get()) guide->SetActive(!chosen);
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  if (mSelectedFiller && sprites) mSelectedFiller->Refresh(mSelectedPawn, *sprites);

  UIModuleMerchandiseListing* preview = mPreview.Get();
  if (preview) preview->gameObject().SetActive(chosen);
  // With no hero chosen the last preview hero and item list are kept, not cleared. ResetSequence
  // relies on this: it drops the selection and refreshes while the result window is still showing
  // both.
  if (chosen) {
    // The level is lowered on a clone, so the preview never alters the player's real hero record.
    auto record = std::make_shared<DataStructure::PawnInstance>(mSelectedPawn->instance().Clone());
    record->mLevel = 1;
    mPreResultPawn = std::make_shared<Wrapper::Pawn>(record);
    if (mPreviewPawnFiller && sprites) mPreviewPawnFiller->Refresh(mPreResultPawn, *sprites);
    // Stored in a member because the listing is given a pointer to it, and because the result
    // window shows the same list after the reset, when the hero can no longer be asked for it.
    mPreviewResult = mSelectedPawn->GetReturnMerchList(false);
    if (preview) preview->Setup(&mPreviewResult, true);
    if (Text* price = mPriceLabel.Get())
      price->SetText(TextFormat::Format(Localization::Get("pawn_level_reset_price"), ResetPrice()));
  }
  RefreshList();
}

void UISystemPawnLevelResetor::RefreshList() {
  if (UIModulePawnListing* list = mPawnList.Get())
    list->Refresh([this](const PawnPtr& pawn) { return PawnFilter(pawn); });
}

void UISystemPawnLevelResetor::RefreshMarks() {
  // Old marks go first, or each refresh would stack another copy on the entries. A mark whose
  // entry has already been destroyed resolves to null and is skipped.
  for (auto* marks : {&mHighlights, &mInvalids}) {
    for (const Ref<GameObject>& mark : *marks)
      if (GameObject* object = mark.Get()) Object::DestroyImmediate(object);
    marks->clear();
  }
  UIModulePawnListing* list = mPawnList.Get();
  if (!list) return;
  auto place = [](GameObject* markTemplate, GameObject& entry, std::vector<Ref<GameObject>>& marks) {
    if (!markTemplate) return;
    GameObject* mark = Instantiate(*markTemplate, &entry);
    if (!mark) return;
    mark->SetActive(true);
    if (RectTransform* rect = mark->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    marks.emplace_back(mark);
  };
  std::string names;
  for (const auto& entry : list->Entries()) {
    GameObject* object = entry ? entry->object() : nullptr;
    // Entries that are hidden or carry no hero get no mark.
    if (!object || !object->activeSelf() || !entry->mPawn) continue;
    // Compared by id and not by pointer, since the list may hold a different wrapper object for
    // the same hero.
    if (mSelectedPawn && entry->mPawn->id() == mSelectedPawn->id())
      place(mHighlightTemplate.Get(), *object, mHighlights);
    // A defence-team hero is marked; its entry still takes taps, which ask for its release.
    if (InDefenseTeam(*entry->mPawn, names, false)) place(mInvalidTemplate.Get(), *object, mInvalids);
  }
}

void UISystemPawnLevelResetor::OnClassFilter(int index) {
  // A negative index from the tab bar becomes 0, which PawnFilter reads as no filter. The marks
  // need no separate call because the list refresh redraws them.
  mFilteredClass = std::max(index, 0);
  RefreshList();
}

void UISystemPawnLevelResetor::OnFactionFilter(int index) {
  mFilteredFaction = std::max(index, 0);
  RefreshList();
}

// ---- Controls ---------------------------------------------------------------------------

void UISystemPawnLevelResetor::OnTapPawn(const PawnPtr& pawn) {
  // A tap on the selected hero deselects it, a tap on a free hero selects it, and a tap on a
  // defence-team hero only opens a question. Until that question is answered the earlier selection
  // stands; agreeing starts ReleaseSequence, which selects the hero itself, and declining clears
  // the selection.
  if (!pawn || mInProgress) return;
  if (mSelectedPawn && mSelectedPawn->id() == pawn->id()) {
    mSelectedPawn = nullptr;
  } else {
    std::string names;
    if (InDefenseTeam(*pawn, names, false)) {
      if (UISystemPopupBox* box = UISystemPopupBox::Show(
              TextFormat::Format(Localization::Get("level_reset_defense_unlock_confirm"), names), true)) {
        // The hero is captured by value because the parameter is a reference that need not outlive
        // this tap, while the answer comes later.
        box->OnDecision.AddListener(Ref<Object>(this), [this, pawn](bool ok) {
          if (ok) {
            StartRoutine(ReleaseSequence(pawn));
          } else {
            mSelectedPawn = nullptr;
            Refresh();
          }
        });
      }
    } else {
      mSelectedPawn = pawn;
    }
  }
  Refresh();
}

void UISystemPawnLevelResetor::OnButtonClose() {
  // A second tap during the closing delay would otherwise open the barracks again.
  if (closing()) return;
  UISystemBarracks::Show(0, 0);
  Close(kCloseLinger);
}

void UISystemPawnLevelResetor::OnButtonSelectedPawn() {
  if (!mSelectedPawn || mInProgress) return;
  mSelectedPawn = nullptr;
  Refresh();
}

void UISystemPawnLevelResetor::OnButtonReset() {
  if (!mSelectedPawn || mInProgress) return;
  // Holding exactly the price is enough: at a price of 100, 100 gold goes on and 99 brings up the
  // message. Checking here stops the sequence before it strips any gear.
  if (GoldHeld() < ResetPrice()) {
    (void)UISystemPopupBox::Show(Localization::Get("purchase_not_enough_currency"), true);
    return;
  }
  StartRoutine(ResetSequence());
}

// Serves both the preview entry and the result entry, which show the same level 1 copy.
void UISystemPawnLevelResetor::OnButtonPreResultPawn() {
  if (mPreResultPawn) UISystemPawnHandbookDetail::Show(mPreResultPawn, UISystemPawnHandbookDetail::Mode::ViewPawn);
}

void UISystemPawnLevelResetor::OnButtonOK() {
  // Hiding the window is all that remains to do, because ResetSequence has already cleared the
  // selection and refreshed the screen behind it.
  if (GameObject* window = mResultWindow.Get()) window->SetActive(false);
}

// ---- Sequences --------------------------------------------------------------------------

Routine UISystemPawnLevelResetor::ReleaseSequence(PawnPtr pawn) {
  // Set before the first wait, so that no further tap can start a second sequence or change the
  // selection while this one is suspended.
  mInProgress = true;
  mBlocker = Ref<UISystemInputBlocker>(UISystemInputBlocker::Show(true, kBlockerFadeDelay));
  std::string names;
  (void)InDefenseTeam(*pawn, names, true);
  // A fixed pause after the team updates are sent; no reply is checked before the hero becomes
  // selected.
  co_await WaitSeconds(kReleaseDelay);
  mSelectedPawn = pawn;
  if (UISystemInputBlocker* blocker = mBlocker.Get()) blocker->Close(kCloseLinger);
  mBlocker = Ref<UISystemInputBlocker>();
  mInProgress = false;
  Refresh();
}

// Runs in a strict order: passive skills off and confirmed, weapon and armour off, loadouts
// synced, reset requested, reply awaited, result shown. Either wait for a reply can end the run
// through AbortOnTimeout, and the steps already done are not undone.
Routine UISystemPawnLevelResetor::ResetSequence() {
  // The local pointer keeps the hero alive across the waits. mSelectedPawn must stay on the same
  // hero too, since HandleSkillLearn counts only confirmations for the selected one.
  const PawnPtr pawn = mSelectedPawn;
  mInProgress = true;
  mBlocker = Ref<UISystemInputBlocker>(UISystemInputBlocker::Show(true, kBlockerFadeDelay));

  // Passive skills off the active-team loadout, each removal confirmed by a 69.
  mUnequipSkillCount = 0;
  const auto loadout = pawn->activeTeamLoadout();
  if (loadout) {
    std::vector<int32_t> passives;
    for (const auto& gear : loadout->gears())
      if (gear && gear->type() == GearType::Skill && gear->subType() == 1) passives.push_back(gear->id());
    for (int32_t gearID : passives) {
      // A learned id of 0 with a gear id to replace asks for a removal. The gear stays in the
      // local loadout until HandleSkillLearn sees the confirmation.
      ServerRequest::SkillLearn(0, pawn->id(), gearID);
      ++mUnequipSkillCount;
    }
  }
  float waited = 0.0f;
  // With two passives the counter starts at 2 and drops to 1 and then 0 as the confirmations
  // arrive; with none the loop is skipped. Elapsed time is the sum of the poll intervals, and the
  // limit is tested before each further wait.
  while (mUnequipSkillCount > 0) {
    if (waited >= kReplyTimeout) {
      AbortOnTimeout();
      co_return;
    }
    co_await WaitSeconds(kPollInterval);
    waited += kPollInterval;
  }

  // Weapon and armour off, then every changed loadout sent.
  if (loadout) {
    // The ids are gathered first because RemoveGear changes the loadout, which must not happen
    // while its gears are being walked.
    std::vector<int32_t> worn;
    for (const auto& gear : loadout->gears())
      if (gear && (gear->type() == GearType::Weapon || gear->type() == GearType::Armor)) worn.push_back(gear->id());
    for (int32_t gearID : worn) loadout->RemoveGear(gearID);
  }
  co_await WaitSeconds(kGearRemovalDelay);
  LocalPlayer::SyncLoadout();
  co_await WaitSeconds(kSyncDelay);

  // This blocker makes way for the one the reset request brings up. mInProgress stays set, so hero
  // taps are still ignored between the two.
  if (UISystemInputBlocker* blocker = mBlocker.Get()) blocker->Close(kCloseLinger);
  mBlocker = Ref<UISystemInputBlocker>();
  // Cleared before the request goes out, because a late reply to an abandoned reset may have left
  // the flag set, and the wait below would then end at once.
  mResetComplete = false;
  ServerRequest::PawnLevelReset(pawn->id(), true);
  waited = 0.0f;
  while (!mResetComplete) {
    if (waited >= kReplyTimeout) {
      AbortOnTimeout();
      co_return;
    }
    co_await WaitSeconds(kPollInterval);
    waited += kPollInterval;
  }

  // The result: the preview computed before the reset.
  if (GameObject* window = mResultWindow.Get()) window->SetActive(true);
  // The window opens with its body hidden and OK disabled, so the effect plays first and the
  // player cannot dismiss the result before it has been shown.
  if (GameObject* body = mResultBody.Get()) body->SetActive(false);
  if (Button* ok = mButtonOK.Get()) ExtensionFunctions::SetInteractable(ok, false);
  if (Animator* effect = mEffect.Get()) {
    effect->gameObject().SetActive(true);
    effect->SetTrigger("TransitionIn");
  }
  if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
    if (mResultPawnFiller) mResultPawnFiller->Refresh(mPreResultPawn, *sprites);
  if (UIModuleMerchandiseListing* list = mResultList.Get()) list->Setup(&mPreviewResult, true);
  co_await WaitSeconds(kResultBodyDelay);
  if (GameObject* body = mResultBody.Get()) body->SetActive(true);
  mResetComplete = false;
  // The selection is dropped while the window covers the screen, and mInProgress is released
  // before Refresh, so the list behind is ready again by the time OK is pressed.
  mSelectedPawn = nullptr;
  mInProgress = false;
  Refresh();
  // Both delays count from the opening of the window, so only the difference is left to wait: with
  // 1 s for the body and 3 s for OK, this pauses 2 s. kResultOKDelay must therefore not be the
  // smaller one.
  co_await WaitSeconds(kResultOKDelay - kResultBodyDelay);
  if (Button* ok = mButtonOK.Get()) ExtensionFunctions::SetInteractable(ok, true);
}

// Common exit of both waits in ResetSequence. The selection is kept so that the player can try
// again, and clearing mInProgress makes the controls respond. In the second wait mBlocker is
// already empty, so the call that closes every blocker is what frees the screen.
void UISystemPawnLevelResetor::AbortOnTimeout() {
  Log::Warning("UISystemPawnLevelResetor: no reply within {0} s, the reset is abandoned", kReplyTimeout);
  if (UISystemInputBlocker* blocker = mBlocker.Get()) blocker->Close(0.0f);
  mBlocker = Ref<UISystemInputBlocker>();
  // The reset request's own blocker waits for a 1301 that has not come.
  UISystemInputBlocker::CloseEvery(0.0f);
  mUnequipSkillCount = 0;
  mInProgress = false;
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("level_reset_timeout"), true))
    box->SetButtonLayout(1);
  Refresh();
}

// ---- Messages ---------------------------------------------------------------------------

// i32 hero id, i32 learned gear id, i32 replaced gear id: a removal confirmed.
void UISystemPawnLevelResetor::HandleSkillLearn(NetReader& reader) {
  const int32_t pawnID = reader.ReadI32();
  const int32_t learned = reader.ReadI32();
  const int32_t replaced = reader.ReadI32();
  // Only a pure removal for the selected hero counts. With hero 7 selected, learned 0 and replaced
  // 310 is accepted, while learned 415 and replaced 310 is a swap and is ignored, as is a message
  // for another hero.
  if (replaced <= 0 || learned >= 1 || !mSelectedPawn || pawnID != mSelectedPawn->id()) return;
  if (const auto loadout = mSelectedPawn->activeTeamLoadout()) loadout->RemoveGear(replaced);
  // Lowered even when the hero has no loadout to update, since ResetSequence is waiting for the
  // confirmation itself.
  --mUnequipSkillCount;
}

// The body is not read: the new level and the returned items come with the server's updates.
// A reply after a timed-out wait still brings the reset hero into the list's view.
void UISystemPawnLevelResetor::HandlePawnLevelReset(NetReader&) {
  // During a run only the flag changes, leaving the selection and preview intact for
  // ResetSequence, which shows the result and clears the selection itself.
  mResetComplete = true;
  if (!mInProgress) {
    mSelectedPawn = nullptr;
    Refresh();
  }
}
