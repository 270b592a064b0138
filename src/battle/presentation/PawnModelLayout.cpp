/*
 * Builds a rigged battle or dialogue model from its hierarchy and drives it frame by frame. Setup
 * comes first: it finds the bones and sockets, prepares the materials and attaches the weapon.
 * EnterBattleState or EnterDialogueState then sets mState, installs a fresh override controller
 * and fills its clip slots, which the later clip calls write into. mState decides which clips,
 * weapon bindings and per-frame work apply. Update probes the ground, places the blob shadow and
 * runs the expression, while LateUpdate turns the head over the animated pose and suspends itself
 * once that pose holds.
 */
#include "battle/presentation/PawnModelLayout.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BattleStatics.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/PawnBody.h"
#include "battle/presentation/PawnExpression.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnGroundProbe.h"
#include "battle/presentation/PawnHeadIK.h"
#include "core/ABM.h"
#include "model/PawnView.h"
#include "platform/AnimationCurve.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/LayerMask.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "render/ShadowRenderer.h"
#include "tables/WeaponType.h"

namespace {

constexpr const char* kInvisibleMaterial = "Materials/M_Invisible";
constexpr const char* kActSlot = "ActOnce";  // the clip slot of the act state
// Variants are numbered 0 to 2; the nodes and materials of each number other than the model's own
// are removed or hidden.
constexpr int kVariations = 3;

// Reaches the children that exist at the time of the call, so pieces created later, such as a new
// weapon, need a call of their own.
void SetLayerRecursive(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (int i = 0; i < object.childCount(); ++i) SetLayerRecursive(*object.GetChild(i), layer);
}

// Without a parent (a socket the model lacks) the object stays where it is: under the
// rig, not loose in the scene.
void PlaceAtZero(GameObject& object, GameObject* parent) {
  if (!parent) return;
  object.SetParent(parent, false);
  object.transform().SetLocalPosition(glm::vec3(0.0f));
  object.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Destroys at once, not at the end of the frame, so that a search of the hierarchy straight
// afterwards cannot find the old object. The reference is cleared even when its object was already
// gone.
void DestroyHeld(Ref<GameObject>& object) {
  if (GameObject* o = object.Get()) Object::DestroyImmediate(o);
  object = nullptr;
}

// A missing row matches no weapon type, so callers need no null check of their own.
bool IsWeapon(const GearTable::Data* row, WeaponType type) {
  return row && row->mSubType == static_cast<int32_t>(type);
}

// The particle systems of every "Attack_Effect" node under the root.
void CollectAttackEffects(GameObject& root, std::vector<Ref<ParticleSystem>>& out) {
  for (GameObject* node : root.FindAll("Attack_Effect"))
    if (auto* effect = node->GetComponent<ParticleSystem>()) out.emplace_back(effect);
}

}  // namespace

// The constructor and destructor stand here because the unique_ptr needs the complete
// PawnExpression type to create and delete it.
PawnModelLayout::PawnModelLayout() : mExpression(std::make_unique<PawnExpression>()) {}
PawnModelLayout::~PawnModelLayout() = default;

Animator* PawnModelLayout::animator() const { return mAnimator.Get(); }
AnimationHolder* PawnModelLayout::animationHolder() const { return mAnimationHolder.Get(); }
AnimationEventReceiver* PawnModelLayout::animationEvents() const { return mAnimationEvents.Get(); }
PawnGeneralInfo* PawnModelLayout::generalInfo() const { return mGeneralInfo.Get(); }
AudioSource* PawnModelLayout::audioSource() const { return mAudioSource.Get(); }
MeshRenderer* PawnModelLayout::bodyMesh() const { return mBodySkinnedMesh.Get(); }
MeshRenderer* PawnModelLayout::hairRenderer() const { return mHairRenderer.Get(); }

// Skips effects whose objects have since been destroyed, so the result may be shorter than the
// list that ResetWeapon collected.
std::vector<ParticleSystem*> PawnModelLayout::weaponAttackEffects() const {
  std::vector<ParticleSystem*> live;
  for (const auto& effect : mWeaponAttackEffect)
    if (ParticleSystem* e = effect.Get()) live.push_back(e);
  return live;
}

// Has to run again whenever the scale or the general info changes. A radius of 1.5 at scale 2
// gives 3; without general info the radius is 0.
void PawnModelLayout::RefreshRadius() {
  const PawnGeneralInfo* info = generalInfo();
  mRadius = info ? info->radius * mScale : 0.0f;
}

// An index outside the table gives null. A negative value does too, as it turns into a very large
// size_t.
GameObject* PawnModelLayout::GetSocket(SocketType type) const {
  const auto index = static_cast<size_t>(type);
  return index < mSocketsByType.size() ? mSocketsByType[index].Get() : nullptr;
}

int PawnModelLayout::PawnLayer() { return LayerMask::NameToLayer("Pawn"); }

// Without a PawnGeneralInfo it stops early and returns false, with the radius at 0 and no sockets
// or weapon looked up. The order of the steps matters: the weapon step relies on the sockets, the
// animation holder and the weapon hand found before it.
bool PawnModelLayout::Setup(const Wrapper::Pawn* hero, const GearTable::Data* weapon) {
  GameObject& self = gameObject();
  mGeneralInfo = self.GetComponent<PawnGeneralInfo>();
  RefreshRadius();
  if (!mGeneralInfo) {
    Log::Error("PawnModelLayout(Setup): {0} carries no PawnGeneralInfo", self.name());
    return false;
  }

  // 1. Model root.
  GameObject* root = self.Find("CenterOverride");
  if (!root) root = self.Find("Bip01");
  if (!root) root = self.GetChild(0);
  mModelRoot = root;
  // The height at set-up is the zero level from which the blob shadow measures how far the model
  // has risen.
  mDefaultModelElevation = root ? root->transform().localPosition().y : 0.0f;
  mShadowRootPose = 0;  // the shadow is placed afresh for the new root

  // 2. Bones.
  mPelvisRoot = self.FindDeep("Bip01 Pelvis");
  // The head is looked up only as a direct child of the neck, so a model without this neck node
  // gets no head bone from here and LateUpdate returns early for it.
  mNeckBone = self.FindDeep("Bip01 Neck");
  if (GameObject* neck = mNeckBone.Get()) {
    mHeadBone = neck->Find("Bip01 Head");
    // The eye direction defaults to the head bone's negative x axis. A nub replaces it only when
    // its local position has a length, because normalizing a zero vector would give no usable
    // direction.
    glm::vec3 eye(-1.0f, 0.0f, 0.0f);
    if (GameObject* head = mHeadBone.Get())
      if (GameObject* nub = head->Find("Bip01 HeadNub"); nub && glm::length(nub->transform().localPosition()) > 0.0f)
        eye = glm::normalize(nub->transform().localPosition());
    mEyeOffset = eye * eyeToHeadBoneDistance;
  }
  // The late update may have suspended itself for the previous head pose, so a newly found head
  // has to wake it.
  WakeHead();

  // 3. Sockets.
  for (auto [socket, name] : {std::pair{&mRightHandSocket, "Socket_Hand_R"},
                              {&mLeftHandSocket, "Socket_Hand_L"},
                              {&mOrbSocket, "Socket_Orb"},
                              {&mRodSocket, "Socket_Rod"},
                              {&mBowSocket, "Socket_Bow"},
                              {&mSpecialWeaponSocket, "Socket_Special_Weapon"},
                              {&mBackSocket, "Socket_Belonging_Back"},
                              {&mRightWaistSocket, "Socket_Belonging_Waist_R"},
                              {&mLeftWaistSocket, "Socket_Belonging_Waist_L"},
                              {&mChestSocket, "Socket_Chest"},
                              {&mOverheadSocket, "Socket_Overhead"},
                              {&mGroundSocket, "Socket_Ground"},
                              {&mLeftThighRoot, "Bip01 L Thigh"},
                              {&mRightThighRoot, "Bip01 R Thigh"},
                              {&mLeftFootSocket, "Socket_Foot_L"},
                              {&mRightFootSocket, "Socket_Foot_R"},
                              {&mHeadSocket, "Socket_Head"}})
    *socket = self.FindDeep(name);
  // The chest is where the ground probe's ray starts and is the fallback for the spell socket.
  // This second name has to be tried before the table below copies the reference.
  if (!mChestSocket) mChestSocket = self.FindDeep("HitSocket");
  // The order is a contract: entry i is stored at index i, and GetSocket reads that index by the
  // numeric value of SocketType. Reordering either one hands out the wrong socket.
  const std::array<Ref<GameObject>*, 8> body{&mChestSocket,    &mOverheadSocket,   &mGroundSocket,    &mRightHandSocket,
                                             &mLeftHandSocket, &mRightWaistSocket, &mLeftWaistSocket, &mBackSocket};
  for (size_t i = 0; i < body.size(); ++i) mSocketsByType[i] = *body[i];

  // 4-6. Body, hair, variations.
  const int variant = hero ? hero->variant() : 0;
  // For variant 1 this removes the nodes O_Variation_0 and O_Variation_2. They go immediately, so
  // the body and hair searches in ApplyMaterials no longer meet them. A variant outside 0 to 2
  // removes all three.
  if (GameObject* modelRoot = mModelRoot.Get()) {
    for (int v = 0; v < kVariations; ++v) {
      if (v == variant) continue;
      for (GameObject* node : modelRoot->FindAll(fmt::format("O_Variation_{0}", v))) Object::DestroyImmediate(node);
    }
  }
  ApplyMaterials(variant);

  // 7. Components.
  Animator* anim = self.GetComponent<Animator>();
  if (!anim) anim = self.GetComponentInChildren<Animator>(true);
  mAnimator = anim;
  mAnimationHolder = self.GetComponent<AnimationHolder>();
  // The event receiver is taken from the animator's own object, which may be a child of the rig.
  mAnimationEvents = anim ? anim->gameObject().GetComponent<AnimationEventReceiver>() : nullptr;
  mAudioSource = self.GetComponent<AudioSource>();
  if (AudioSource* source = mAudioSource.Get()) source->SetVolume(0.5f);

  // 9-10. The weapon hand and the render layer.
  mEquipWeaponHandSocket = mGeneralInfo->mEquipWeaponHand == PawnGeneralInfo::EquipWeaponHead::Left_Hand
                               ? mLeftHandSocket
                               : mRightHandSocket;
  // Done before the weapon is made, so ResetWeapon gives the pieces it instantiates this layer
  // itself.
  SetLayerRecursive(self, PawnLayer());

  // 11-12.
  ResetWeapon(weapon);
  // Setup can run more than once on the same rig. The flag keeps a second run from adding the
  // listeners again, which would handle each weapon switch and state entry twice.
  if (AnimationEventReceiver* events = mAnimationEvents.Get(); events && !mSubscribed) {
    events->OnSwitchWeapon.Add({this, "OnSwitchWeapon", [this](int state) { OnSwitchWeapon(state); }});
    if (anim)
      anim->AddStateEnterListener(
          this, [this](int layer, const AnimatorStateInfo& state) { OnAnimatorStateEnter(layer, state); });
    mSubscribed = true;
  }
  // Needs the foot sockets and thigh bones found in step 3.
  if (mGeneralInfo->withShadow) AddVolumeShadow();
  return true;
}

// Hides the materials of other variants and gives this model its own eye material. Slots are
// replaced and never removed, so each list keeps its length and order. mHideExpression has to be
// set before this runs, as the choice between an invisible and an animated eye is made here.
void PawnModelLayout::ApplyMaterials(int variant) {
  GameObject& self = gameObject();
  GameObject* bodyNode = self.FindContaining("_Body");
  mBodySkinnedMesh = bodyNode ? bodyNode->GetComponent<MeshRenderer>() : nullptr;
  GameObject* hairNode = self.FindContaining("_Hair");
  mHairRenderer = hairNode ? hairNode->GetComponent<MeshRenderer>() : nullptr;
  std::shared_ptr<Material> invisible;
  // Loads the invisible material on first need and shares it between the slots of this call; a
  // model with nothing to hide never loads it.
  auto Invisible = [&invisible] {
    if (!invisible) invisible = Material::Load(kInvisibleMaterial);
    return invisible;
  };
  // Compares the whole name, so for variant 0 it is true for M_Variation_1 and M_Variation_2 but
  // false for a name that merely contains one of them.
  auto IsOtherVariation = [variant](const std::string& name) {
    for (int v = 0; v < kVariations; ++v)
      if (v != variant && name == fmt::format("M_Variation_{0}", v)) return true;
    return false;
  };
  if (MeshRenderer* bodyMesh = mBodySkinnedMesh.Get()) {
    std::vector<std::shared_ptr<Material>> materials = bodyMesh->materials();
    for (auto& m : materials) {
      if (!m || m->name().find("_Eye") == std::string::npos) continue;
      if (mHideExpression) {
        m = Invisible();
      } else {
        // The expression update writes into this material each time it runs. Working on a copy
        // keeps those changes off the loaded material, which other models may share.
        mExpressionMaterial = m->Copy(m->name() + " (Instance)");
        m = mExpressionMaterial;
      }
    }
    for (auto& m : materials)
      if (m && IsOtherVariation(m->name())) m = Invisible();
    bodyMesh->SetMaterials(std::move(materials));
  }
  if (MeshRenderer* hair = mHairRenderer.Get()) {
    std::vector<std::shared_ptr<Material>> materials = hair->materials();
    for (auto& m : materials)
      if (m && IsOtherVariation(m->name())) m = Invisible();
    hair->SetMaterials(std::move(materials));
  }
}

// Creates a piece at the rig's origin, where it stays until a bind step moves it to a socket.
// Returns null when the asset cannot be loaded, and callers treat that as having no such piece.
GameObject* PawnModelLayout::InstantiateUnderRig(const std::string& bundle, const std::string& asset) {
  auto loaded = ABM::TryLoad<TemplateAsset>(bundle, asset);
  if (!loaded || !loaded->get()) return nullptr;
  GameObject* object = Instantiate(*loaded->get(), &gameObject(), false);
  if (object) PlaceAtZero(*object, &gameObject());
  return object;
}

// Replaces all weapon pieces and whatever depends on them: sockets, attack effects, the shield
// flag and the clips. A null row only takes the old weapon away. It may be called in any state,
// but the pieces move to their combat sockets only in battle.
void PawnModelLayout::ResetWeapon(const GearTable::Data* weapon) {
  // The rig keeps its own copy of the row, so the caller's need not outlive this call.
  mWeaponData = weapon ? std::make_shared<const GearTable::Data>(*weapon) : nullptr;
  // The shield and the arrow holster start as children of the weapon but move to the hand and the
  // back in battle. Destroying the weapon alone would then leave them behind, so each root is
  // destroyed separately.
  for (Ref<GameObject>* root : {&mWeaponRoot, &mOffhandRoot, &mArrowHolsterRoot, &mSpecialWeaponRoot})
    DestroyHeld(*root);
  // These pointed into the destroyed pieces. Clearing them all means a new weapon that lacks a
  // socket cannot inherit the previous weapon's.
  for (Ref<GameObject>* socket :
       {&mSpellSocket, &mWeaponHandleSocket, &mWeaponStrapSocket, &mOffhandHandleSocket, &mOffhandStrapSocket})
    *socket = nullptr;
  mWeaponAttackEffect.clear();
  mHasShield = false;

  const GearTable::Data* row = mWeaponData.get();
  GameObject* weaponRoot = row ? InstantiateUnderRig(row->mModelBundleName, row->mModelBundleAssetName) : nullptr;
  if (weaponRoot) {
    mWeaponRoot = weaponRoot;
    mSpellSocket = weaponRoot->FindDeep("Socket_Spell");
    mWeaponHandleSocket = weaponRoot->Find("Socket_Handle");
    mWeaponStrapSocket = weaponRoot->Find("Socket_Strap");
    CollectAttackEffects(*weaponRoot, mWeaponAttackEffect);
    if (IsWeapon(row, WeaponType::Bow)) mArrowHolsterRoot = weaponRoot->Find("Arrow_Holster");
    // A one-handed weapon carries its shield inside its own model. Whether the shield node is
    // there decides mHasShield, which in turn selects the standby, run and move clips.
    if (IsWeapon(row, WeaponType::OneHand)) {
      GameObject* shield = weaponRoot->Find("Shield");
      mOffhandRoot = shield;
      mHasShield = shield != nullptr;
      if (shield) {
        mOffhandHandleSocket = shield->Find("Socket_Handle_Off");
        mOffhandStrapSocket = shield->Find("Socket_Strap_Off");
      }
    }
    SetLayerRecursive(*weaponRoot, PawnLayer());
    // Daggers come in pairs: the same model is instantiated a second time for the other hand, and
    // its attack effects join the first one's.
    if (IsWeapon(row, WeaponType::Dagger)) {
      if (GameObject* second = InstantiateUnderRig(row->mModelBundleName, row->mModelBundleAssetName)) {
        mOffhandRoot = second;
        mOffhandHandleSocket = second->FindDeep("Socket_Handle");
        mOffhandStrapSocket = second->FindDeep("Socket_Strap");
        CollectAttackEffects(*second, mWeaponAttackEffect);
        SetLayerRecursive(*second, PawnLayer());
      }
    }
  } else {
    // Only a rig without a weapon model searches its own hierarchy for the spell socket. The old
    // weapon must already be gone by now, or its socket could be found here.
    mSpellSocket = gameObject().FindDeep("Socket_Spell");
  }
  // The table holds copies of the references, so they have to be written again after each weapon
  // change, nulls included; otherwise GetSocket would keep answering for the old weapon.
  mSocketsByType[static_cast<size_t>(SocketType::WeaponHandle)] = mWeaponHandleSocket;
  mSocketsByType[static_cast<size_t>(SocketType::WeaponStrap)] = mWeaponStrapSocket;
  mSocketsByType[static_cast<size_t>(SocketType::OffhandHandle)] = mOffhandHandleSocket;
  mSocketsByType[static_cast<size_t>(SocketType::OffhandStrap)] = mOffhandStrapSocket;
  mSocketsByType[static_cast<size_t>(SocketType::Spell)] = mSpellSocket;
  // In other states the new pieces wait under the rig, and EnterBattleState binds them later.
  if (mState == State::Battle) BindWeaponToCombatState();
  ApplyOverrideClipsWithWeapon();
  if (!mSpellSocket) mSpellSocket = mChestSocket;
}

// Hangs a piece on a body socket. The inverse of the handle's rotation goes on the root so that a
// handle directly below it lines up with the socket's axes: a handle turned by 90 degrees turns
// the root by -90. Without a handle the piece keeps its own local pose.
void PawnModelLayout::BindWeaponUseSocket(GameObject* weaponRoot, GameObject* handle, GameObject* bodySocket) {
  if (!weaponRoot || !bodySocket) return;  // a missing socket skips the step
  weaponRoot->SetParent(bodySocket, false);
  if (handle) {
    const glm::quat handleRotation = handle->transform().localRotation();
    weaponRoot->transform().SetLocalRotation(glm::inverse(handleRotation));
    weaponRoot->transform().SetLocalPosition(handleRotation * handle->transform().localPosition());
  }
}

// Picks a socket for each piece. Bows and orbs prefer their own socket and fall back to the left
// hand, while a rod without its socket stays in the model's usual weapon hand. Calling it again is
// fine, as the pieces are simply bound anew.
void PawnModelLayout::BindWeaponToCombatState() {
  const GearTable::Data* row = mWeaponData.get();
  if (GameObject* weapon = mWeaponRoot.Get()) {
    GameObject* socket = mEquipWeaponHandSocket.Get();
    if (IsWeapon(row, WeaponType::Bow)) {
      socket = mBowSocket ? mBowSocket.Get() : mLeftHandSocket.Get();
    } else if (IsWeapon(row, WeaponType::Orb)) {
      socket = mOrbSocket ? mOrbSocket.Get() : mLeftHandSocket.Get();
    } else if (IsWeapon(row, WeaponType::Rod) && mRodSocket) {
      socket = mRodSocket.Get();
    }
    BindWeaponUseSocket(weapon, mWeaponHandleSocket.Get(), socket);
  }
  if (GameObject* offhand = mOffhandRoot.Get())
    BindWeaponUseSocket(offhand, mOffhandHandleSocket.Get(), mLeftHandSocket.Get());
  if (GameObject* holster = mArrowHolsterRoot.Get()) BindWeaponUseSocket(holster, holster, mBackSocket.Get());

  const PawnGeneralInfo* info = generalInfo();
  if (!info) return;
  // The model's special weapon appears only beside an equipped weapon of a different type. The
  // previous instance is destroyed before a new one is made, so repeated binding does not pile up
  // copies.
  if (!info->specialWeaponAsset.empty() && row && row->mSubType != static_cast<int32_t>(info->specialWeaponType)) {
    GameObject* socket = mEquipWeaponHandSocket.Get();
    if (info->specialWeaponType == WeaponType::Orb && mOrbSocket) socket = mOrbSocket.Get();
    if (info->specialWeaponType == WeaponType::Rod && mRodSocket) socket = mRodSocket.Get();
    DestroyHeld(mSpecialWeaponRoot);
    if (GameObject* special = InstantiateUnderRig(info->specialWeaponBundle, info->specialWeaponAsset)) {
      mSpecialWeaponRoot = special;
      BindWeaponUseSocket(special, special->Find("Socket_Handle"), socket);
    }
  }
  if (GameObject* switchable = info->switchableWeapon.Get()) PlaceAtZero(*switchable, mBackSocket.Get());
}

// Swaps two weapons between hand and back. State 0 or less puts the equipped weapon in the hand
// and the switchable one on the back; 1 or more does the reverse. Models without a switchable
// weapon ignore the event.
void PawnModelLayout::OnSwitchWeapon(int state) {
  const PawnGeneralInfo* info = generalInfo();
  GameObject* switchable = info ? info->switchableWeapon.Get() : nullptr;
  if (!switchable) return;
  if (state < 1) {
    BindWeaponUseSocket(mWeaponRoot.Get(), mWeaponHandleSocket.Get(), mEquipWeaponHandSocket.Get());
    PlaceAtZero(*switchable, mBackSocket.Get());
  } else {
    BindWeaponUseSocket(mWeaponRoot.Get(), mWeaponHandleSocket.Get(), mBackSocket.Get());
    PlaceAtZero(*switchable, mEquipWeaponHandSocket.Get());
  }
}

void PawnModelLayout::SetScale(float scale) {
  mScale = scale;
  RefreshRadius();
  transform().SetLocalScale(glm::vec3(scale));
}

// The blob shadow hangs under the parent given to AddBlobShadow, which need not be the rig, so
// deactivating the rig alone might leave it showing.
void PawnModelLayout::SetVisible(bool visible) {
  mVisible = visible;
  gameObject().SetActive(visible);
  if (GameObject* shadow = mBlobShadowRoot.Get()) shadow->SetActive(visible);
}

// The new shadow is created before the old one is destroyed, so a failed load leaves the old one
// in place.
GameObject* PawnModelLayout::AddBlobShadow(GameObject* parent, float scale) {
  std::shared_ptr<const Template> source = Resources::Load("Prefabs/Battle/BlobShadow");
  if (!source) return nullptr;
  GameObject* shadow = Instantiate(*source, parent, false);
  if (!shadow) return nullptr;
  DestroyHeld(mBlobShadowRoot);
  mBlobShadowRoot = shadow;
  // Only the template's x scale counts, and it is applied evenly to all axes: 1.2 in the template
  // with a scale of 1.5 gives 1.8.
  mBlobShadowDefaultScale = shadow->transform().localScale().x * scale;
  mShadowPose = 0;  // placed afresh at its new scale
  shadow->transform().SetLocalScale(glm::vec3(mBlobShadowDefaultScale));
  return shadow;
}

// A model whose legs cast volume shadows onto the ground does without the blob (one soft
// shadow at the feet, not two) and its body's flat shadow turns faint, so the soft one
// reads. Where no shadow light shines (the hub, the maps) or no ground is in its reach (a
// portrait's pedestal) the blob and the full body shadow stay.
void PawnModelLayout::ShowBlobShadowUnlessVolumesCast(GameObject* blob) {
  const ShadowRenderer* volumes = gameObject().GetComponent<ShadowRenderer>();
  const bool casting = volumes && volumes->isActiveAndEnabled() && volumes->reachesGround();
  if (PawnBody* body = gameObject().GetComponent<PawnBody>()) body->SetFaintShadow(casting);
  if (!blob) return;
  // The renderer is wrong exactly when its enabled flag equals casting: on while volumes cast, or
  // off while they do not. Only then is it switched, so the call each frame usually writes
  // nothing.
  if (MeshRenderer* renderer = blob->GetComponent<MeshRenderer>(); renderer && renderer->enabled() == casting)
    renderer->SetEnabled(!casting);
}

// Reuses an existing ShadowRenderer, so a repeated Setup configures it again and does not add
// another. Without general info the radii keep the defaults of ShadowRig.
ShadowRenderer* PawnModelLayout::AddVolumeShadow() {
  ShadowRenderer* shadow = gameObject().GetOrAddComponent<ShadowRenderer>();
  if (!shadow) return nullptr;
  ShadowRig rig;
  rig.leftFootSocket = mLeftFootSocket;
  rig.rightFootSocket = mRightFootSocket;
  rig.leftThigh = mLeftThighRoot;
  rig.rightThigh = mRightThighRoot;
  if (const PawnGeneralInfo* info = generalInfo()) {
    rig.shadowRadiusAtFoot = info->shadowRadiusAtFoot;
    rig.shadowRadiusAtRoot = info->shadowRadiusAtRoot;
  }
  rig.name = gameObject().name();
  shadow->Setup(rig);
  return shadow;
}

void PawnModelLayout::OnDestroy() {
  mExpressionMaterial.reset();
  // The shadow may live outside the rig's hierarchy and would then outlast it if it were not
  // destroyed here.
  DestroyHeld(mBlobShadowRoot);
}

// Animator states and act clips.

void PawnModelLayout::NewOverrideLayer(const std::string& controllerPath) {
  mAnimationOverrider.reset();
  Animator* anim = animator();
  std::shared_ptr<const AnimatorController> controller = AnimatorController::Load(controllerPath);
  if (!anim || !controller) return;
  mAnimationOverrider = std::make_shared<AnimatorOverrideController>(std::move(controller));
  anim->SetOverrideController(mAnimationOverrider);
}

void PawnModelLayout::EnterBattleState(bool standbyOnly) {
  // A cosmetic choice: the unseeded generator, never the battle's. Drawn only with an
  // animator to take it.
  const float rate = animator() ? Random::Range(runPlayRateMin, runPlayRateMax) : 1.0f;
  EnterBattleState(standbyOnly, rate);
}

// The state must be set before the clips, because the clip methods check mState, and the override
// layer must exist before them too. With standbyOnly just the idle and stun clips are filled, and
// the death, run and move clips are left as the controller has them.
void PawnModelLayout::EnterBattleState(bool standbyOnly, float runPlayRate) {
  mGroundProbe.Restart();
  mState = State::Battle;
  WakeHead();
  const PawnGeneralInfo* info = generalInfo();
  NewOverrideLayer(info && !info->controllerOverride.empty() ? info->controllerOverride : kBattleController);
  if (Animator* anim = animator()) anim->SetFloat("RunPlayRate", runPlayRate);
  if (!standbyOnly) ApplyOverrideClips();
  if (mWeaponData) {
    BindWeaponToCombatState();
    if (standbyOnly) ApplyStandbyClipWithWeapon();
    else ApplyOverrideClipsWithWeapon();
  }
  // Looked up after the controller was installed, since a layer index belongs to a particular
  // controller. It is -1 without an animator.
  mLowerBodyLayerIndex = animator() ? animator()->GetLayerIndex("LowerBody") : -1;
}

// The posture is stored before the clips are applied, because it selects the idle and act clips.
// Sitting or leaning moves the switchable weapon from the back to the special weapon socket.
void PawnModelLayout::EnterDialogueState(DialogueStatePosture posture) {
  mGroundProbe.Restart();
  mPosture = posture;
  mState = State::Dialogue;
  WakeHead();
  NewOverrideLayer(kDialogueController);
  ApplyOverrideClips();
  if (mWeaponData) ApplyOverrideClipsWithWeapon();
  const PawnGeneralInfo* info = generalInfo();
  GameObject* switchable = info ? info->switchableWeapon.Get() : nullptr;
  if (switchable && mSpecialWeaponSocket) {
    if (posture == DialogueStatePosture::Stand) PlaceAtZero(*switchable, mBackSocket.Get());
    else if (posture == DialogueStatePosture::Sit || posture == DialogueStatePosture::Lean)
      PlaceAtZero(*switchable, mSpecialWeaponSocket.Get());
  }
}

// In battle only the death clip is set here; the idle, stun, run and move clips depend on the
// weapon and come from the methods below. In dialogue the posture picks two clips, and the
// thrilled and upset ones are the same for all postures.
void PawnModelLayout::ApplyOverrideClips() {
  AnimatorOverrideController* overrides = mAnimationOverrider.get();
  const AnimationHolder* holder = animationHolder();
  if (!overrides || !holder) return;
  using PA = PawnAnimation;
  auto Set = [&](const char* slot, PA kind) { overrides->SetClip(slot, holder->GetClip(kind)); };
  if (mState == State::Battle) {
    Set("Death", PA::Die);
    return;
  }
  if (mState != State::Dialogue) return;
  switch (mPosture) {
    case DialogueStatePosture::Stand:
      Set("Idle", PA::Idle_Calm);
      Set("Act", PA::Idle_Thrilled);
      break;
    case DialogueStatePosture::Sit:
      Set("Idle", PA::Idle_Sit);
      Set("Act", PA::Idle_Sit_Act);
      break;
    case DialogueStatePosture::Lean:
      Set("Idle", PA::Idle_Lean);
      Set("Act", PA::Idle_Lean_Act);
      break;
  }
  Set("Thrilled", PA::Idle_Thrilled);
  Set("Upset", PA::Idle_Upset);
}

// A true result from the standby step also proves that the weapon data, the overrides and the
// holder exist, so they are used here without further checks.
void PawnModelLayout::ApplyOverrideClipsWithWeapon() {
  if (!ApplyStandbyClipWithWeapon()) return;
  const AnimationHolder* holder = animationHolder();
  mAnimationOverrider->SetClip("Run", holder->GetRunClip(mWeaponData.get(), mHasShield));
  // The result gates SetLowerBodyBlend and is passed on by SetLocomotion, so a weapon without a
  // lower-body move clip does not get that layer blended in.
  mHasLowerBodyAnimation = holder->OverrideMoveClip(mWeaponData.get(), mHasShield, *mAnimationOverrider);
}

bool PawnModelLayout::ApplyStandbyClipWithWeapon() {
  AnimatorOverrideController* overrides = mAnimationOverrider.get();
  const AnimationHolder* holder = animationHolder();
  if (mState != State::Battle || !mWeaponData || !overrides || !holder) return false;
  auto standby = holder->GetStandbyClip(mWeaponData.get(), mHasShield);
  overrides->SetClip("Idle", standby);
  // A stunned pawn uses the standby clip as well.
  overrides->SetClip("Stun", standby);
  return true;
}

namespace {

// The animator parameters written per act and per frame, by id.
const int kActPlayRateParameter = Animator::StringToHash("ActPlayRate");
const int kMoveForwardParameter = Animator::StringToHash("MoveForward");
const int kMoveRightParameter = Animator::StringToHash("MoveRight");

}  // namespace

// Puts the clip in the act slot, sets its speed and only then requests the act, so that the state
// starts with the right clip and rate. Outside battle, or without an override layer, the request
// is ignored.
void PawnModelLayout::OverrideActClip(std::shared_ptr<const AnimationClip> clip, float acceptableMaxDuration) {
  if (mState != State::Battle || !mAnimationOverrider) return;
  // A faster clip than allowed plays faster; a shorter one never slower. A maximum of
  // zero or less allows any length.
  const float length = clip ? static_cast<float>(clip->length) : 0.0f;
  // A 3 s clip with a maximum of 2 s plays at 1.5. A 1 s clip would come to 0.5 and is held at 1,
  // and so is a null clip with its length of 0. The length has to be read before the clip is moved
  // into the slot below.
  const float rate = acceptableMaxDuration > 0.0f ? std::max(length / acceptableMaxDuration, 1.0f) : 1.0f;
  mAnimationOverrider->SetClip(kActSlot, std::move(clip));
  if (Animator* anim = animator()) anim->SetFloat(kActPlayRateParameter, rate);
  if (AnimationEventReceiver* events = mAnimationEvents.Get()) events->RequestAct();
}

// Tells the event receiver when the state that plays the act slot is really entered, which
// completes the request made by OverrideActClip. The state is found by name within its layer and
// recognised by its clip slot, so the act state may have any name.
void PawnModelLayout::OnAnimatorStateEnter(int layer, const AnimatorStateInfo& state) {
  AnimationEventReceiver* events = mAnimationEvents.Get();
  const Animator* anim = animator();
  const AnimatorController* controller = anim ? anim->controller().get() : nullptr;
  if (!events || !controller || layer < 0 || layer >= static_cast<int>(controller->layers().size())) return;
  for (const AnimatorState& s : controller->layers()[static_cast<size_t>(layer)].states) {
    if (s.name == state.name) {
      if (s.clip == kActSlot) events->ActStateEntered();
      return;
    }
  }
}

// Does nothing until a weapon has supplied a lower-body move clip.
void PawnModelLayout::SetLowerBodyBlend(float weight) {
  if (!mHasLowerBodyAnimation) return;
  if (Animator* anim = animator()) anim->SetLayerWeight(mLowerBodyLayerIndex, weight);
}

void PawnModelLayout::SetLocomotion(float lowerBodyBlend, float forward, float right) {
  Animator* anim = mAnimator.Get();
  if (!anim) return;
  anim->SetLayerWeightAndFloats(mHasLowerBodyAnimation, mLowerBodyLayerIndex, lowerBodyBlend, kMoveForwardParameter,
                                forward, kMoveRightParameter, right);
}

std::optional<std::string> PawnModelLayout::GetStandbyClipAssetName() const {
  const AnimationHolder* holder = animationHolder();
  if (!holder) return std::nullopt;
  return holder->GetStandybyClipAssetName(mWeaponData.get(), mHasShield);
}

// Head tracking, gestures, expressions and the ground probe.

void PawnModelLayout::StartHeadIK(GameObject* target, bool notImportant, float duration) {
  mHeadIK.Start(target, notImportant, duration);
  WakeHead();
}

void PawnModelLayout::StartHeadIK(GameObject* target, const glm::vec3& offset, float enterDuration) {
  mHeadIK.Start(target, offset, enterDuration);
  WakeHead();
}

void PawnModelLayout::EndHeadIK(float duration) {
  mHeadIK.End(duration);
  WakeHead();
}

void PawnModelLayout::SetHeadGestureRotation(const glm::quat& rotation) {
  mHeadIK.SetGestureRotation(rotation);
  WakeHead();
}

// The cast relies on HeadIKState having the same numeric values as PawnHeadIK::State, 0 for
// Nothing to 3 for Exiting; change both together.
PawnModelLayout::HeadIKState PawnModelLayout::headIKState() const { return static_cast<HeadIKState>(mHeadIK.state()); }

namespace {

// One step per frame, the first at once: the gesture's pitch from its curve at the
// time elapsed, until the gesture's length is reached.
Routine PlayHeadGesture(PawnModelLayout& rig, const AnimationCurve& curve, float length, bool clampTime) {
  float elapsed = 0.0f;
  // Time is added before the curve is read, so the last step can overshoot. With a length of 1 and
  // frames of 0.3 s the curve is read at 0.3, 0.6, 0.9 and 1.2, and clampTime turns the last into
  // 1. The reset after the loop brings the head to rest.
  while (elapsed < length) {
    elapsed += Time::deltaTime();
    const float pitch = curve.Evaluate(clampTime ? std::clamp(elapsed, 0.0f, 1.0f) : elapsed);
    rig.SetHeadGestureRotation(glm::angleAxis(glm::radians(pitch), glm::vec3(0.0f, 0.0f, -1.0f)));
    co_await NextFrame();
  }
  rig.SetHeadGestureRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace

// A hidden model starts no gesture. The running one is stopped first, as two routines would
// otherwise overwrite each other's rotation.
void PawnModelLayout::StartHeadGesture(HeadGesture gesture) {
  if (!mVisible) return;
  StopRoutine(mHeadGestureProcess);
  // Static because the routine keeps a reference to its curve over many frames, long after this
  // call has returned.
  static const AnimationCurve nodCurve =
      AnimationCurve::FromPoints({{0.0f, 0.0f}, {0.25f, -7.0f}, {0.5f, 7.0f}, {0.75f, -4.0f}, {1.0f, 0.0f}});
  static const AnimationCurve bobCurve =
      AnimationCurve::FromPoints({{0.0f, 0.0f}, {0.08f, -22.0f}, {0.2f, 22.0f}, {0.4f, 0.0f}});
  if (gesture == HeadGesture::Nod)
    mHeadGestureProcess = StartRoutine(PlayHeadGesture(*this, nodCurve, nodGestureDuration, true));
  else if (gesture == HeadGesture::Bob)
    mHeadGestureProcess = StartRoutine(PlayHeadGesture(*this, bobCurve, bobGestureDuration, false));
}

void PawnModelLayout::SetTalking(bool talking) { mExpression->SetTalking(talking); }

void PawnModelLayout::Start() {
  if (Camera* camera = Camera::main()) mCameraTransform = &camera->gameObject();
}

// The ground probe runs before the shadow is placed, and the expression comes last because the
// early return for other states would skip whatever follows it.
void PawnModelLayout::Update() {
  const float dt = Time::deltaTime();
  // A battle makes its camera when it is first drawn, which may be after the rig
  // started: until one is known, look again.
  if (!mCameraTransform)
    if (Camera* main = Camera::main()) mCameraTransform = &main->gameObject();
  GameObject* camera = mCameraTransform.Get();
  // Outside battle the ground is probed only when mEvaluateGroundAnyway asks for it, and then even
  // without a camera.
  const bool inBattle = BattleStatics::battleMode() && mState == State::Battle && camera;
  if (mEvaluateGroundAnyway || inBattle)
    mGroundProbe.Update(mChestSocket.Get(), camera, mBlobShadowRoot.Get(), BattleStatics::groundLayerMask(), dt);
  GameObject* shadow = mBlobShadowRoot.Get();
  ShowBlobShadowUnlessVolumesCast(shadow);
  if (GameObject* modelRoot = shadow ? mModelRoot.Get() : nullptr) {
    const Transform& root = modelRoot->transform();
    // The shadow is placed again only when the model root or the shadow itself has moved since the
    // last placement. The stored versions are set to 0 elsewhere to force a fresh one.
    if (root.poseVersion() != mShadowRootPose || shadow->transform().poseVersion() != mShadowPose) {
      PawnGroundProbe::PlaceBlobShadow(*shadow, *modelRoot, mDefaultModelElevation, mBlobShadowDefaultScale);
      // Both world positions are read after the placement, so that any later change to
      // either moves its pose version on.
      (void)root.position();
      (void)shadow->transform().position();
      mShadowRootPose = root.poseVersion();
      mShadowPose = shadow->transform().poseVersion();
    }
  }
  // Expressions run in dialogue, or in any state when forced; they also need the eye material
  // copied in ApplyMaterials, which a model with a hidden expression does not get there.
  if (mState != State::Dialogue && !mForceExpression) return;
  const PawnGeneralInfo* info = generalInfo();
  if (mExpressionMaterial && info) mExpression->Update(*mExpressionMaterial, *info, dt);
}

// Has to run after the animation pass, because the turn and the gesture are added to the rotation
// the animation wrote.
void PawnModelLayout::LateUpdate() {
  GameObject* head = mHeadBone.Get();
  if (!head) return;
  const bool active = mState != State::Nothing;
  if (mHeadIK.Holds(*head, active)) {
    // Nothing but the rig writes the head bone: the pose holds until a turn, a gesture,
    // a state or a new head (each wakes the late update).
    SetLateUpdateSuspended(true);
    return;
  }
  const PawnGeneralInfo* info = generalInfo();
  // Without general info the twist limit is 0, which keeps the head from being turned sideways
  // towards its target while it may still pitch.
  mHeadIK.Apply(*head, mEyeOffset, info ? info->headTwistLimit : 0.0f, active, Time::deltaTime());
}

void PawnModelLayout::OnDisable() {
  // A hidden model's gesture routine stops with it; the head comes back at rest.
  SetHeadGestureRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void PawnModelLayout::Register() { ComponentRegistry::Register<PawnModelLayout>("PawnModelLayout"); }
