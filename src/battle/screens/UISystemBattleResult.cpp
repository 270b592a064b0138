/*
 * Shows the outcome of a battle as an additively loaded scene and takes the player onward from it.
 * Init finds the scene's parts by path and hides what must not show yet, then PostInit fills the
 * labels and starts the mode's sequence, a coroutine. The sequence waits for the fight to end,
 * reveals header, guide tiles and window in timed steps, and finishes with SetLoadFinish. The
 * button handlers test the flag set there, so a sequence that never reaches it leaves the player
 * without a way out. Confirm, express and guide tiles then close the screen, leave the battle or
 * request the next one.
 */
#include "battle/screens/UISystemBattleResult.h"

#include <map>
#include <string_view>
#include <utility>

#include "battle/BattleModeBase.h"
#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/CastleDestination.h"
#include "battle/EventParamsBattleInfo.h"
#include "battle/screens/ResultHeaderReveal.h"
#include "battle/screens/ResultScreenLookup.h"
#include "battle/screens/UISystemBattleResultState.h"
#include "core/Defines.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "model/BattleStats.h"
#include "model/TeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/ChallengeTowerSystem.h"
#include "state/LocalPlayer.h"
#include "tables/AccountLevelTable.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/XenoChapterTable.h"
#include "tables/XenoTable.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/PlayerText.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using ButtonBinding::Bind;
using ResultScreenLookup::FindObject;
using ResultScreenLookup::FindOn;
using ResultScreenLookup::SetShown;
using Destination = CastleDestination;

constexpr const char* kScreenName = "UISystemBattleResult";
constexpr float kHeaderStrength = 200.0f;
constexpr float kHeaderTightness = 15.0f;
constexpr float kFadeStrength = 150.0f;
constexpr float kFadeTightness = 15.0f;
// Battles a day before recharges count: OnButtonExpress adds the day's recharges to this. With 1
// recharge the limit is 4, so a count of 3 may still start a battle and a count of 4 gets the
// popup.
constexpr int32_t kRangingDailyAttempts = 3;

// Tolerates a null root and a missing path, so a scene variant without the template needs no
// special case.
void HideTemplate(GameObject* root, std::string_view path) {
  if (GameObject* o = root ? root->Find(path) : nullptr) o->SetActive(false);
}

void Popup(std::string_view key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key), true)) box->SetButtonLayout(1);
}

// Answers 0 when there is no account, as in the offline battle tool, so callers need no null check
// of their own.
int32_t CurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mCurrentChapter : 0;
}

int32_t AccountLevel() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mLevel : 0;
}

int16_t ActiveTeamId() { return LocalPlayer::activeTeam().mID; }

// A function-local static is built on first use, so a sequence can be installed from another
// file's static initialiser without depending on initialisation order.
std::map<BattleMode, UISystemBattleResult::Sequence>& InstalledSequences() {
  static std::map<BattleMode, UISystemBattleResult::Sequence> sequences;
  return sequences;
}

}  // namespace

// The strings are the names under which scene data reaches these members, so renaming one here
// without the scenes breaks the link. That includes the spelling of guildeWindowInterval.
void UISystemBattleResult::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleResult>("UISystemBattleResult");
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemBattleResult::runtimeSprites)
      .Property("headerAnimationTillStarAppears", &UISystemBattleResult::headerAnimationTillStarAppears)
      .Property("tillHeaderMoveUp", &UISystemBattleResult::tillHeaderMoveUp)
      .Property("guildeWindowInterval", &UISystemBattleResult::guildeWindowInterval)
      .Property("tillWindowReveal", &UISystemBattleResult::tillWindowReveal)
      .Property("waitDropEffect", &UISystemBattleResult::waitDropEffect)
      .EntryPoint("OnButtonConfirm", &UISystemBattleResult::OnButtonConfirm)
      .EntryPoint("OnButtonExpress", &UISystemBattleResult::OnButtonExpress)
      .EntryPoint("OnButtonReceiveBonus", &UISystemBattleResult::OnButtonReceiveBonus)
      .EntryPoint("OnButtonToggle", &UISystemBattleResult::OnButtonToggle)
      .EntryPoint("OnButtonBuyBack", &UISystemBattleResult::OnButtonBuyBack);
  // Battle code opens this screen through the installed callback and so needs no dependency on the
  // screen class. Without this registration a finished battle has no result screen from here.
  BattleModeBase::SetResultScreen([](BattleResult result) { UISystemBattleResult::Show(result); });
}

// Only a victory gets the victory scene; a result other than Victory, not just Defeat, loads the
// defeat scene. Loading is additive, so the battle scene stays loaded behind the screen.
void UISystemBattleResult::Show(BattleResult result) {
  SceneManager::LoadScene(result == BattleResult::Victory ? kVictoryScene : kDefeatScene, LoadSceneMode::Additive);
}

// An empty sequence removes the entry instead of being stored. The map therefore holds no empty
// function, and SequenceOf can hand out what it finds without testing it.
void UISystemBattleResult::SetSequence(BattleMode mode, Sequence sequence) {
  if (sequence) InstalledSequences()[mode] = std::move(sequence);
  else InstalledSequences().erase(mode);
}

void UISystemBattleResult::ResetHooks() {
  mConfirmAction = {};
  InstalledSequences().clear();
}

// The listed modes are refused first, whatever their numeric place. The default case then depends
// on the order of the enumerators: a new mode placed before Maze gets a sequence automatically,
// while one placed after it gets none until it is named here, as Friendly is.
bool UISystemBattleResult::HasSequence(BattleMode mode) {
  switch (mode) {
    case BattleMode::Realm:
    case BattleMode::TestBattle:
    case BattleMode::TestChallenge:
    case BattleMode::Replay:
      return false;
    default:
      return static_cast<int>(mode) <= static_cast<int>(BattleMode::Maze) || mode == BattleMode::Friendly;
  }
}

// Order of choice: an installed sequence wins over the mode's reward sequence, and BasicProcess is
// the fallback. The HasSequence test comes before all of them, so installing a sequence for a
// refused mode such as Replay has no effect.
UISystemBattleResult::Sequence UISystemBattleResult::SequenceOf(BattleMode mode) {
  if (!HasSequence(mode)) return {};
  auto& installed = InstalledSequences();
  if (auto it = installed.find(mode); it != installed.end()) return it->second;
  if (Sequence reward = RewardSequenceOf(mode)) return reward;
  return [](UISystemBattleResult& screen) { return screen.BasicProcess(); };
}

GameObject* UISystemBattleResult::window() const { return mWindow.Get(); }
Button* UISystemBattleResult::confirmButton() const { return mButtonConfirm.Get(); }
Button* UISystemBattleResult::expressButton() const { return mButtonExpress.Get(); }
Button* UISystemBattleResult::receiveBonusButton() const { return mButtonReceiveBonus.Get(); }
Button* UISystemBattleResult::buyBackButton() const { return mButtonBuyBack.Get(); }

// The index counts from 0, while the scene's tiles count from 1: index 0 is "Guide (1)". An index
// outside 0 to 3 gives null.
GameObject* UISystemBattleResult::guideButton(int index) const {
  return index >= 0 && index < 4 ? mGuides[index].Get() : nullptr;
}

// ---- Statistics row -------------------------------------------------------------------

UISystemBattleResult::StatEntry::StatEntry(GameObject* root, UISystemBattleResult* owner) : mOwner(owner) {
  mPawnInfo = std::make_unique<UIInfoFiller::Pawn>(root, true, false, false);
  GameObject* layout = root ? root->Find("Layout") : nullptr;
  // The number ties three things together: the scene object, its caption key and the place in the
  // values array of Refresh. Stat2, for example, has the caption result_stat_2 and shows the
  // healing total, so reordering one of them means reordering all three.
  for (int i = 0; i < kStatCount; ++i) {
    const std::string stat = "Stat" + std::to_string(i);
    if (Text* caption = FindOn<Text>(layout, stat + "/Left").Get())
      caption->SetText(Localization::Get("result_stat_" + std::to_string(i)));
    mValues[i] = FindOn<Text>(layout, stat + "/Right");
  }
}

// Defined here rather than inline because destroying the unique_ptr to UIInfoFiller::Pawn needs
// the complete type, which this file includes.
UISystemBattleResult::StatEntry::~StatEntry() = default;

// The owner is used without a null test, so an entry must be built with a valid screen and must
// not outlive it. Without a sprite holder the hero's picture part is left as it was, but the
// figures are still written.
void UISystemBattleResult::StatEntry::Refresh(const std::shared_ptr<Wrapper::Pawn>& pawn, BattlePawnView& battlePawn) {
  if (UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get()) mPawnInfo->Refresh(pawn, *sprites);
  const DataStructure::BattleStats& stats = battlePawn.battleStats();
  // The order must match the result_stat captions. Healing adds what the hero gave others and
  // itself: 1200 applied and 300 on itself show as 1500 before shortening. The ultra count is
  // written in full, not shortened.
  const std::string values[kStatCount] = {
      StringHelper::ShortHandDigit(stats.mDamageDealt, "N0"),
      StringHelper::ShortHandDigit(stats.mDamageTaken, "N0"),
      StringHelper::ShortHandDigit(stats.mTotalApplyHeal + stats.mTotalSelfHeal, "N0"),
      TextFormat::Number(stats.mNumUltra, "N0"),
  };
  for (int i = 0; i < kStatCount; ++i)
    if (Text* value = mValues[i].Get()) value->SetText(values[i]);
}

void UISystemPostBattle::Register() {
  auto registration = ComponentRegistry::Register<UISystemPostBattle>("UISystemPostBattle");
  UISystem::AddProperties(registration);
}

// ---- Initialisation -------------------------------------------------------------------

void UISystemBattleResult::Init() {
  // With no battle mode object there is no result to read, and the screen counts as a victory.
  // This is read first because the button labels and the defeat branch of the sequence depend on
  // it.
  mResult = BattleStatics::battleMode() ? BattleModeBase::result() : BattleResult::Victory;
  FindObjects();
  // Must follow FindObjects, which both finds the chapter label and hides it; called earlier,
  // there would be no label to write to.
  SetChapterLabel();
  if (Image* background = mBackground.Get()) {
    // The scene's own colour is kept before the alpha is cleared, since the sequence later fades
    // the background back to exactly that alpha.
    mBackgroundColor = background->color();
    background->SetColor({mBackgroundColor.x, mBackgroundColor.y, mBackgroundColor.z, 0.0f});
  }
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::BattleDropBuyBack, this,
                                                   &UISystemBattleResult::HandleBattleDropBuyBack);
}

// Collects the scene's parts by path and puts them in their starting state. A renamed scene object
// does not fail here: its reference stays empty and the later steps, which test their references,
// skip it. After changing a path, check on screen that the part still appears.
void UISystemBattleResult::FindObjects() {
  GameObject* root = &gameObject();
  mWindow = FindObject(root, "Window");
  GameObject* window = mWindow.Get();
  mWindowAnimator = FindOn<Animator>(root, "Window");
  mBackground = FindOn<Image>(root, "Background");
  mNameLabel = FindOn<Text>(window, "Name");
  mAccount.Find(window ? window->Find("Account") : nullptr);
  mAccountEffect = FindObject(window, "Account/Slider/Effect");
  SetShown(mAccountEffect.Get(), false);
  HideTemplate(window, "Tier/Root/SubTier/Layout/Template");
  HideTemplate(window, "Main/Team/Template");
  HideTemplate(window, "Stats/Layout/Template");
  mUnlockCampaignChapter = FindOn<Text>(window, "Main/UnlockCampaignChapter");
  SetShown(mUnlockCampaignChapter, false);

  mExtendSection = FindObject(root, "ExtendSection");
  mButtonBuyBack = Ref<Button>(
      Bind(*this, root, "ExtendSection/ButtonBuyBack", &UISystemBattleResult::OnButtonBuyBack, kScreenName));
  mButtonBuyBackLabel = FindOn<Text>(root, "ExtendSection/ButtonBuyBack/Label");
  SetShown(root->Find("RangingRoot"), false);
  HideTemplate(root, "RangingRoot/DropBox");

  mGuideTab = FindObject(root, "GuideTab");
  SetShown(mGuideTab.Get(), false);
  // Handlers in tile order: entry 0 belongs to "Guide (1)" and to the caption result_guide_1.
  // Moving an entry changes where a tile leads without changing its text.
  void (UISystemBattleResult::*guides[4])() = {&UISystemBattleResult::OnGuide_1, &UISystemBattleResult::OnGuide_2,
                                               &UISystemBattleResult::OnGuide_3, &UISystemBattleResult::OnGuide_4};
  for (int i = 0; i < 4; ++i) {
    const std::string path = "Guide (" + std::to_string(i + 1) + ")";
    mGuides[i] = FindObject(mGuideTab.Get(), path);
    // Each hint tile names where it leads.
    if (Text* caption = FindOn<Text>(mGuides[i].Get(), "Caption").Get())
      caption->SetText(Localization::Get("result_guide_" + std::to_string(i + 1)));
    (void)Bind(*this, mGuideTab.Get(), path, guides[i], kScreenName);
  }
  // The tiles start deaf to taps. In a defeat, HeaderAndPerformanceProcess opens them one interval
  // after it shows their tab.
  SetGuidesInteractable(false, false);

  mButtonToggle = Ref<Button>(Bind(*this, root, "ButtonToggle", &UISystemBattleResult::OnButtonToggle, kScreenName));
  mButtonLayoutAnimator = FindOn<Animator>(root, "ButtonLayout");
  mButtonConfirm =
      Ref<Button>(Bind(*this, root, "ButtonLayout/ButtonConfirm", &UISystemBattleResult::OnButtonConfirm, kScreenName));
  mButtonConfirmLabel = FindOn<Text>(root, "ButtonLayout/ButtonConfirm/Label");
  mButtonExpress =
      Ref<Button>(Bind(*this, root, "ButtonLayout/ButtonExpress", &UISystemBattleResult::OnButtonExpress, kScreenName));
  mButtonExpressLabel = FindOn<Text>(root, "ButtonLayout/ButtonExpress/Label");
  mButtonReceiveBonus = Ref<Button>(
      Bind(*this, root, "ButtonLayout/ButtonReceiveBonus", &UISystemBattleResult::OnButtonReceiveBonus, kScreenName));
  // Both labels stay hidden until PostInit has chosen their text, so that the scene's placeholder
  // wording never shows.
  SetShown(mButtonConfirmLabel, false);
  SetShown(mButtonExpressLabel, false);
  SetShown(mButtonReceiveBonus, false);
  // Has to come after the three exit buttons are bound, because it works through their references
  // and skips empty ones.
  SetExitButtonsInteractable(false);

  mHeader = FindObject(root, "Header");
  mHeaderAnimator = FindOn<Animator>(root, "Header");
  mChapterLabel = FindOn<Text>(root, "Header/Chapter");
  ResultHeaderReveal::LocalizeCaption(mHeader.Get());
  SetShown(mChapterLabel, false);
  mGlowRoot = FindObject(root, "GlowRoot");
  mEffect = FindObject(root, "Effect");
  mEffectVictory = FindObject(root, "EffectVictory");
  SetShown(mEffect.Get(), false);
  SetShown(mEffectVictory.Get(), false);
}

// Writes the chapter or floor under the header for the three modes that have one and makes the
// label visible; in other modes it stays hidden as FindObjects left it. Chapter numbers pack two
// parts, split at 1000: 12034 is shown as 12 and 34.
void UISystemBattleResult::SetChapterLabel() {
  Text* label = mChapterLabel.Get();
  if (!label) return;
  switch (BattlePersistentInfo::mode()) {
    case BattleMode::Campaign: {
      // Without a signed-in account (the offline battle tool) the chapter is the one played.
      const int32_t chapter = LocalPlayer::loaded() ? CurrentChapter() : BattlePersistentInfo::chapterKind();
      label->SetText(
          TextFormat::Format(Localization::Get("leaderboard_scoreformat_5"), chapter / 1000, chapter % 1000));
      label->gameObject().SetActive(true);
      break;
    }
    case BattleMode::ChallengeTower:
      // The main tower's floor, as the tower board scores it.
      label->SetText(TextFormat::Format(Localization::Get("leaderboard_scoreformat_4"),
                                        ChallengeTowerSystem::GetFloor(static_cast<int16_t>(TowerKind::Main))));
      label->gameObject().SetActive(true);
      break;
    case BattleMode::Paralogue: {
      const int32_t chapter = LocalPlayer::curParalogueChapter();
      if (chapter == -1) break;
      // The digits from the millions upward are not displayed. Chapter 2003004 leaves 3004, which
      // is shown as 3 and 4. A chapter of -1 means there is none, and the label stays hidden.
      const int32_t inCategory = chapter % 1000000;
      label->SetText(
          TextFormat::Format(Localization::Get("leaderboard_scoreformat_6"), inCategory / 1000, inCategory % 1000));
      label->gameObject().SetActive(true);
      break;
    }
    default:
      break;
  }
}

// ---- Set-up before the sequence -------------------------------------------------------

void UISystemBattleResult::PostInit() {
  if (Text* label = mButtonBuyBackLabel.Get())
    label->SetText(TextFormat::Format("{0}\n<sprite name=\"money_{1}\">{2}", Localization::Get("result_purchase_loot"),
                                      Defines::BattleDropBuyBackMoneyType, Defines::BattleDropBuyBackPrice));
  if (Text* name = mNameLabel.Get())
    name->SetText(PlayerText::Name(LocalPlayer::accountInfo() ? LocalPlayer::accountInfo()->mNickname : ""));
  SetupAccountSection();

  // The std::function is a local copy that dies at the end of this statement, while the routine
  // runs on. An installed sequence must therefore not be a capturing lambda that is itself a
  // coroutine: its captures would be gone after the first wait. A lambda that just returns a
  // member coroutine, as the BasicProcess fallback does, has no such problem.
  if (Sequence sequence = SequenceOf(BattlePersistentInfo::mode())) (void)StartRoutine(sequence(*this));
  else {
    // Nothing to play: the player can still leave at once.
    Log::Info("UISystemBattleResult: mode {0} has no result sequence", static_cast<int>(BattlePersistentInfo::mode()));
    SetLoadFinish();
  }

  // These set-up calls switch single buttons and labels on or off. The row that holds the buttons
  // is a separate object, hidden by PrepareSequence, so a button made active here still does not
  // appear before the row does.
  SetButtonExpressLabelByBattleResult();
  SetButtonConfirm();
  SetNextUnlockLabel();
  RaiseOutcomeEvent();
}

// Shows the account as it stood before the battle, with a growth of +0, so gains can be played on
// top of it.
void UISystemBattleResult::SetupAccountSection() {
  const int16_t level = LocalPlayer::prevAccountLevel();
  const int64_t exp = LocalPlayer::prevAccountExp();
  const auto row = AccountLevelTable::Get(level);
  const int32_t required = row ? row->mExperience : 0;
  if (Text* label = mAccount.sliderLabel.Get()) label->SetText(TextFormat::Format("{0}/{1}", exp, required));
  // With 150 of 600 experience the bar fills to 0.25. A level without a table row gives a
  // requirement of 0, and the bar is then left empty instead of dividing by zero.
  if (Image* slider = mAccount.slider.Get())
    slider->SetFillAmount(required > 0 ? static_cast<float>(exp) / static_cast<float>(required) : 0.0f);
  if (Text* growth = mAccount.growth.Get()) growth->SetText("+0");
  if (Text* label = mAccount.level.Get())
    label->SetText(TextFormat::Format(Localization::Get("level_expression"), level));
}

bool UISystemBattleResult::CurChapterLastOfCatalog() const {
  return ChapterLayoutTable::IsCurChapterLastOfCatalog(CurrentChapter());
}

// Decides whether the express button shows and what it says. In modes matched by no branch it
// stays hidden and its label keeps its old text, because key is still null.
void UISystemBattleResult::SetButtonExpressLabelByBattleResult() {
  Button* button = mButtonExpress.Get();
  if (!button) return;
  const BattleMode mode = BattlePersistentInfo::mode();
  const int mode16 = static_cast<int>(mode);
  const bool levelOk = AccountLevel() >= expressOptionAvailableLevel;
  const bool last = CurChapterLastOfCatalog();
  const char* nextOrAgain =
      mResult == BattleResult::Victory ? "battle_result_express_next" : "battle_result_express_again";
  bool shown = false;
  const char* key = nullptr;
  if (mode == BattleMode::Campaign) {
    // A campaign battle can go on only when a next chapter exists and the current one does not end
    // its catalog; in the latter case SetButtonConfirm may offer the bonus button instead.
    shown = levelOk && ChapterLayoutTable::GetNextCampaignChapter(CurrentChapter()) != 0 && !last;
    key = nextOrAgain;
  } else if (mode == BattleMode::Challenge || mode == BattleMode::ChallengeTower) {
    // Unlike the campaign, these modes do not ask for the minimum account level.
    shown = !last;
    key = nextOrAgain;
  } else if (mode == BattleMode::Realm ||
             (mode16 > static_cast<int>(BattleMode::Maze) && mode != BattleMode::Friendly)) {
    shown = levelOk && !last;
    key = "battle_result_express_again";
  }
  // Overrides the choice above: after a defeat in the early chapters the sequence starts a guide,
  // and an express button would lead the player away from it.
  if (CurrentChapter() <= kGuidedChapterLimit && mResult == BattleResult::Defeat) shown = false;
  button->gameObject().SetActive(shown);
  if (Text* label = mButtonExpressLabel.Get()) {
    label->gameObject().SetActive(shown);
    if (key) label->SetText(Localization::Get(key));
  }
}

// Picks the way out. Explore and Maze say "continue" because confirming returns to the map
// beneath; other modes say "return".
void UISystemBattleResult::SetButtonConfirm() {
  const BattleMode mode = BattlePersistentInfo::mode();
  if (Button* confirm = mButtonConfirm.Get()) {
    confirm->gameObject().SetActive(true);
    if (Text* label = mButtonConfirmLabel.Get()) {
      label->SetText(Localization::Get(mode == BattleMode::Explore || mode == BattleMode::Maze ? "maze_result_continue"
                                                                                               : "result_return"));
      label->gameObject().SetActive(true);
    }
  }
  const bool bonus = mode == BattleMode::Campaign && mResult == BattleResult::Victory && CurChapterLastOfCatalog();
  // Must come after the confirm button was switched on above. Winning the last campaign chapter of
  // a catalog puts the bonus button in its place, so only one of the two shows.
  if (bonus) SetShown(mButtonConfirm, false);
  SetShown(mButtonReceiveBonus, bonus);
  if (Button* receive = bonus ? mButtonReceiveBonus.Get() : nullptr)
    if (Text* label = receive->gameObject().GetComponentAt<Text>("Label"))
      label->SetText(Localization::Get("battle_result_receive_bonus"));
}

// Names the next feature that campaign progress unlocks. The requirement is packed like a chapter
// number: 3010 is passed on as 3, "-" and 10. If no such feature is left, the label stays hidden.
void UISystemBattleResult::SetNextUnlockLabel() {
  Text* label = mUnlockCampaignChapter.Get();
  if (!label || BattlePersistentInfo::mode() != BattleMode::Campaign) return;
  const auto row = UnlockableFeatureTable::GetNextFeature(0, UnlockCondition::CampaignChapter, CurrentChapter(), 0);
  if (!row) return;
  label->gameObject().SetActive(true);
  label->SetText(TextFormat::Format(Localization::Get("account_levelup_campaignchapter"), row->mRequirement / 1000, "-",
                                    row->mRequirement % 1000,
                                    Localization::Get("feature_unlock_" + UnlockableFeatureName(row->mFeature))));
}

void UISystemBattleResult::RaiseOutcomeEvent() const {
  EventParams::BattleInfo info;
  info.mode = BattlePersistentInfo::mode();
  info.chapter = BattlePersistentInfo::chapterKind();
  // Only a victory or a defeat is announced; with another result, listeners hear nothing.
  switch (BattlePersistentInfo::battleResult()) {
    case BattleResult::Victory:
      Events::Invoke(EventEnum::BattleSuccess, info);
      break;
    case BattleResult::Defeat:
      Events::Invoke(EventEnum::BattleFail, info);
      break;
    default:
      break;
  }
}

// ---- Sequences ------------------------------------------------------------------------

void UISystemBattleResult::PrepareSequence() {
  SetShown(mWindow.Get(), false);
  SetShown(mButtonToggle, false);
  SetShown(mExtendSection.Get(), false);
  // The glow is made transparent rather than inactive, since it is later brought in by fading its
  // alpha up to 1.
  if (GameObject* glow = mGlowRoot.Get())
    if (CanvasGroup* group = glow->GetComponent<CanvasGroup>()) group->SetAlpha(0.0f);
  SetShown(mHeader.Get(), false);
  SetShown(mNameLabel, false);
  // No button over a fight that still plays: the row comes with the window.
  SetShown(buttonLayout(), false);
}

GameObject* UISystemBattleResult::buttonLayout() const { return gameObject().Find("ButtonLayout"); }

// Opens the screen for input and ends a sequence. The flag is what the handlers test; the
// interactable state only makes the buttons look and react accordingly, so both have to change
// together.
void UISystemBattleResult::SetLoadFinish() {
  mLoadFinish = true;
  SetExitButtonsInteractable(true);
  SetShown(buttonLayout(), true);
}

// The exits show with the window, before the count-ups have played; until then they
// ignore taps, so they do not look as if they took one.
void UISystemBattleResult::SetExitButtonsInteractable(bool interactable) {
  for (const Ref<Button>* exit : {&mButtonConfirm, &mButtonExpress, &mButtonReceiveBonus})
    if (Button* button = exit->Get()) button->SetInteractable(interactable);
}

// The battle mode is fetched again at each test because it can disappear while the routine waits.
// A vanished mode counts as ended, otherwise the screen would wait for ever.
Routine UISystemBattleResult::WaitForBattleEnd() {
  const auto ended = [] {
    BattleModeBase* running = BattleStatics::battleMode();
    return !running || running->state() == BattleState::Ended;
  };
  if (!ended()) co_await WaitUntil(ended);
}

// The default sequence. Without a battle mode the reveal is skipped, and only the exits come up
// after the waitDropEffect pause.
Routine UISystemBattleResult::BasicProcess() {
  PrepareSequence();
  if (BattleStatics::battleMode()) co_await HeaderAndPerformanceProcess();
  co_await WaitSeconds(waitDropEffect);
  SetLoadFinish();
}

// Despite its name, the counter holds the player's own losses: pawns of team 1 whose hero is in
// the local player's roster and that are neither alive nor reviving. Pawns with a proxyDesc are
// left out. It restarts from 0, so calling it twice does not double the count.
void UISystemBattleResult::CountFallen() {
  mNumKilled = 0;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    const BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam != 1 || pawn->proxyDesc()) continue;
    if (LocalPlayer::GetPawn(pawn->heroId()) && !pawn->alive() && !pawn->reviving()) ++mNumKilled;
  }
}

Routine UISystemBattleResult::WaitForFalls() {
  // The deciding blow's victim is still falling when the battle ends: the banner comes
  // once its fall has played out. A death clip that never hides its model holds it
  // kFallWaitLimit seconds at most.
  const double until = Time::timeAsDouble() + kFallWaitLimit;
  const auto settled = [until] {
    if (Time::timeAsDouble() >= until) return true;
    for (const BattlePawnHandle& handle : BattleStatics::pawns())
      if (const BattlePawnView* pawn = handle.Get(); pawn && pawn->falling()) return false;
    return true;
  };
  if (!settled()) co_await WaitUntil(settled);
}

// The shared reveal: header, then the guide tiles after a defeat, then background and window.
// Scene parts are fetched again after each wait, because an object can be destroyed while the
// routine is suspended; do not carry a raw pointer across a co_await.
Routine UISystemBattleResult::HeaderAndPerformanceProcess() {
  co_await WaitForBattleEnd();
  co_await WaitForFalls();
  glm::vec3 rest{0.0f};
  if (GameObject* header = mHeader.Get()) {
    header->SetActive(true);
    // The resting place must be read before the header is moved up by its own height. At rest
    // height 0 and a header 200 high, it starts at 200 and springs back to 0.
    rest = header->transform().localPosition();
    float height = 0.0f;
    if (RectTransform* rect = header->GetComponent<RectTransform>()) height = rect->rect().height;
    header->transform().SetLocalPosition(rest + glm::vec3(0.0f, height, 0.0f));
    if (Animator* animator = mHeaderAnimator.Get()) animator->SetTrigger("Refresh");
  }
  // Counted only after the falls have played out, so the victim of the last blow is already
  // included.
  CountFallen();
  co_await WaitSeconds(headerAnimationTillStarAppears);

  if (GameObject* header = mHeader.Get()) {
    BouncePosition* spring = BouncePosition::Begin(*header, rest, glm::vec3(0.0f));
    spring->SetStrength(kHeaderStrength);
    spring->SetTightness(kHeaderTightness);
  }
  co_await WaitSeconds(tillHeaderMoveUp);

  SetShown(mEffect.Get(), true);
  if (mResult == BattleResult::Defeat) {
    const bool guided = CurrentChapter() <= kGuidedChapterLimit;
    if (guided) {
      // An early defeat leads the player through making the team stronger; the hints
      // stay shut meanwhile so that they do not compete with the guide.
      if (GuidanceManager::startDefeatGuide) GuidanceManager::startDefeatGuide();
      SetGuidesInteractable(false, true);
    }
    if (GameObject* tab = mGuideTab.Get()) {
      tab->SetActive(true);
      // Each tile gets its own timer, so the tiles open one interval after the tab appears.
      for (const Ref<GameObject>& guide : mGuides) {
        Button* button = guide ? guide->GetComponent<Button>() : nullptr;
        if (button)
          TimerEvents::Add(guildeWindowInterval,
                           TimerEvents::Callback(button, [button] { button->SetInteractable(true); }), false);
      }
      co_await WaitSeconds(guildeWindowInterval);
      // Must stay behind the wait: shutting the tiles earlier would not last, since the timers set
      // above open them after this same interval.
      if (guided) SetGuidesInteractable(false, false);
    }
  }

  if (GameObject* background = mBackground ? &mBackground->gameObject() : nullptr) {
    BounceUIAlpha* fade = BounceUIAlpha::Begin(*background, mBackgroundColor.w, 0.0f);
    fade->SetStrength(kFadeStrength);
    fade->SetTightness(kFadeTightness);
  }
  co_await WaitSeconds(tillWindowReveal);

  SetShown(mEffectVictory.Get(), true);
  SetShown(mWindow.Get(), true);
  SetShown(mButtonToggle, true);
  SetShown(buttonLayout(), true);
  if (Animator* animator = mWindowAnimator.Get()) {
    // Set before the trigger, so the animator already knows about the height difference when it
    // starts the reveal.
    animator->SetBool("HasHeightDiff", mDifferenceInWindowHeight);
    animator->SetTrigger("Reveal");
  }
  if (GameObject* glow = mGlowRoot.Get()) {
    BounceUIAlpha* fade = BounceUIAlpha::Begin(*glow, 1.0f, 0.0f);
    fade->SetStrength(kFadeStrength);
    fade->SetTightness(kFadeTightness);
  }
}

// Icons can only be hidden here: passing false for hideIcons leaves them as they are and does not
// bring them back.
void UISystemBattleResult::SetGuidesInteractable(bool value, bool hideIcons) {
  for (const Ref<GameObject>& guide : mGuides) {
    GameObject* object = guide.Get();
    if (!object) continue;
    if (Button* button = object->GetComponent<Button>()) button->SetInteractable(value);
    if (hideIcons) SetShown(object->Find("IconGo"), false);
  }
}

// ---- Buttons --------------------------------------------------------------------------

void UISystemBattleResult::LeaveToCastle(int32_t destination) const { BattleStatics::ExitBattle(true, destination); }

// An installed confirm action replaces the default completely, so it must itself see to it that
// the player leaves, for example by calling DefaultConfirm.
void UISystemBattleResult::OnButtonConfirm() {
  if (!mLoadFinish) return;
  if (mConfirmAction) mConfirmAction(*this);
  else DefaultConfirm();
}

void UISystemBattleResult::DefaultConfirm() {
  const BattleMode mode = BattlePersistentInfo::mode();
  if (Defines::AuthPipeline == AuthenticationPipline::Serverless) {
    // A serverless client has no castle to return to: the battle is ended, and its own scene then
    // replaces everything loaded.
    BattleStatics::ExitBattle(false, static_cast<int32_t>(Destination::Nothing));
    SceneManager::LoadScene("ServerlessClient", LoadSceneMode::Single);
  } else if (mode == BattleMode::Explore || mode == BattleMode::Maze) {
    // Only this screen closes, so the player is back on the map. The closing test ignores further
    // taps while the screen lingers before it goes.
    if (!closing()) Close(kCloseLinger);
  } else {
    LeaveToCastle(static_cast<int32_t>(Destination::Nothing));
  }
}

void UISystemBattleResult::OnButtonExpress() {
  if (!mLoadFinish) return;
  const int32_t chapterKind = BattlePersistentInfo::chapterKind();
  switch (BattlePersistentInfo::mode()) {
    case BattleMode::Campaign:
      if (mResult == BattleResult::Victory) ServerRequest::BattleStartCampaign(ActiveTeamId());
      else LeaveToCastle(static_cast<int32_t>(Destination::BattleEntrance));
      break;
    case BattleMode::Ranging: {
      const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
      // The day's count matters only if the last participation was on the current service day;
      // counts left from an earlier day do not block a start.
      if (account && account->mRangingLastParticipateDay == ServerReplication::dayOfService() &&
          account->mRangingDailyCount >= account->mRangingDailyRechargeCount + kRangingDailyAttempts)
        Popup("ranging_no_attempt_left");
      else ServerRequest::BattleStartRanging(chapterKind, ActiveTeamId());
      break;
    }
    case BattleMode::Xeno: {
      const auto chapter = XenoChapterTable::Get(chapterKind);
      if (!chapter) break;
      // Only while the chapter's Xeno event runs by the server's clock.
      if (XenoTable::IsActive(chapter->mXeno, ServerReplication::serverTime()))
        ServerRequest::BattleStartXeno(chapterKind, ActiveTeamId());
      else Popup("xeno_out_of_date");
      break;
    }
    case BattleMode::ChallengeTower: {
      // A victory climbs straight on to the next floor; any other result goes back to the
      // team entry screen. Neither once the tower's victories have reached the limit.
      const int16_t kind = ChapterLayoutTable::GetChallengeTowerKind(chapterKind);
      // A true answer means that more victories are allowed, so the popup belongs to the false
      // case.
      if (!ChallengeTowerSystem::CheckLimitVictories(kind)) Popup("challenge_tower_victory_hitcap_tip");
      else if (mResult == BattleResult::Victory)
        ServerRequest::BattleStartChallengeTower(ChallengeTowerSystem::GetTeamID(kind), kind);
      else LeaveToCastle(static_cast<int32_t>(Destination::BattleEntrance));
      break;
    }
    default:
      break;
  }
}

void UISystemBattleResult::OnButtonReceiveBonus() {
  if (!mLoadFinish || !CurChapterLastOfCatalog()) return;
  (void)RegisteredScreen::OpenScene("UISystemChapterCompleteResult", "ChapterCompleteResult");
}

void UISystemBattleResult::OnButtonToggle() {
  if (!mLoadFinish || mStatisticsOpen) return;
  // The panel covers the result and its confirm is the way back: the result's own exits
  // leave until it closes, so that only one way out shows.
  mStatisticsOpen = true;
  SetShown(mButtonToggle, false);
  SetShown(buttonLayout(), false);
  UISystemBattleResultState::Show(mResult);
}

// Focus also returns from popups, for instance after a loot purchase. The buttons come back only
// if the statistics panel was opened and is now gone.
void UISystemBattleResult::BackToFocus(UISystem* prev) {
  UISystem::BackToFocus(prev);
  if (!mStatisticsOpen || UISystem::Get<UISystemBattleResultState>()) return;
  mStatisticsOpen = false;
  SetShown(mButtonToggle, true);
  SetShown(buttonLayout(), true);
}

// Only sends the request. The button and its label change when the reply arrives in
// HandleBattleDropBuyBack, and only if it reports success.
void UISystemBattleResult::OnButtonBuyBack() {
  if (!mLoadFinish) return;
  ServerRequest::BattleDropBuyBack();
}

// The reply's first field is a 16-bit result code; only 0 (succeeded) marks the loot as
// bought. A failed or unreadable reply says so and leaves the button for another try.
void UISystemBattleResult::HandleBattleDropBuyBack(NetReader& reader) {
  // A reply shorter than two bytes is not read at all but given the code -1, which takes the same
  // path as a refusal.
  const int16_t code = reader.Remaining() >= sizeof(int16_t) ? reader.ReadI16() : int16_t{-1};
  if (code != 0) {
    Log::Warning("UISystemBattleResult: loot buy-back refused, code {0}", code);
    Popup("result_purchase_loot_failed");
    return;
  }
  Popup("result_purchase_loot_popup");
  // Stops a second purchase of the same loot once the first has succeeded.
  if (Button* button = mButtonBuyBack.Get()) button->SetInteractable(false);
  if (Text* label = mButtonBuyBackLabel.Get()) label->SetText(Localization::Get("result_purchase_loot_purchased"));
}

void UISystemBattleResult::OnGuide_1() {
  if (mLoadFinish) LeaveToCastle(static_cast<int32_t>(Destination::Barracks));
}
// The second tile leads to the same place as the first; only their captions differ.
void UISystemBattleResult::OnGuide_2() {
  if (mLoadFinish) LeaveToCastle(static_cast<int32_t>(Destination::Barracks));
}
void UISystemBattleResult::OnGuide_3() {
  if (mLoadFinish) LeaveToCastle(static_cast<int32_t>(Destination::Summon));
}
void UISystemBattleResult::OnGuide_4() {
  if (mLoadFinish) LeaveToCastle(static_cast<int32_t>(Destination::Shop));
}
