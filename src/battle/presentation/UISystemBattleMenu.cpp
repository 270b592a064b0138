/*
 * Drives the in-battle menu: speed, ultra mode, retreat, countdown and loot counters. Init finds
 * the widgets and hides the templates, PostInit sets the starting labels and leaves the panel
 * hidden, and battle state changes then show it, restore the account's choices and take it away
 * again. Button handlers act only while the battle is InProgress. Tally starts a routine per drop,
 * which plays its effect before the counter changes; the routines share mCurTally, mCurChest and
 * mCurMoney.
 */
#include "battle/presentation/UISystemBattleMenu.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/quaternion.hpp>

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
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/Preferences.h"
#include "platform/Shader.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/MerchInfo.h"
#include "tables/VipPrivilegeType.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

int32_t CurrentChapter() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without an account the chapter is 0, which PostInit treats like the earliest chapters.
  return account ? account->mCurrentChapter : 0;
}

void Trigger(const Ref<Animator>& animator, const char* trigger) {
  if (Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

constexpr const char* kEffectsBundle = "effects";
constexpr const char* kCoinDropEffect = "E_CoinDrop";

// A private copy of the material a particle system draws with, to change for one effect.
std::shared_ptr<Material> PrivateMaterial(const ParticleSystem& system) {
  std::shared_ptr<Material> source = system.materialInstance();
  if (!source && !system.material.empty()) {
    // The system's material string may name a shader, which gets wrapped in a new material;
    // otherwise it is loaded as a material.
    source = Shader::Find(system.material) ? std::make_shared<Material>(system.material, system.material)
                                           : Material::Load(system.material);
  }
  if (!source) source = std::make_shared<Material>("Default", "Particles/Alpha Blended");
  // An existing instance is copied as well, so a value set for one effect does not reach others
  // drawing with the same material.
  return source->Copy(source->name() + " (Instance)");
}

// Destroys its object when it goes: a sequence's copies end with the sequence, however
// it ends (the screen hidden or destroyed midway included).
struct DestroyOnExit {
  Ref<GameObject> object;
  DestroyOnExit() = default;
  // Not copyable, since two holders would both destroy the same object.
  DestroyOnExit(const DestroyOnExit&) = delete;
  DestroyOnExit& operator=(const DestroyOnExit&) = delete;
  ~DestroyOnExit() {
    if (GameObject* o = object.Get()) Object::Destroy(o);
  }
};

// A hidden template child: found, deactivated, kept as the source of copies.
Ref<GameObject> TemplateChild(GameObject& root, const char* path) {
  GameObject* found = root.Find(path);
  // Copies of a deactivated source start inactive, so the effects place them first and then
  // activate them.
  if (found) found->SetActive(false);
  return Ref<GameObject>(found);
}

}  // namespace

void UISystemBattleMenu::Register() {
  auto registration = ComponentRegistry::Register<UISystemBattleMenu>("UISystemBattleMenu");
  UISystem::AddProperties(registration);
  registration.Property("abortPrompt", &UISystemBattleMenu::abortPrompt)
      .Property("runtimeSprites", &UISystemBattleMenu::runtimeSprites);
}

std::string UISystemBattleMenu::TimeLimitText(int seconds) {
  // 125 seconds give "2:05", and a negative time gives "0:00".
  seconds = std::max(0, seconds);
  const int rest = seconds % 60;
  std::string twoDigits(rest < 10 ? 1 : 0, '0');
  twoDigits += std::to_string(rest);
  return TextFormat::Format("{0}:{1}", seconds / 60, twoDigits);
}

// The guid in the key keeps the choices of several accounts on one device apart.
std::string UISystemBattleMenu::PrefKey(const char* format) { return TextFormat::Format(format, LocalPlayer::guid()); }

bool UISystemBattleMenu::InProgress() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  // A true result also means that battleMode() is not null, which the abort, pause and ultra
  // handlers rely on when they dereference it.
  return mode && mode->state() == BattleState::InProgress;
}

UISystemBattleMenu::AnimatedPart UISystemBattleMenu::FindPart(GameObject& root, const char* path,
                                                              const char* labelPath) {
  GameObject* part = root.Find(path);
  // A missing part comes back with empty references, which Trigger and SetLabel ignore. The label
  // path is relative to the part, not to the root.
  if (!part) return {};
  return {Ref<GameObject>(part), Ref<Animator>(part->GetComponent<Animator>()),
          Ref<Text>(part->GetComponentAt<Text>(labelPath))};
}

void UISystemBattleMenu::Init() {
  GameObject& root = gameObject();
  const auto bind = [this, &root](const char* path, void (UISystemBattleMenu::*fn)()) {
    return Ref<Button>(ButtonBinding::Bind(*this, &root, path, fn, "UISystemBattleMenu"));
  };
  mAnimator = root.GetComponent<Animator>();
  mButtonAbort = bind("Retreat/ButtonRetreat", &UISystemBattleMenu::OnButtonAbort);

  // The playback buttons (the speed toggle and the ultra control), the time limit and the
  // loot counters.
  mButtonSpeedToggle = bind("Playback/ButtonSpeedToggle", &UISystemBattleMenu::OnButtonSpeedToggle);
  mSpeedPart = FindPart(root, "Playback/ButtonSpeedToggle", "Speed");
  mButtonUltraControll = bind("Playback/ButtonUltraControll", &UISystemBattleMenu::OnButtonUltraControll);
  mUltraPart = FindPart(root, "Playback/ButtonUltraControll", "Label");
  mUltraManualControllIcon = root.GetComponentAt<Image>("Playback/ButtonUltraControll/Manual");
  mTimeLimit = FindPart(root, "TimeLimit", "Label");
  mMoney = FindPart(root, "Loot/Money", "Number");
  mChest = FindPart(root, "Loot/Chest", "Number");

  // The trails that fly to the loot counters.
  mDropTrailTarget = root.Find("DropTrailTarget");
  mMoneyTrailTarget = root.Find("MoneyTrailTarget");
  mDropTemplate = TemplateChild(root, "DropTemplate");
  mTrailTemplate = TemplateChild(root, "TrailTemplate");
  mMoneyTrailTemplate = TemplateChild(root, "MoneyTrailTemplate");
  // Requested this early because MoneyEffect does not wait for the load.
  if (mMoneyTrailTemplate) mMoneyEffectAsset = ABM::Prepare<TemplateAsset>(kEffectsBundle, kCoinDropEffect);
}

void UISystemBattleMenu::PostInit() {
  SetLabel(mMoney.mLabel, "0");
  SetLabel(mChest.mLabel, "0");
  (void)AddEvent(EventEnum::BattleStateChange, &UISystemBattleMenu::OnBattleStateChange);
  if (Button* b = mButtonUltraControll.Get())
    b->gameObject().SetActive(BattlePersistentInfo::allowManualUltraControll());
  const int32_t chapter = CurrentChapter();
  GameObject* retreat = gameObject().Find("Retreat");
  // Has to follow the ultra button's first setting above, because an early chapter hides the
  // button even where the battle allows manual control.
  if (chapter < 1003) {
    if (retreat) retreat->SetActive(false);
    if (Button* b = mButtonUltraControll.Get()) b->gameObject().SetActive(false);
  } else if (retreat) {
    retreat->SetActive(true);
    if (Text* label = retreat->GetComponentAt<Text>("ButtonRetreat/Label"))
      label->SetText(Localization::Get("battle_menu_retreat"));
  }
  // Switches the parent of the playback buttons: at chapter 1001 the whole group is hidden, at
  // 1002 it shows without the ultra button, and from 1003 the ultra button joins if allowed.
  if (Button* b = mButtonSpeedToggle.Get())
    if (Transform* playback = b->gameObject().transform().parent()) playback->gameObject().SetActive(chapter > 1001);
  // Hidden only after the subscription above; the InProgress event is what brings the panel back.
  gameObject().SetActive(false);
}

void UISystemBattleMenu::Hide() { gameObject().SetActive(false); }

bool UISystemBattleMenu::ModeDropsLoot(BattleMode mode) {
  switch (mode) {
    case BattleMode::Arena:
    case BattleMode::GuildWar:
    case BattleMode::Xarena:
    case BattleMode::Friendly:
      return false;
    // A mode not listed above shows the loot counters, so a new mode without drops must be added
    // to the list.
    default:
      return true;
  }
}

Routine UISystemBattleMenu::SetInProgressAfter(float seconds, bool value) {
  co_await WaitSeconds(seconds);
  mBattleInProgress = value;
}

Routine UISystemBattleMenu::HideAfter(float seconds) {
  co_await WaitSeconds(seconds);
  gameObject().SetActive(false);
}

void UISystemBattleMenu::OnBattleStateChange(BattleState state) {
  BattleModeBase* mode = BattleStatics::battleMode();
  if (!mode) return;
  switch (state) {
    case BattleState::InProgress: {
      if (GameObject* limit = mTimeLimit.mObject.Get()) limit->SetActive(mode->hasTimeLimit());
      if (GameObject* loot = gameObject().Find("Loot")) loot->SetActive(ModeDropsLoot(BattlePersistentInfo::mode()));
      // The panel is activated before its transition and the routine below, since hiding the
      // screen ends its sequences.
      gameObject().SetActive(true);
      Trigger(mAnimator, "TransitionIn");
      // The play rate and the ultra mode are the account's choices; a battle without a
      // signed-in account (the offline battle tool) keeps the rate and the mode it has.
      if (!LocalPlayer::loaded()) break;
      // The stored number is the rate's index plus one, so the default 1 means index 0. Zero or
      // less leaves the current speed alone.
      const int32_t speed = Preferences::GetInt(PrefKey(speedTogglePrefString), 1);
      if (speed > 0) {
        // A stored position beyond the rate table (never written here) plays at the
        // fastest rate.
        mSpeedToggle = std::min(speed - 1, vipSpeedCount - 1);
        RefreshSpeedToggle();
      }
      if (BattlePersistentInfo::allowManualUltraControll()) {
        // The argument means manual, so an account with no stored choice starts in manual mode.
        // The button is then set from what the mode reports, not from the preference.
        mode->SetUltraTriggerMode(Preferences::GetInt(PrefKey(ultraControllPrefString), 1) > 0);
        SetUltraButtonState(!mode->ultraTriggerManually());
      }
      (void)StartRoutine(SetInProgressAfter(kInProgressDelay, true));
      break;
    }
    case BattleState::EndPending: {
      // At index 0 RefreshSpeedToggle has already played this part's TransitionOut. The ultra
      // button below is skipped in manual mode for the same reason.
      if (mSpeedToggle > 0) Trigger(mSpeedPart.mAnimator, "TransitionOut");
      if (Button* b = mButtonUltraControll.Get())
        if (b->gameObject().activeInHierarchy() && !mode->ultraTriggerManually())
          Trigger(mUltraPart.mAnimator, "TransitionOut");
      Trigger(mAnimator, "TransitionOut");
      if (gameObject().activeInHierarchy()) {
        (void)StartRoutine(SetInProgressAfter(kEndDelay, false));
        (void)StartRoutine(HideAfter(kTransitionOutSeconds));
      } else {
        // With the panel already hidden there is no transition to wait for, so the flag drops at
        // once.
        mBattleInProgress = false;
      }
      break;
    }
    case BattleState::Loading: {
      const BattleMode type = BattlePersistentInfo::mode();
      // These two modes decide about the ultra button again at each load; others keep what
      // PostInit chose.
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
  // The countdown shows the time left to fight: it stops with the fight.
  const BattleModeBase* mode = BattleStatics::battleMode();
  if (!mode || !mode->hasTimeLimit() || mode->state() != BattleState::InProgress) return;
  // Rounds down to whole seconds: a limit of 90 with 30.5 elapsed leaves 59.5 and shows "0:59".
  // Overtime stays at zero.
  const int seconds = std::max(0, static_cast<int>(std::floor(mode->timeLimit() - mode->elapsedTimeSinceKickoff())));
  SetLabel(mTimeLimit.mLabel, TimeLimitText(seconds));
  // The flag makes the warning transition play once instead of on each tick below the threshold.
  if (!mTimeLimitNearEnd && seconds < timeLimitNearEndThresold) {
    mTimeLimitNearEnd = true;
    Trigger(mTimeLimit.mAnimator, "TransitionIn");
  }
}

void UISystemBattleMenu::OnButtonSpeedToggle() {
  if (!InProgress()) return;
  // Changing the speed resumes a paused battle. OnPause is a toggle, so it may be called here only
  // while mPaused is set.
  if (mPaused) OnPause();
  const int n = LocalVip::IsPrivilegeUseable(VipPrivilegeType::BattleSpeedX3, 0, 0) ? vipSpeedCount : speedCount;
  // The modulo wraps to the first rate and also brings an index kept from the longer VIP range
  // back below the current n.
  mSpeedToggle = (mSpeedToggle + 1) % n;
  RefreshSpeedToggle();
}

void UISystemBattleMenu::RefreshSpeedToggle() {
  // playRate is indexed unchecked, so callers must put mSpeedToggle in range first, by the min on
  // restore or the modulo on a press.
  const float rate = playRate[mSpeedToggle];
  BattleSlowMotion::SetPlayRate(rate);
  SetLabel(mSpeedPart.mLabel, TextFormat::Format(Localization::Get("battle_menu_speed"), static_cast<int>(rate)));
  // Saved as index plus one, the form that the InProgress case reads back.
  if (LocalPlayer::loaded()) Preferences::SetInt(PrefKey(speedTogglePrefString), mSpeedToggle + 1);
  Trigger(mSpeedPart.mAnimator, mSpeedToggle == 0 ? "TransitionOut" : "TransitionIn");
}

void UISystemBattleMenu::OnButtonUltraControll() {
  if (!BattlePersistentInfo::allowManualUltraControll() || !InProgress()) return;
  BattleModeBase* mode = BattleStatics::battleMode();
  // Flips the mode first; the preference and the button below are both taken from the mode's new
  // value. The button takes the opposite flag, automatic rather than manual.
  mode->SetUltraTriggerMode(!mode->ultraTriggerManually());
  if (LocalPlayer::loaded())
    Preferences::SetInt(PrefKey(ultraControllPrefString), mode->ultraTriggerManually() ? 1 : 0);
  SetUltraButtonState(!mode->ultraTriggerManually());
}

void UISystemBattleMenu::SetUltraButtonState(bool automatic) {
  Trigger(mUltraPart.mAnimator, automatic ? "TransitionIn" : "TransitionOut");
  SetLabel(mUltraPart.mLabel, Localization::Get(automatic ? "ultra_auto_cast" : "ultra_manual_cast"));
  if (Image* icon = mUltraManualControllIcon.Get()) icon->SetEnabled(!automatic);
}

void UISystemBattleMenu::OnButtonAbort() {
  if (!InProgress()) return;
  if (!abortPrompt) {
    OnButtonAbortDecision(true);
    return;
  }
  // Paused while the question is open. Each answer goes through OnButtonAbortDecision, which lifts
  // the pause whether the player confirms or not.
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
  // The battle may have gone while the box was open, so the mode is fetched and checked anew.
  if (!mode) return;
  // The pause is lifted before Abort, so the mode does not end while still paused by this menu.
  mode->Pause(false);
  if (!confirmed) return;
  // An early player who leaves a battle on purpose is not shown the defeat guide after it.
  if (CurrentChapter() <= kGuidedChapterLimit && GuidanceManager::markDefeatRetreat)
    GuidanceManager::markDefeatRetreat();
  mode->Abort();
}

void UISystemBattleMenu::OnPause() {
  if (!InProgress()) return;
  mPaused = !mPaused;
  BattleStatics::battleMode()->Pause(mPaused);
}

UISystemBattleMenu::CoinBatches UISystemBattleMenu::CoinBatchesFor(int amount) {
  // One coin stands for three units of money. An amount of 100 gives 33 coins, 33 / 5 = 6 clamped
  // to 5 batches, and 6 coins in each; the 3 left over are not shown. An amount of 10 gives one
  // batch of 3, and zero still gives a single coin.
  const int gems = std::max(1, amount / 3);
  CoinBatches result;
  result.batches = std::clamp(gems / 5, 1, 5);
  result.perBatch = gems / result.batches;
  return result;
}

float UISystemBattleMenu::MoneyCountUpDuration(int from, int to) {
  // Counts ten units a second but takes at most one second: 0 to 4 lasts 0.4 s, 0 to 500 lasts 1
  // s. The result is zero or negative when the target is not above the start. Subtracting as
  // doubles avoids integer overflow.
  return static_cast<float>(std::min(1.0, (static_cast<double>(to) - from) / 10.0));
}

void UISystemBattleMenu::Tally(const glm::vec3& world, const MerchInfo& drop) {
  if (drop.mType == MerchType::Money0) {
    (void)StartRoutine(MoneyEffect(world, drop.mData1));
    return;
  }
  // Raised before the routine starts, because DropEffect derives its delay from it.
  ++mCurTally;
  (void)StartRoutine(DropEffect(world, drop));
}

Routine UISystemBattleMenu::DropEffect(glm::vec3 world, MerchInfo drop) {
  // Staggers thumbnails by those still counted: 0.1 s with one, 0.6 s with two, 1.1 s with three.
  co_await WaitSeconds((mCurTally - 1) * 0.5f + 0.1f);
  // Projected after the wait, so the thumbnail appears where the drop is on screen at that moment.
  const glm::vec3 at = UIStatics::WorldToUIPosition(world);
  glm::vec3 groupPosition = at;
  if (GameObject* source = mDropTemplate.Get()) {
    GameObject* copy = Instantiate(*source, &gameObject(), false);
    copy->transform().SetPosition(at);
    // The trail will start from the animated group; without one it starts from the drop's own
    // position.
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
    // The reference arrives as a parameter, which the coroutine frame copies. A capture would live
    // in the temporary lambda and be gone by the time this wait ends.
    co_await WaitSeconds(2.0f);
    if (UISystemBattleMenu* menu = self.Get()) menu->mCurTally = std::max(0, menu->mCurTally - 1);
  }(Ref<UISystemBattleMenu>(this)));
  // Shorter than the copy's 2 s life, so the trail sets off about 0.45 s before the thumbnail
  // vanishes.
  co_await WaitSeconds(1.55f);
  if (GameObject* source = mTrailTemplate.Get()) {
    Ref<GameObject> trail(Instantiate(*source, &gameObject(), false));
    trail->transform().SetPosition(groupPosition);
    trail->SetActive(true);
    const glm::vec3 from = trail->transform().localPosition();
    // Both are children of the menu's root, so their local positions can be compared. Without a
    // target the trail stays where it is.
    const glm::vec3 to = mDropTrailTarget ? mDropTrailTarget->transform().localPosition() : from;
    for (float t = 0.0f; t < 0.5f;) {
      co_await NextFrame();
      // The trail can be destroyed during the wait, so it is checked again before being moved.
      if (!trail) break;
      t += Time::deltaTime();
      // The cap at 1 makes the last step land on the target even when a long frame overshoots the
      // half second.
      trail->transform().SetLocalPosition(from + (to - from) * std::min(1.0f, t / 0.5f));
    }
    Trigger(mChest.mAnimator, "Refresh");
    if (trail) Object::Destroy(trail.Get());
  }
  co_await WaitSeconds(0.5f);
  // Counted outside the trail block, so the number rises even when there is no trail template.
  ++mCurChest;
  SetLabel(mChest.mLabel, std::to_string(mCurChest));
}

Routine UISystemBattleMenu::MoneyEffect(glm::vec3 world, int amount) {
  co_await WaitSeconds(0.3f);
  const ABM::Request* request = mMoneyEffectAsset.get();
  const auto coins =
      request && request->finished() ? std::dynamic_pointer_cast<TemplateAsset>(request->asset()) : nullptr;
  // A load that is unfinished or failed ends the whole effect, count-up included. A later drop
  // that gets through catches up, since MoneyCountUp aims at the battle's total rather than adding
  // an amount.
  if (!coins || !coins->get()) co_return;
  DestroyOnExit effectCopy;
  effectCopy.object = Ref<GameObject>(Instantiate(*coins->get(), world, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
  GameObject* effect = effectCopy.object.Get();
  if (!effect) co_return;
  // The coins are the particles of the effect's first child; they take the drop's
  // height as their shadow plane.
  Ref<ParticleSystem> burst;
  if (effect->childCount() > 0)
    if (auto* renderer = effect->GetChild(0)->GetComponent<ParticleSystem>()) {
      std::shared_ptr<Material> material = PrivateMaterial(*renderer);
      // Set on the private copy, because drops at different heights need different values at the
      // same time.
      material->SetFloat("_ShadowY", world.y);
      renderer->SetMaterialInstance(std::move(material));
      burst = Ref<ParticleSystem>(renderer);
    }
  const CoinBatches split = CoinBatchesFor(amount);
  for (int i = 0; i < split.batches; ++i) {
    if (ParticleSystem* coinsSystem = burst.Get()) coinsSystem->Emit(split.perBatch);
    // Batches leave 0.1 s apart, so the burst lasts at most half a second.
    co_await WaitSeconds(0.1f);
  }
  co_await WaitSeconds(0.6f);
  DestroyOnExit trailCopy;
  if (GameObject* source = mMoneyTrailTemplate.Get()) {
    trailCopy.object = Ref<GameObject>(Instantiate(*source, &gameObject(), false));
    const Ref<GameObject>& trail = trailCopy.object;
    trail->transform().SetPosition(UIStatics::WorldToUIPosition(world));
    const glm::vec3 from = trail->transform().localPosition();
    const glm::vec3 to = mMoneyTrailTarget ? mMoneyTrailTarget->transform().localPosition() : from;
    // Turns the trail's upward axis toward the target. Taking atan2 of x over y measures clockwise
    // from up, while a positive z rotation runs counterclockwise, hence the minus: a target
    // straight to the right gives -90 degrees.
    const float degrees = -glm::degrees(std::atan2(to.x - from.x, to.y - from.y));
    trail->transform().SetLocalRotation(glm::quat(glm::vec3(0.0f, 0.0f, glm::radians(degrees))));
    trail->SetActive(true);
    // The trail is thinner than the burst: for an amount of 100, five batches of 3 rather than of
    // 6.
    const int perBatch = std::min(split.perBatch, 3);
    for (int i = 0; i < split.batches; ++i) {
      if (!trail) break;
      if (GameObject* particles = trail->Find("Particles"))
        if (auto* system = particles->GetComponent<ParticleSystem>()) system->Emit(perBatch);
      co_await WaitSeconds(0.1f);
    }
  }
  // Stops the previous count-up so that two routines do not write mCurMoney at once. The new one
  // goes on from the value the old one had reached.
  StopRoutine(mMoneyTallyProcess);
  mMoneyTallyProcess = StartRoutine(MoneyCountUp());
  // Keeps both copies alive for one more second, as they are destroyed when this routine ends.
  co_await WaitSeconds(1.0f);
  // Leaving destroys the coin effect with its material copy, and the trail.
}

Routine UISystemBattleMenu::MoneyCountUp() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  const std::optional<MerchInfo> money = mode ? mode->GetDropByType(MerchType::Money0) : std::nullopt;
  // The target is the mode's own money total, or 0 when no battle or no money drop exists.
  const int target = money ? money->mData1 : 0;
  const int origin = mCurMoney;
  const float duration = MoneyCountUpDuration(origin, target);
  float timer = 0.0f;
  float sinceRefresh = 0.0f;
  // A duration of zero or less skips the loop, leaving the label and mCurMoney as they were; this
  // also keeps the division below from meeting zero.
  while (timer < duration) {
    co_await NextFrame();
    const float dt = Time::deltaTime();
    timer += dt;
    // Clamped so that the last frame gives exactly the target. From 0 to 50, half a second in, t
    // is 0.5 and the label shows 25.
    const double t = std::clamp(static_cast<double>(timer) / duration, 0.0, 1.0);
    mCurMoney = static_cast<int>(origin + (static_cast<double>(target) - origin) * t);
    SetLabel(mMoney.mLabel, std::to_string(mCurMoney));
    sinceRefresh += dt;
    if (sinceRefresh >= 0.2f) {
      // Subtracting instead of resetting carries the remainder over, which keeps the pulses near
      // one per 0.2 s at uneven frame times.
      sinceRefresh -= 0.2f;
      Trigger(mMoney.mAnimator, "Refresh");
    }
  }
}
