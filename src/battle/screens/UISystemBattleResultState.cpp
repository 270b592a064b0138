/*
 * Shows, for each hero of a finished battle, the damage dealt, the damage taken and the healing,
 * each as a number, a percentage and a bar. Show stores the result and loads the scene; Init finds
 * the scene objects and wires the buttons, and has to run before PostInit, which fills the panel.
 * PostInit works in two passes: AddRow creates the rows and sums each side's totals, then Refresh
 * draws every row against those finished totals. The opponent's side is built only for Arena and
 * Friendly battles. Objects missing from the scene leave null Refs, which the code checks before
 * use.
 */
#include "battle/screens/UISystemBattleResultState.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/screens/ResultScreenLookup.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/AccountBrief.h"
#include "model/BattleStats.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "model/TalentInstance.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/UIInfoFillerPawn.h"
#include "ui/widgets/UIInfoFillerPlayer.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

using ResultScreenLookup::FindOn;

// Seconds between PostInit and the moment the back panel takes over the content's size.
constexpr float kBackResizeDelay = 0.1f;

// The opponent's hero of a team-2 unit, matched by hero instance id, rated as the team entry
// rated it: with its gear records and the opponent's talents.
std::shared_ptr<Wrapper::Pawn> EnemyHero(const BattlePawnView& pawn) {
  // Null comes back when there is no enemy team or no member matches; PostInit then adds no row
  // for the unit, and its figures stay out of the enemy totals.
  const BattlePersistentInfo::Team* team = BattlePersistentInfo::enemyTeam();
  if (!team) return nullptr;
  const BattlePersistentInfo::Talents* talents = BattlePersistentInfo::enemyTalents();
  // Empty members are skipped, and a hero id of 0 matches nothing, so a unit without an id is not
  // paired with a member whose id is also 0. Without talents the hero is rated with an empty set.
  for (const BattlePersistentInfo::Member& member : *team)
    if (member && member->mPawnInstance.mID == pawn.heroId() && pawn.heroId() != 0)
      return PowerRatingHelper::RatedHeroOf(*member, talents ? *talents : BattlePersistentInfo::Talents{});
  return nullptr;
}

}  // namespace

// ---- Row --------------------------------------------------------------------------------

UISystemBattleResultState::PawnResultEntry::PawnResultEntry(GameObject* root, UISystemBattleResultState* owner)
    : mRoot(root), mOwner(owner) {
  mPawnInfo = std::make_unique<UIInfoFiller::Pawn>(root, true, false, false);
  mStateGrid = Ref<GameObject>(root ? root->Find("Grid") : nullptr);
  GameObject* grid = mStateGrid.Get();
  // The grid's children are taken by position: child i shows statistic i, so their order in the
  // scene matters. A wrong number of cells is logged but tolerated: missing cells keep null Refs
  // and extra ones are ignored.
  const int cells = grid ? grid->childCount() : 0;
  if (grid && cells != ResultStateCount)
    Log::Error("UISystemBattleResultState: a row's Grid has {0} cells, {1} expected", cells, ResultStateCount);
  for (int i = 0; i < ResultStateCount && i < cells; ++i) {
    GameObject* cell = grid->GetChild(i);
    mCells[i].mStateText = FindOn<Text>(cell, "StatePoint");
    mCells[i].mSliderText = FindOn<Text>(cell, "SliderLayout/Number");
    mCells[i].mStateSlider = FindOn<Image>(cell, "SliderLayout/SliderActive");
  }
}

UISystemBattleResultState::PawnResultEntry::~PawnResultEntry() = default;

// Stores a handle to the unit rather than the pointer, so Refresh can find out whether the unit
// still exists. Nothing is drawn yet, because the side's totals are not complete at this point.
void UISystemBattleResultState::PawnResultEntry::Setup(bool player, BattlePawnView* battlePawn,
                                                       std::shared_ptr<Wrapper::Pawn> pawn) {
  mPlayer = player;
  mBattlePawn = BattlePawnHandle(battlePawn);
  mPawn = std::move(pawn);
}

// Needs Setup first and the side's totals complete, since the percentages are taken from them. The
// hero card depends only on the hero, so it is filled even if the battle unit has gone; the
// statistic cells are then left as they were.
void UISystemBattleResultState::PawnResultEntry::Refresh() {
  if (UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get()) mPawnInfo->Refresh(mPawn, *sprites);
  else Log::Error("UISystemBattleResultState: no runtimeSprites, hero card left unfilled");
  BattlePawnView* battlePawn = mBattlePawn.Get();
  if (!battlePawn) return;
  const Totals& totals = mOwner->TotalsOf(mPlayer);
  for (int i = 0; i < ResultStateCount; ++i) {
    const float value = StatValue(*battlePawn, i);
    const float total = totals[i];
    // A hero's share of the side's total: 250 out of 1000 gives 0.25. When nobody on the side
    // scored, the total is 0 and the share is set to 0 instead of dividing.
    const float ratio = total > 0.0f ? value / total : 0.0f;
    Cell& cell = mCells[i];
    if (Text* text = cell.mStateText.Get()) text->SetText(StringHelper::ShortHandDigit(value, ""));
    std::string percent;
    float bar = 0.0f;
    // A zero share gets the plain zero text and an empty bar. A share strictly between 0 and 1
    // uses the "0.##" format, while a hero who made up the whole total, with a ratio of 1, uses
    // "##.##". The bar takes the ratio itself, so 0.25 fills a quarter.
    if (total <= 0.0f || ratio == 0.0f) {
      percent = StringHelper::PercentageString(0.0f);
    } else {
      percent = StringHelper::PercentageString(ratio, ratio > 0.0f && ratio < 1.0f ? "0.##" : "##.##");
      bar = ratio;
    }
    if (Text* text = cell.mSliderText.Get()) text->SetText(percent);
    if (Image* slider = cell.mStateSlider.Get()) slider->SetFillAmount(bar);
  }
}

GameObject* UISystemBattleResultState::PawnResultEntry::root() const { return mRoot.Get(); }

// An index out of range or a missing text gives an empty string, so a caller cannot tell these two
// cases apart.
std::string UISystemBattleResultState::PawnResultEntry::valueText(int i) const {
  const Text* text = i >= 0 && i < ResultStateCount ? mCells[i].mStateText.Get() : nullptr;
  return text ? text->text() : std::string();
}

std::string UISystemBattleResultState::PawnResultEntry::percentText(int i) const {
  const Text* text = i >= 0 && i < ResultStateCount ? mCells[i].mSliderText.Get() : nullptr;
  return text ? text->text() : std::string();
}

// Returns -1 for an index out of range or a missing bar, which keeps those cases distinct from a
// bar that is there but empty at 0.
float UISystemBattleResultState::PawnResultEntry::bar(int i) const {
  const Image* image = i >= 0 && i < ResultStateCount ? mCells[i].mStateSlider.Get() : nullptr;
  return image ? image->fillAmount() : -1.0f;
}

// ---- Panel ------------------------------------------------------------------------------

void UISystemBattleResultState::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleResultState>("UISystemBattleResultState");
  UISystem::AddProperties(registration);
  registration.Property("runtimeSprites", &UISystemBattleResultState::runtimeSprites)
      .EntryPoint("OnButtonConfirm", &UISystemBattleResultState::OnButtonConfirm);
}

void UISystemBattleResultState::Show(BattleResult result) {
  // Stored before the scene is loaded, because PostInit of the loaded panel reads it to choose the
  // title images.
  mBattleResult = result;
  SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

bool UISystemBattleResultState::ShouldDisplayEnemyStats(BattleMode mode) {
  return mode == BattleMode::Arena || mode == BattleMode::Friendly;
}

// Single source of the figures for both the totals in AddRow and the cells in Refresh, so that
// shares and sums agree. An index that matches no statistic counts as 0.
float UISystemBattleResultState::StatValue(BattlePawnView& pawn, int index) {
  const DataStructure::BattleStats& stats = pawn.battleStats();
  switch (static_cast<ResultStateType>(index)) {
    case ResultStateType::AttackResult:
      return stats.mDamageDealt;
    case ResultStateType::DefenseResult:
      return stats.mDamageTaken;
    case ResultStateType::HealingResult:
      // Healing adds what the hero applied and what it healed on itself: 300 and 50 show as 350.
      return stats.mTotalApplyHeal + stats.mTotalSelfHeal;
  }
  return 0.0f;
}

// Collects one side's objects below the given path. If the path is missing, everything found
// through it stays null and that side is left blank without an error.
void UISystemBattleResultState::FindSide(Side& side, const char* path) {
  GameObject* root = gameObject().Find(path);
  side.mRoot = Ref<GameObject>(root);
  side.mTitleBackground = FindOn<RawImage>(root, "TeamTitle/background");
  side.mResultIcon = FindOn<RawImage>(root, "TeamTitle/ResultIcon");
  side.mBackground = FindOn<RawImage>(root, "background");
  // The column captions name the three statistics of every row below them.
  for (int i = 0; i < ResultStateCount; ++i)
    if (Text* caption = FindOn<Text>(root, "Captions/Caption" + std::to_string(i)).Get())
      caption->SetText(Localization::Get("result_stat_" + std::to_string(i)));
  // Searched for at any depth below the side, unlike the direct paths above; the row template must
  // be a direct child of it.
  GameObject* layout = root ? root->FindDeep("ResultState") : nullptr;
  side.mLayout = Ref<GameObject>(layout);
  side.mTemplate = Ref<GameObject>(layout ? layout->Find("Template") : nullptr);
  // The template itself stays hidden; AddRow activates each copy it makes.
  if (GameObject* t = side.mTemplate.Get()) t->SetActive(false);
  side.mGrid = Ref<UIModuleGridAnimation>(layout ? layout->GetComponent<UIModuleGridAnimation>() : nullptr);
  if (GameObject* frame = root ? root->Find("TeamTitle/AvatarFrame") : nullptr) {
    side.mCardRoot = Ref<GameObject>(frame);
    side.mCard = std::make_shared<UIInfoFiller::Player>(frame, false);
  }
  side.mTeamName = FindOn<Text>(root, "TeamTitle/TeamName");
}

void UISystemBattleResultState::BindCard(Side& side, int32_t player, const char* teamKey) {
  // Without a signed-in account (the offline battle tool) no player stands behind either
  // team: the card gives way to a caption naming the side.
  const bool signedIn = LocalPlayer::loaded();
  if (GameObject* frame = side.mCardRoot.Get()) frame->SetActive(signedIn);
  // Caption and avatar frame get opposite states, so the title shows one or the other. The caption
  // is also emptied when the card is used.
  if (Text* caption = side.mTeamName.Get()) {
    caption->SetText(signedIn ? std::string() : Localization::Get(teamKey));
    caption->gameObject().SetActive(!signedIn);
  }
  if (!side.mCard || !LocalPlayer::loaded()) return;
  // The brief cache outlives the panel: a card whose panel is gone ends its binding.
  UIInfoFiller::BindBrief(side.mCard, player, true);
}

void UISystemBattleResultState::Init() {
  FindSide(mPlayerSide, "Window/Content/PlayerResult");
  FindSide(mEnemySide, "Window/Content/EnemyResult");
  mBack = Ref<GameObject>(gameObject().Find("Window/Back"));
  mContent = Ref<GameObject>(gameObject().Find("Window/Content"));
  mAnimator = Ref<Animator>(gameObject().GetComponent<Animator>());
  // The click handlers hold a Ref instead of a bare this, so a click that arrives after the panel
  // is destroyed finds null and does nothing. The background and the confirm button share the same
  // handler.
  const Ref<Object> self(this);
  const auto close = [self] {
    if (auto* panel = static_cast<UISystemBattleResultState*>(self.Get())) panel->OnButtonConfirm();
  };
  if (Button* background = FindOn<Button>(&gameObject(), "Background").Get())
    background->onClick().AddListener(self, close);
  if (Button* confirm = FindOn<Button>(&gameObject(), "Window/Content/ButtonLayout/ButtonConfirm").Get())
    confirm->onClick().AddListener(self, close);
  if (Text* label = FindOn<Text>(&gameObject(), "Window/Content/ButtonLayout/ButtonConfirm/Label").Get())
    label->SetText(Localization::Get("ok"));
}

// One index selects the matching entry in three image tables. PostInit passes 0 for the winning
// look and 1 for the other.
void UISystemBattleResultState::SetTitle(Side& side, int index) {
  if (RawImage* image = side.mTitleBackground.Get()) image->SetTexture(resultImgPath[index]);
  if (RawImage* image = side.mResultIcon.Get()) image->SetTexture(resultIconPath[index]);
  if (RawImage* image = side.mBackground.Get()) image->SetTexture(resultBannerPath[index]);
}

// Used when the enemy side is hidden: moves the player side to x 0 and narrows the content to one
// side, leaving heights and the vertical position alone. Without both rects nothing is changed.
void UISystemBattleResultState::CentrePlayerSide() {
  GameObject* side = mPlayerSide.mRoot.Get();
  GameObject* content = mContent.Get();
  RectTransform* sideRect = side ? side->GetComponent<RectTransform>() : nullptr;
  RectTransform* contentRect = content ? content->GetComponent<RectTransform>() : nullptr;
  if (!sideRect || !contentRect) return;
  sideRect->SetAnchoredPosition({0.0f, sideRect->anchoredPosition().y});
  // The content keeps the margin it had round both sides.
  const float margin = contentRect->rect().width - 2.0f * sideRect->rect().width;
  // With a content width of 1300 and sides of 600, the margin is 100 and the new width 700. If two
  // sides are wider than the content, the margin would be negative and is taken as 0, so the
  // content is not made narrower than the side.
  contentRect->SetSizeDelta({sideRect->rect().width + std::max(margin, 0.0f), contentRect->sizeDelta().y});
}

void UISystemBattleResultState::AddRow(Side& side, bool player, BattlePawnView& pawn,
                                       std::shared_ptr<Wrapper::Pawn> hero) {
  Totals& totals = player ? mPlayerTotalState : mEnemyTotalState;
  // The totals are summed before the checks below, so a hero still counts towards the side's total
  // when its row cannot be created.
  for (int i = 0; i < ResultStateCount; ++i) totals[i] += StatValue(pawn, i);
  GameObject* source = side.mTemplate.Get();
  GameObject* layout = side.mLayout.Get();
  if (!source || !layout) return;
  GameObject* row = Instantiate(*source, layout);
  if (!row) return;
  row->SetActive(true);
  // The entry only remembers its unit and hero here; PostInit calls Refresh once all rows of both
  // sides exist.
  auto entry = std::make_unique<PawnResultEntry>(row, this);
  entry->Setup(player, &pawn, std::move(hero));
  (player ? mPlayerStateList : mEnemyStateList).push_back(std::move(entry));
}

void UISystemBattleResultState::PostInit() {
  // Any result other than Victory gives the player index 1. The enemy gets 1 - own, so a player
  // victory gives 0 and 1, and a defeat gives 1 and 0.
  const int own = mBattleResult == BattleResult::Victory ? 0 : 1;
  BindCard(mPlayerSide, LocalPlayer::guid(), "battle_entrance_player_team");
  SetTitle(mPlayerSide, own);
  // Kept in a member because TransitionIn needs the same answer later to decide whether to animate
  // the enemy grid.
  mShowEnemy = ShouldDisplayEnemyStats(BattlePersistentInfo::mode());
  if (!mShowEnemy) {
    if (GameObject* enemy = mEnemySide.mRoot.Get()) enemy->SetActive(false);
    CentrePlayerSide();
  } else {
    BindCard(mEnemySide, BattlePersistentInfo::opponentID(), "battle_entrance_enemy_team");
    SetTitle(mEnemySide, 1 - own);
  }

  // AddRow only adds to the totals, so they have to start from zero here.
  mPlayerTotalState = {};
  mEnemyTotalState = {};
  // Units without a hero of the local player are left out of both the rows and the totals, so the
  // percentages are shares among the heroes listed.
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam != 1) continue;
    if (auto hero = LocalPlayer::GetPawn(pawn->heroId())) AddRow(mPlayerSide, true, *pawn, hero);
  }
  if (mShowEnemy) {
    for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
      BattlePawnView* pawn = handle.Get();
      if (!pawn || pawn->battleInfo().mTeam != 2) continue;
      if (auto hero = EnemyHero(*pawn)) AddRow(mEnemySide, false, *pawn, hero);
    }
  }
  // Refreshing has to wait for the last AddRow. A first hero with 300 on a side that ends at 1000
  // correctly shows 30 percent; drawn straight after being added, it would be measured against 300
  // and show 100.
  for (auto& row : mPlayerStateList) row->Refresh();
  for (auto& row : mEnemyStateList) row->Refresh();

  // Copied into Refs for the callback below, which looks both objects up again when the timer
  // fires and does nothing if either has gone.
  const Ref<GameObject> back = mBack;
  const Ref<GameObject> content = mContent;
  TimerEvents::Add(kBackResizeDelay,
                   TimerEvents::Callback(this,
                                         [back, content] {
                                           GameObject* b = back.Get();
                                           GameObject* c = content.Get();
                                           RectTransform* to = b ? b->GetComponent<RectTransform>() : nullptr;
                                           RectTransform* from = c ? c->GetComponent<RectTransform>() : nullptr;
                                           // The size is read when the timer fires, not when it is
                                           // set, so it includes the narrowing done by
                                           // CentrePlayerSide and any later layout change of the
                                           // content.
                                           if (to && from) to->SetSizeDelta(from->rect().size());
                                         }),
                   false);
}

void UISystemBattleResultState::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  if (UIModuleGridAnimation* grid = mPlayerSide.mGrid.Get())
    grid->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, true);
  // PostInit switches the enemy side off when it is not shown, so its grid is animated only when
  // the side is in use.
  if (mShowEnemy)
    if (UIModuleGridAnimation* grid = mEnemySide.mGrid.Get())
      grid->PlayTransitionIn(UIModuleGridAnimation::Style::Alpha, true);
}

void UISystemBattleResultState::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

void UISystemBattleResultState::OnButtonConfirm() {
  // Both the background and the confirm button end up here; the check keeps a second click during
  // closing from starting Close again.
  if (!closing()) Close(kCloseLinger);
}
