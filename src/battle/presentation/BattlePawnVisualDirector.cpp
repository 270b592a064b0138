/*
 * Shows what happens to one battle pawn: auras, hit and spell effects, footsteps, weapon trails,
 * voice lines and camera cues. Setup binds a subject and its model layout and subscribes to
 * battle, animation and beat events. Update then runs the timed parts (hitstop, setback, auras,
 * locomotion), while calls such as TakeDamage and ApplyBattleEffect start effects directly.
 * Sockets, animator and audio source come from mModelLayout, so little shows before Setup has been
 * given a layout. Effects are held by references that read empty once the effect is gone, so they
 * are tested at each use.
 */
#include "battle/presentation/BattlePawnVisualDirector.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleEffect.h"
#include "battle/BattleFormula.h"
#include "battle/BattleHelper.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleState.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/BattleCameraDirector.h"
#include "battle/presentation/BattlePawnVisualSubject.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/BeatSequencer.h"
#include "battle/presentation/PawnAudioClipGroup.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/PawnVoiceHelper.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/ABM.h"
#include "core/EventEnum.h"
#include "core/MasterAudio.h"
#include "core/MathU.h"
#include "core/TimerEvents.h"
#include "core/VisualRandom.h"
#include "model/BattleMode.h"
#include "model/BattlePawnProxyDesc.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/NavMeshAgent.h"
#include "platform/PositionalConstraint.h"
#include "platform/RotationalConstraint.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "state/LocalSettings.h"
#include "ui/framework/UIStatics.h"

namespace {

// The scalar part comes first, which makes this the identity rotation.
constexpr glm::quat kDirectorNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// The rotation that turns the forward axis (+Z) along direction, up staying up; none
// for a zero direction.
glm::quat DirectorLookRotation(const glm::vec3& direction) {
  const float length = glm::length(direction);
  // Written as a negated comparison so that a NaN length also gives no rotation.
  if (!(length > 1e-6f)) return kDirectorNoRotation;
  const glm::vec3 forward = direction / length;
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  // A forward axis almost parallel to up would leave the look-at without a sideways axis, so a
  // direction straight up or down takes +Z as its up hint.
  if (std::fabs(glm::dot(forward, up)) > 0.9999f) up = {0.0f, 0.0f, 1.0f};
  return glm::quatLookAtLH(forward, up);
}

// t is clamped, so a long frame stops at b instead of overshooting: a rate of 6 with a 0.2 s frame
// gives t = 1.2, taken as 1.
float DirectorLerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// The trail key's number after position i: 0 when absent or not a number.
float TrailKeyNumber(const std::string& key, size_t i) {
  if (key.size() <= i + 1) return 0.0f;
  const char* first = key.data() + i + 1;
  const char* last = key.data() + key.size();
  float value = 0.0f;
  const auto [end, error] = std::from_chars(first, last, value);
  // The whole rest of the key has to be a finite number. With i = 0, "l0.5" gives 0.5, while
  // "l0.5x" and "l+2" give 0, since from_chars accepts no plus sign.
  if (error != std::errc() || end != last || !std::isfinite(value)) return 0.0f;
  return value;
}

}  // namespace

// ---- the status auras

void BattlePawnVisualDirector::StatusVisual::RemoveVisual() { PauseDisposeHandler(1.0f); }

// The reference is dropped at once, while the effect itself is handed the delay for its ending.
// The aura therefore counts as not visible straight away and can be shown anew while the old
// effect is still fading.
void BattlePawnVisualDirector::StatusVisual::PauseDisposeHandler(float delay) {
  if (VisualEffectHandler* h = mHandler.Get()) h->PauseDispose(delay);
  mHandler = Ref<VisualEffectHandler>();
}

BattlePawnVisualDirector::StatusVisual* BattlePawnVisualDirector::StatusVisual::Init(
    std::shared_ptr<const Template> asset, BattlePawnVisualDirector* director) {
  mAsset = std::move(asset);
  mDirector = director;
  return this;
}

// An effect disposed of elsewhere reads as empty here, which lets Refresh build the aura again.
bool BattlePawnVisualDirector::StatusVisual::Visible() const { return static_cast<bool>(mHandler); }

VisualEffectHandler* BattlePawnVisualDirector::StatusVisual::handler() const { return mHandler.Get(); }

// True means that the aura now is as its condition asks. False comes back when AddVisual made
// nothing, for example without a ground socket; RefreshAuras then leaves the state unsettled and
// the next update tries again.
bool BattlePawnVisualDirector::StatusVisual::Refresh(const AuraFacts& pawn) {
  const bool show = ShouldShow(pawn);
  const bool visible = Visible();
  if (show && !visible) {
    mHandler = Ref<VisualEffectHandler>(AddVisual());
  } else if (visible && !show) {
    RemoveVisual();
  } else {
    return true;
  }
  return Visible() == show;
}

namespace {

// The pieces of a rig the auras place their effects by.
struct AuraRig {
  PawnModelLayout* layout = nullptr;
  GameObject* ground = nullptr;
  GameObject* modelRoot = nullptr;
  float height = 0.0f;
  // Half the model's height above the ground socket, as seen from the model root.
  float MidHeight() const {
    const float groundY = ground ? ground->transform().position().y : 0.0f;
    const float rootY = modelRoot ? modelRoot->transform().position().y : 0.0f;
    // With height 2, the ground socket at y = 1 and the model root at y = 0.5 this gives 1 + 0.5 =
    // 1.5. An absent object counts as y = 0.
    return height * 0.5f + (groundY - rootY);
  }
};

// Any piece may be absent. The auras test ground before they create an effect, and a layout
// without general info leaves the height at 0.
AuraRig AuraRigOf(PawnModelLayout* layout) {
  AuraRig rig;
  rig.layout = layout;
  if (!layout) return rig;
  rig.ground = layout->groundSocket();
  rig.modelRoot = layout->modelRoot();
  if (const PawnGeneralInfo* info = layout->generalInfo()) rig.height = info->height;
  return rig;
}

// Keeps the effect on the followed object's position, moved there at the end of every
// frame; null without an object to follow.
PositionalConstraint* FollowAtOnce(VisualEffectHandler& effect, GameObject* follow) {
  if (!follow) return nullptr;
  PositionalConstraint* c = PositionalConstraint::Add(&effect.gameObject(), follow);
  if (c) c->instantaneous = true;
  return c;
}

GameObject* EffectFirstChild(VisualEffectHandler* handler) {
  GameObject* root = handler ? handler->root() : nullptr;
  return root ? root->GetChild(0) : nullptr;
}

}  // namespace

namespace {

// AuraFactsOf, built in place in the per-frame update (which reads it every frame).
[[gnu::always_inline]] inline BattlePawnVisualDirector::AuraFacts AuraFactsNow(BattlePawnVisualSubject& pawn) {
  const DataStructure::BattleAttributes& a = pawn.visualPawnView().currentAttributes();
  BattlePawnVisualDirector::AuraFacts facts;
  facts.barrier = pawn.hasBarrier();
  // The modifier is a factor around 1, so subtracting 1 gives a signed change: 1.5 becomes 0.5 and
  // meets the speed-up condition, 0.75 becomes -0.25 and meets the speed-down one.
  facts.attackSpeedChange = BattleFormula::CalculateDualModifier(a.mAutoAttackSpeedUp, a.mAutoAttackSpeedDown) - 1.0f;
  facts.invincible = a.mInvincible;
  facts.physicalImmune = a.mPhysicalImmunity;
  facts.cannotBeTargeted = a.mCannotBeTargeted;
  return facts;
}

}  // namespace

BattlePawnVisualDirector::AuraFacts BattlePawnVisualDirector::AuraFactsOf(BattlePawnVisualSubject& pawn) {
  return AuraFactsNow(pawn);
}

class BattlePawnVisualDirector::BarrierVisual : public StatusVisual {
 public:
  bool ShouldShow(const AuraFacts& pawn) const override { return pawn.barrier; }
  VisualEffectHandler* AddVisual() override {
    const AuraRig rig = AuraRigOf(mDirector->modelLayout());
    if (!rig.ground) return nullptr;
    VisualEffectHandler* h = Traced(VisualEffectHandler::Create(mAsset, rig.ground, true));
    if (GameObject* shell = EffectFirstChild(h)) {
      Transform& t = shell->transform();
      glm::vec3 p = t.localPosition();
      p.y = rig.MidHeight();
      t.SetLocalPosition(p);
      // Half the model's height: a height of 2 gives a scale of 1. TakeDamage later copies this
      // position and scale to the barrier's hit effect, so both follow from the values set here.
      t.SetLocalScale(glm::vec3(rig.height * 0.5f));
      if (rig.modelRoot) {
        if (RotationalConstraint* turn = RotationalConstraint::Add(shell, rig.modelRoot)) turn->spring = 1.0f;
      }
    }
    if (h) FollowAtOnce(*h, rig.modelRoot);
    return h;
  }
};

class BattlePawnVisualDirector::AtkSpeedUpVisual : public StatusVisual {
 public:
  // The two speed thresholds are not symmetric: a gain shows from 0.3, a loss from 0.25. For
  // changes between them neither speed aura shows.
  bool ShouldShow(const AuraFacts& pawn) const override { return pawn.attackSpeedChange >= 0.3f; }
  VisualEffectHandler* AddVisual() override {
    const AuraRig rig = AuraRigOf(mDirector->modelLayout());
    if (!rig.ground) return nullptr;
    VisualEffectHandler* h = Traced(VisualEffectHandler::Create(mAsset, rig.ground, true));
    if (!h) return nullptr;
    // Raised to mid-height: the constraint follows with that offset, so the effect
    // rides at that height.
    if (PositionalConstraint* follow = FollowAtOnce(*h, rig.modelRoot)) {
      follow->offset = glm::vec3(0.0f, rig.MidHeight(), 0.0f);
    }
    glm::vec3 p = h->transform().localPosition();
    p.y = rig.MidHeight();
    h->transform().SetLocalPosition(p);
    return h;
  }
};

class BattlePawnVisualDirector::AtkSpeedDownVisual : public StatusVisual {
 public:
  bool ShouldShow(const AuraFacts& pawn) const override { return pawn.attackSpeedChange <= -0.25f; }
  VisualEffectHandler* AddVisual() override {
    const AuraRig rig = AuraRigOf(mDirector->modelLayout());
    if (!rig.ground) return nullptr;
    return Traced(VisualEffectHandler::Create(mAsset, rig.ground, true));
  }
};

namespace {

// The invincibility and physical-immunity bubbles: under the ground socket, the first
// child sized to three quarters of half the model's height, following the model root.
VisualEffectHandler* MakeAuraBubble(const std::shared_ptr<const Template>& asset, PawnModelLayout* layout) {
  const AuraRig rig = AuraRigOf(layout);
  if (!rig.ground) return nullptr;
  VisualEffectHandler* h = BattlePawnVisualDirector::Traced(VisualEffectHandler::Create(asset, rig.ground, true));
  // A height of 2 gives a scale of 2 * 0.5 * 0.75 = 0.75. Unlike the barrier's shell, this child
  // keeps the local position its template gave it.
  if (GameObject* shell = EffectFirstChild(h)) shell->transform().SetLocalScale(glm::vec3(rig.height * 0.5f * 0.75f));
  if (h) FollowAtOnce(*h, rig.modelRoot);
  return h;
}

}  // namespace

class BattlePawnVisualDirector::InvicibleVisual : public StatusVisual {
 public:
  bool ShouldShow(const AuraFacts& pawn) const override { return pawn.invincible; }
  VisualEffectHandler* AddVisual() override { return MakeAuraBubble(mAsset, mDirector->modelLayout()); }
};

class BattlePawnVisualDirector::PhysicalImmuneVisual : public StatusVisual {
 public:
  bool ShouldShow(const AuraFacts& pawn) const override { return pawn.physicalImmune; }
  VisualEffectHandler* AddVisual() override { return MakeAuraBubble(mAsset, mDirector->modelLayout()); }
};

class BattlePawnVisualDirector::CamoflageVisual : public StatusVisual {
 public:
  bool ShouldShow(const AuraFacts& pawn) const override { return pawn.cannotBeTargeted; }
  VisualEffectHandler* AddVisual() override {
    const AuraRig rig = AuraRigOf(mDirector->modelLayout());
    if (!rig.ground) return nullptr;
    // Created without a parent at the ground socket's position, where the other auras are parented
    // to the socket. Only the constraint added below carries it along with the pawn.
    VisualEffectHandler* h = Traced(
        VisualEffectHandler::Create(mAsset, rig.ground->transform().position(), kDirectorNoRotation, nullptr, true));
    if (h) FollowAtOnce(*h, rig.ground);
    return h;
  }
  void RemoveVisual() override { PauseDisposeHandler(1.5f); }
};

// ---- the director

BattlePawnVisualDirector::BattlePawnVisualDirector() {
  // The six auras, in their update order; their templates are loaded as the director
  // is created, like every other effect it shows.
  AddVisual<BarrierVisual>(kEffectBundle, "E_Barrier");
  // Taken right after the barrier is added, while it is still the last entry. The pointer stays
  // valid as the vector grows, because the vector holds owners of separately allocated auras.
  mBarrierVisual = mStatusVisuals.back().get();
  AddVisual<AtkSpeedUpVisual>(kEffectBundle, "E_Buff_SpeedUp");
  AddVisual<AtkSpeedDownVisual>(kEffectBundle, "E_Buff_SpeedDown");
  AddVisual<InvicibleVisual>(kEffectBundle, "E_Buff_Invincible");
  AddVisual<PhysicalImmuneVisual>(kEffectBundle, "E_Buff_PhysicalImmune");
  AddVisual<CamoflageVisual>(kEffectBundle, "E_ShadowCamo_1");

  mHitEffectAsset = LoadEffect("E_Hit_Taken");
  mBarrierHitEffectAsset = LoadEffect("E_Barrier_Hit");
  mBarrierShatterEffectAsset = LoadEffect("E_Barrier_Shatter");
  mStunEffectAsset = LoadEffect("E_Stun");
  mHealEffectAsset = LoadEffect("E_Healing_Spell");
  mGainUltraChargeEffectAsset = LoadEffect("E_UltraCharge");
  mExpelEffectAsset = LoadEffect("E_Buff_Expel");
  mPurgeEffectAsset = LoadEffect("E_Buff_Purge");
  mPoisonEffectAsset = LoadEffect("E_Battle_Poison");
  mBurnEffectAsset = LoadEffect("E_Battle_Burn");
  mDebuffEffectAsset = LoadEffect("E_Debuff");
}

BattlePawnVisualDirector::~BattlePawnVisualDirector() = default;

// T has to be a StatusVisual. Its template and director are set before it is stored, since the
// auras' own AddVisual reads both. A template that does not load leaves the aura in the list with
// a null asset.
template <class T>
void BattlePawnVisualDirector::AddVisual(const std::string& bundle, const std::string& asset) {
  auto visual = std::make_unique<T>();
  const auto loaded = ABM::Load<TemplateAsset>(bundle, asset);
  visual->Init(loaded ? loaded->get() : nullptr, this);
  mStatusVisuals.push_back(std::move(visual));
}

// Null when the asset does not load. SpawnAt returns early on a null asset, so that effect is left
// out and the rest of the battle goes on.
std::shared_ptr<const Template> BattlePawnVisualDirector::LoadEffect(const std::string& asset) const {
  const auto loaded = ABM::Load<TemplateAsset>(kEffectBundle, asset);
  return loaded ? loaded->get() : nullptr;
}

// An empty mPawnObject means two things: a destroyed subject if it was an engine object, or a
// plain subject that never had one. mPawnIsObject tells them apart. Callers have to test the
// result for null each time, since the subject can go at any moment between calls.
BattlePawnVisualSubject* BattlePawnVisualDirector::pawn() const {
  // A subject that is an engine object counts only while it lives.
  return mPawnIsObject && !mPawnObject ? nullptr : mPawn;
}

PawnModelLayout* BattlePawnVisualDirector::modelLayout() const { return mModelLayout.Get(); }

VisualEffectHandler* BattlePawnVisualDirector::groundEffect(GroundEffectType type) const {
  const auto i = static_cast<size_t>(type);
  return i < mGroundEffect.size() ? mGroundEffect[i].Get() : nullptr;
}

VisualEffectHandler* BattlePawnVisualDirector::groundEffectConstant(GroundEffectType type) const {
  const auto i = static_cast<size_t>(type);
  return i < mGroundEffectConstant.size() ? mGroundEffectConstant[i].Get() : nullptr;
}

VisualEffectHandler* BattlePawnVisualDirector::exclamation() const { return mExclamation.Get(); }

VisualEffectHandler* BattlePawnVisualDirector::GetBarrierHandler() const {
  return mBarrierVisual ? mBarrierVisual->handler() : nullptr;
}

// Indexed by weapon sub type: 1 gives 0.9, while -1 or 6 gives 0, which ApplyHitSetback takes as
// no setback.
float BattlePawnVisualDirector::SetbackDistance(int32_t weaponType) {
  static constexpr std::array<float, 6> kSetback = {0.45f, 0.9f, 0.25f, 0.25f, 0.2f, 0.05f};
  if (weaponType < 0 || weaponType >= static_cast<int32_t>(kSetback.size())) return 0.0f;
  return kSetback[static_cast<size_t>(weaponType)];
}

// The result picks between the two sets of camera values in DeathCameraCue. Pawns of other teams
// count in the three listed modes, and elsewhere only while inCombat is false, so an ordinary
// enemy falling in mid-fight gets the minion values.
bool BattlePawnVisualDirector::IsSignificantPawn(const BattlePawnView& pawn) {
  if (pawn.battleInfo().mTeam == 1) return true;
  const BattleMode mode = BattlePersistentInfo::mode();
  if (mode == BattleMode::Arena || mode == BattleMode::TestChallenge || mode == BattleMode::TestBattle) return true;
  return !BattleStatics::inCombat();
}

// ---- binding

void BattlePawnVisualDirector::Setup(BattlePawnVisualSubject& pawn) {
  mPawn = &pawn;
  mPawnObject = Ref<Object>(dynamic_cast<Object*>(&pawn));
  mPawnIsObject = dynamic_cast<Object*>(&pawn) != nullptr;
  // The two handler checks let Setup run again for another subject without subscribing twice.
  if (!mPausedHandler) {
    mPausedHandler = Events::Subscribe(EventEnum::BattlePaused, this, &BattlePawnVisualDirector::OnBattlePaused);
  }
  if (!mStateHandler) {
    mStateHandler =
        Events::Subscribe(EventEnum::BattleStateChange, this, &BattlePawnVisualDirector::OnBattleStateChange);
  }
  // The voice group is requested now, while the battle sets up, so the first voice line
  // does not open its bundle and parse it in the middle of the fight (the manager keeps
  // the request filed, and each playback finds it there).
  if (const PawnTable::Data* row = pawn.visualPawnView().heroData(); row && !row->mVoiceOverAssetName.empty()) {
    ABM::Prepare<PawnVoiceOverGroup>(row->mVoiceOverBundleName, row->mVoiceOverAssetName);
  }
  if (pawn.hasUltraAbility()) {
    if (const PawnTable::Data* row = pawn.visualPawnView().heroData()) {
      // The cue is chosen by the hero's faction number: faction 2 loads E_UltraCue_2. A pawn
      // without an ultra ability or a hero row loads none, and UltraBlink tests for that.
      mUltraCueAsset = LoadEffect("E_UltraCue_" + std::to_string(static_cast<int32_t>(row->mFaction)));
    }
  }
  Setup(pawn.modelLayout());
}

void BattlePawnVisualDirector::Setup(PawnModelLayout* layout) {
  // The same layout again is ignored, so its animation listeners are not added a second time.
  if (!layout || layout == mModelLayout.Get()) return;
  mModelLayout = Ref<PawnModelLayout>(layout);
  const PawnGeneralInfo* info = layout->generalInfo();
  mAudioClipGroup = info ? info->clips : nullptr;
  if (AnimationEventReceiver* events = layout->animationEvents()) {
    const std::string key = AnimationEventReceiver::OwnerKey('v', this);
    events->OnActTrigger.Add({this, key, [this] { OnShouldPlayWhooshAudio(); }});
    events->OnFootTouchGround.Add({this, key, [this] { OnFootTouchGround(); }});
    events->OnTrailBegin.Add({this, key, [this](const std::string& trail) { OnShouldPlayTrail(trail); }});
  }
  // The beat clock of the battle scene, when there is one; the director keeps time with
  // it and plays nothing on the beat yet.
  if (BeatSequencer* beats = BattleStatics::beatSequencer().Get()) {
    beats->AddOnBeat(this, [this](int32_t period, int32_t beat) { OnBeat(period, beat); });
  }
  SetupWeaponTrails();
}

void BattlePawnVisualDirector::SetupWeaponTrails() {
  // Cleared first, so that changing to a layout without a weapon, or with one that leaves no
  // trail, does not keep the earlier blade's trails.
  mWeaponTrailTemplates = {};
  const PawnModelLayout* layout = mModelLayout.Get();
  const GearTable::Data* weapon = layout ? layout->weaponData() : nullptr;
  if (!weapon) return;
  switch (static_cast<WeaponType>(weapon->mSubType)) {
    case WeaponType::OneHand:
    case WeaponType::TwoHand:
      // Slot 0 answers the 'r' trail keys, slot 1 the 'l' keys and slot 2 the 's' keys.
      // OnShouldPlayTrail relies on this order.
      mWeaponTrailTemplates[0] = LoadEffect("E_Blade_Trail_CCW");
      mWeaponTrailTemplates[1] = LoadEffect("E_Blade_Trail_CW");
      break;
    case WeaponType::Dagger:
      mWeaponTrailTemplates[0] = LoadEffect("E_Blade_Trail_CCW_Purple");
      mWeaponTrailTemplates[1] = LoadEffect("E_Blade_Trail_CW_Purple");
      break;
    default:
      return;  // bows, rods and orbs leave no trail
  }
  mWeaponTrailTemplates[2] = LoadEffect("E_Blade_Trail_Straight");
}

// ---- every frame

inline bool BattlePawnVisualDirector::AurasSettledOn(const AuraFacts& facts) const {
  // The conditions read the facts only. With the facts of the last refresh, which left
  // every aura as its condition asks and whose shown effects all still exist, a refresh
  // changes nothing.
  const AuraFacts& last = mAuraFacts;
  // The speed change is compared by its bits, so a NaN equals itself and does not force a refresh
  // every frame. Going from 0 to -0 counts as a difference and costs one extra refresh, which
  // changes nothing.
  if (!mAurasSettled || facts.barrier != last.barrier ||
      std::bit_cast<uint32_t>(facts.attackSpeedChange) != std::bit_cast<uint32_t>(last.attackSpeedChange) ||
      facts.invincible != last.invincible || facts.physicalImmune != last.physicalImmune ||
      facts.cannotBeTargeted != last.cannotBeTargeted)
    return false;
  // Walks the set bits of the mask; shown & (shown - 1) drops the lowest one. For 0b10010 it
  // checks auras 1 and 4 and stops. An aura whose effect has gone makes the answer false, so the
  // refresh can create it again.
  for (uint32_t shown = mAurasShown; shown != 0; shown &= shown - 1)
    if (!mStatusVisuals[static_cast<size_t>(std::countr_zero(shown))]->Visible()) return false;
  return true;
}

inline void BattlePawnVisualDirector::UpdateGroundSurface(const PawnModelLayout& layout) {
  const GroundSurfaceType surface = layout.groundSurface();
  if (surface != mGroundSurface) ChangeGroundSurface(surface);
}

void BattlePawnVisualDirector::Update() {
  BattlePawnVisualSubject* subject = pawn();
  if (!subject) return;
  const BattleModeBase* mode = BattleStatics::battleMode();
  // Returning here during a pause also freezes the hitstop and setback timers, since dt is taken
  // off them only further down.
  if ((mode && mode->paused()) || !mVisible) return;
  const float dt = Time::deltaTime();
  const BattlePawnView& view = subject->visualPawnView();

  // Played once per director, for a pawn of another team that has a proxy description and has
  // found a target. Defensive battles get no notice.
  if (!mExclamationPlayed && view.proxyDesc() && view.battleInfo().mTeam != 1 && view.hasTargetOpponent() &&
      BattlePersistentInfo::offensiveOrDefensive() != OffensiveOrDefensive::Defensive) {
    PlayExclamation();
  }

  // Ends the freeze begun by ApplyHitstop. OnBattlePaused reads mHitstop too, so the flag and the
  // animator's speed have to change together.
  if (mHitstop) {
    mHitstopTimer -= dt;
    if (mHitstopTimer <= 0.0f) {
      mHitstop = false;
      if (PawnModelLayout* layout = mModelLayout.Get()) {
        if (Animator* animator = layout->animator()) animator->SetSpeed(1.0f);
      }
    }
  }

  if (mHitBack) {
    mHitBackTimer -= dt;
    // t runs from 1 down to 0, so 1 - t is the elapsed share: with a quarter of the time left it
    // is 0.75. The position is rebuilt from mPreHitLocation every frame instead of being added up,
    // so no error builds up, and moves made by others since the last frame are overwritten.
    const float t = std::clamp(mHitBackTimer / hitSetbackDuration, 0.0f, 1.0f);
    transform().SetPosition(mPreHitLocation +
                            mHitDirection * MathU::InterpolateEaseOut(0.0f, mHitBackDistance, 1.0f - t));
    // Tested after the move, so the last frame, with t clamped to 0, still sets the end position.
    if (mHitBackTimer < 0.0f) mHitBack = false;
  }

  if (const AuraFacts facts = AuraFactsNow(*subject); !AurasSettledOn(facts)) RefreshAuras(facts);

  if (PawnModelLayout* layout = mModelLayout.Get()) {
    UpdateLocomotion(*subject, *layout, dt);
    UpdateGroundSurface(*layout);
  }
}

void BattlePawnVisualDirector::RefreshAuras(const AuraFacts& facts) {
  // The mask has 32 bits, so with more auras than that the state is never called settled and every
  // update refreshes them all. The constructor adds six.
  bool settled = mStatusVisuals.size() <= 32;
  uint32_t shown = 0;
  for (size_t i = 0; i < mStatusVisuals.size(); ++i) {
    StatusVisual& visual = *mStatusVisuals[i];
    if (!visual.Refresh(facts)) settled = false;
    if (i < 32 && visual.Visible()) shown |= 1u << i;
  }
  mAuraFacts = facts;
  mAurasShown = shown;
  mAurasSettled = settled;
}

void BattlePawnVisualDirector::UpdateLocomotion(BattlePawnVisualSubject& subject, PawnModelLayout& layout, float dt) {
  // Looked up once, and the result is kept even when there is none, so an agent added to the
  // object later is not noticed. Without an agent the velocity counts as zero.
  if (!mAgentLooked) {
    mAgent = Ref<NavMeshAgent>(gameObject().GetComponent<NavMeshAgent>());
    mAgentLooked = true;
  }
  const NavMeshAgent* agent = mAgent.Get();
  const glm::vec3 velocity = agent ? agent->velocity() : glm::vec3(0.0f);
  float blend = 0.0f;
  float right = 0.0f;
  float forward = 0.0f;
  // There are two ways to show movement. A fixed pawn whose rig animates the lower body separately
  // gets direction values, any other pawn the IsRunning flag. Taking the first way clears the
  // flag, or the running animation would stay on underneath.
  if (subject.isFixed() && layout.hasLowerBodyAnimation()) {
    if (mRunning) {
      mRunning = false;
      if (Animator* animator = layout.animator()) animator->SetBool("IsRunning", false);
    }
    // While a battle ability acts, the three targets stay at 0, so the lower-body blend eases out
    // and leaves the ability's animation alone.
    if (!subject.IsBattleAbilityActing()) {
      glm::vec3 local = transform().InverseTransformDirection(velocity);
      // Speeds above 0.1 (squared, 0.01) become a unit direction, so the values tell where the
      // pawn heads and not how fast. Slower ones are left as they are, which also keeps a zero
      // vector away from normalize, where it would turn into NaN.
      if (glm::dot(local, local) > 0.01f) local = glm::normalize(local);
      right = local.x;
      forward = local.z;
      blend = 1.0f;
    }
  } else {
    // Both sides are squared: 0.05 stands for a speed of about 0.22.
    const bool running = glm::dot(velocity, velocity) > 0.05f;
    if (running != mRunning) {
      mRunning = running;
      if (Animator* animator = layout.animator()) animator->SetBool("IsRunning", running);
    }
  }
  // Each frame closes part of the remaining gap: at 0.02 s a frame, 6 * 0.02 = 0.12 of it.
  mLowerBodyBlend = DirectorLerp(mLowerBodyBlend, blend, 6.0f * dt);
  // Fast to speed up, slow to settle.
  mMoveRight = DirectorLerp(mMoveRight, right, std::fabs(right) > std::fabs(mMoveRight) ? 8.0f * dt : dt);
  // At 0.02 s a frame, going from 0 towards 1 closes 0.16 of the gap, while going from 1 back
  // towards 0 closes only 0.02.
  mMoveForward = DirectorLerp(mMoveForward, forward, std::fabs(forward) > std::fabs(mMoveForward) ? 8.0f * dt : dt);
  layout.SetLocomotion(mLowerBodyBlend, mMoveForward, mMoveRight);
}

void BattlePawnVisualDirector::ChangeGroundSurface(GroundSurfaceType surface) {
  mGroundSurface = surface;
  // The constant splash is made at the first contact with water and then kept, to be paused on
  // other ground and played again on water. The surface value Nothing neither starts nor stops it.
  auto& splash = mGroundEffectConstant[static_cast<size_t>(GroundEffectType::Splashy)];
  if (surface == GroundSurfaceType::Water) {
    if (!splash) {
      splash = Ref<VisualEffectHandler>(
          Traced(VisualEffectHandler::Create(kEffectBundle, "E_Splash_Constant", &gameObject(), true)));
    }
    if (VisualEffectHandler* h = splash.Get()) h->Play();
  } else if (surface != GroundSurfaceType::Nothing) {
    if (VisualEffectHandler* h = splash.Get()) h->PauseEmission();
  }
}

// ---- effects at sockets

VisualEffectHandler* BattlePawnVisualDirector::SpawnAt(const std::shared_ptr<const Template>& asset, GameObject* socket,
                                                       const glm::quat& rotation, float disposeAfter, bool follow) {
  // Null is a normal result: callers pass on assets that did not load and sockets that the rig
  // does not have, and count on being turned away here.
  if (!asset || !socket) return nullptr;
  // The effect has no parent, so it stays where it was made unless follow adds a constraint.
  VisualEffectHandler* h =
      Traced(VisualEffectHandler::Create(asset, socket->transform().position(), rotation, nullptr, true));
  if (!h) return nullptr;
  // The copy goes back to the effect pool when the effect is disposed of, for the next
  // effect of its template.
  h->KeepEffectForReuse();
  if (follow) FollowAtOnce(*h, socket);
  // Zero means no timed end. The caller then has to keep the handler and dispose of the effect, as
  // the persistent battle effects do through mVisualEffect.
  if (disposeAfter > 0.0f) h->Dispose(disposeAfter);
  return h;
}

void BattlePawnVisualDirector::PlayExclamation() {
  // Set before anything can go wrong, so an effect that cannot be made is not tried again every
  // frame.
  mExclamationPlayed = true;
  if (!mExclamation) {
    mExclamation =
        Ref<VisualEffectHandler>(Traced(VisualEffectHandler::Create(kEffectBundle, "E_Notice", nullptr, false)));
  }
  VisualEffectHandler* notice = mExclamation.Get();
  const PawnModelLayout* layout = mModelLayout.Get();
  GameObject* overhead = layout ? layout->overheadSocket() : nullptr;
  if (!notice) return;
  if (overhead) notice->transform().SetPosition(overhead->transform().position());
  notice->Play();
}

// ---- damage

void BattlePawnVisualDirector::TakeDamage(const DataStructure::BattleDamage& damage) {
  BattlePawnVisualSubject* subject = pawn();
  PawnModelLayout* layout = mModelLayout.Get();
  if (!subject) return;
  BattlePawnVisualSubject* instigator = subject->VisualSubjectOf(damage.mInstigator);
  const bool barrierHit = damage.mIsBarrierDamage;

  // 1. The hit effect, turned from the instigator towards this pawn's chest (none once
  // the battle is decided).
  std::erase_if(mHitEffects, [](const Ref<VisualEffectHandler>& h) { return !h.Get(); });
  // A true result from PlaySpecificHitEffect skips the general effect. Its place in the condition
  // matters: it is not called once the battle is decided, but it is called even when there is no
  // instigator or layout.
  if (!mBattleDecided && !subject->PlaySpecificHitEffect(damage) && instigator && layout) {
    GameObject* ground = layout->groundSocket();
    GameObject* chest = layout->chestSocket();
    const PawnModelLayout* other = instigator->modelLayout();
    GameObject* otherChest = other ? other->chestSocket() : nullptr;
    glm::quat rotation = kDirectorNoRotation;
    if (chest && otherChest) {
      // Forward points from this pawn's chest to the instigator's, the side the hit came from.
      // Without both chests the effect stays unrotated.
      rotation = DirectorLookRotation(otherChest->transform().position() - chest->transform().position());
    }
    VisualEffectHandler* barrier = GetBarrierHandler();
    // This needs the barrier still up and its aura shown. The hit that breaks the barrier takes
    // the general effect instead, and step 2 adds the shatter.
    if (barrierHit && subject->hasBarrier() && barrier) {
      if (VisualEffectHandler* h = SpawnAt(mBarrierHitEffectAsset, ground, rotation, 1.0f, false)) {
        mHitEffects.emplace_back(h);
        GameObject* from = EffectFirstChild(barrier);
        GameObject* to = EffectFirstChild(h);
        if (from && to) {
          // The barrier's shell was sized to the model, so its local position and scale are copied
          // to make the hit effect fit the same shell.
          to->transform().SetLocalPosition(from->transform().localPosition());
          to->transform().SetLocalScale(from->transform().localScale());
        }
      }
    } else {
      if (VisualEffectHandler* h = SpawnAt(mHitEffectAsset, ground, rotation, 1.0f, false)) mHitEffects.emplace_back(h);
    }
  }

  // 2. The barrier broke.
  if (barrierHit && !subject->hasBarrier()) {
    // hasBarrier is read as it stands now, so the damage must already have been taken off the
    // barrier when TakeDamage is called; otherwise the breaking hit would look like an ordinary
    // barrier hit.
    BattleSlowMotion::Begin(barrierBreakSlowDuration, barrierBreakSlowScale);
    if (layout) SpawnAt(mBarrierShatterEffectAsset, layout->chestSocket(), kDirectorNoRotation, 2.0f, false);
  }

  const BattlePawnView& view = subject->visualPawnView();
  if (damage.mIsFinalBlow) {
    // 3. The final blow: a voice line, and the camera cue by the pawn's significance.
    if (VisualRandom::Value() < hitVoiceOverOdds) PlayVoiceOverClip(PawnVoiceOverGroup::Type::Hit, false, false);
    DeathCameraCue(gameObject(), IsSignificantPawn(view));
  } else {
    // 4. Any other hit.
    if (!HasFlag(damage.mType, DamageType::Insignificant) && BattleHelper::IsEffectiveDamage(damage) &&
        VisualRandom::Value() < hitVoiceOverOdds) {
      // False for queue drops the line if another is playing, so quick hits do not pile up voices.
      // False for isMutable plays it whatever the voice-over setting says.
      PlayVoiceOverClip(PawnVoiceOverGroup::Type::Hit, false, false);
    }
    if (view.battleInfo().mTeam == 1 && VisualRandom::Value() < playerTakeDamageStareOdds) {
      const PawnModelLayout* other = instigator ? instigator->modelLayout() : nullptr;
      if (layout && other && other->chestSocket()) {
        // A stare is not important: it never cuts a head turn that is running.
        layout->StartHeadIK(other->chestSocket(), true, playerTakeDamageStareDuration);
      }
    }
  }

  // 5. The contact sound.
  if (damage.mContactDamage && mAudioClipGroup && layout) {
    const auto clip = PawnAudioClipGroup::Pick(mAudioClipGroup->hits, VisualRandom::Value());
    if (AudioSource* source = layout->audioSource(); source && clip) source->PlayOneShot(clip, 0.3f);
  }
}

void BattlePawnVisualDirector::DealDamage(const DataStructure::BattleDamage& damage) {
  BattlePawnVisualSubject* subject = pawn();
  if (!subject) return;
  // Contact alone is enough for the freeze. The camera cue below asks for more, so a contact hit
  // without effective damage still stops the animator for a moment.
  if (damage.mContactDamage) ApplyHitstop();
  const BattlePawnView& view = subject->visualPawnView();
  const bool ourSide = view.battleInfo().mTeam == 1;
  // The camera reacts to hits dealt by team 1 or by a boss. Final blows are left out, because
  // TakeDamage gives them a camera cue of their own.
  if (BattleHelper::IsEffectiveDamage(damage) && !damage.mIsFinalBlow && damage.mContactDamage &&
      (ourSide || (view.proxyDesc() && view.proxyDesc()->mIsBoss))) {
    BattlePawnVisualSubject* instigator = subject->VisualSubjectOf(damage.mInstigator);
    BattlePawnVisualSubject* target = subject->VisualSubjectOf(damage.mTarget);
    if (instigator && target) {
      glm::vec3 direction = target->visualPawnView().position() - instigator->visualPawnView().position();
      const float length = glm::length(direction);
      // Two pawns on the same spot have no direction between them. The zero vector stands in,
      // since dividing by a length of 0 would hand NaN to the camera.
      direction = length > 1e-6f ? direction / length : glm::vec3(0.0f);
      HitCameraCue(direction);
    }
  }
  if (damage.mIsFinalBlow && ourSide) MasterAudio::PlayMenuSfx(MenuSoundCollection::Type::Ding, 0.5f);
}

void BattlePawnVisualDirector::ApplyHitstop() {
  mHitstop = true;
  // A new hit during a freeze restarts the timer and does not add to it.
  mHitstopTimer = hitstopDuration;
  if (PawnModelLayout* layout = mModelLayout.Get()) {
    if (Animator* animator = layout->animator()) animator->SetSpeed(0.0f);
  }
}

void BattlePawnVisualDirector::OnBattleStateChange(BattleState state) {
  // Relies on the order of BattleState: EndCountdown and the values after it count as decided. An
  // earlier state clears the flag again, and TakeDamage then shows hit effects as before.
  mBattleDecided = state >= BattleState::EndCountdown;
  if (!mBattleDecided) return;
  for (const Ref<VisualEffectHandler>& effect : mHitEffects)
    if (VisualEffectHandler* h = effect.Get()) h->Dispose(0.0f);
  mHitEffects.clear();
}

void BattlePawnVisualDirector::OnBattlePaused(bool paused) {
  PawnModelLayout* layout = mModelLayout.Get();
  Animator* animator = layout ? layout->animator() : nullptr;
  if (!animator) return;
  // Resuming in the middle of a hitstop keeps the animator frozen. Update then counts down the
  // rest of the freeze and sets the speed back to 1.
  animator->SetSpeed(paused || mHitstop ? 0.0f : 1.0f);
}

void BattlePawnVisualDirector::ApplyHitSetback(const DataStructure::BattleDamage& damage, const glm::vec3& direction) {
  BattlePawnVisualSubject* subject = pawn();
  BattlePawnVisualSubject* attacker = subject ? subject->VisualSubjectOf(damage.mInstigator) : nullptr;
  if (!attacker) return;
  const float distance = SetbackDistance(attacker->weaponSubType());
  if (!(distance > 0.0f)) return;
  mHitBack = true;
  // An attacker with a proxy description pushes a third as far: weapon sub type 0 gives 0.45 *
  // 0.333, about 0.15 in place of 0.45.
  mHitBackDistance = attacker->visualPawnView().proxyDesc() ? distance * 0.333f : distance;
  mHitDirection = direction;
  mHitBackTimer = hitSetbackDuration;
  // The start is the present position, so a second hit during a setback goes on from where the
  // pawn has got to and does not jump back to the first start.
  mPreHitLocation = transform().position();
}

void BattlePawnVisualDirector::PlayDebuffEffect(float delay) {
  // The layout and its socket are looked up when the timer fires, not now, since the model may
  // have been replaced or removed by then.
  TimerEvents::Add(delay,
                   TimerEvents::Callback(this,
                                         [this] {
                                           const PawnModelLayout* layout = mModelLayout.Get();
                                           if (layout)
                                             SpawnAt(mDebuffEffectAsset, layout->groundSocket(), kDirectorNoRotation,
                                                     2.0f, true);
                                         }),
                   false);
}

// ---- battle effects

void BattlePawnVisualDirector::ApplyBattleEffect(DataStructure::BattleEffect& effect) {
  if (effect.mNoVisualEffect) return;
  PawnModelLayout* layout = mModelLayout.Get();
  if (!layout) return;
  GameObject* chest = layout->chestSocket();
  // For effects that last as long as their record. They get no timed end; the object is kept in
  // mVisualEffect, which is how RemoveBattleEffect finds it again.
  const auto persistent = [&](const std::shared_ptr<const Template>& asset, GameObject* socket) {
    if (effect.mVisualEffect) return;  // the record shows one already
    if (VisualEffectHandler* h = SpawnAt(asset, socket, kDirectorNoRotation, 0.0f, true)) {
      effect.mVisualEffect = Ref<GameObject>(&h->gameObject());
    }
  };
  switch (effect.mType) {
    case BattleEffectType::Heal:
      // This case tests the chest itself because it reads the socket's rotation before SpawnAt
      // could refuse a null socket. The other cases pass a fixed rotation and leave the test to
      // SpawnAt.
      if (chest) SpawnAt(mHealEffectAsset, chest, chest->transform().rotation(), 1.0f, false);
      break;
    case BattleEffectType::UltraCharge:
      SpawnAt(mGainUltraChargeEffectAsset, chest, kDirectorNoRotation, 1.0f, true);
      break;
    case BattleEffectType::Purge:
    case BattleEffectType::PurgeRandom:
      SpawnAt(mPurgeEffectAsset, chest, kDirectorNoRotation, 1.5f, true);
      break;
    case BattleEffectType::Expel:
    case BattleEffectType::ExpelRandom:
      SpawnAt(mExpelEffectAsset, chest, kDirectorNoRotation, 1.5f, true);
      break;
    case BattleEffectType::Poison:
      persistent(mPoisonEffectAsset, chest);
      break;
    case BattleEffectType::Burn:
      persistent(mBurnEffectAsset, chest);
      break;
    case BattleEffectType::Stun:
      // Set apart from the effect, so the animation plays even when the stun template did not
      // load. RemoveBattleEffect clears the flag.
      if (Animator* animator = layout->animator()) animator->SetBool("IsStun", true);
      persistent(mStunEffectAsset, layout->overheadSocket());
      break;
    default:
      break;
  }
}

void BattlePawnVisualDirector::RemoveBattleEffect(DataStructure::BattleEffect& effect) {
  if (effect.mType == BattleEffectType::Stun) {
    const PawnModelLayout* layout = mModelLayout.Get();
    if (Animator* animator = layout ? layout->animator() : nullptr) animator->SetBool("IsStun", false);
  }
  if (GameObject* visual = effect.mVisualEffect.Get()) {
    if (auto* h = visual->GetComponent<VisualEffectHandler>()) h->PauseDispose(0.5f);
  }
  // Emptied so that the same record can show an effect again if it is applied once more, since a
  // record that already holds one is skipped.
  effect.mVisualEffect = Ref<GameObject>();
}

void BattlePawnVisualDirector::SetVisible(bool visible) {
  mVisible = visible;
  // Hidden, the director's frame step does nothing: it sits out the frames until shown.
  SetUpdateSuspended(!visible);
  if (visible) return;
  // The slots are emptied as well as disposed of, so that later use creates new effects and does
  // not pick up ones that are ending.
  for (auto* slots : {&mGroundEffect, &mGroundEffectConstant}) {
    for (auto& slot : *slots) {
      if (VisualEffectHandler* h = slot.Get()) h->PauseDispose(0.5f);
      slot = Ref<VisualEffectHandler>();
    }
  }
  // mExclamationPlayed is left as it is, so showing the pawn again does not repeat the notice.
  if (VisualEffectHandler* h = mExclamation.Get()) h->PauseDispose(0.5f);
  mExclamation = Ref<VisualEffectHandler>();
}

// ---- ultras

void BattlePawnVisualDirector::UltraBlink() {
  // Queued, so the line waits for one that is playing and is not dropped, and mutable, so the
  // voice-over setting can silence it.
  if (VisualRandom::Value() < hitVoiceOverOdds) PlayVoiceOverClip(PawnVoiceOverGroup::Type::Special, true, true);
  PawnModelLayout* layout = mModelLayout.Get();
  if (!layout) return;
  if (layout->chestSocket() && mUltraCueAsset)
    SpawnAt(mUltraCueAsset, layout->chestSocket(), kDirectorNoRotation, 2.0f, false);
  if (mAudioClipGroup) {
    const auto clip = PawnAudioClipGroup::Pick(mAudioClipGroup->ultraBlink, VisualRandom::Value());
    if (AudioSource* source = layout->audioSource(); source && clip) source->PlayOneShot(clip, 1.0f);
  }
}

void BattlePawnVisualDirector::UltraFocus() { UltraCameraCue(gameObject()); }

// ---- voice-overs

void BattlePawnVisualDirector::PlayVoiceOverClip(PawnVoiceOverGroup::Type type, bool queue, bool isMutable) {
  if (isMutable && !LocalSettings::voiceOverEnabled()) return;
  // A line that may not queue is dropped here. A queued one goes on to the routine, which waits
  // frame by frame until the flag is clear.
  if (mPlayingVoiceOverClip && !queue) return;
  StartRoutine(PlayVoiceOverClipRoutine(type, queue));
}

Routine BattlePawnVisualDirector::PlayVoiceOverClipRoutine(PawnVoiceOverGroup::Type type, bool queue) {
  while (queue && mPlayingVoiceOverClip) co_await NextFrame();
  // Read after the wait, because the subject may have gone while the line was queued.
  BattlePawnVisualSubject* subject = pawn();
  const PawnTable::Data* row = subject ? subject->visualPawnView().heroData() : nullptr;
  if (!row) co_return;
  // Set before playback first suspends, so other queued lines that wake in the same frame see it
  // and go on waiting.
  mPlayingVoiceOverClip = true;
  // The flag is cleared however the playback ends: finished, or stopped with the object
  // leaving the hierarchy (a director being destroyed is not written to).
  struct Clear {
    Ref<BattlePawnVisualDirector> self;
    ~Clear() {
      if (BattlePawnVisualDirector* director = self.Get()) director->mPlayingVoiceOverClip = false;
    }
  } clear{Ref<BattlePawnVisualDirector>(this)};
  co_await PawnVoiceHelper::PlayVoiceOverClipProcess(UIStatics::menuAudio(), *row, type, 0.0f);
}

// ---- rig animation events

void BattlePawnVisualDirector::OnShouldPlayWhooshAudio() {
  PawnModelLayout* layout = mModelLayout.Get();
  if (!layout || !mAudioClipGroup) return;
  if (const PawnGeneralInfo* info = layout->generalInfo(); info && info->noWhoosh) return;
  const auto clip = PawnAudioClipGroup::Pick(mAudioClipGroup->whooshes, VisualRandom::Value());
  if (AudioSource* source = layout->audioSource(); source && clip) source->PlayOneShot(clip, 0.6f);
}

// Creates the effect the first time it is needed and pauses its steady emission, so that particles
// come from the bursts OnFootTouchGround asks for. If it could not be made, or has gone since, the
// next footstep tries again.
VisualEffectHandler* BattlePawnVisualDirector::GroundEffectSlot(GroundEffectType type, const char* asset) {
  auto& slot = mGroundEffect[static_cast<size_t>(type)];
  if (!slot) {
    VisualEffectHandler* h = Traced(VisualEffectHandler::Create(kEffectBundle, asset, &gameObject(), true));
    if (h) h->PauseEmission();
    slot = Ref<VisualEffectHandler>(h);
  }
  return slot.Get();
}

void BattlePawnVisualDirector::OnFootTouchGround() {
  PawnModelLayout* layout = mModelLayout.Get();
  if (!layout) return;
  const GroundSurfaceType surface = layout->groundSurface();
  if (mAudioClipGroup) {
    const auto clip = mAudioClipGroup->GetFootstepClip(surface, VisualRandom::Value());
    if (AudioSource* source = layout->audioSource(); source && clip) {
      // The volume is drawn anew for every step, so that repeated footsteps do not sound
      // identical.
      source->PlayOneShot(clip, VisualRandom::Range(0.5f, 0.7f));
    }
  }
  VisualEffectHandler* burst = nullptr;
  if (surface == GroundSurfaceType::Water) {
    burst = GroundEffectSlot(GroundEffectType::Splashy, "E_Splash");
  } else if (surface != GroundSurfaceType::Nothing) {
    burst = GroundEffectSlot(GroundEffectType::Dusty, "E_Movement_Dust");
  }
  if (burst) burst->BurstEmit(1);
}

void BattlePawnVisualDirector::OnShouldPlayTrail(const std::string& key) {
  PawnModelLayout* layout = mModelLayout.Get();
  if (!layout || key.empty()) return;
  // A key is an optional 'o' for the off hand, a kind letter and an optional number. "l0.5" is
  // kind l with 0.5, and "os90" is kind s for the off hand with 90. Kinds other than l, r and s
  // are ignored.
  const bool offhand = key[0] == 'o';
  const size_t i = offhand ? 1 : 0;
  if (key.size() <= i) return;  // "o" alone
  const float v = TrailKeyNumber(key, i);
  const char kind = key[i];
  if (kind == 'l' || kind == 'r') {
    const auto& asset = mWeaponTrailTemplates[kind == 'l' ? 1 : 0];
    GameObject* chest = layout->chestSocket();
    if (!asset || !chest) return;
    if (VisualEffectHandler* h = SpawnAt(asset, chest, kDirectorNoRotation, 3.0f, false)) {
      // The number is an increase over full size: 0.5 gives a scale of 1.5, and a key without a
      // number keeps 1.
      h->transform().SetLocalScale(glm::vec3(v + 1.0f));
    }
  } else if (kind == 's') {
    const auto& asset = mWeaponTrailTemplates[2];
    if (!asset) return;
    // The search goes from the handle of the hand in question to the layout's equip socket and at
    // last to the chest, so a rig without handle sockets can still show the trail.
    GameObject* socket = offhand ? layout->offhandHandleSocket() : layout->weaponHandleSocket();
    if (!socket) socket = layout->EquipWeaponHandleSocket();
    if (!socket) socket = layout->chestSocket();
    if (!socket) return;
    // For this kind the number is an angle in degrees about the up axis. Multiplied on the right,
    // it applies in the model's own frame: 90 turns the trail a quarter turn away from where the
    // model faces.
    const glm::quat turn = glm::angleAxis(glm::radians(v), glm::vec3(0.0f, 1.0f, 0.0f));
    SpawnAt(asset, socket, layout->transform().rotation() * turn, 3.0f, false);
  }
}

// ---- the camera director

void BattlePawnVisualDirector::DeathCameraCue(GameObject& focus, bool significant) {
  BattleCameraDirector* camera = BattleStatics::director();
  if (!camera) return;
  // Slow motion, zoom and focus are given the same duration and arrival time, so that they act as
  // one cue. Values added for one kind of death need a counterpart for the other.
  const float rate = significant ? significantDeathSlowRate : minionDeathSlowRate;
  const float duration = significant ? significantDeathSlowDuration : minionDeathSlowDuration;
  const float arrive = significant ? significantDeathSlowArriveDuration : minionDeathSlowArriveDuration;
  const float decay = significant ? significantDeathSlowDecayDuration : minionDeathSlowDecayDuration;
  camera->DoSlowMotion(rate, duration, arrive, decay);
  camera->Zoom(significant ? significantDeathZoomFovOffset : minionDeathZoomFovOffset, duration, arrive, decay);
  camera->Focus(&focus.transform(), significant ? significantDeathFocusWeight : minionDeathFocusWeight, duration,
                arrive);
}

void BattlePawnVisualDirector::HitCameraCue(const glm::vec3& direction) const {
  if (BattleCameraDirector* camera = BattleStatics::director()) camera->Offset(direction, hitOffset, 0.0f, 0.1f);
}

void BattlePawnVisualDirector::UltraCameraCue(GameObject& focus) {
  BattleCameraDirector* camera = BattleStatics::director();
  if (!camera) return;
  camera->DoSlowMotion(playerUltraSlowRate, playerUltraDuration, playerUltraArriveDuration, playerUltraDecayDuration);
  camera->Zoom(playerUltraZoomFovOffset, playerUltraDuration, playerUltraArriveDuration, playerUltraDecayDuration);
  // The focus gets an arrival time of 0, where the slow motion and the zoom use
  // playerUltraArriveDuration.
  camera->Focus(&focus.transform(), playerUltraFocusWeight, playerUltraDuration, 0.0f);
}

void BattlePawnVisualDirector::OnBeat(int32_t /*period*/, int32_t /*beat*/) {}

namespace {

// One record serves the directors of the whole process, so the counts are totals and not figures
// for a single pawn. live holds the traced effects not yet seen to be gone.
struct DirectorEffectTrace {
  bool on = false;
  uint64_t spawned = 0;
  uint64_t disposed = 0;
  std::vector<Ref<VisualEffectHandler>> live;
};

DirectorEffectTrace& DirectorTrace() {
  static DirectorEffectTrace trace;
  return trace;
}

}  // namespace

// Assigning a fresh record resets the counts and the list, whether tracing is turned on or off.
// Effects created before the call are not counted.
void BattlePawnVisualDirector::SetEffectTracing(bool on) { DirectorTrace() = DirectorEffectTrace{on}; }

// Hands the effect back unchanged, null included, so that it can wrap a creation call in place.
VisualEffectHandler* BattlePawnVisualDirector::Traced(VisualEffectHandler* effect) {
  DirectorEffectTrace& trace = DirectorTrace();
  if (trace.on && effect) {
    ++trace.spawned;
    trace.live.emplace_back(effect);
  }
  return effect;
}

std::string BattlePawnVisualDirector::TraceLine() {
  DirectorEffectTrace& trace = DirectorTrace();
  // Disposals are not reported as they happen. Each call counts the references that have turned
  // empty and removes them, so none is counted twice. With 5 effects spawned and 2 of them gone,
  // the line reads "effects spawned 5 disposed 2".
  trace.disposed +=
      static_cast<uint64_t>(std::erase_if(trace.live, [](const Ref<VisualEffectHandler>& e) { return !e; }));
  return fmt::format("effects spawned {0} disposed {1}", trace.spawned, trace.disposed);
}

// The strings are the names the registry knows these fields by. They are separate from the C++
// names, so renaming a field does not change them.
void BattlePawnVisualDirector::Register() {
  ComponentRegistry::Register<BattlePawnVisualDirector>("BattlePawnVisualDirector")
      .Property("hitstopDuration", &BattlePawnVisualDirector::hitstopDuration)
      .Property("hitSetbackDuration", &BattlePawnVisualDirector::hitSetbackDuration)
      .Property("hitOffset", &BattlePawnVisualDirector::hitOffset);
}
