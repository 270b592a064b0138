/*
 * Dresses a built body model and keeps it in step with its pawn. OnBuilt adds weapons and a shadow
 * material; after that LateUpdate, each frame, poses the body from the state its Animator is
 * playing and lays a hit reaction on top. Pawn state comes from a BattlePawnView on the parent
 * object, so the team ring and hit reactions wait until the body hangs under one.
 */
#include "battle/presentation/PawnBody.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/BattlePawnView.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/ABM.h"
#include "model/BattleUnitInfo.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tables/GearTable.h"
#include "tables/WeaponType.h"

namespace {

constexpr const char* kLeftHand = "Socket_Hand_L";
constexpr const char* kRightHand = "Socket_Hand_R";
constexpr const char* kShieldModel = "shield";
constexpr const char* kTeamRingModel = "ring_team_{0}";
constexpr const char* kShadowShader = "Effects/ProjectedShadow";
constexpr float kShadowAlpha = 0.35f;
constexpr float kFaintShadowAlpha = 0.2f;

}  // namespace

// Weapons come first so that their renderers are under the body when the shadow material is handed
// out. The team ring is added later, from LateUpdate, and gets none.
void PawnBody::OnBuilt() {
  HoldWeapons();
  // Every part of the body and its weapons also casts its shadow on the ground (y = 0).
  mShadow = std::make_shared<Material>("M_BodyShadow", kShadowShader);
  mShadow->SetColor("_ShadowColor", glm::vec4(0.0f, 0.0f, 0.0f, mFaintShadow ? kFaintShadowAlpha : kShadowAlpha));
  mShadow->SetFloat("_PlaneHeight", 0.0f);
  body()->ForEachComponentInChildren<MeshRenderer>(true, [this](MeshRenderer& renderer) {
    std::vector<std::shared_ptr<Material>> materials = renderer.materials();
    // All renderers share this one material, so SetFaintShadow recolours every shadow with a
    // single call.
    materials.push_back(mShadow);
    renderer.SetMaterials(std::move(materials));
  });
}

// Before the body is built only the flag changes; OnBuilt then picks the matching alpha.
void PawnBody::SetFaintShadow(bool faint) {
  if (faint == mFaintShadow) return;
  mFaintShadow = faint;
  if (mShadow) mShadow->SetColor("_ShadowColor", glm::vec4(0.0f, 0.0f, 0.0f, faint ? kFaintShadowAlpha : kShadowAlpha));
}

void PawnBody::HoldWeapons() {
  const PawnModelLayout* layout = gameObject().GetComponent<PawnModelLayout>();
  const GearTable::Data* row = layout ? layout->weaponData() : nullptr;
  GameObject* root = body();
  // Without a weapon row nothing is held, not even a shield.
  if (!row || !root) return;
  const auto type = static_cast<WeaponType>(row->mSubType);
  const PawnGeneralInfo* info = layout->generalInfo();
  const bool leftHanded = info && info->mEquipWeaponHand == PawnGeneralInfo::EquipWeaponHead::Left_Hand;
  // Bows and orbs go to the left hand whatever the model's settings say; for other types the
  // settings decide, and without settings it is the right hand.
  const char* hand = (type == WeaponType::Bow || type == WeaponType::Orb || leftHanded) ? kLeftHand : kRightHand;
  // A model that does not load is skipped with a warning, while a missing socket only moves the
  // weapon to the body's root.
  auto hold = [&](const std::string& assetName, const char* socketName) {
    auto model = ABM::TryLoad<ModelAsset>(bundle, assetName);
    if (!model) {
      Log::Warning("PawnBody: {0} holds no weapon: {1}: {2} does not load", gameObject().name(), bundle, assetName);
      return;
    }
    GameObject* socket = root->FindDeep(socketName);
    if (!socket) {
      Log::Warning("PawnBody: body {0} has no socket {1}; {2} hangs from its root", asset, socketName, assetName);
      socket = root;
    }
    if (GameObject* weapon = model->Instantiate(socket)) weapon->SetLayer(gameObject().layer());
  };
  hold(row->mModelBundleAssetName, hand);
  // Daggers come in pairs: a second copy of the same model goes to the opposite hand.
  if (type == WeaponType::Dagger) hold(row->mModelBundleAssetName, hand == kLeftHand ? kRightHand : kLeftHand);
  if (layout->hasShield()) hold(kShieldModel, kLeftHand);
}

// Takes the first BattlePawnView among the parent's components. On false the outputs are left
// untouched, so callers must not use them.
bool PawnBody::ReadPawn(float& hitpoints, bool& alive, int& team) const {
  const GameObject* pawnObject = gameObject().parent();
  if (!pawnObject) return false;
  const BattlePawnView* view = nullptr;
  pawnObject->ForEachComponent([&view](Component* c) {
    if (!view) view = dynamic_cast<const BattlePawnView*>(c);
  });
  if (!view) return false;
  hitpoints = view->hitpoints();
  alive = view->alive();
  team = view->battleInfo().mTeam;
  return true;
}

void PawnBody::AddTeamRing() {
  float hitpoints = 0.0f;
  bool alive = false;
  int team = 0;
  if (!ReadPawn(hitpoints, alive, team)) return;  // not on a pawn (yet)
  // Set before the team check and the load, so that a team without a ring or a ring that does not
  // load is not tried again every frame. Until a pawn is found it stays false and LateUpdate keeps
  // asking.
  mRingAdded = true;
  if (team < 1 || team > 2) return;
  if (auto ring = ABM::TryLoad<ModelAsset>(bundle, fmt::format(kTeamRingModel, team)))
    if (GameObject* object = ring->Instantiate(body())) {
      object->SetLayer(gameObject().layer());
      mRing = object;
    }
}

// Looks for a clip named like the animator's clip, then for one named like the state. LateUpdate
// asks again each frame while there is none, so mMissingLogged limits the warning to one per clip
// name.
std::shared_ptr<const AnimationClip> PawnBody::BodyClip(const std::string& clipName, const std::string& stateName) {
  const ModelAsset* m = model().get();
  if (!m) return nullptr;
  if (auto clip = m->FindClip(clipName)) return clip;
  if (auto clip = m->FindClip(stateName)) return clip;
  if (std::find(mMissingLogged.begin(), mMissingLogged.end(), clipName) == mMissingLogged.end()) {
    mMissingLogged.push_back(clipName);
    Log::Warning("PawnBody: body {0} has no clip {1} (state {2}); its pose holds", asset, clipName, stateName);
  }
  return nullptr;
}

void PawnBody::LateUpdate() {
  if (!body() && !Build()) {
    // A body that cannot be built turns the component off, so the build is not attempted again
    // each frame.
    SetEnabled(false);
    return;
  }
  GameObject* root = body();
  if (!root) return;
  if (!mRingAdded) AddTeamRing();

  // The animator's playing state and the clip in its slot.
  Animator* anim = gameObject().GetComponent<Animator>();
  const AnimatorController* controller = anim ? anim->controller().get() : nullptr;
  if (controller && anim->layerCount() > 0) {
    // During a transition the state being entered counts, so the body switches to its clip as soon
    // as the transition starts.
    const AnimatorStateInfo info =
        anim->IsInTransition(0) ? anim->GetNextAnimatorStateInfo(0) : anim->GetCurrentAnimatorStateInfo(0);
    const int state = controller->FindState(0, info.name);
    if (state >= 0) {
      const std::string& slot = controller->layers()[0].states[static_cast<size_t>(state)].clip;
      const auto& overrides = anim->overrideController();
      // An override controller replaces the clip in the state's slot. If no clip is found, the
      // slot's own name is used for the lookup in the body model.
      const std::shared_ptr<const AnimationClip> playing =
          overrides ? overrides->Resolve(slot) : controller->FindClip(slot);
      const std::string clipName = playing ? playing->name : slot;
      if (clipName != mClipName || !mPoseClip) {
        mClipName = clipName;
        mPoseClip = BodyClip(clipName, info.name);
      }
      if (mPoseClip) {
        // The state's progress through its clip, laid over the body clip's length
        // (the same seconds for the clips the generator times from the act clips).
        double progress = info.normalizedTime;
        // A looping state keeps only the fraction and any other state stops at its end: 2.25
        // becomes 0.25 or 1. On a body clip of 2 seconds that is 0.5 s or the last frame.
        progress = info.loop ? progress - std::floor(progress) : std::clamp(progress, 0.0, 1.0);
        mPoseTime = static_cast<float>(progress * mPoseClip->length);
        mPose.Apply(*root, mPoseClip, mPoseTime);
      }
    }
  }

  // A hit reaction over the pose when hit points fall.
  float hitpoints = 0.0f;
  bool alive = false;
  int team = 0;
  if (ReadPawn(hitpoints, alive, team)) {
    // The drop is measured against the previous reading; a negative mLastHitpoints does not count
    // as one, so no reaction starts from it. A further hit during a reaction starts it over.
    if (alive && mLastHitpoints >= 0.0f && hitpoints < mLastHitpoints) mHitTime = 0.0f;
    mLastHitpoints = hitpoints;
    if (!alive) mHitTime = -1.0f;
    // The ring marks a fighter: a fallen one lies without it.
    if (GameObject* ring = mRing.Get(); ring && ring->activeSelf() != alive) ring->SetActive(alive);
  }
  // A negative mHitTime means no reaction is running. This step follows the pose above because it
  // writes to the same body and has to win.
  if (mHitTime >= 0.0f) {
    const auto hit = model() ? model()->FindClip(kHitClip) : nullptr;
    if (!hit) {
      mHitTime = -1.0f;
    } else if (mHitTime > hit->length) {
      mHitPose.Apply(*root, hit, static_cast<float>(hit->length));  // back at rest
      mHitTime = -1.0f;
    } else {
      // Applied before the time advances, so a reaction shows its first frame at time 0.
      mHitPose.Apply(*root, hit, mHitTime);
      mHitTime += Time::deltaTime();
    }
  }
}

void PawnBody::Register() {
  ComponentRegistry::Register<PawnBody>("PawnBody")
      .Property("bundle", &PawnBody::bundle)
      .Property("asset", &PawnBody::asset);
}
