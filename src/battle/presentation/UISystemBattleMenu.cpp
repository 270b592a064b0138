#include "battle/presentation/UISystemBattleMenu.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/BattleMode.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Preferences.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/MerchInfo.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

int32_t CurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mCurrentChapter : 0;
}

void Trigger(const Ref<Animator>& animator, const char* trigger) {
  if (Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

// A hidden template child: found, deactivated, kept as the source of copies.
Ref<GameObject> TemplateChild(GameObject& root, const char* path) {
  GameObject* found = root.Find(path);
  if (found) found->SetActive(false);
  return Ref<GameObject>(found);
}

}  // namespace

void UISystemBattleMenu::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleMenu>("UISystemBattleMenu");
  UISystem::AddProperties(registration);
  registration.Property("abortPrompt", &UISystemBattleMenu::abortPrompt)
      .template Property<Ref<UIRuntimeSpriteHolder>>(
          "runtimeSprites", [](UISystemBattleMenu& m, const Ref<UIRuntimeSpriteHolder>& v) { m.runtimeSprites = v; },
          [](const UISystemBattleMenu& m) { return m.runtimeSprites; });
}

std::string UISystemBattleMenu::TimeLimitText(int seconds) {
  seconds = std::max(0, seconds);
  const int rest = seconds % 60;
  std::string twoDigits(rest < 10 ? 1 : 0, '0');
  twoDigits += std::to_string(rest);
  return TextFormat::Format("{0}:{1}", seconds / 60, twoDigits);
}

std::string UISystemBattleMenu::PrefKey(const char* format) { return TextFormat::Format(format, LocalPlayer::guid()); }

bool UISystemBattleMenu::InProgress() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode && mode->state() == BattleState::InProgress;
}

void UISystemBattleMenu::Init() {
  GameObject& root = gameObject();
  mButtonAbort = root.GetComponentAt<Button>("Retreat/ButtonRetreat");
  mButtonSpeedToggle = root.GetComponentAt<Button>("Playback/ButtonSpeedToggle");
  mSpeedToggleAnimator = root.GetComponentAt<Animator>("Playback/ButtonSpeedToggle");
  mSpeed = root.GetComponentAt<Text>("Playback/ButtonSpeedToggle/Speed");
  mButtonUltraControll = root.GetComponentAt<Button>("Playback/ButtonUltraControll");
  mUltraControllAnimator = root.GetComponentAt<Animator>("Playback/ButtonUltraControll");
  mUltraControllLabel = root.GetComponentAt<Text>("Playback/ButtonUltraControll/Label");
  mUltraManualControllIcon = root.GetComponentAt<Image>("Playback/ButtonUltraControll/Manual");
  mTimeLimitRoot = root.Find("TimeLimit");
  mTimeLimitAnimator = root.GetComponentAt<Animator>("TimeLimit");
  mTimeLimitLabel = root.GetComponentAt<Text>("TimeLimit/Label");
  mMoneyLabel = root.GetComponentAt<Text>("Loot/Money/Number");
  mChestLabel = root.GetComponentAt<Text>("Loot/Chest/Number");
  mDropTrailTarget = root.Find("DropTrailTarget");
  mMoneyTrailTarget = root.Find("MoneyTrailTarget");
  mAnimator = root.GetComponent<Animator>();
  mChestAnimator = root.GetComponentAt<Animator>("Loot/Chest");
  mMoneyAnimator = root.GetComponentAt<Animator>("Loot/Money");
  mDropTemplate = TemplateChild(root, "DropTemplate");
  mTrailTemplate = TemplateChild(root, "TrailTemplate");
  mMoneyTrailTemplate = TemplateChild(root, "MoneyTrailTemplate");

  const Ref<Object> self(this);
  if (Button* b = mButtonAbort.Get()) b->onClick().AddListener(self, [this] { OnButtonAbort(); });
  if (Button* b = mButtonSpeedToggle.Get()) b->onClick().AddListener(self, [this] { OnButtonSpeedToggle(); });
  if (Button* b = mButtonUltraControll.Get()) b->onClick().AddListener(self, [this] { OnButtonUltraControll(); });
}

void UISystemBattleMenu::PostInit() {
  SetLabel(mMoneyLabel, "0");
  SetLabel(mChestLabel, "0");
  (void)AddEvent(EventEnum::BattleStateChange, &UISystemBattleMenu::OnBattleStateChange);
  if (Button* b = mButtonUltraControll.Get())
    b->gameObject().SetActive(BattlePersistentInfo::allowManualUltraControll());
  const int32_t chapter = CurrentChapter();
  GameObject* retreat = gameObject().Find("Retreat");
  if (chapter < 1003) {
    if (retreat) retreat->SetActive(false);
    if (Button* b = mButtonUltraControll.Get()) b->gameObject().SetActive(false);
  } else if (retreat) {
    retreat->SetActive(true);
  }
  if (Button* b = mButtonSpeedToggle.Get())
    if (Transform* playback = b->gameObject().transform().parent()) playback->gameObject().SetActive(chapter > 1001);
  gameObject().SetActive(false);
}

void UISystemBattleMenu::Hide() { gameObject().SetActive(false); }

Routine UISystemBattleMenu::SetInProgressAfter(float seconds, bool value) {
  co_await WaitSeconds(seconds);
  mBattleInProgress = value;
}

void UISystemBattleMenu::OnBattleStateChange(BattleState state) {
  BattleModeBase* mode = BattleStatics::battleMode();
  if (!mode) return;
  switch (state) {
    case BattleState::InProgress: {
      if (GameObject* limit = mTimeLimitRoot.Get()) limit->SetActive(mode->hasTimeLimit());
      gameObject().SetActive(true);
      Trigger(mAnimator, "TransitionIn");
      // The play rate and the ultra mode are the account's choices; a battle without a
      // signed-in account (the offline battle tool) keeps the rate and the mode it has.
      if (!LocalPlayer::loaded()) break;
      const int32_t speed = Preferences::GetInt(PrefKey(speedTogglePrefString), 1);
      if (speed > 0) {
        // A stored position beyond the rate table (never written here) plays at the
        // fastest rate.
        mSpeedToggle = std::min(speed - 1, vipSpeedCount - 1);
        RefreshSpeedToggle();
      }
      if (BattlePersistentInfo::allowManualUltraControll()) {
        mode->SetUltraTriggerMode(Preferences::GetInt(PrefKey(ultraControllPrefString), 1) > 0);
        SetUltraButtonState(!mode->ultraTriggerManually());
      }
      (void)StartRoutine(SetInProgressAfter(kInProgressDelay, true));
      break;
    }
    case BattleState::EndPending: {
      if (mSpeedToggle > 0) Trigger(mSpeedToggleAnimator, "TransitionOut");
      if (Button* b = mButtonUltraControll.Get())
        if (b->gameObject().activeInHierarchy() && !mode->ultraTriggerManually())
          Trigger(mUltraControllAnimator, "TransitionOut");
      Trigger(mAnimator, "TransitionOut");
      if (gameObject().activeInHierarchy()) (void)StartRoutine(SetInProgressAfter(kEndDelay, false));
      else mBattleInProgress = false;
      break;
    }
    case BattleState::Loading: {
      const BattleMode type = BattlePersistentInfo::mode();
      if (type == BattleMode::Explore || type == BattleMode::Maze)
        if (Button* b = mButtonUltraControll.Get())
          b->gameObject().SetActive(BattlePersistentInfo::allowManualUltraControll());
      break;
    }
    default:
      break;
  }
}

void UISystemBattleMenu::Tick(float) {
  const BattleModeBase* mode = BattleStatics::battleMode();
  if (!mode || !mode->hasTimeLimit()) return;
  const int seconds =
      std::max(0, static_cast<int>(std::floor(mode->timeLimit() - mode->elapsedTimeSinceKickoff())));
  SetLabel(mTimeLimitLabel, TimeLimitText(seconds));
  if (!mTimeLimitNearEnd && seconds < timeLimitNearEndThresold) {
    mTimeLimitNearEnd = true;
    Trigger(mTimeLimitAnimator, "TransitionIn");
  }
}

void UISystemBattleMenu::OnButtonSpeedToggle() {
  if (!InProgress()) return;
  if (mPaused) OnPause();
  const int n = LocalVip::IsPrivilegeUseable(VipPrivilegeType::BattleSpeedX3, 0, 0) ? vipSpeedCount : speedCount;
  mSpeedToggle = (mSpeedToggle + 1) % n;
  RefreshSpeedToggle();
}

void UISystemBattleMenu::RefreshSpeedToggle() {
  const float rate = playRate[mSpeedToggle];
  BattleSlowMotion::SetPlayRate(rate);
  SetLabel(mSpeed, TextFormat::Format(Localization::Get("battle_menu_speed"), static_cast<int>(rate)));
  if (LocalPlayer::loaded()) Preferences::SetInt(PrefKey(speedTogglePrefString), mSpeedToggle + 1);
  Trigger(mSpeedToggleAnimator, mSpeedToggle == 0 ? "TransitionOut" : "TransitionIn");
}

void UISystemBattleMenu::OnButtonUltraControll() {
  if (!BattlePersistentInfo::allowManualUltraControll() || !InProgress()) return;
  BattleModeBase* mode = BattleStatics::battleMode();
  mode->SetUltraTriggerMode(!mode->ultraTriggerManually());
  if (LocalPlayer::loaded()) Preferences::SetInt(PrefKey(ultraControllPrefString), mode->ultraTriggerManually() ? 1 : 0);
  SetUltraButtonState(!mode->ultraTriggerManually());
}

void UISystemBattleMenu::SetUltraButtonState(bool automatic) {
  Trigger(mUltraControllAnimator, automatic ? "TransitionIn" : "TransitionOut");
  SetLabel(mUltraControllLabel, Localization::Get(automatic ? "ultra_auto_cast" : "ultra_manual_cast"));
  if (Image* icon = mUltraManualControllIcon.Get()) icon->SetEnabled(!automatic);
}

void UISystemBattleMenu::OnButtonAbort() {
  if (!InProgress()) return;
  if (!abortPrompt) {
    OnButtonAbortDecision(true);
    return;
  }
  BattleStatics::battleMode()->Pause(true);
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("battle_abort_prompt"), true, false);
  if (!box) {
    // Without a box to answer, the battle must not stay paused.
    OnButtonAbortDecision(false);
    return;
  }
  box->SetButtonLayout(2)->OnDecision.AddListener(Ref<Object>(this),
                                                  [this](bool confirmed) { OnButtonAbortDecision(confirmed); });
}

void UISystemBattleMenu::OnButtonAbortDecision(bool confirmed) {
  BattleModeBase* mode = BattleStatics::battleMode();
  if (!mode) return;
  mode->Pause(false);
  if (confirmed) mode->Abort();
}

void UISystemBattleMenu::OnPause() {
  if (!InProgress()) return;
  mPaused = !mPaused;
  BattleStatics::battleMode()->Pause(mPaused);
}

void UISystemBattleMenu::Tally(const glm::vec3& world, const MerchInfo& drop) {
  if (drop.mType == MerchType::Money0) return;
  ++mCurTally;
  (void)StartRoutine(DropEffect(world, drop));
}

Routine UISystemBattleMenu::DropEffect(glm::vec3 world, MerchInfo drop) {
  co_await WaitSeconds((mCurTally - 1) * 0.5f + 0.1f);
  const glm::vec3 at = UIStatics::WorldToUIPosition(world);
  glm::vec3 groupPosition = at;
  if (GameObject* source = mDropTemplate.Get()) {
    GameObject* copy = Instantiate(*source, &gameObject(), false);
    copy->transform().SetPosition(at);
    if (GameObject* group = copy->Find("AnimGroup")) groupPosition = group->transform().position();
    if (GameObject* thumbnail = copy->Find("AnimGroup/Thumbnail")) {
      UIInfoFiller::Merchandise filler(thumbnail, false);
      if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get()) filler.Refresh(drop, false, *sprites);
    }
    copy->SetActive(true);
    Object::Destroy(copy, 2.0f);
  }
  // The thumbnail has gone when its copy is destroyed, whatever the trail does.
  (void)StartRoutine([](Ref<UISystemBattleMenu> self) -> Routine {
    co_await WaitSeconds(2.0f);
    if (UISystemBattleMenu* menu = self.Get()) menu->mCurTally = std::max(0, menu->mCurTally - 1);
  }(Ref<UISystemBattleMenu>(this)));
  co_await WaitSeconds(1.55f);
  if (GameObject* source = mTrailTemplate.Get()) {
    Ref<GameObject> trail(Instantiate(*source, &gameObject(), false));
    trail->transform().SetPosition(groupPosition);
    trail->SetActive(true);
    const glm::vec3 from = trail->transform().localPosition();
    const glm::vec3 to = mDropTrailTarget ? mDropTrailTarget->transform().localPosition() : from;
    for (float t = 0.0f; t < 0.5f;) {
      co_await NextFrame();
      if (!trail) break;
      t += Time::deltaTime();
      trail->transform().SetLocalPosition(from + (to - from) * std::min(1.0f, t / 0.5f));
    }
    Trigger(mChestAnimator, "Refresh");
    if (trail) Object::Destroy(trail.Get());
  }
  co_await WaitSeconds(0.5f);
  ++mCurChest;
  SetLabel(mChestLabel, std::to_string(mCurChest));
}
