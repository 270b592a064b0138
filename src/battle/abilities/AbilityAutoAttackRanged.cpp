/*
 * Reads the shot's style from parameter lines and carries each shot from clip event to hit. A
 * gathered missile waits in `mEffect` between the begin event and the trigger; whether that
 * reference is live at the trigger decides between a flight and a beam. A flight hits later
 * through the arrival callback, a beam hits within the trigger, and both meet in
 * OnShouldApplyDamage. The beam object is kept and stretched anew for later shots.
 */
#include "battle/abilities/AbilityAutoAttackRanged.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "battle/abilities/AutoAct.h"
#include "battle/abilities/ProjectileWithPull.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PathRenderer.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/ExtensionFunctions.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateAsset.h"
#include "tables/PawnTable.h"

namespace {
// A field such as " 12.5" with a carriage return at its end comes out as "12.5".
std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

float Number(std::string_view key, std::string_view field) {
  const std::string text = Trimmed(field);
  float value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be the number: "10.5" passes, while "10.5x", an empty field and a value
  // out of float range throw.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    throw std::runtime_error(fmt::format("\"{}\" needs a number, not \"{}\"", key, text));
  return value;
}

std::shared_ptr<ABM::Request> RequestOf(std::string_view key, const std::vector<std::string_view>& fields) {
  if (fields.size() < 2) throw std::runtime_error(fmt::format("\"{}\" needs a bundle and an asset", key));
  return ABM::Prepare<TemplateAsset>(Trimmed(fields[0]), Trimmed(fields[1]));
}

glm::vec3 ChestOf(BattlePawn& pawn) {
  PawnModelLayout* model = pawn.modelLayout();
  GameObject* chest = model ? model->chestSocket() : nullptr;
  return chest ? chest->transform().position() : pawn.position();
}
}  // namespace

AbilityAutoAttackRanged::AbilityAutoAttackRanged() : mSelf(std::make_shared<AbilityAutoAttackRanged*>(this)) {}

AbilityAutoAttackRanged::~AbilityAutoAttackRanged() = default;

void AbilityAutoAttackRanged::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  if (key == "effect") {
    mEffectRequest = RequestOf(key, fields);
  } else if (key == "path_effect") {
    mPathAsset = RequestOf(key, fields);
    mPathStyle = true;  // a beam shooter, also while its effect cannot be had
  } else if (key == "hit_effect") {
    mHitEffectRequest = RequestOf(key, fields);
  } else if (key == "projectile") {
    if (fields.size() < 2) throw std::runtime_error("\"projectile\" needs a dispatch speed and a pull");
    mDispatchSpeed = Number(key, fields[0]);
    mPull = Number(key, fields[1]);
  } else {
    BattleAbility::SerializeLine(key, fields);
  }
}

void AbilityAutoAttackRanged::OnInit() {
  if (!mPawn) return;
  if (!LoadClips()) {
    const PawnTable::Data* row = mPawn->heroData();
    // Only logged, since OnActivate can still shoot without clips. The kind is given as 0 for a
    // unit without a row.
    Log::Error("Pawn Attack Clips Error: {0}", row ? row->mKind : 0);
  }
}

void AbilityAutoAttackRanged::OnActivate() {
  mActEnded = false;
  if (PlayNextClip([this] { OnGather(); }, [this] { OnUnleash(); }, [this] { OnActEnd(); })) return;
  // Nothing to play: no missile can gather, so the shot is a beam or an instant hit.
  mEffect = nullptr;
  BattlePawn* victim = target();
  if (victim && victim->alive()) {
    OnUnleash();
    // In beam style OnUnleash has hit already; in the other style, with `mEffect` empty, it does
    // nothing, so the hit is made here.
    if (!mPathStyle) OnShouldApplyDamage(nullptr);
  }
  mActEnded = true;
}

void AbilityAutoAttackRanged::OnGather() {
  // Cleared first, so an early return leaves no missile of an earlier act for OnUnleash to send.
  mEffect = nullptr;
  PawnModelLayout* model = mPawn ? mPawn->modelLayout() : nullptr;
  if (!model || !mEffectRequest) return;
  VisualEffectHandler* handler = PlayEffectAttachedToTransformWithHandler(mEffectRequest, model->spellSocket());
  if (handler) handler->TransitionIn(VisualEffectHandler::TransitionStyle::GroupScale);
  mEffect = handler;
}

void AbilityAutoAttackRanged::OnUnleash() {
  BattlePawn* victim = target();
  const bool living = victim && victim->alive();
  // A gathered missile goes first, even when a beam is set as well.
  if (VisualEffectHandler* missile = mEffect.Get()) {
    // Letting go of the missile here keeps OnDeactivate from fading it in flight when the act
    // ends.
    mEffect = nullptr;
    if (!living) {
      missile->Dispose(0.5f);
      return;
    }
    GameObject* object = &missile->gameObject();
    DetachFromTransform(*object);
    auto* projectile = ExtensionFunctions::AddMissingComponent<ProjectileWithPull>(object);
    if (!projectile) return;
    // The second speed is half the first: the default 10 goes with 5.
    projectile->SetParameters(mDispatchSpeed, mDispatchSpeed * 0.5f, mPull);
    // The callback captures nothing and gets the ability as an argument; null means the ability is
    // gone, and the missile just fades.
    projectile->Setup(
        &victim->gameObject(), mSelf, +[](AbilityAutoAttackRanged** alive, GameObject* arrived, const glm::vec3&) {
          if (alive) {
            (*alive)->OnShouldApplyDamage(arrived);
          } else if (auto* handler = arrived ? arrived->GetComponent<VisualEffectHandler>() : nullptr) {
            handler->Dispose(0.5f);
          }
        });
    return;
  }
  mEffect = nullptr;
  if (!living || !mPathStyle) return;
  const glm::vec3 from = ChestOf(*mPawn);
  // The beam is made once and reused; while the asset is unfinished or the beam object has gone,
  // the next shot tries again.
  if (!mPath && mPathAsset && mPathAsset->finished()) {
    if (GameObject* beam = PlayEffectAtPosition(mPathAsset, from, glm::quat(1, 0, 0, 0), false, 0.0f))
      mPath = beam->GetComponent<PathRenderer>();
  }
  if (PathRenderer* path = mPath.Get()) path->Setup(from, ChestOf(*victim));
  // A beam whose effect has not loaded still hits.
  OnShouldApplyDamage(nullptr);
}

void AbilityAutoAttackRanged::OnShouldApplyDamage(GameObject* missile) {
  if (missile) {
    if (auto* handler = missile->GetComponent<VisualEffectHandler>()) handler->Dispose(0.5f);
  }
  // Not a contact hit, unlike the melee one.
  HitTarget(false);
}

// True when a hit effect was placed on the victim, or else when a beam object exists; an
// unfinished effect request falls through to the beam test.
bool AbilityAutoAttackRanged::PlaySpecificHitEffect(DataStructure::BattleDamage& /*damage*/) {
  BattlePawn* victim = target();
  if (mHitEffectRequest && mHitEffectRequest->finished() && victim) {
    PawnModelLayout* model = victim->modelLayout();
    GameObject* chest = model ? model->chestSocket() : nullptr;
    const glm::vec3 at = chest ? chest->transform().position() : victim->position();
    const glm::quat rotation = chest ? chest->transform().rotation() : glm::quat(1, 0, 0, 0);
    if (VisualEffectHandler* handler = PlayEffectAtPositionWithHandler(mHitEffectRequest, at, rotation)) {
      handler->Dispose(1.0f);
      return true;
    }
  }
  return mPath.Get() != nullptr;
}

void AbilityAutoAttackRanged::OnDeactivate(bool /*abort*/) {
  if (mPawn) AutoAct::Unsubscribe(*mPawn, this);
  // Still set only when the act stops between gathering and release.
  if (VisualEffectHandler* missile = mEffect.Get()) missile->Dispose(0.5f);
  mEffect = nullptr;
}

bool AbilityAutoAttackRanged::hasPath() const { return mPath.Get() != nullptr; }
