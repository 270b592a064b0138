/*
 * Swaps hero models in and out of one stage slot and plays running, attacks, hits and death on
 * them. Setting a hero or table rows records the source and requests its model; the arrival
 * callback then replaces the old model, sets up the rig and applies the position and running flag
 * stored meanwhile. A request serial ties both halves together: a new request or a removal raises
 * it, and a callback holding an older number does nothing. Callbacks keep only weak pointers to
 * the slot, so it has to be owned by a shared_ptr for them to reach it.
 */
#include "hub/ExpeditionPawn.h"

#include <limits>
#include <string>

#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/AnimationHolder.h"
#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/TimerEvents.h"
#include "core/VisualRandom.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"

namespace {
const char* const kEffectsBundle = "effects";
}

ExpeditionPawn::ExpeditionPawn(Component* owner, GameObject* pedestal) : mOwner(owner), mPedestal(pedestal) {}

ExpeditionPawn::~ExpeditionPawn() { RemoveModel(); }

void ExpeditionPawn::SetPosition(float position) {
  mPosition = position;
  if (GameObject* model = mModelRoot.Get()) model->transform().SetLocalPosition({0.0f, 0.0f, position});
}

void ExpeditionPawn::SetPawn(const std::shared_ptr<Wrapper::Pawn>& pawn) {
  // A slot filled from table rows has a null mPawn, so a null hero would look unchanged there; the
  // mPawnData test lets that call through to remove the model.
  if (pawn == mPawn && !mPawnData) return;
  mPawn = pawn;
  mPawnData.reset();
  mWeaponData.reset();
  if (!pawn) {
    RemoveModel();
    return;
  }
  const auto& row = pawn->data();
  if (!row) {
    Log::Warning("expedition stage: hero " + std::to_string(pawn->kind()) + " has no table row");
    RemoveModel();
    return;
  }
  RequestModel(row->mModelBundleName, pawn->GetModelAssetName());
}

void ExpeditionPawn::SetPawn(const std::shared_ptr<PawnTable::Data>& pawnData,
                             const std::shared_ptr<GearTable::Data>& weaponData) {
  if (!mPawn && pawnData == mPawnData && weaponData == mWeaponData) return;
  mPawn.reset();
  mPawnData = pawnData;
  mWeaponData = weaponData;
  if (!pawnData) {
    RemoveModel();
    return;
  }
  RequestModel(pawnData->mModelBundleName, pawnData->mModelBundleAssetName);
}

void ExpeditionPawn::RequestModel(const std::string& bundle, const std::string& asset) {
  const unsigned serial = ++mRequestSerial;
  std::weak_ptr<ExpeditionPawn> weak = weak_from_this();
  ABM::RequestFinishCallback callback{Ref<Object>(mOwner), [weak, serial](const std::shared_ptr<Asset>& loaded) {
                                        const auto self = weak.lock();
                                        // The first request carries serial 1 and the next one 2,
                                        // so if the first model arrives late it fails this test
                                        // and leaves the newer request's loading flag alone.
                                        if (!self || self->mDisposed || serial != self->mRequestSerial) return;
                                        // Cleared before the result is checked, so a failed load
                                        // also ends loading() and the stage's TeamLoaded does not
                                        // wait for it.
                                        self->mLoading = false;
                                        const auto model = std::dynamic_pointer_cast<TemplateAsset>(loaded);
                                        if (!model || !model->get()) {
                                          Log::Warning("expedition stage: a hero model did not load");
                                          return;
                                        }
                                        self->OnModelArrived(Instantiate(model->get(), self->mPedestal.Get()));
                                      }};
  // Set ahead of Prepare, so that a callback run from inside that call could clear the flag
  // without it being set again afterwards.
  mLoading = true;
  if (!ABM::Prepare<TemplateAsset>(bundle, asset, std::move(callback))) {
    mLoading = false;
    Log::Warning("expedition stage: no model bundle " + bundle);
  }
}

void ExpeditionPawn::OnModelArrived(GameObject* model) {
  if (!model) return;
  // The previous model stays on the pedestal until its successor has been instantiated, and only
  // goes here. The serial this raises no longer matters to the arriving request, which has passed
  // its check.
  RemoveModel();
  mModelRoot = Ref<GameObject>(model);
  ExtensionFunctions::SetUseLightProbes(model, LightProbeUsage::Off);
  PawnModelLayout* layout = model->AddComponent<PawnModelLayout>();
  std::shared_ptr<GearTable::Data> weapon = mWeaponData;
  if (mPawn) {
    // A hero's main loadout decides the weapon; mWeaponData serves models built from table rows,
    // and is null when a hero is set.
    if (const auto loadout = mPawn->mainLoadout()) weapon = loadout->weaponData();
  }
  if (!layout || !layout->Setup(mPawn.get(), weapon.get())) {
    Log::Warning("expedition stage: a hero model has no rig");
    Object::Destroy(model);
    mModelRoot = Ref<GameObject>();
    return;
  }
  mModelLayout = Ref<PawnModelLayout>(layout);
  layout->EnterBattleState(false,
                           VisualRandom::Range(PawnModelLayout::runPlayRateMin, PawnModelLayout::runPlayRateMax));
  if (AnimationEventReceiver* events = layout->animationEvents()) {
    std::weak_ptr<ExpeditionPawn> weak = weak_from_this();
    events->OnDeathTrigger.Add({mOwner, AnimationEventReceiver::OwnerKey('x', this), [weak] {
                                  if (const auto self = weak.lock()) self->OnDeathTrigger();
                                }});
  }
  // SetRunning may have been called while there was no animator, so the stored flag is applied to
  // the new one.
  if (Animator* animator = layout->animator()) animator->SetBool("IsRunning", mRunning);
  ExtensionFunctions::SetLayer(model, layer);
  mClips.clear();
  mClipWeights.clear();
  // Only heroes get attack clips, each starting at weight 1. For a table-row model both lists stay
  // empty, and Attack then fires its trigger without overriding a clip.
  if (mPawn) {
    if (const AnimationHolder* holder = layout->animationHolder()) {
      mClips = holder->GetAttackClip(weapon.get(), layout->hasShield());
      mClipWeights.assign(mClips.size(), 1);
    }
  }
  SetPosition(mPosition);
}

void ExpeditionPawn::RemoveModel() {
  // Raising the serial also cancels a request still under way; otherwise its model would appear
  // after the removal.
  ++mRequestSerial;
  mLoading = false;
  if (GameObject* model = mModelRoot.Get()) Object::Destroy(model);
  mModelRoot = Ref<GameObject>();
  mModelLayout = Ref<PawnModelLayout>();
}

void ExpeditionPawn::SetRunning(bool running) {
  mRunning = running;
  if (PawnModelLayout* layout = mModelLayout.Get()) {
    if (Animator* animator = layout->animator()) animator->SetBool("IsRunning", running);
  }
}

// The weights carry the state of a run. With three clips at [1, 1, 1], picking index 1 gives [2,
// -1, 2]; picking 0 next gives [0, 0, 3], which leaves only index 2, and picking that returns to
// [1, 1, 1]. The sum stays at n throughout, while a picked entry cannot rise above zero again
// before the run ends.
int ExpeditionPawn::PickShuffled(std::vector<int>& weights) {
  const int n = static_cast<int>(weights.size());
  int sum = 0;
  for (int w : weights) sum += w > 0 ? w : 0;
  if (n == 0 || sum <= 0) return -1;
  const int roll = VisualRandom::Range(0, sum);
  int picked = -1;
  for (int i = 0, cumulative = 0; i < n; ++i) {
    // Skipping these keeps negative weights out of the running total, in line with the sum the
    // roll was drawn from.
    if (weights[static_cast<size_t>(i)] <= 0) continue;
    cumulative += weights[static_cast<size_t>(i)];
    if (roll < cumulative) {
      picked = i;
      break;
    }
  }
  for (int i = 0; i < n; ++i) weights[static_cast<size_t>(i)] += i == picked ? -(n - 1) : 1;
  return picked;
}

void ExpeditionPawn::Attack() {
  PawnModelLayout* layout = mModelLayout.Get();
  if (!layout) return;
  const int picked = PickShuffled(mClipWeights);
  // The index is valid for mClips because OnModelArrived gives both lists the same size.
  if (picked >= 0) layout->OverrideActClip(mClips[static_cast<size_t>(picked)], std::numeric_limits<float>::max());
  if (Animator* animator = layout->animator()) animator->SetTrigger("Act");
}

void ExpeditionPawn::SpawnEffect(const char* asset, bool withRotation) {
  PawnModelLayout* layout = mModelLayout.Get();
  GameObject* chest = layout ? layout->chestSocket() : nullptr;
  if (!chest) return;
  const auto loaded = ABM::Load<TemplateAsset>(kEffectsBundle, asset);
  if (!loaded || !loaded->get()) return;
  // The fallback is the identity rotation, as glm's constructor takes w first.
  const glm::quat rotation = withRotation ? chest->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  if (GameObject* effect = Instantiate(*loaded->get(), chest->transform().position(), rotation)) {
    ExtensionFunctions::SetLayer(effect, layer);
    Object::Destroy(effect, effectLifetime);
  }
}

void ExpeditionPawn::TakeHit() { SpawnEffect("E_Hit_Taken", true); }

void ExpeditionPawn::Die() {
  if (PawnModelLayout* layout = mModelLayout.Get()) {
    if (Animator* animator = layout->animator()) animator->SetTrigger("Death");
  }
}

void ExpeditionPawn::OnDeathTrigger() {
  if (mDisposed) return;
  // Spawned before the removal timer starts, because SpawnEffect needs the model's chest socket
  // for its position and does nothing once the layout is gone.
  SpawnEffect("E_Death", false);
  std::weak_ptr<ExpeditionPawn> weak = weak_from_this();
  TimerEvents::Add(removeAfterDeath,
                   TimerEvents::Callback(mOwner,
                                         [weak] {
                                           if (const auto self = weak.lock()) self->RemoveModel();
                                         }),
                   false);
}

void ExpeditionPawn::Dispose() {
  // Set before the removal so that late model callbacks and death events, which test this flag,
  // leave the slot alone.
  mDisposed = true;
  RemoveModel();
}
