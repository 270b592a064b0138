/*
 * Runs the map of game modes. Init finds the mode buttons under the scrolling world, labels and
 * wires them, then the feature checks dim locked modes and attach notice bubbles to open ones. A
 * tap usually highlights the button, closes the map if that mode asks for it, and opens the target
 * by scene or through ActionHelper. The Xeno portal follows server time instead and is checked
 * again when tapped. Tick drifts the clouds and updates the scroll arrows, while the horizontal
 * scroll offset is kept per player in the preferences between visits.
 */
#include "hub/UISystemModeSelection.h"

#include <algorithm>

#include "core/Localization.h"
#include "hub/UISystemBountyTask.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "state/LocalAchievement.h"
#include "state/LocalLegion.h"
#include "state/LocalMaze.h"
#include "state/LocalNotice.h"
#include "state/LocalPlayer.h"
#include "tables/ParalogueTable.h"
#include "tables/UnlockableFeature.h"
#include "tables/XenoTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/UnlockableFeatureManager.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UIStateBubble.h"
#include "ui/widgets/UISystemTray.h"

namespace {

constexpr const char* kModeWorldRoot = "Scroll/Viewport/WorldRoot";
constexpr float kXenoCaptionPadding = 60.0f;
constexpr float kXenoCaptionMinWidth = 188.0f;

void OpenMode(const char* type, const char* scene, int32_t value0 = 0) {
  RegisteredScreen::OpenScene(type, scene, {value0, 0, 0});
}

// A mode's image and caption sit on the button's parent, not on the button, so tinting, bubbles
// and the Xeno portal all start from here. Null in gives null out.
GameObject* ModeParentOf(Button* button) { return button ? button->gameObject().parent() : nullptr; }

GameObject* ModeBubbleRootOf(Button* button) {
  GameObject* parent = ModeParentOf(button);
  return parent ? parent->Find("Caption/BubbleRoot") : nullptr;
}

void AddModeStateBubble(Button* button, UIStateBubble::ConditionCall condition) {
  if (GameObject* root = ModeBubbleRootOf(button))
    UIStateBubble::AddBubble(root, std::vector<UIStateBubble::ConditionCall>{std::move(condition)});
}

// Colours the image on the button's parent and every graphic under its caption.
void TintMode(Button* button, const glm::vec4& colour) {
  GameObject* parent = ModeParentOf(button);
  if (!parent) return;
  if (Image* image = parent->GetComponent<Image>()) {
    // DisableModeImageAfter may have switched the image off after an earlier highlight, so a new
    // tint has to enable it again to be seen.
    image->SetEnabled(true);
    image->SetColor(colour);
  }
  if (GameObject* caption = parent->Find("Caption"))
    for (Graphic* graphic : caption->GetComponentsInChildren<Graphic>(true)) graphic->SetColor(colour);
}

// The Ref is taken by value so that it lives in the routine across the wait, and it is resolved
// only afterwards because the image may be gone by then.
Routine DisableModeImageAfter(Ref<Image> image, float seconds) {
  co_await WaitSeconds(seconds);
  if (Image* alive = image.Get()) alive->SetEnabled(false);
}

}  // namespace

// ---- Cloud ---------------------------------------------------------------------------

UISystemModeSelection::Cloud::Cloud(RectTransform* root) : mRoot(root) {
  mTargetSpeed = Random::Range(10.0f, 30.0f);
  // Starting at the target speed means a new cloud drifts evenly until its first speed change, 3
  // to 5 seconds later.
  mSpeed = mTargetSpeed;
  mSpeedCycle = Random::Range(3.0f, 5.0f);
  mDirection = Random::Value() < 0.5f ? -1 : 1;
  // Reads the static SkyWidth, so that must be set before a cloud is built. The cloud starts
  // anywhere across the sky, at a height between 517 and 775.
  if (root)
    root->SetAnchoredPosition({Random::Range(-SkyWidth / 2.0f, SkyWidth / 2.0f), Random::Range(517.0f, 775.0f)});
}

void UISystemModeSelection::Cloud::Move(float deltaTime) {
  RectTransform* root = mRoot.Get();
  if (!root) return;
  mSpeedTimer += deltaTime;
  // Each cycle draws a new target speed and a new cycle length, so the clouds do not change pace
  // together.
  if (mSpeedTimer > mSpeedCycle) {
    mSpeedTimer = 0.0f;
    mTargetSpeed = Random::Range(10.0f, 30.0f);
    mSpeedCycle = Random::Range(3.0f, 5.0f);
  }
  // Closes a share of the gap to the target each frame: at a deltaTime of 0.02 a fifth of it, from
  // 0.1 upward all of it. Without the cap at 1 a long frame would overshoot the target.
  mSpeed += (mTargetSpeed - mSpeed) * std::min(deltaTime * 10.0f, 1.0f);
  glm::vec2 position = root->anchoredPosition();
  position.x += mSpeed * deltaTime * static_cast<float>(mDirection);
  // Half the sky plus half the cloud, so a centred cloud is fully past the edge before it wraps.
  // With a sky of 2000 and a cloud of 200 this is 1100: a cloud at -1101 moves to 1099. Adding the
  // full span instead of setting the edge keeps the distance already overshot.
  const float half = (SkyWidth + root->rect().width) / 2.0f;
  if (position.x < -half) position.x += 2.0f * half;
  else if (position.x > half) position.x -= 2.0f * half;
  root->SetAnchoredPosition(position);
}

// ---- Registration --------------------------------------------------------------------

void UISystemModeSelection::Register() {
  auto registration = ComponentRegistry::Register<UISystemModeSelection>("UISystemModeSelection");
  // OnButtonAcceptAll is exposed by name because Init wires no button to it.
  UISystem::AddProperties(registration).EntryPoint("OnButtonAcceptAll", &UISystemModeSelection::OnButtonAcceptAll);
  RegisteredScreen::RegisterShow("UISystemModeSelection", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemModeSelection::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// The player's guid is part of the key, so several players on one device each keep their own
// scroll offset.
std::string UISystemModeSelection::OffsetKey() {
  return "mode_selection_offset_" + std::to_string(LocalPlayer::guid());
}

// ---- Creation ------------------------------------------------------------------------

void UISystemModeSelection::Init() {
  GameObject& root = gameObject();
  GameObject* world = root.Find(kModeWorldRoot);
  GameObject* background = world ? world->Find("Background") : nullptr;
  // Must come before the clouds are created below, since their constructor and Move read this
  // width. Without a background the previous value stays.
  if (RectTransform* sky = background ? background->GetComponent<RectTransform>() : nullptr)
    Cloud::SkyWidth = sky->rect().width;
  mClouds.clear();
  if (GameObject* clouds = background ? background->Find("Clouds") : nullptr)
    for (int i = 0; i < clouds->childCount(); ++i)
      mClouds.emplace_back(clouds->GetChild(i)->GetComponent<RectTransform>());

  auto find = [this, world](const char* name, const char* labelKey, Ref<Button>& slot,
                            void (UISystemModeSelection::*handler)()) {
    Button* button = world ? world->GetComponentAt<Button>(std::string(name) + "/Button") : nullptr;
    // The slot is set before the null test, so a missing button leaves it null. The checks, tints
    // and bubbles below all accept a null button, and the other modes still work.
    slot = button;
    if (!button) {
      Log::Error("UISystemModeSelection: no button {0}/Button", name);
      return;
    }
    if (Text* label = button->gameObject().parent()->GetComponentAt<Text>("Caption/Label"))
      label->SetText(Localization::Get(labelKey));
    // The handler is captured by value because the listener outlives this local lambda and its
    // parameters.
    button->onClick().AddListener(Ref<Object>(this), [this, handler] { (this->*handler)(); });
  };
  find("ButtonParalogue", "mode_paralogue", mButtonParalogue, &UISystemModeSelection::OnButtonParalogue);
  find("ButtonRanging", "mode_ranging", mButtonRanging, &UISystemModeSelection::OnButtonRanging);
  find("ButtonArena", "mode_arena", mButtonArena, &UISystemModeSelection::OnButtonArena);
  // The label set here is a placeholder while a Xeno is active: CheckXeno replaces it with that
  // Xeno's own name.
  find("ButtonXeno", "mode_xeno", mButtonXeno, &UISystemModeSelection::OnButtonXeno);
  find("ButtonRealm", "mode_realm", mButtonRealm, &UISystemModeSelection::OnButtonRealm);
  find("ButtonLegion", "mode_legion", mButtonLegion, &UISystemModeSelection::OnButtonLegion);
  find("ButtonWorkshop", "mode_workshop", mButtonWorkshop, &UISystemModeSelection::OnButtonWorkshop);
  find("ButtonChallengeTower", "mode_challenge_tower", mButtonChallengeTower,
       &UISystemModeSelection::OnButtonChallengeTower);
  find("ButtonCrystal", "mode_crystal", mButtonCrystal, &UISystemModeSelection::OnButtonCrystal);
  find("ButtonMarket", "mode_market", mButtonMarket, &UISystemModeSelection::OnButtonMarket);
  find("ButtonGuild", "mode_guild", mButtonGuild, &UISystemModeSelection::OnButtonGuild);
  find("ButtonPawnMerge", "mode_pawn_merge", mButtonPawnMerge, &UISystemModeSelection::OnButtonPawnMerge);
  find("ButtonBountyTask", "mode_bounty_task", mButtonBountyTask, &UISystemModeSelection::OnButtonBountyTask);
  find("ButtonXarena", "mode_xarena", mButtonXarena, &UISystemModeSelection::OnButtonXarena);
  find("ButtonLeaderboard", "mode_leaderboard", mButtonLeaderboard, &UISystemModeSelection::OnButtonLeaderboard);
  // The Legion dot shows whatever the Legion check gives.
  AddModeStateBubble(mButtonLegion.Get(), [] { return LocalLegion::IsOngoing(); });
  LocalLegion::QueryTimeIfNecessary();

  mScroll = root.GetComponentAt<ScrollRect>("Scroll");
  // Position 1 is the end at which Tick hides the up arrow. The horizontal position is restored
  // later, in PostInit.
  if (ScrollRect* scroll = mScroll.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  mScrollUpArrow = root.Find("ScrollArrowUp");
  mUpStarParticles = mScrollUpArrow.Get() ? mScrollUpArrow->Find("ArrowUpStar") : nullptr;
  mScrollDownArrow = root.Find("ScrollArrowDown");
  mDownStarParticles = mScrollDownArrow.Get() ? mScrollDownArrow->Find("ArrowDownStar") : nullptr;

  // Both calls read the button slots, so they must follow the lookups above.
  RunFeatureChecks();
  CheckXeno();

  AddEvent(EventEnum::UISystemStart, &UISystemModeSelection::HandleUISystemStart);
  AddEvent(EventEnum::UISystemEnd, &UISystemModeSelection::HandleUISystemEnd);
}

// Init calls this once; a second call would add the bubbles to the same roots again. Bubbles go
// only to modes whose check passes, so a locked mode shows no notice. Workshop and PawnMerge get
// no check here, and Xeno has its own in CheckXeno.
void UISystemModeSelection::RunFeatureChecks() {
  // A passed check earns the red dot; a failed one locks and dims the button.
  auto check = [](Button* button, UnlockableFeature feature) {
    if (!button) return false;
    if (UnlockableFeatureManager::DoFeatureCheck(button, feature, 0)) return true;
    DimButton(button);
    return false;
  };
  if (check(mButtonRanging.Get(), UnlockableFeature::Ranging))
    if (GameObject* root = ModeBubbleRootOf(mButtonRanging.Get()))
      BubbleManager::AddBubble(root, BubbleCondition::RangingAttempt);

  // Paralogue is gated by the prerequisite of its first chapter instead of a feature of its own.
  // With no chapter in the table there is nothing to open, so the button is dimmed.
  if (Button* paralogue = mButtonParalogue.Get()) {
    const auto first = ParalogueTable::GetFirstChapter();
    if (!first) {
      DimButton(paralogue);
    } else if (UnlockableFeatureManager::DoFeatureCheck(paralogue, first->mPrerequisite, true)) {
      AddModeStateBubble(paralogue, [] { return LocalNotice::ParalogueCatalogUnlockedAndIncompleted(0); });
    } else {
      DimButton(paralogue);
    }
  }

  (void)check(mButtonArena.Get(), UnlockableFeature::Arena);
  // The Realm button is gated by the Maze feature, in line with OnButtonRealm, which prefers the
  // Maze entrance.
  if (check(mButtonRealm.Get(), UnlockableFeature::Maze))
    AddModeStateBubble(mButtonRealm.Get(), [] { return LocalMaze::IsNeedBubble(); });
  // Legion: the lock mark only, never dimmed.
  if (Button* legion = mButtonLegion.Get())
    (void)UnlockableFeatureManager::DoFeatureCheck(legion, UnlockableFeature::Legion, 0);
  if (check(mButtonLeaderboard.Get(), UnlockableFeature::Leaderboard))
    AddModeStateBubble(mButtonLeaderboard.Get(),
                       [] { return LocalAchievement::HasRewardToAccept(LeaderboardType::Count_1); });
  (void)check(mButtonXarena.Get(), UnlockableFeature::Xarena);
  (void)check(mButtonChallengeTower.Get(), UnlockableFeature::ChallengeTower);
  (void)check(mButtonMarket.Get(), UnlockableFeature::BlackMarket);
  (void)check(mButtonCrystal.Get(), UnlockableFeature::Crystal);
  (void)check(mButtonGuild.Get(), UnlockableFeature::GuildOpen);
  if (check(mButtonBountyTask.Get(), UnlockableFeature::BountyTask))
    AddModeStateBubble(mButtonBountyTask.Get(), [] { return UISystemBountyTask::IsNeedBubble(); });
}

// Picks the Xeno active at the current server time, stores its kind for the tap, and shows or
// hides the whole portal. Runs from Init and again from OnButtonXeno when the stored kind is no
// longer active, so it has to work in both directions.
void UISystemModeSelection::CheckXeno() {
  Button* button = mButtonXeno.Get();
  GameObject* portal = ModeParentOf(button);
  const auto active = XenoTable::GetActive(ServerReplication::serverTime());
  if (!active) {
    // Minus one stands for no active Xeno. Kind 0 counts as a real one, which is why the tap tests
    // for zero or more.
    mXeno = -1;
    if (portal) portal->SetActive(false);
    return;
  }
  // Stored before the portal test, so the kind is right even when the scene has no portal.
  mXeno = active->mKind;
  if (!portal) return;
  portal->SetActive(true);
  SetXenoPortalName(Localization::Get(active->mXenoNameKey));
  if (UnlockableFeatureManager::DoFeatureCheck(button, UnlockableFeature::Xeno, 0)) {
    if (GameObject* root = ModeBubbleRootOf(button))
      BubbleManager::AddBubble(
          root, BubbleCondition::XenoHasNewChapterOfDifficulty | BubbleCondition::XenoCatalogRewardAvailableAtIndex);
  } else {
    DimButton(button);
  }
}

void UISystemModeSelection::SetXenoPortalName(const std::string& name) {
  GameObject* portal = ModeParentOf(mButtonXeno.Get());
  Text* label = portal ? portal->GetComponentAt<Text>("Caption/Label") : nullptr;
  if (!label) return;
  label->SetText(name);
  // The label fits its text; the caption widens past its authored width only when needed.
  const float width = label->preferredWidth();
  if (RectTransform* labelRect = label->gameObject().GetComponent<RectTransform>())
    labelRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  // A name 100 wide needs 160, which is under the minimum of 188, so the caption is left alone. A
  // name 150 wide needs 210 and widens it. The limit is a name of 128.
  const float captionWidth = width + kXenoCaptionPadding;
  if (captionWidth > kXenoCaptionMinWidth)
    if (RectTransform* caption = portal->GetComponentAt<RectTransform>("Caption"))
      caption->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, captionWidth);
}

// Restores the offset that TransitionOut saved, or the default for a player who has none stored
// yet.
void UISystemModeSelection::PostInit() {
  if (ScrollRect* scroll = mScroll.Get())
    scroll->SetHorizontalNormalizedPosition(Preferences::GetFloat(OffsetKey(), kDefaultOffset));
}

// ---- Frames and transitions ----------------------------------------------------------

void UISystemModeSelection::Tick(float deltaTime) {
  // The clouds move before the scroll test, so they drift even when the scene has no scroll view.
  for (Cloud& cloud : mClouds) cloud.Move(deltaTime);
  ScrollRect* scroll = mScroll.Get();
  if (!scroll) return;
  const float vertical = scroll->verticalNormalizedPosition();
  // Each arrow shows while there is more to see in its direction: at 1 only the down arrow, at 0
  // only the up arrow, at 0.5 both. The margin of 0.02 hides an arrow even if scrolling settles
  // just short of the end.
  if (GameObject* up = mScrollUpArrow.Get()) up->SetActive(vertical < 0.98f);
  if (GameObject* down = mScrollDownArrow.Get()) down->SetActive(vertical > 0.02f);
}

void UISystemModeSelection::TransitionIn() {
  AnimatedScreen::TransitionIn();
  UIModuleResourcePanel::ShowMode(this);
}

void UISystemModeSelection::TransitionOut() {
  AnimatedScreen::TransitionOut();
  SetStarParticles(false);
  // The only place the offset is saved, under the same key PostInit reads. Scrolling alone writes
  // nothing.
  if (ScrollRect* scroll = mScroll.Get()) Preferences::SetFloat(OffsetKey(), scroll->horizontalNormalizedPosition());
}

void UISystemModeSelection::SetStarParticles(bool shown) {
  if (GameObject* up = mUpStarParticles.Get()) up->SetActive(shown);
  if (GameObject* down = mDownStarParticles.Get()) down->SetActive(shown);
}

// Together with HandleUISystemEnd this keeps the star particles off while another screen covers
// the map. Opening Ranging, which leaves the map open, turns them off; they return once the map is
// on top again. The map's own start is ignored.
void UISystemModeSelection::HandleUISystemStart(UISystem* screen) {
  if (screen != this) SetStarParticles(false);
}

void UISystemModeSelection::HandleUISystemEnd(UISystem* screen) {
  (void)screen;
  // Which screen ended does not matter: if one of two stacked screens closes, the other is still
  // on top and the particles stay off.
  if (GetTopAny() == this) SetStarParticles(true);
}

// ---- Buttons -------------------------------------------------------------------------

void UISystemModeSelection::DimButton(Button* button) {
  // The grey is given on a 0 to 255 scale and divided down to the 0 to 1 range of a colour; alpha
  // stays at 1, so the button is darkened, not faded.
  TintMode(button, glm::vec4(kDimGrey / 255.0f, kDimGrey / 255.0f, kDimGrey / 255.0f, 1.0f));
}

// Tints the mode white, which also enables its image, then switches the image off after the
// highlight time. A dimmed button's image, by contrast, stays enabled.
void UISystemModeSelection::HighLightButton(Button* button) {
  TintMode(button, glm::vec4(1.0f));
  GameObject* parent = ModeParentOf(button);
  if (Image* image = parent ? parent->GetComponent<Image>() : nullptr)
    StartRoutine(DisableModeImageAfter(Ref<Image>(image), kHighlightSeconds));
}

void UISystemModeSelection::CloseMap() {
  // Several taps can arrive while the map lingers, so a close already under way is not started
  // again.
  if (!closing()) Close(kCloseLinger);
}

// The common path of a tap: highlight, then close if asked, then load the mode's scene. With
// closeMap false the map stays open beneath the mode. The value is passed as the first show
// argument.
void UISystemModeSelection::EnterMode(Button* button, bool closeMap, const char* type, const char* scene,
                                      int32_t value0) {
  HighLightButton(button);
  if (closeMap) CloseMap();
  OpenMode(type, scene, value0);
}

// Same order as EnterMode, but the target is chosen by ActionHelper from the action's integer id
// and value instead of a scene name.
void UISystemModeSelection::EnterAction(Button* button, bool closeMap, ActionHelper::ActionType action, int32_t value) {
  HighLightButton(button);
  if (closeMap) CloseMap();
  ActionHelper::DoAction(static_cast<int32_t>(action), value);
}

void UISystemModeSelection::OnButtonParalogue() {
  // The chapter is stored per player; 0 is passed when none has been stored.
  const int32_t chapter = Preferences::GetInt("last_paralogue_chapter_" + std::to_string(LocalPlayer::guid()), 0);
  EnterMode(mButtonParalogue.Get(), true, "UISystemParalogue", "Paralogue", chapter);
}

void UISystemModeSelection::OnButtonRanging() { EnterMode(mButtonRanging.Get(), false, "UISystemRanging", "Ranging"); }

void UISystemModeSelection::OnButtonArena() { EnterMode(mButtonArena.Get(), true, "UISystemArena", "Arena"); }

void UISystemModeSelection::OnButtonRealm() {
  // The Maze's entrance leads in where this build has it; else the Realm season's own.
  if (ComponentRegistry::Find("UISystemMazeEntrance"))
    EnterMode(mButtonRealm.Get(), true, "UISystemMazeEntrance", "MazeEntrance");
  else EnterMode(mButtonRealm.Get(), true, "UISystemRealmEntrance", "RealmEntrance");
}

void UISystemModeSelection::OnButtonXeno() {
  HighLightButton(mButtonXeno.Get());
  // The stored kind may have run out while the map was open, so it is tested again against server
  // time at the moment of the tap.
  if (mXeno >= 0 && XenoTable::IsActive(mXeno, ServerReplication::serverTime())) {
    CloseMap();
    OpenMode("UISystemXeno", "Xeno", mXeno);
    return;
  }
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("xeno_out_of_date"))) box->SetButtonLayout(1);
  // Brings the portal up to date after the notice: it is hidden, or takes the name and kind of a
  // Xeno that has since become active, which the next tap then opens.
  CheckXeno();
}

void UISystemModeSelection::OnButtonLegion() {
  EnterMode(mButtonLegion.Get(), true, "UISystemLegionEntrance", "LegionEntrance");
}

void UISystemModeSelection::OnButtonLeaderboard() {
  EnterMode(mButtonLeaderboard.Get(), false, "UISystemLeaderboard", "Leaderboard");
}

void UISystemModeSelection::OnButtonXarena() { EnterMode(mButtonXarena.Get(), false, "UISystemXarena", "Xarena"); }

void UISystemModeSelection::OnButtonChallengeTower() {
  EnterMode(mButtonChallengeTower.Get(), false, "UISystemChallengeTowerSelection", "ChallengeTowerSelection");
}

void UISystemModeSelection::OnButtonMarket() {
  EnterAction(mButtonMarket.Get(), false, ActionHelper::ActionType::MerchantBlackMarket, 6);
}

void UISystemModeSelection::OnButtonCrystal() {
  EnterAction(mButtonCrystal.Get(), true, ActionHelper::ActionType::ResonatingCrystal, 17);
}

void UISystemModeSelection::OnButtonGuild() {
  // The feature is checked at the tap, so a guild feature unlocked while the map is open works at
  // once, even though the dimming was decided in Init. Neither branch highlights the button or
  // closes the map.
  if (LocalPlayer::FeatureCheck(UnlockableFeature::GuildOpen, 0)) UISystemTray::OpenGuildScreen();
  else UISystemTray::ShowGuildLocked();
}

void UISystemModeSelection::OnButtonBountyTask() {
  EnterMode(mButtonBountyTask.Get(), false, "UISystemBountyTask", "BountyTask");
}

void UISystemModeSelection::OnButtonWorkshop() {
  EnterAction(mButtonWorkshop.Get(), true, ActionHelper::ActionType::OpenBarrack, 18);
}

void UISystemModeSelection::OnButtonPawnMerge() {
  EnterMode(mButtonPawnMerge.Get(), false, "UISystemTempleOfAscension", "TempleOfAscension");
}

// Only sends the request to collect from all expeditions; nothing on this screen changes here.
void UISystemModeSelection::OnButtonAcceptAll() { ServerRequest::ExpeditionCollectAll(); }
