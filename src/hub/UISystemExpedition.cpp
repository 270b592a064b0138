/*
 * Runs the expedition screen: the player picks a challenge chapter, browses its levels page by
 * page, and starts, stops or collects an idle expedition there. Show loads the scene, Init binds
 * its objects and subscribes to the server's replies, and PostInit opens either the chapter list
 * or a preselected chapter. GotoChapter then runs a routine that loads the stage, fills the level
 * page and selects a level. Buttons only send requests; the Handle methods redraw from
 * LocalExpedition and LocalCampaign once the reply arrives. mChapter, mSelectedLevel and
 * mCachedTeam are the state that the refresh methods share, so they must be set before those
 * methods run. Tick keeps the waiting loot, the boost countdown and the stage timer current.
 */
#include "hub/UISystemExpedition.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/pawn/Formula.h"
#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "hub/ExpeditionStage.h"
#include "hub/UIModuleExpeditionBoostApplier.h"
#include "hub/UIModuleExpeditionChapterList.h"
#include "hub/UIModuleExpeditionQuickLoot.h"
#include "hub/UIModuleMiniBattleground.h"
#include "hub/UISystemCastle.h"
#include "model/AcquiredMerchInstance.h"
#include "model/BattleMode.h"
#include "model/ChapterRecord.h"
#include "model/ExpeditionInstance.h"
#include "model/PawnView.h"
#include "model/ServerRequestProgress.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalCampaign.h"
#include "state/LocalExpedition.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterTable.h"
#include "tables/ClassTable.h"
#include "tables/ExpeditionPathTable.h"
#include "tables/VipPrivilegeTable.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/PersistentGuides.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UISystemMultiPawnSelector.h"

namespace {

constexpr const char* kExpeditionLevelsPath = "Core/Page/Levels";
constexpr const char* kExpeditionBottomPath = "Core/Page/BottomSection";

// These three helpers accept null, so an object absent from the scene costs only its own display
// and callers need no check of their own.
void ShowExpeditionPart(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetExpeditionText(Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

void SetExpeditionInteractable(Button* button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

// Returns null when no box could be shown, so a caller that attaches listeners has to test the
// result first.
UISystemPopupBox* ExpeditionPopup(const std::string& key, int layout) {
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key));
  if (box) box->SetButtonLayout(layout);
  return box;
}

// An unknown chapter gives catalog 0.
int32_t ExpeditionCatalog(int32_t chapter) {
  const auto row = ChapterTable::Get(chapter);
  return row ? row->mCatalog : 0;
}

// Catalog 3 and level 12 give "3-12".
std::string ExpeditionLevelName(int32_t chapter, int32_t level) {
  return TextFormat::Format("{0}-{1}", ExpeditionCatalog(chapter), level);
}

// A record alone does not mean that an expedition is running: a suspended one can still have a
// record, so the status is tested as well as the pointer.
bool ExpeditionOngoing(const DataStructure::ExpeditionInstance* expedition) {
  return expedition && expedition->mStatus == ExpeditionStatus::Ongoing;
}

}  // namespace

UISystemExpedition::UISystemExpedition() = default;
UISystemExpedition::~UISystemExpedition() = default;

// ---- Registration and entries --------------------------------------------------------

void UISystemExpedition::Register() {
  auto registration = ComponentRegistry::Register<UISystemExpedition>("UISystemExpedition");
  UISystem::AddProperties(registration).EntryPoint("OnButtonReturn", &UISystemExpedition::OnButtonReturn);
  // Opened by name: with a chapter of the expedition in value0, at that chapter.
  RegisteredScreen::RegisterShow("UISystemExpedition", [](const RegisteredScreen::ShowArguments& arguments) {
    // A value0 of 0, an unknown chapter and a chapter of another category all fall back to Show
    // without a chapter, which opens the chapter list.
    const auto row = arguments.value0 != 0 ? ChapterTable::Get(arguments.value0) : nullptr;
    if (row && row->mCategory == ChapterCategory::Challenge) Show(arguments.value0);
    else Show();
  });
}

void UISystemExpedition::Show() {
  // Clears the choice that an earlier Show(chapter) left behind; the value is static and PostInit
  // would otherwise skip the chapter list.
  mPreSelectedChapter = 0;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemExpedition::Show(int32_t chapter) {
  // A screen that is already open switches chapter in place, and no second scene is loaded. One
  // that is closing does not count, because it would take the chapter away with it.
  if (UISystemExpedition* open = UISystem::Get<UISystemExpedition>(); open && !open->closing()) {
    open->GotoChapter(chapter, false, 0);
    return;
  }
  // Set before the scene is loaded, since PostInit of the new screen reads it to decide what to
  // open.
  mPreSelectedChapter = chapter;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

// Null while no chapter is chosen (mChapter is 0). The result may also be a suspended expedition,
// so callers test it with ExpeditionOngoing before treating it as running.
const UISystemExpedition::Expedition* UISystemExpedition::currentExpedition() const {
  return mChapter != 0 ? LocalExpedition::Get(mChapter) : nullptr;
}

UIModuleExpeditionBoostApplier* UISystemExpedition::boostApplier() const { return mBoostApplier.Get(); }
UIModuleExpeditionChapterList* UISystemExpedition::chapterList() const { return mChapterList.Get(); }
UIModuleExpeditionQuickLoot* UISystemExpedition::quickLoot() const { return mQuickLoot.Get(); }
UIModuleMiniBattleground* UISystemExpedition::stageView() const { return mStageView.Get(); }

// Null both when the scene has no stage view and when the view holds no stage.
ExpeditionStage* UISystemExpedition::stage() const {
  UIModuleMiniBattleground* view = mStageView.Get();
  return view ? view->stage() : nullptr;
}

// A popup that is already closing is reported as none, so a caller does not get hold of one that
// is about to go.
UISystemExpeditionLootCollector* UISystemExpedition::lootPopup() const {
  UISystemExpeditionLootCollector* popup = mLootPopup.Get();
  return popup && !popup->closing() ? popup : nullptr;
}

// Every elapsed time on this screen is measured against the server's clock, so a wrong clock on
// the device does not change the amounts shown.
int64_t UISystemExpedition::Now() const { return ServerReplication::serverTime(); }

// ---- Rules ---------------------------------------------------------------------------

UISystemExpedition::LevelStatus UISystemExpedition::StatusOf(int32_t level, const DataStructure::ChapterRecord* record,
                                                             int32_t expeditionLevel) {
  // Tested first, because the level under way would otherwise come out as passed. An
  // expeditionLevel of 0 means that none is running.
  if (expeditionLevel > 0 && level == expeditionLevel) return LevelStatus::OnExpedition;
  // An expedition only sets out on a level already won, so it counts as cleared even
  // before the chapter's record reaches it.
  const int32_t highest = std::max(record ? record->mHighestChallengeLevel : 0, expeditionLevel);
  // With a record of 5 and no expedition, level 5 is passed, 6 can be challenged and 7 is
  // unreachable. With an expedition on level 8 and the same record, highest becomes 8, so 7 is
  // passed and 9 can be challenged.
  if (level == highest + 1) return LevelStatus::CanChallenge;
  if (level > highest + 1) return LevelStatus::Unreachable;
  return LevelStatus::ChallengePassed;
}

// Pages count from 0 and levels from 1. The running expedition decides the page; without one, the
// highest level won does.
int UISystemExpedition::PageOf(const Expedition* expedition, const DataStructure::ChapterRecord* record) {
  int page = 0;
  // A division rounded up, less one. If a page held 10 levels, level 20 would give 29 / 10 - 1 = 1
  // and level 21 would give 30 / 10 - 1 = 2.
  if (ExpeditionOngoing(expedition)) page = (expedition->mLevel + mPageLevelCount - 1) / mPageLevelCount - 1;
  else if (record) page = (record->mHighestChallengeLevel + mPageLevelCount - 1) / mPageLevelCount - 1;
  // A record with no level won comes out as -1 and is raised to page 0; levels beyond the last
  // page stay on the last page.
  return std::clamp(page, 0, kPageCount - 1);
}

// Signed step between two selector positions, where a jump between the two ends counts as one step
// across the edge. With 5 chapters, going from 4 to 0 gives -4 and becomes 1, and from 0 to 4
// gives 4 and becomes -1. The count > 1 test keeps a single chapter at 0, since 0 would also equal
// count - 1. GotoChapterProcess uses the sign to choose the page animation.
int UISystemExpedition::SelectorOffset(int current, int next, int count) {
  int d = next - current;
  if (count > 1 && d == count - 1) d = -1;
  else if (count > 1 && d == 1 - count) d = 1;
  return d;
}

// Negative puts a first. Higher limit break, rarity and level come first, in that order of weight;
// after them the lower class kind and the lower kind. Both pointers must be set, as they are
// dereferenced without a test.
int UISystemExpedition::TeamCompare(const PawnPtr& a, const PawnPtr& b) {
  const auto classKind = [](const PawnPtr& p) {
    const auto& data = p->classData();
    // A hero without class data counts as class kind 0, so among otherwise equal heroes it sorts
    // ahead of those with a positive class kind.
    return data ? data->mKind : 0;
  };
  if (a->limitBreakLevel() != b->limitBreakLevel()) return a->limitBreakLevel() > b->limitBreakLevel() ? -1 : 1;
  if (a->rarity() != b->rarity()) return a->rarity() > b->rarity() ? -1 : 1;
  if (a->level() != b->level()) return a->level() > b->level() ? -1 : 1;
  if (classKind(a) != classKind(b)) return classKind(a) < classKind(b) ? -1 : 1;
  if (a->kind() != b->kind()) return a->kind() < b->kind() ? -1 : 1;
  // A full tie is left to the caller's sort; OnTapTeamMember uses a stable one, so tied heroes
  // keep the order in which the player's list holds them.
  return 0;
}

// Money per hour for a level and a team. The formula text comes from the chapter's table row and
// reads its inputs by number: 1 is the level, 2 the summed rarity and 3 the summed hero level. A
// chapter without reward data yields 0.
float UISystemExpedition::MoneyRateOf(int32_t chapter, int32_t level, int64_t rarityTotal, int64_t levelTotal) {
  const auto row = ChapterTable::Get(chapter);
  if (!row || !row->mDesc || !row->mDesc->mExpeditionRewards) return 0.0f;
  Formula formula("expedition_money");
  formula.Read(row->mDesc->mExpeditionRewards->mMoneyPerHourFormula);
  formula.SetCustomValue(1, static_cast<float>(level));
  formula.SetCustomValue(2, static_cast<float>(rarityTotal));
  formula.SetCustomValue(3, static_cast<float>(levelTotal));
  try {
    // A formula that fails to evaluate is logged and counts as a rate of 0, so bad table data
    // leaves the screen usable.
    return formula.Evaluate(nullptr);
  } catch (const Formula::Error& error) {
    Log::Warning(std::string("expedition: money formula: ") + error.what());
    return 0.0f;
  }
}

// Money gathered over span seconds at an hourly rate, plus the boosted part. With a span of 7200,
// a rate of 100, 3600 boosted seconds and a boost of 0.5, the base is 200 and the boost adds 50,
// giving 250. The boost is an addition for its own seconds and does not replace the base rate
// there.
float UISystemExpedition::WaitingMoney(int64_t span, float rate, int32_t boostSeconds, float moneyBoost) {
  float money = static_cast<float>(span) / 3600.0f * rate;
  // A boost of 0.01 or less is treated as none.
  if (boostSeconds > 0 && moneyBoost > 0.01f) {
    const float boost = rate * moneyBoost;
    money += boost * static_cast<float>(boostSeconds) / 3600.0f;
  }
  return money;
}

// ---- Creation ------------------------------------------------------------------------

void UISystemExpedition::Init() {
  GameObject& root = gameObject();
  mCore = root.Find("Core");
  mPageAnimator = root.GetComponentAt<Animator>("Core/Page");
  mChapterSelector = root.GetComponentAt<UIModulePageTurner>("Core/ChapterSelector");
  mChapterName = root.GetComponentAt<Text>("Core/ChapterSelector/NameFrame/ChapterName");
  mStageView = root.GetComponentAt<UIModuleMiniBattleground>("Core/Page/Stage");
  mLevelFrame = root.Find("Core/Page/Stage/LevelFrame");
  mLevelTag = root.GetComponentAt<Text>("Core/Page/Stage/LevelFrame/Level");
  mTimer = root.GetComponentAt<Text>("Core/Page/Stage/LevelFrame/Timer");
  mBoostArea = root.Find("Core/Page/Stage/BoostArea");
  mCountdown = root.GetComponentAt<Text>("Core/Page/Stage/BoostArea/Countdown");
  mEffect = root.Find("Core/Page/Stage/BoostArea/Effect");
  // Both start hidden; RefreshLevelTag and RefreshBoostSection reveal them once a chapter with a
  // running expedition is shown.
  ShowExpeditionPart(mLevelFrame.Get(), false);
  ShowExpeditionPart(mEffect.Get(), false);

  GameObject* levels = root.Find(kExpeditionLevelsPath);
  if (levels) {
    mMap = levels->GetComponentAt<RawImage>("Map");
    mCurRange = levels->GetComponentAt<Text>("CurRange/Label");
    mButtonPrev = levels->Find("ButtonPrev");
    mButtonNext = levels->Find("ButtonNext");
    for (int p = 0; p < mPathCount; ++p) {
      mPaths[static_cast<std::size_t>(p)] = levels->Find("PathList/Path_" + std::to_string(p));
      ShowExpeditionPart(mPaths[static_cast<std::size_t>(p)].Get(), false);
    }
    mLevelEntries.clear();
    // An entry is added even when its button is missing, so the position in mLevelEntries stays
    // equal to the button number that the tap handler passes on.
    for (int i = 0; i < mPageLevelCount; ++i) {
      GameObject* button = levels->Find("Level/Level_" + std::to_string(i));
      LevelEntry entry;
      entry.mRoot = button;
      if (button) {
        entry.mLabel = button->GetComponentAt<Text>("Label");
        entry.mOnExpeditionNote = button->Find("OnExpedition");
        entry.mLockImage = button->Find("Locked");
        entry.mUnlocked = button->Find("Unlocked");
        entry.mOpened = button->Find("Opened");
        entry.mHighlight = button->Find("OnGoing");
        ShowExpeditionPart(entry.mHighlight.Get(), false);
        if (Button* tap = button->GetComponent<Button>())
          tap->onClick().AddListener(Ref<Object>(this), [this, i] { SelectLevelEntry(i); });
      }
      mLevelEntries.push_back(std::move(entry));
    }
  }
  mListing = root.GetComponentAt<UIModuleMerchandiseListing>("Core/Page/LootSection/Listing");
  mListingAnimation = root.GetComponentAt<UIModuleGridAnimation>("Core/Page/LootSection/Listing/Viewport/Layout");
  mMoneyRateAnimator = root.GetComponentAt<Animator>("Core/Page/LootSection/MoneyRate");
  mMoneyRateLabel = root.GetComponentAt<Text>("Core/Page/LootSection/MoneyRate/Label");

  GameObject* bottom = root.Find(kExpeditionBottomPath);
  if (bottom) {
    mLocked = bottom->Find("Locked");
    mStaminaLabel = bottom->GetComponentAt<Text>("Locked/Stamina/Label");
    mButtonChallenge = bottom->GetComponentAt<Button>("Locked/ButtonChallenge");
    mUnlocked = bottom->Find("Unlocked");
    mTeamRoot = bottom->Find("Unlocked/Team");
    mButtonStart = bottom->GetComponentAt<Button>("Unlocked/ButtonStart");
    mCollectible = bottom->Find("Collectible");
    mMoneyGain = bottom->GetComponentAt<Text>("Collectible/MoneyFrame/Gain");
    mChestGain = bottom->GetComponentAt<Text>("Collectible/ChestFrame/Gain");
    mButtonCollect = bottom->GetComponentAt<Button>("Collectible/ButtonLayout/ButtonCollect");
    mCollectBubbleRoot = bottom->Find("Collectible/ButtonLayout/ButtonCollect/BubbleRoot");
    mButtonStop = bottom->Find("Collectible/ButtonLayout/ButtonStop");
  }
  // A slot missing from the scene leaves its filler and its empty marker unset, which
  // RefreshTeamView tolerates.
  if (GameObject* team = mTeamRoot.Get()) {
    for (int s = 0; s < Defines::ExpeditionTeamSize; ++s) {
      GameObject* slot = team->Find("Slot_" + std::to_string(s));
      if (!slot) continue;
      GameObject* card = slot->Find("Card");
      if (card)
        mTeamFillers[static_cast<std::size_t>(s)] = std::make_shared<UIInfoFiller::Pawn>(card, true, false, false);
      mTeamEmpty[static_cast<std::size_t>(s)] = slot->Find("Empty");
      if (Button* tap = slot->GetComponent<Button>())
        tap->onClick().AddListener(Ref<Object>(this), [this, s] { OnTapTeamMember(s); });
    }
  }
  mChapterList = root.GetComponentAt<UIModuleExpeditionChapterList>("ChapterList");
  mBoostApplier = root.GetComponentAt<UIModuleExpeditionBoostApplier>("BoostApplier");
  mQuickLoot = root.GetComponentAt<UIModuleExpeditionQuickLoot>("QuickLoot");
  mLoop = root.GetComponentAt<AudioSource>("Loop");
  mRuntimeSprites = root.GetComponentInChildren<UIRuntimeSpriteHolder>(true);
  ShowExpeditionPart(mBoostApplier.Get() ? &mBoostApplier->gameObject() : nullptr, false);
  ShowExpeditionPart(mQuickLoot.Get() ? &mQuickLoot->gameObject() : nullptr, false);

  // Binds the button at a path to a handler of this class; a path that has no button is skipped
  // silently, so a renamed scene object shows up only as a dead button.
  auto wire = [this, &root](const std::string& path, void (UISystemExpedition::*handler)()) {
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  wire(std::string(kExpeditionLevelsPath) + "/ButtonPrev", &UISystemExpedition::OnButtonPrev);
  wire(std::string(kExpeditionLevelsPath) + "/ButtonNext", &UISystemExpedition::OnButtonNext);
  wire(std::string(kExpeditionBottomPath) + "/Locked/ButtonChallenge", &UISystemExpedition::OnButtonChallenge);
  wire(std::string(kExpeditionBottomPath) + "/Unlocked/ButtonStart", &UISystemExpedition::OnButtonStart);
  wire(std::string(kExpeditionBottomPath) + "/Collectible/ButtonLayout/ButtonStop", &UISystemExpedition::OnButtonStop);
  wire(std::string(kExpeditionBottomPath) + "/Collectible/ButtonLayout/ButtonCollect",
       &UISystemExpedition::OnButtonCollect);
  wire(std::string(kExpeditionBottomPath) + "/Collectible/ButtonLayout/ButtonQuickLoot",
       &UISystemExpedition::OnButtonQuickLoot);
  wire("Core/Page/Stage/BoostArea/ButtonBoost", &UISystemExpedition::OnButtonBoost);
  wire("Core/ButtonReturn", &UISystemExpedition::OnButtonReturn);
  wire("ButtonClose", &UISystemExpedition::OnButtonClose);
  if (Button* guide = root.GetComponentAt<Button>("Core/ButtonGuide"))
    guide->onClick().AddListener(Ref<Object>(this),
                                 [] { PersistentGuides::ManuallyOpenGuide(GuideType::ExpeditionMenu); });

  if (UIModulePageTurner* selector = mChapterSelector.Get())
    selector->OnPageTurn.AddListener(Ref<Object>(this), [this](int index) { OnChapterSelectorTurn(index); });
  // The list reports the chosen chapter through this callback, which is the normal way from the
  // list to the chapter view.
  if (UIModuleExpeditionChapterList* list = mChapterList.Get()) {
    list->selectChapterCallback([this](int32_t chapter) { OnSelectChapter(chapter); });
    list->collectAllCallback([] {});
  }

  // The money rate and the money waiting carry the money's name as a tooltip.
  for (const char* path : {"Core/Page/LootSection/MoneyRate", "Core/Page/BottomSection/Collectible/MoneyFrame"})
    if (Graphic* graphic = root.GetComponentAt<Graphic>(path))
      if (TooltipsTrigger* tip = ExtensionFunctions::RegisterTooltips(graphic, TooltipsType::OneLiner))
        tip->SetContent(Localization::Get("money_0"));

  // Static texts of the scene.
  SetExpeditionText(root.GetComponentAt<Text>(std::string(kExpeditionBottomPath) + "/Locked/ButtonChallenge/Label"),
                    Localization::Get("expedition_challenge"));
  SetExpeditionText(root.GetComponentAt<Text>(std::string(kExpeditionBottomPath) + "/Unlocked/ButtonStart/Label"),
                    Localization::Get("expedition_start"));
  SetExpeditionText(
      root.GetComponentAt<Text>(std::string(kExpeditionBottomPath) + "/Collectible/ButtonLayout/ButtonCollect/Label"),
      Localization::Get("expedition_collect"));
  SetExpeditionText(
      root.GetComponentAt<Text>(std::string(kExpeditionBottomPath) + "/Collectible/ButtonLayout/ButtonQuickLoot/Label"),
      Localization::Get("expedition_quick_loot_button"));
  SetExpeditionText(
      root.GetComponentAt<Text>(std::string(kExpeditionBottomPath) + "/Collectible/ButtonLayout/ButtonStop/Label"),
      Localization::Get("expedition_stop"));
  SetExpeditionText(root.GetComponentAt<Text>(std::string(kExpeditionBottomPath) + "/Locked/Hint"),
                    Localization::Get("expedition_challenge_hint"));
  SetExpeditionText(root.GetComponentAt<Text>("Core/Page/LootSection/Title"),
                    Localization::Get("expedition_possible_loot"));
  SetExpeditionText(root.GetComponentAt<Text>("Title/Label"), Localization::Get("expedition_title"));

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  // The handlers are what bring the screen up to date after a request; the button methods
  // themselves do not assume that the server agreed.
  world.Subscribe(PlayerMessage::ExpeditionBegin, this, &UISystemExpedition::HandleExpeditionBegin);
  world.Subscribe(PlayerMessage::ExpeditionCollect, this, &UISystemExpedition::HandleExpeditionCollect);
  world.Subscribe(PlayerMessage::ExpeditionCheck, this, &UISystemExpedition::HandleExpeditionCheck);
  world.Subscribe(PlayerMessage::ExpeditionLootPurchase, this, &UISystemExpedition::HandleExpeditionLootPurchase);
}

// Collects the challenge chapters open to the player: those without a prerequisite (0) and those
// whose prerequisite is cleared. A position in mChapterKinds is also the page number of the
// selector, so the selector has to be set up again whenever the list is rebuilt.
void UISystemExpedition::RebuildChapterKinds() {
  mChapterKinds.clear();
  for (const auto& row : ChapterTable::GetListOfChallengeChapter())
    if (row->mPrerequisite == 0 || LocalCampaign::IsChapterCleared(row->mPrerequisite))
      mChapterKinds.push_back(row->mKind);
  if (UIModulePageTurner* selector = mChapterSelector.Get()) selector->Setup(0, static_cast<int>(mChapterKinds.size()));
}

// The chapter kinds are built before any chapter opens, because the selector looks up its position
// in them.
void UISystemExpedition::PostInit() {
  RebuildChapterKinds();
  UIModuleExpeditionChapterList* list = mChapterList.Get();
  if (mPreSelectedChapter != 0) {
    // The list is hidden first, so the switch routine finds it inactive and plays no closing
    // transition for it.
    ShowExpeditionPart(list ? &list->gameObject() : nullptr, false);
    ShowExpeditionPart(mCore.Get(), true);
    GotoChapter(mPreSelectedChapter, false, 0);
  } else {
    // The chapter view stays hidden until the list reports a choice and GotoChapterProcess shows
    // it.
    ShowExpeditionPart(mCore.Get(), false);
    if (list) list->TransitionIn();
  }
}

void UISystemExpedition::TransitionOut() {
  AnimatedScreen::TransitionOut();
  if (AudioSource* loop = mLoop.Get()) {
    // The loop fades over a second as the screen goes.
    Ref<AudioSource> source(loop);
    // The source is passed as a parameter and not captured: a coroutine keeps its parameters in
    // its own frame, while captures would die with the temporary lambda at the end of this
    // statement. The reference is tested again after each wait, as the source may be destroyed in
    // the middle of the fade.
    StartRoutine([](Ref<AudioSource> fading) -> Routine {
      const float start = fading ? fading->volume() : 0.0f;
      for (float t = 0.0f; t < 1.0f && fading; t += 0.05f) {
        fading->SetVolume(start * (1.0f - t));
        co_await WaitSecondsRealtime(0.05f);
      }
      if (fading) fading->Stop();
    }(source));
  }
}

// The blocker is closed here too, because a screen that goes during a chapter switch never reaches
// the end of GotoChapterProcess, where it is normally released.
void UISystemExpedition::AboutToClose() {
  if (UIModuleMiniBattleground* view = mStageView.Get()) view->Dispose();
  if (UISystemInputBlocker* blocker = mBlocker.Get(); blocker && !blocker->closing()) blocker->Close(0.0f);
}

// Asks for confirmation when the current chapter has at least one level won but no expedition
// running, that is, when the player could still send a team. In the other cases, or when the popup
// cannot be shown, the answer is yes at once. The callback can therefore run before this method
// returns or much later.
void UISystemExpedition::AskForClose(std::function<void(bool)> onMakeDicision) {
  const auto* record = LocalCampaign::GetChapterRecord(mChapter);
  if (record && record->mHighestChallengeLevel > 0 && !ExpeditionOngoing(currentExpedition())) {
    UISystemPopupBox* box = ExpeditionPopup("expedition_leave_confirm", 2);
    if (box) {
      box->OnDecision.AddListener([onMakeDicision](bool yes) { onMakeDicision(yes); });
      return;
    }
  }
  onMakeDicision(true);
}

// ---- Chapter switch ------------------------------------------------------------------

void UISystemExpedition::GotoChapter(int32_t chapter, bool fromChapterList, int offset) {
  // Stays false until the switch routine has run to its end.
  mReady = false;
  // A switch still in progress is stopped first; two of them interleaved would mix the team, stage
  // and level page of different chapters.
  StopRoutine(mSwitchProcess);
  mSwitchProcess = StartRoutine(GotoChapterProcess(chapter, fromChapterList, offset));
}

// Does the whole switch to a chapter. The steps before the stage load set what the stage needs,
// the chapter and its team; the steps after it fill the page and select a level. An offset of 0
// means no page animation.
Routine UISystemExpedition::GotoChapterProcess(int32_t chapter, bool fromChapterList, int offset) {
  mAtCoreMenu = true;
  mChapter = chapter;
  // GetNumCheckpoints is compared with this value; -1 makes the next RefreshCollectible count the
  // chests again for the new chapter.
  mLastChecks = -1;
  // The stage's panel runs its loading as a routine of its own: the chapter view is
  // active from here on (the chapter list, drawn above it, still covers it).
  ShowExpeditionPart(mCore.Get(), true);
  // Keeps input away during the load. A blocker left by a switch that was stopped midway is still
  // held in mBlocker and is used again, so at most one has to be closed at the end.
  if (!UISystem::Get<UISystemFade>() && !mBlocker)
    mBlocker = Ref<UISystemInputBlocker>(UISystemInputBlocker::Show(true, 3.0f));
  if (offset != 0) {
    if (Animator* page = mPageAnimator.Get()) page->SetTrigger(offset < 0 ? "Out2" : "Out1");
    co_await WaitSeconds(0.1f);
  }
  CalcMoneyRate();
  ResetTick();
  // Emptied before it is filled, so a chapter without a running expedition does not inherit the
  // team of the chapter before it.
  mCachedTeam = {};
  if (const Expedition* expedition = currentExpedition(); ExpeditionOngoing(expedition))
    for (std::size_t s = 0; s < mCachedTeam.size(); ++s) mCachedTeam[s] = LocalPlayer::GetPawn(expedition->mPawns[s]);

  // Waits for the stage with mCachedTeam already filled, since LoadStageProcess hands that team to
  // the view.
  co_await LoadStageProcess();

  // The list closes whichever way the chapter was chosen: a chapter opened by Show on
  // the list would otherwise stay covered by it.
  if (UIModuleExpeditionChapterList* list = mChapterList.Get(); list && list->gameObject().activeSelf())
    list->TransitionOut();
  if (fromChapterList) AnimatedScreen::TransitionIn();
  if (offset != 0)
    if (Animator* page = mPageAnimator.Get()) page->SetTrigger("In");
  ShowExpeditionPart(mCore.Get(), true);
  RefreshTeamView();

  // Looked up afresh after the wait, because the expedition may have changed while the stage was
  // loading.
  const Expedition* expedition = currentExpedition();
  // Has to come before the selection below: it gives the entries the level numbers and statuses
  // that the loop reads.
  GotoPage(PageOf(expedition, LocalCampaign::GetChapterRecord(mChapter)));
  RefreshChapterSelector();
  RefreshLevelTag();
  RefreshBoostSection();

  // The last entry is the fallback for a page on which no level can be challenged.
  int selected = mPageLevelCount - 1;
  if (ExpeditionOngoing(expedition) && mPreSelectedChapter == 0) {
    // Position of the expedition's level on its page. If a page held 10 levels, level 13 on page 1
    // would give 13 - 1 - 10 = 2, the third entry.
    const int index = expedition->mLevel - 1 - mCurPage * mPageLevelCount;
    selected = std::clamp(index, 0, mPageLevelCount - 1);
  } else {
    // Without a running expedition, or when the screen was opened for a given chapter, the level
    // that can be challenged next is selected.
    for (int i = 0; i < mPageLevelCount && i < static_cast<int>(mLevelEntries.size()); ++i)
      if (mLevelEntries[static_cast<std::size_t>(i)].mStatus == LevelStatus::CanChallenge) {
        selected = i;
        break;
      }
  }
  SelectLevelEntry(selected);

  if (GameObject* bubble = mCollectBubbleRoot.Get())
    BubbleManager::AddBubble(bubble, BubbleCondition::ExpeditionCollectibleSpecific, mChapter);
  mReady = true;
  // Released only now, when the page, the selection and the bubble are in place, so no tap can
  // reach a half-filled chapter.
  if (UISystemInputBlocker* blocker = mBlocker.Get(); blocker && !blocker->closing()) blocker->Close(0.0f);
  mBlocker = Ref<UISystemInputBlocker>();
}

Routine UISystemExpedition::LoadStageProcess() {
  UIModuleMiniBattleground* view = mStageView.Get();
  if (!view) co_return;
  // The stage is that of the chapter's catalog; a suspended chapter's stage runs empty.
  const Expedition* expedition = currentExpedition();
  view->Display(ExpeditionCatalog(mChapter), ExpeditionOngoing(expedition) ? mCachedTeam : Team{});
  // Waiting on a reference ends the wait if the view is destroyed; a plain pointer would dangle
  // across the suspension.
  Ref<UIModuleMiniBattleground> waited(view);
  co_await WaitUntil([waited] { return !waited || !waited->loading(); });
}

void UISystemExpedition::OnSelectChapter(int32_t chapter) {
  GotoChapter(chapter, true, 0);
  // Records that the player has opened this chapter, before the tips for newly opened chapters are
  // updated.
  Preferences::SetInt(LocalExpedition::NewOpenChapterKey(chapter), 1);
  LocalExpedition::UpdateNewOpenChapterTips();
}

// Turns a selector position into a chapter. Positions outside the list are ignored, and a current
// chapter that is not in the list counts as position 0 when the direction is worked out.
void UISystemExpedition::OnChapterSelectorTurn(int index) {
  if (index < 0 || index >= static_cast<int>(mChapterKinds.size())) return;
  const auto current = std::find(mChapterKinds.begin(), mChapterKinds.end(), mChapter);
  const int a = current == mChapterKinds.end() ? 0 : static_cast<int>(current - mChapterKinds.begin());
  const int offset = SelectorOffset(a, index, static_cast<int>(mChapterKinds.size()));
  GotoChapter(mChapterKinds[static_cast<std::size_t>(index)], false, offset);
}

// A chapter that is not in mChapterKinds leaves the selector's position as it was; only the name
// is updated.
void UISystemExpedition::RefreshChapterSelector() {
  const auto at = std::find(mChapterKinds.begin(), mChapterKinds.end(), mChapter);
  if (UIModulePageTurner* selector = mChapterSelector.Get(); selector && at != mChapterKinds.end())
    selector->Setup(static_cast<int>(at - mChapterKinds.begin()), static_cast<int>(mChapterKinds.size()));
  const auto row = ChapterTable::Get(mChapter);
  SetExpeditionText(mChapterName.Get(), row ? Localization::Get(row->mNameKey) : std::string());
}

// ---- Money ---------------------------------------------------------------------------

void UISystemExpedition::CalcMoneyRate() {
  const Expedition* expedition = currentExpedition();
  if (!expedition) {
    mMoneyRate = 0.0f;
    return;
  }
  const auto [rarity, level] = LocalExpedition::GetCrewRarityAndLevel(*expedition);
  mMoneyRate = MoneyRateOf(mChapter, expedition->mLevel, rarity, level);
}

// Shows what the selected level would bring with the team now in the slots, so the figure moves
// with every level tap and every change of team. This is a preview and is kept apart from
// mMoneyRate.
void UISystemExpedition::RefreshMoneyRateDisplay() {
  int64_t rarity = 0;
  int64_t level = 0;
  for (const PawnPtr& pawn : mCachedTeam) {
    if (!pawn) continue;
    rarity += pawn->rarity();
    level += pawn->level();
  }
  float rate = MoneyRateOf(mChapter, mSelectedLevel, rarity, level);
  const int32_t more = VipPrivilegeTable::GetPrivilegeParam1(LocalVip::Level(), VipPrivilegeType::ExpeditionMoreSilver);
  // The privilege value is a percentage: 20 multiplies the rate by 1.2 and 0 leaves it unchanged.
  rate *= 1.0f + static_cast<float>(more) / 100.0f;
  mMoneyRateForSelectedLevel = rate;
  SetExpeditionText(mMoneyRateLabel.Get(), TextFormat::Format(Localization::Get("expedition_money_rate"),
                                                              TextFormat::Number(static_cast<int64_t>(rate), "N0")));
  if (Animator* animator = mMoneyRateAnimator.Get()) animator->SetTrigger("Refresh");
}

// Works out money and chests gathered so far without asking the server. It runs on every tick, so
// the costlier drop list is rebuilt only when needed.
void UISystemExpedition::RefreshCollectible() {
  const Expedition* expedition = currentExpedition();
  if (!ExpeditionOngoing(expedition)) {
    SetExpeditionText(mMoneyGain.Get(), "0");
    SetExpeditionText(mChestGain.Get(), "0");
    return;
  }
  const int64_t now = Now();
  // A clock reading before the collect time counts as 0, and waiting longer than kMaxIdleSeconds
  // earns nothing more.
  const int64_t span = std::clamp<int64_t>(now - expedition->mCollectTime, 0, kMaxIdleSeconds);
  const LocalExpedition::BoostShare share =
      LocalExpedition::BoostCollect(mChapter, static_cast<int32_t>(span), now, true);
  const float money = WaitingMoney(span, mMoneyRate, share.effectiveSeconds, share.moneyBoost);
  SetExpeditionText(mMoneyGain.Get(), TextFormat::Number(static_cast<int64_t>(std::floor(money)), "N0"));
  const int checks = static_cast<int>(LocalExpedition::GetNumCheckpoints(*expedition, now));
  // The chest count is redone only when the number of checkpoints has changed. Code that changes
  // the expedition must therefore reset mLastChecks to -1, or the old count could stay on screen.
  if (checks != mLastChecks) {
    mLastChecks = checks;
    const std::vector<MerchInfo> drops =
        LocalExpedition::CheckExpeditionDrops(*expedition, share.effectiveSeconds, share.dropBoost, now);
    SetExpeditionText(mChestGain.Get(), std::to_string(drops.size()));
  }
}

// ---- Boost section, level tag and timer ------------------------------------------------

void UISystemExpedition::RefreshBoostSection() {
  const bool ongoing = ExpeditionOngoing(currentExpedition());
  ShowExpeditionPart(mBoostArea.Get(), ongoing);
  const auto* record = LocalExpedition::GetBoosterRecord(mChapter);
  mBoostEffectEndTime = record ? record->mStartTime + record->mEffectTime : 0;
  mHasBoostEffect = ongoing && record && Now() < mBoostEffectEndTime;
  ShowExpeditionPart(mEffect.Get(), mHasBoostEffect);
  RefreshBoostCountdown();
}

void UISystemExpedition::RefreshBoostCountdown() {
  Text* countdown = mCountdown.Get();
  if (!countdown) return;
  countdown->gameObject().SetActive(mHasBoostEffect);
  if (mHasBoostEffect)
    countdown->SetText(StringHelper::TimeSpanStringColon(std::max<int64_t>(0, mBoostEffectEndTime - Now())));
}

// The frame's visibility also switches the timer, since RefreshStageTimer does nothing while the
// frame is hidden.
void UISystemExpedition::RefreshLevelTag() {
  const Expedition* expedition = currentExpedition();
  const bool ongoing = ExpeditionOngoing(expedition);
  ShowExpeditionPart(mLevelFrame.Get(), ongoing);
  if (!ongoing) return;
  SetExpeditionText(mLevelTag.Get(), ExpeditionLevelName(mChapter, expedition->mLevel));
  // The timer counts from the last collection and not from the start of the expedition, so it
  // returns to zero after each collection.
  mLevelTimerStartTime = expedition->mCollectTime;
  RefreshStageTimer();
}

void UISystemExpedition::RefreshStageTimer() {
  if (!mLevelFrame || !mLevelFrame->activeSelf()) return;
  // Held between 0 and the idle limit, the same range that RefreshCollectible uses, so the timer
  // stops where the loot stops growing.
  const int64_t elapsed = std::clamp<int64_t>(Now() - mLevelTimerStartTime, 0, kMaxIdleSeconds);
  SetExpeditionText(mTimer.Get(), StringHelper::TimeSpanStringColon(elapsed));
}

void UISystemExpedition::Tick(float deltaTime) {
  (void)deltaTime;
  // Set by the first chapter switch; until then there is no chapter whose loot could be counted.
  if (mAtCoreMenu) RefreshCollectible();
  if (mHasBoostEffect) {
    // At less than one second left, the whole section is read again. That clears mHasBoostEffect
    // once the end is reached and so ends the countdown, or picks up a later end time if the
    // booster was extended.
    if (mBoostEffectEndTime - Now() < 1) RefreshBoostSection();
    else RefreshBoostCountdown();
  }
  RefreshStageTimer();
}

void UISystemExpedition::OnBoosterEffectChanged() { RefreshBoostSection(); }

// ---- Pages and levels ------------------------------------------------------------------

void UISystemExpedition::GotoPage(int page) {
  // Out-of-range pages are clamped here, which is why the previous and next buttons can pass their
  // target page unchecked.
  mCurPage = std::clamp(page, 0, kPageCount - 1);
  ShowExpeditionPart(mButtonPrev.Get(), mCurPage > 0);
  ShowExpeditionPart(mButtonNext.Get(), mCurPage < kPageCount - 1);
  // mCurPath counts from 1, while mPaths counts from 0. The path of the page being left is hidden
  // before the new one is shown.
  if (mCurPath >= 1 && mCurPath <= mPathCount)
    ShowExpeditionPart(mPaths[static_cast<std::size_t>(mCurPath - 1)].Get(), false);
  if (RawImage* map = mMap.Get(); map && mRuntimeSprites)
    if (const auto sprite = mRuntimeSprites->GetExpeditionMap(mChapter)) map->SetTexture(*sprite);
  // A chapter without a path row for the page, or with a path the map does not have,
  // is laid on the first path rather than left without one.
  const auto pathRow = ExpeditionPathTable::Get(mChapter, mCurPage + 1);
  int path = pathRow ? pathRow->mPathID : 0;
  if (path < 1 || path > mPathCount) {
    Log::Warning(TextFormat::Format("expedition: chapter {0} page {1} has no path {2}; the first path is used",
                                    mChapter, mCurPage + 1, path));
    path = 1;
  }
  mCurPath = path;
  GameObject* pathObject = mPaths[static_cast<std::size_t>(path - 1)].Get();
  for (int i = 0; i < static_cast<int>(mLevelEntries.size()); ++i) {
    LevelEntry& entry = mLevelEntries[static_cast<std::size_t>(i)];
    // Level numbers run on from page to page: if a page held 10 levels, entry 0 of page 1 would be
    // level 11.
    entry.mLevel = mCurPage * mPageLevelCount + i + 1;
    GameObject* node = pathObject ? pathObject->Find("Node_" + std::to_string(i)) : nullptr;
    if (GameObject* button = entry.mRoot.Get(); button && node) {
      // All paths share one set of level buttons, which move to the nodes of the path in use. The
      // anchored position is cleared so that each button sits exactly on its node; a button
      // without a node stays where it was.
      button->SetParent(node, false);
      if (RectTransform* rect = button->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    }
  }
  SetExpeditionText(mCurRange.Get(),
                    TextFormat::Format(Localization::Get("expedition_cur_range"), mCurPage * mPageLevelCount + 1,
                                       mCurPage * mPageLevelCount + mPageLevelCount));
  ShowExpeditionPart(pathObject, true);
  // Last, because each entry's status depends on the level number just assigned.
  RefreshLevelEntries();
}

void UISystemExpedition::RefreshLevelEntries() {
  for (LevelEntry& entry : mLevelEntries) RefreshLevelEntry(entry);
}

// Works out the entry's status and shows the marker for it. The highlight set here marks the
// expedition's level, but RefreshHighlights writes the same object for the selected level, so
// whichever runs last decides what is seen.
void UISystemExpedition::RefreshLevelEntry(LevelEntry& entry) {
  const Expedition* expedition = currentExpedition();
  // A suspended expedition is passed on as 0, so its level is not marked as under way.
  const int32_t expeditionLevel = ExpeditionOngoing(expedition) ? expedition->mLevel : 0;
  entry.mStatus = StatusOf(entry.mLevel, LocalCampaign::GetChapterRecord(mChapter), expeditionLevel);
  SetExpeditionText(entry.mLabel.Get(), ExpeditionLevelName(mChapter, entry.mLevel));
  const bool onExpedition = entry.mStatus == LevelStatus::OnExpedition;
  ShowExpeditionPart(entry.mUnlocked.Get(), entry.mStatus == LevelStatus::CanChallenge);
  ShowExpeditionPart(entry.mLockImage.Get(), entry.mStatus == LevelStatus::Unreachable);
  ShowExpeditionPart(entry.mOpened.Get(), entry.mStatus == LevelStatus::ChallengePassed);
  ShowExpeditionPart(entry.mHighlight.Get(), onExpedition);
  ShowExpeditionPart(entry.mOnExpeditionNote.Get(), onExpedition);
  // The level name gives way to the note that an expedition is on this level.
  if (Text* label = entry.mLabel.Get()) label->gameObject().SetActive(!onExpedition);
}

void UISystemExpedition::RefreshHighlights() {
  for (LevelEntry& entry : mLevelEntries) {
    entry.mHighlighted = entry.mLevel == mSelectedLevel;
    ShowExpeditionPart(entry.mHighlight.Get(), entry.mHighlighted);
  }
}

// Takes a position on the current page, not a level number. mSelectedLevel is set first because
// the three refreshes below all read it.
void UISystemExpedition::SelectLevelEntry(int index) {
  if (index < 0 || index >= static_cast<int>(mLevelEntries.size())) return;
  mSelectedLevel = mLevelEntries[static_cast<std::size_t>(index)].mLevel;
  RefreshHighlights();
  RefreshSelectedLevel(true);
  RefreshMoneyRateDisplay();
}

// Pass true when another level was chosen. The reply handlers pass false, which updates only the
// status and buttons and spares the loot listing a rebuild and a replay of its animation.
void UISystemExpedition::RefreshSelectedLevel(bool levelChanged) {
  const auto row = ChapterTable::Get(mChapter);
  if (levelChanged) {
    std::vector<MerchInfo> drops;
    if (row && row->mDesc)
      for (const auto& merch : row->mDesc->AllPossibleDrops(true, mSelectedLevel, true))
        if (merch) drops.push_back(*merch);
    if (UIModuleMerchandiseListing* listing = mListing.Get()) listing->Setup(&drops, false);
    if (UIModuleGridAnimation* animation = mListingAnimation.Get())
      animation->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, true);
  }
  const Expedition* expedition = currentExpedition();
  const int32_t expeditionLevel = ExpeditionOngoing(expedition) ? expedition->mLevel : 0;
  mSelectedLevelStatus = StatusOf(mSelectedLevel, LocalCampaign::GetChapterRecord(mChapter), expeditionLevel);
  const bool locked =
      mSelectedLevelStatus == LevelStatus::Unreachable || mSelectedLevelStatus == LevelStatus::CanChallenge;
  // Of these three panels exactly one is shown: the challenge for levels not yet won, the start
  // for levels passed, and the collection for the level under way.
  ShowExpeditionPart(mLocked.Get(), locked);
  ShowExpeditionPart(mUnlocked.Get(), mSelectedLevelStatus == LevelStatus::ChallengePassed);
  ShowExpeditionPart(mCollectible.Get(), mSelectedLevelStatus == LevelStatus::OnExpedition);
  if (locked) {
    SetExpeditionText(mStaminaLabel.Get(), std::to_string(row ? row->mStaminaCost : 0));
    // Both locked states show the stamina cost, but only the level directly after the highest one
    // can be challenged.
    SetExpeditionInteractable(mButtonChallenge.Get(), mSelectedLevelStatus == LevelStatus::CanChallenge);
  }
  if (mSelectedLevelStatus == LevelStatus::ChallengePassed) {
    SetExpeditionInteractable(mButtonCollect.Get(), ExpeditionOngoing(expedition));
    const bool anyHero =
        std::any_of(mCachedTeam.begin(), mCachedTeam.end(), [](const PawnPtr& p) { return p != nullptr; });
    // An empty team cannot be sent. SetTeam repeats this test, since the team can change without a
    // new level being selected.
    SetExpeditionInteractable(mButtonStart.Get(), anyHero);
  }
  if (mSelectedLevelStatus == LevelStatus::OnExpedition) ShowExpeditionPart(mButtonStop.Get(), true);
}

// Turning the page leaves mSelectedLevel alone, so the lower panel goes on describing the chosen
// level even when it is no longer in view.
void UISystemExpedition::OnButtonPrev() { GotoPage(mCurPage - 1); }

void UISystemExpedition::OnButtonNext() { GotoPage(mCurPage + 1); }

// ---- Team ------------------------------------------------------------------------------

void UISystemExpedition::RefreshTeamView() {
  const UIRuntimeSpriteHolder* sprites = mRuntimeSprites.Get();
  for (std::size_t s = 0; s < mCachedTeam.size(); ++s) {
    const PawnPtr& pawn = mCachedTeam[s];
    if (const auto& filler = mTeamFillers[s]; filler && sprites) filler->Refresh(pawn, *sprites);
    if (GameObject* card = mTeamRoot ? mTeamRoot->Find("Slot_" + std::to_string(s) + "/Card") : nullptr)
      card->SetActive(pawn != nullptr);
    // An empty slot shows the bubble that invites a hero.
    ShowExpeditionPart(mTeamEmpty[s].Get(), pawn == nullptr);
  }
}

// A tap on any slot opens the picker for the whole team, so the slot number is not needed.
void UISystemExpedition::OnTapTeamMember(int slot) {
  (void)slot;
  const Expedition* expedition = currentExpedition();
  // The team of a running expedition is fixed; changing it requires stopping the expedition first.
  if (ExpeditionOngoing(expedition)) return;
  std::vector<PawnPtr> offered;
  // Heroes away on any expedition, in this chapter or another, are not offered.
  for (const PawnPtr& pawn : LocalPlayer::pawns())
    if (pawn && !LocalExpedition::IsPawnOnExpedition(pawn->id())) offered.push_back(pawn);
  std::stable_sort(offered.begin(), offered.end(),
                   [](const PawnPtr& a, const PawnPtr& b) { return TeamCompare(a, b) < 0; });
  std::vector<PawnPtr> preselected;
  for (const PawnPtr& pawn : mCachedTeam)
    if (pawn) preselected.push_back(pawn);
  // The picker answers later, perhaps when this screen is gone, so the callback holds a reference
  // and tests it.
  Ref<UISystemExpedition> self(this);
  UISystemMultiPawnSelector::Show(
      [self](const std::vector<PawnPtr>& picked) {
        if (UISystemExpedition* screen = self.Get()) screen->SetTeam(picked);
      },
      offered, Defines::ExpeditionTeamSize, std::span<const PawnPtr>(preselected));
}

void UISystemExpedition::SetTeam(const std::vector<PawnPtr>& heroes) {
  // Slots beyond the picked heroes are emptied, and heroes beyond the last slot are dropped.
  for (std::size_t s = 0; s < mCachedTeam.size(); ++s) mCachedTeam[s] = s < heroes.size() ? heroes[s] : nullptr;
  CalcMoneyRate();
  RefreshTeamView();
  RefreshMoneyRateDisplay();
  const bool anyHero =
      std::any_of(mCachedTeam.begin(), mCachedTeam.end(), [](const PawnPtr& p) { return p != nullptr; });
  SetExpeditionInteractable(mButtonStart.Get(), anyHero);
}

// ---- Controls --------------------------------------------------------------------------

void UISystemExpedition::OnButtonReturn() {
  if (UIModuleExpeditionChapterList* list = mChapterList.Get()) list->TransitionIn();
  ShowExpeditionPart(mCore.Get(), false);
}

void UISystemExpedition::OnButtonClose() {
  if (closing()) return;
  Ref<UISystemExpedition> self(this);
  AskForClose([self](bool yes) {
    UISystemExpedition* screen = self.Get();
    // The answer may come from a popup long after the tap, so the screen may have gone or begun to
    // close in the meantime.
    if (!screen || !yes || screen->closing()) return;
    screen->Close(2.0f);
    // The screen covered the hub (both are exclusive): the hub comes back into view with
    // its own stage, which it let go while covered.
    if (UISystemCastle* hub = UISystem::Get<UISystemCastle>()) hub->Show();
  });
}

void UISystemExpedition::OnButtonChallenge() {
  const auto row = ChapterTable::Get(mChapter);
  if (!row) return;
  // Checked locally, so a player without enough stamina is told here and does not enter the battle
  // entrance first.
  if (LocalPlayer::stamina() < row->mStaminaCost) {
    ExpeditionPopup("chapter_start_not_enough_stamina", 1);
    return;
  }
  RegisteredScreen::OpenScene("UISystemBattleEntrance2", "BattleEntrance2",
                              {static_cast<int32_t>(BattleMode::Challenge), mChapter, 0});
}

// Sends the heroes now in the slots, with null for an empty one. The raw pointers are good for
// this call only; mCachedTeam keeps the heroes alive meanwhile.
void UISystemExpedition::SendBegin(int32_t level) {
  std::array<const Wrapper::Pawn*, 4> team{};
  for (std::size_t s = 0; s < team.size(); ++s) team[s] = mCachedTeam[s].get();
  ServerRequest::ExpeditionBegin(mChapter, static_cast<int16_t>(level), team);
}

// With suspend set, the collection also ends the expedition. Set mNextExpeditionLevel before such
// a call, because HandleExpeditionCollect reads it to decide what follows.
void UISystemExpedition::SendCollect(bool suspend) { ServerRequest::ExpeditionCollect(mChapter, suspend); }

// Starts on the selected level. If an expedition is already running in this chapter it is ended
// first, and the new one is sent by HandleExpeditionCollect when the server has confirmed the end.
void UISystemExpedition::OnButtonStart() {
  const bool anyHero =
      std::any_of(mCachedTeam.begin(), mCachedTeam.end(), [](const PawnPtr& p) { return p != nullptr; });
  if (!anyHero) {
    ExpeditionPopup("expedition_empty_team", 1);
    return;
  }
  const Expedition* expedition = currentExpedition();
  if (!ExpeditionOngoing(expedition)) {
    SendBegin(mSelectedLevel);
    return;
  }
  // Copied, so that the level named in the popup is the one sent even if another is selected
  // before the player answers.
  const int32_t level = mSelectedLevel;
  // Confirmation is asked only once a checkpoint has been reached; before that the expedition is
  // changed at once.
  if (LocalExpedition::GetNumCheckpoints(*expedition, Now()) >= 1) {
    const std::string text =
        TextFormat::Format(Localization::Get("expedition_change_level_confirm"), ExpeditionLevelName(mChapter, level));
    if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) {
      box->SetButtonLayout(2);
      Ref<UISystemExpedition> self(this);
      box->OnOK.AddListener([self, level] {
        if (UISystemExpedition* screen = self.Get()) {
          screen->mNextExpeditionLevel = level;
          screen->SendCollect(true);
        }
      });
    }
    return;
  }
  // Set before the request, as the reply handler starts the next expedition from it.
  mNextExpeditionLevel = level;
  SendCollect(true);
}

// Ends the expedition with no successor, after a confirmation if a checkpoint has been reached.
void UISystemExpedition::OnButtonStop() {
  const Expedition* expedition = currentExpedition();
  if (!expedition) return;
  if (LocalExpedition::GetNumCheckpoints(*expedition, Now()) >= 1) {
    if (UISystemPopupBox* box = ExpeditionPopup("expedition_suspend_confirm", 2)) {
      Ref<UISystemExpedition> self(this);
      box->OnOK.AddListener([self] {
        if (UISystemExpedition* screen = self.Get()) {
          // A next level of 0 tells the reply handler to stop the stage and not to send a new
          // expedition.
          screen->mNextExpeditionLevel = 0;
          screen->SendCollect(true);
        }
      });
    }
    return;
  }
  mNextExpeditionLevel = 0;
  SendCollect(true);
}

// Collects without suspending, so the expedition goes on.
void UISystemExpedition::OnButtonCollect() { SendCollect(false); }

void UISystemExpedition::OnButtonQuickLoot() {
  if (LocalVip::IsPrivilegeUseable(VipPrivilegeType::ExpeditionPurchaseBoosterTimes, ServerReplication::dayOfService(),
                                   0)) {
    // Reached only while the VIP privilege still allows a purchase on the current day of service;
    // otherwise the player gets a hint.
    QuickLootConfirm(mChapter);
    return;
  }
  ExpeditionPopup("vip_expedition_purchase_loot_tips", 1);
}

void UISystemExpedition::OnButtonBoost() {
  if (UIModuleExpeditionBoostApplier* applier = mBoostApplier.Get()) applier->Show(mChapter);
}

void UISystemExpedition::OpenQuickLootMenu() {
  if (UIModuleExpeditionQuickLoot* menu = mQuickLoot.Get()) menu->Show(mChapter);
}

// Prices one quick-loot purchase and asks the player to confirm it. The request is sent only from
// the popup's OK.
void UISystemExpedition::QuickLootConfirm(int32_t chapter) {
  const int32_t used = LocalVip::GetPrivilegeParam(VipPrivilegeType::ExpeditionPurchaseBoosterTimes,
                                                   ServerReplication::dayOfService(), 0);
  // The number of uses so far is the index into the cost rate table below, so this range test has
  // to come before the price is worked out.
  if (used < 0 || used >= Defines::MaxExpeditionPurchaseLootCost) return;
  const auto& module = ServerReplication::expeditionModule();
  // The main screen sells the second option; a server that offers fewer has none to sell.
  if (module.mLootPurchaseHours.size() < 2) {
    Log::Warning("expedition: the server offers no second quick-loot option");
    return;
  }
  const int16_t hours = module.mLootPurchaseHours[1];
  int32_t price = 0;
  std::string priceText;
  if (const Expedition* expedition = LocalExpedition::Get(chapter)) {
    price = UIModuleExpeditionQuickLoot::OptionPrice(
        *expedition, ExpeditionCatalog(chapter), hours,
        Defines::ExpeditionPurchaseLootCostRate[static_cast<std::size_t>(used)]);
    priceText = UIHelper::GetResourceTagRichText(MerchType::Money1, 0, price);
  }
  const std::string text = TextFormat::Format(Localization::Get("expedition_quick_loot"), priceText, hours);
  // A price the player cannot pay ends here, before any confirmation is shown.
  if (!UIModuleExpeditionQuickLoot::AffordableInMoney1(price)) return;
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) {
    box->SetButtonLayout(2);
    // The 1 is the position of the option in mLootPurchaseHours and has to match the entry from
    // which hours and price were taken.
    box->OnOK.AddListener([chapter] { ServerRequest::ExpeditionLootPurchase(chapter, 1); });
  }
}

// ---- Replies ---------------------------------------------------------------------------

void UISystemExpedition::OpenLootPopup(std::vector<MerchInfo>& loot) {
  mLootPopup = Ref<UISystemExpeditionLootCollector>(
      UISystemExpeditionLootCollector::Show(Localization::Get("expedition_loot_title"), &loot, nullptr, true));
}

void UISystemExpedition::HandleExpeditionBegin(NetReader& reader) {
  const int32_t chapter = reader.ReadI32();
  // The player may have moved to another chapter since the request; that chapter's view must not
  // be redrawn from this reply.
  if (chapter != mChapter) return;
  CalcMoneyRate();
  const Expedition* expedition = currentExpedition();
  // Takes the team from the expedition's record, so the slots show what was actually accepted and
  // not merely what was picked.
  if (ExpeditionOngoing(expedition))
    for (std::size_t s = 0; s < mCachedTeam.size(); ++s) mCachedTeam[s] = LocalPlayer::GetPawn(expedition->mPawns[s]);
  RefreshLevelEntries();
  // The selected level has usually just changed from passed to under way, which swaps the start
  // panel for the collection panel.
  RefreshSelectedLevel(false);
  RefreshLevelTag();
  RefreshBoostSection();
  mLastChecks = -1;
  // The team is handed only to a stage that exists.
  if (UIModuleMiniBattleground* view = mStageView.Get(); view && view->stage()) view->RefreshTeam(mCachedTeam, true);
}

// Handles plain collections and suspensions alike. The fields must be read in the order sent: the
// suspended flag, the money, and then the item list, which is read only when there is money.
void UISystemExpedition::HandleExpeditionCollect(NetReader& reader) {
  const int16_t suspended = reader.ReadI16();
  const int32_t money = reader.ReadI32();
  std::vector<MerchInfo> loot;
  if (money > 0) {
    for (const auto& acquired : WireRecord::ReadI16List<DataStructure::AcquiredMerchInstance>(reader))
      loot.push_back(acquired.mInfo);
    // The money joins the list as its last item, so the popup shows it along with the rest.
    loot.push_back(MerchInfo::Of(MerchType::Money0, 0, money));
  }
  if (suspended > 0) {
    // Below 1 nothing follows: the levels are redrawn and the stage is stopped and cleared of its
    // team. Otherwise the next expedition is sent, and its own reply does the redrawing of levels
    // and team.
    if (mNextExpeditionLevel < 1) {
      RefreshLevelEntries();
      RefreshSelectedLevel(false);
      if (ExpeditionStage* running = stage()) {
        running->Stop();
        running->RefreshTeam(nullptr);
      }
    } else {
      SendBegin(mNextExpeditionLevel);
    }
  }
  RefreshLevelTag();
  RefreshBoostSection();
  // The collection moved the starting point, so the chest count has to be worked out again even if
  // the number of checkpoints happens to be the same.
  mLastChecks = -1;
  ++mCollectReplies;
  if (money > 0) {
    OpenLootPopup(loot);
  } else if (suspended <= 0) {
    ExpeditionPopup("expedition_collect_too_soon", 1);
  }
  if (UIModuleExpeditionBoostApplier* applier = mBoostApplier.Get()) applier->OnCollectReplied();
}

void UISystemExpedition::HandleExpeditionCheck(NetReader& reader) { (void)reader; }

void UISystemExpedition::HandleExpeditionLootPurchase(NetReader& reader) {
  const int32_t money = reader.ReadI32();
  // As with a collection, the item list is read only when money was paid out.
  if (money > 0) {
    std::vector<MerchInfo> loot;
    for (const auto& acquired : WireRecord::ReadI16List<DataStructure::AcquiredMerchInstance>(reader))
      loot.push_back(acquired.mInfo);
    loot.push_back(MerchInfo::Of(MerchType::Money0, 0, money));
    OpenLootPopup(loot);
  }
  // The booster panel is told only while it is open; the boost section of the screen is refreshed
  // in either case.
  if (UIModuleExpeditionBoostApplier* applier = mBoostApplier.Get(); applier && applier->gameObject().activeSelf())
    applier->OnQuickLootCollected();
  RefreshBoostSection();
}
