#include "battle/presentation/PawnGroundTag.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "battle/BattleEffect.h"
#include "battle/BattleEffectSpan.h"
#include "battle/BattleHelper.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/GaugeMesh.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnModelLayout.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

// hp over total, 0 for a total that is not above 0 (a unit without maximum hit points).
float GroundTagShare(float part, float total) { return total > 0.0f ? part / total : 0.0f; }

// Mathf::Approximately, answered at once for the common unchanged value: equal finite
// values always are (their difference is 0); infinities and NaN take the full test.
bool GroundTagSame(float a, float b) { return (a == b && std::isfinite(a)) || Mathf::Approximately(a, b); }

GaugeMesh* GroundTagGaugeAt(GameObject* root, const char* path) {
  GameObject* node = root ? root->Find(path) : nullptr;
  return node ? node->GetComponent<GaugeMesh>() : nullptr;
}

}  // namespace

PawnGroundTag* PawnGroundTag::Create(BattlePawnView& pawn, PawnModelLayout* rig, bool isBoss) {
  if (isBoss) {
    const PawnGeneralInfo* info = rig ? rig->generalInfo() : nullptr;
    if (!info || !info->hasGroundTag) return nullptr;
  }
  std::shared_ptr<const Template> source = Resources::Load(kTemplate);
  if (!source) return nullptr;
  GameObject* object = Instantiate(*source);
  PawnGroundTag* tag = object ? object->GetComponent<PawnGroundTag>() : nullptr;
  if (!tag) {
    if (object) Object::Destroy(object);
    return nullptr;
  }
  tag->Setup(pawn, rig);
  return tag;
}

GaugeMesh* PawnGroundTag::fill() const { return mFill.Get(); }
GaugeMesh* PawnGroundTag::barrier() const { return mBarrier.Get(); }
GaugeMesh* PawnGroundTag::actionRing() const { return mActionRing.Get(); }
GaugeMesh* PawnGroundTag::status() const { return mStatus.Get(); }

void PawnGroundTag::Setup(BattlePawnView& pawn, PawnModelLayout* rig) {
  mPawn = BattlePawnHandle(&pawn);
  mRig = rig;
  mBound = true;
  mHpPerBar = static_cast<float>(BattlePersistentInfo::averageLevel()) * 80.0f + 250.0f;

  GameObject& self = gameObject();
  mPivot = self.FindDeep("Pivot");
  GameObject* pivot = mPivot.Get();
  mFill = GroundTagGaugeAt(pivot, "Fill");
  mBarrier = GroundTagGaugeAt(pivot, "Barrier");
  mActionRing = GroundTagGaugeAt(pivot, "AutoCooldown/Fill");
  mStatus = GroundTagGaugeAt(pivot, "Status");
  mBarTemplate = pivot ? pivot->Find("BarTemplate") : nullptr;
  if (GameObject* bar = mBarTemplate.Get()) bar->SetActive(false);

  const float maxHp = pawn.currentAttributes().mMaxHitpoints;
  mCurHp = pawn.hitpoints();
  mCurBarrier = 0.0f;
  if (GaugeMesh* f = fill()) {
    f->SetFillAmount(GroundTagShare(mCurHp, maxHp));
    f->SetColor(pawn.battleInfo().mTeam == 1 ? allyColor : enemyColor);
  }
  if (GaugeMesh* b = barrier()) b->SetFillAmount(0.0f);
  if (GaugeMesh* ring = actionRing()) {
    ring->SetFillAmount(1.0f);
    mRingFill = ring->fillAmount();
  }
  if (GaugeMesh* s = status()) s->gameObject().SetActive(false);

  if (pivot) {
    const float radius = rig ? rig->radius() : referenceRadius;
    const float scale = std::max(radius - referenceRadius, 0.0f) * scaleOverRadius + 1.0f;
    pivot->transform().SetLocalScale(pivot->transform().localScale() * scale);
  }
  // The dividers the first drawing will show for this total are copied now, hidden (as
  // the template is): drawing them then shows them without copying any in a frame.
  if (GameObject* bar = mBarTemplate.Get(); bar && pivot) {
    const auto count = static_cast<size_t>(std::max(BarCount(maxHp, mHpPerBar), 0));
    while (mBars.size() < count) {
      GameObject* copy = Instantiate(*bar, pivot, false);
      if (!copy) break;
      mBars.emplace_back(copy);
    }
  }
  Place(mPawn.Get());
  StartRoutine(DrawBarsLater());
}

Routine PawnGroundTag::DrawBarsLater() {
  co_await WaitSeconds(barsDelay);
  if (const BattlePawnView* pawn = mPawn.Get()) RefreshBars(pawn->currentAttributes().mMaxHitpoints);
}

void PawnGroundTag::Place(const BattlePawnView* pawn) {
  if (!pawn) return;
  const PawnModelLayout* rig = mRig.Get();
  const glm::quat r = rig ? rig->groundRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const GameObject* root = rig ? rig->modelRoot() : nullptr;
  const GameObject* ground = rig ? rig->groundSocket() : nullptr;
  // The tag stands offset towards the rotation's back: the offset is worked out again
  // only for a new rotation (most frames have none).
  const bool turned = !mPlaced || std::memcmp(&r, &mPlacedRotation, sizeof r) != 0;
  if (turned) {
    mPlaced = true;
    mPlacedRotation = r;
    mPlacedOffset = (r * glm::vec3(0.0f, 0.0f, -1.0f)) * offset;
  }
  // While neither the model root nor the ground socket moved on from the poses last
  // read, the foot point is the last one: only their pose versions are read then. A
  // new rotation reads it again (from the positions the transforms keep).
  if (turned || !root || !ground || root->transform().poseVersion() != mRootPose ||
      ground->transform().poseVersion() != mGroundPose) {
    // The pawn's own position only fills what the rig's model root and ground socket
    // do not give (most rigs have both).
    glm::vec3 at = root && ground ? glm::vec3(0.0f) : pawn->position();
    if (root) {
      const glm::vec3 p = root->transform().position();
      at.x = p.x;
      at.z = p.z;
    }
    if (ground) at.y = ground->transform().position().y;
    // Read after the world positions: any later change then moves a version on. A
    // transform without a parent derives no position, so it is read afresh each time.
    mRootPose = root && root->transform().parent() ? root->transform().poseVersion() : 0;
    mGroundPose = ground && ground->transform().parent() ? ground->transform().poseVersion() : 0;
    mPlacedPosition = at + mPlacedOffset;
  }
  Transform& t = transform();
  t.SetLocalRotation(r);
  t.SetLocalPosition(mPlacedPosition);
}

int PawnGroundTag::BarCount(float total, float hpPerBar) {
  if (!(hpPerBar > 0.0f) || !(total > 0.0f)) return 0;
  const float blocks = std::floor(total / hpPerBar);
  int n = blocks >= static_cast<float>(maxBars + 1) ? maxBars + 1 : static_cast<int>(blocks);
  if (std::fmod(total, hpPerBar) < 0.2f * hpPerBar) --n;
  return std::min(n, maxBars);
}

void PawnGroundTag::RefreshBars(float total) {
  const int n = BarCount(total, mHpPerBar);
  GameObject* pivot = mPivot.Get();
  GameObject* barTemplate = mBarTemplate.Get();
  for (int k = 1; k <= n && pivot && barTemplate; ++k) {
    const auto index = static_cast<size_t>(k - 1);
    GameObject* bar = index < mBars.size() ? mBars[index].Get() : nullptr;
    if (!bar) {
      bar = Instantiate(*barTemplate, pivot, false);
      if (!bar) break;
      if (index < mBars.size()) mBars[index] = bar;
      else mBars.emplace_back(bar);
    }
    bar->SetActive(true);
    const float degrees = -fanAngle * 0.5f + static_cast<float>(k) * (fanAngle / static_cast<float>(n));
    bar->transform().SetLocalRotation(glm::angleAxis(degrees * Mathf::kDeg2Rad, glm::vec3(0.0f, 0.0f, 1.0f)));
  }
  for (size_t i = static_cast<size_t>(std::max(n, 0)); i < mBars.size(); ++i)
    if (GameObject* bar = mBars[i].Get()) bar->SetActive(false);
}

std::vector<GameObject*> PawnGroundTag::activeBars() const {
  std::vector<GameObject*> out;
  for (const auto& bar : mBars)
    if (GameObject* b = bar.Get(); b && b->activeSelf()) out.push_back(b);
  return out;
}

namespace {

// What a tag reads of its pawn, through the view.
struct AnyPawnFacts {
  const BattlePawnView& pawn;
  std::size_t effectCount() const { return pawn.battleEffectCount(); }
  const DataStructure::BattleEffect& effect(std::size_t i) const { return pawn.battleEffect(i); }
  float barrierHp() const { return pawn.barrierHp(); }
  float hitpoints() const { return pawn.hitpoints(); }
  float maxHitpoints() const { return pawn.currentAttributes().mMaxHitpoints; }
  float lastActTime() const { return pawn.lastActTime(); }
  float earliestNextActTime() const { return pawn.earliestNextActTime(); }
};

// What a tag reads of its pawn each frame, from one call of the view.
struct FrameFacts {
  const BattlePawnView& pawn;
  const BattlePawnView::GroundTagFacts& facts;
  std::size_t effectCount() const { return facts.effectCount; }
  const DataStructure::BattleEffect& effect(std::size_t i) const {
    return facts.effects ? *facts.effects[i] : pawn.battleEffect(i);
  }
  float barrierHp() const { return facts.barrierHp; }
  float hitpoints() const { return facts.hitpoints; }
  float maxHitpoints() const { return facts.maxHitpoints; }
  float lastActTime() const { return facts.lastActTime; }
  float earliestNextActTime() const { return facts.earliestNextActTime; }
};

// The badge for a living pawn's effects.
template <class Facts>
PawnGroundTag::State LivingStatusOf(const Facts& pawn) {
  using State = PawnGroundTag::State;
  int positive = 0;
  int negative = 0;
  const std::size_t count = pawn.effectCount();
  for (std::size_t i = 0; i < count; ++i) {
    const DataStructure::BattleEffect& effect = pawn.effect(i);
    if (effect.mSpan == BattleEffectSpan::ControlledByScript && effect.mInputValue <= 0.001f) continue;
    if (BattleHelper::Effect::IsPositive(effect.mType)) ++positive;
    if (BattleHelper::Effect::IsNegative(effect.mType)) ++negative;
  }
  if (positive > 0 && negative > 0) return positive >= negative ? State::MixBuff : State::MixDebuff;
  if (positive > 0) return positive >= 3 ? State::ManyBuff : State::FewBuff;
  if (negative > 0) return negative >= 3 ? State::ManyDebuff : State::FewDebuff;
  return State::Nothing;
}

}  // namespace

PawnGroundTag::State PawnGroundTag::StatusOf(const BattlePawnView* pawn) {
  if (!pawn || !pawn->alive()) return State::Nothing;
  return LivingStatusOf(AnyPawnFacts{*pawn});
}

void PawnGroundTag::RefreshStatus(State next) {
  if (next == mState) return;
  mState = next;
  GaugeMesh* badge = status();
  if (!badge) return;
  const std::string* sprite = nullptr;
  switch (next) {
    case State::ManyBuff:
      sprite = &mManyBuffSprite;
      break;
    case State::FewBuff:
      sprite = &mFewBuffSprite;
      break;
    case State::ManyDebuff:
      sprite = &mManyDebuffSprite;
      break;
    case State::FewDebuff:
      sprite = &mFewDebuffSprite;
      break;
    case State::MixBuff:
      sprite = &mMixBuffSprite;
      break;
    case State::MixDebuff:
      sprite = &mMixDebuffSprite;
      break;
    case State::None:
    case State::Nothing:
      break;
  }
  badge->gameObject().SetActive(sprite != nullptr);
  if (sprite) badge->SetSprite(*sprite);
}

void PawnGroundTag::Update() {
  if (!mBound) return;
  if (const BattlePawnView* pawn = mPawn.Get()) {
    const BattlePawnView::GroundTagFacts facts = pawn->groundTagFacts();
    if (facts.alive) {
      Place(pawn);
      Draw(FrameFacts{*pawn, facts});
      return;
    }
  }
  mBound = false;
  Object::Destroy(&gameObject());
}

template <class Facts>
void PawnGroundTag::Draw(const Facts& pawn) {
  if (const State next = LivingStatusOf(pawn); next != mState) RefreshStatus(next);

  const float b = pawn.barrierHp();
  const float hp = pawn.hitpoints();
  const float m = pawn.maxHitpoints();
  const bool barrierChanged = !GroundTagSame(b, mCurBarrier);
  if (barrierChanged || !GroundTagSame(hp, mCurHp)) {
    mCurBarrier = b;
    mCurHp = hp;
    // A unit with neither barrier nor maximum hit points draws an empty gauge.
    if (GaugeMesh* f = fill()) f->SetFillAmount(GroundTagShare(hp, b + m));
    if (GaugeMesh* barrierFill = barrier()) {
      barrierFill->gameObject().SetActive(b > 0.5f);
      if (b > 0.5f) barrierFill->SetFillAmount(GroundTagShare(hp + b, b + m));
    }
    if (barrierChanged) RefreshBars(b + m);
  }

  if (const BattleModeBase* mode = BattleStatics::battleMode()) {
    const float last = pawn.lastActTime();
    const float span = pawn.earliestNextActTime() - last;
    // An action due at once (no span) shows a full ring. The ring keeps its fill while
    // a due action waits (the same clamped value): the gauge is not read then.
    const float fill = std::clamp(span > 0.0f ? (mode->elapsedTime() - last) / span : 1.0f, 0.0f, 1.0f);
    if (!(fill == mRingFill))
      if (GaugeMesh* ring = actionRing()) {
        ring->SetFillAmount(fill);
        mRingFill = ring->fillAmount();
      }
  }
}

void PawnGroundTag::Register() {
  using T = PawnGroundTag;
  ComponentRegistry::Register<T>("PawnGroundTag")
      .Property("mManyBuffSprite", &T::mManyBuffSprite)
      .Property("mFewBuffSprite", &T::mFewBuffSprite)
      .Property("mManyDebuffSprite", &T::mManyDebuffSprite)
      .Property("mFewDebuffSprite", &T::mFewDebuffSprite)
      .Property("mMixBuffSprite", &T::mMixBuffSprite)
      .Property("mMixDebuffSprite", &T::mMixDebuffSprite);
}
