/*
 * Builds a hero model on a sliding pedestal and drives its animation. Create attaches the
 * component and calls Setup, which finds the pedestal and works out its two positions; Refresh
 * relies on both when it loads a model and slides it in. The talking, running and act calls go
 * through mModelLayout and reach no animator while it is empty. DropModel and TransitionOut both
 * empty the model references, the latter letting the objects live on for a delay.
 */
#include "battle/presentation/DialoguePortrait.h"

#include <charconv>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/ABM.h"
#include "core/TextFormat.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Transform.h"
#include "ui/framework/BouncePosition.h"

namespace {

// TransitionOut keeps the model and its shadow for this long, so that they leave with the pedestal
// instead of vanishing as it starts to move.
constexpr float kModelDropDelay = 1.0f;

// Covers the object and what is under it at the time of the call, so Refresh calls it separately
// for the model and the shadow.
void SetLayerDeep(GameObject& object, int layer) {
  object.SetLayer(layer);
  for (int i = 0; i < object.childCount(); ++i)
    if (GameObject* child = object.GetChild(i)) SetLayerDeep(*child, layer);
}

}  // namespace

void DialoguePortrait::Register() { ComponentRegistry::Register<DialoguePortrait>("DialoguePortrait"); }

// The sign picks the side and the size scales the distance: DialogueLeft gives -1 * 5 = -5 along
// x, Paralogue 0.8 * 5 = 4. With PawnMerge the hidden and resting positions coincide.
float DialoguePortrait::pedestalMoveDirection(Location location) {
  switch (location) {
    case Location::DialogueLeft:
      return -1.0f;
    case Location::DialogueRight:
      return 1.0f;
    case Location::Paralogue:
      return 0.8f;
    case Location::PawnUpgrade:
      return -3.0f;
    case Location::SummonShowcase:
      return 5.0f;
    case Location::PawnMerge:
      return 0.0f;
    case Location::BarrackSkinDisplay:
      return -5.0f;
    case Location::Crystal_1:
      return -2.0f;
    case Location::Crystal_2:
      return -3.0f;
    case Location::Crystal_3:
      return 3.0f;
    case Location::Crystal_4:
      return 2.0f;
  }
  // Reached only by a number cast to Location that no case names.
  return 0.0f;
}

DialoguePortrait* DialoguePortrait::Create(Location location, const std::string& description, bool withShadow) {
  const std::string path = TextFormat::Format("Prefabs/Common/PortraitRig{0}", static_cast<int32_t>(location));
  const std::shared_ptr<const Template> source = Resources::Load(path);
  if (!source) {
    Log::Error("DialoguePortrait: no rig template {0}", path);
    return nullptr;
  }
  return Create(Instantiate(*source), location, description, withShadow);
}

DialoguePortrait* DialoguePortrait::Create(GameObject* rig, Location location, const std::string& description,
                                           bool withShadow) {
  if (!rig) return nullptr;
  DialoguePortrait* portrait = rig->AddComponent<DialoguePortrait>();
  if (portrait) portrait->Setup(location, description, withShadow);
  return portrait;
}

void DialoguePortrait::Setup(Location location, const std::string& description, bool withShadow) {
  GameObject& rig = gameObject();
  mRig = Ref<GameObject>(&rig);
  mPedestal = Ref<GameObject>(rig.Find("Pedestal"));
  // The camera is looked up from the rig's parent, so a rig without a parent has none and Remove
  // then destroys the rig alone.
  if (GameObject* parent = rig.parent()) mCamera = Ref<Camera>(parent->GetComponentAt<Camera>("PortraitCamera"));
  mWithShadow = withShadow;
  if (GameObject* pedestal = mPedestal.Get()) {
    mPedestalFixedPosition = pedestal->transform().localPosition();
    mPedestalHidePosition =
        mPedestalFixedPosition + glm::vec3(pedestalMoveDirection(location) * pedestalHideDistance, 0.0f, 0.0f);
  } else {
    Log::Warning("DialoguePortrait: {0} has no Pedestal", rig.name());
  }
  if (!description.empty()) Refresh(description);
}

// Cuts the text at commas. Items without '=' and unknown keys are skipped. For "pawn=12,clip=Act"
// the first pass takes "pawn=12" and leaves "clip=Act"; the second finds no comma and empties
// rest, which ends the loop.
void DialoguePortrait::Refresh(const std::string& description) {
  int32_t kind = 0;
  std::string trigger;
  std::string_view rest = description;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = item.substr(0, equals), value = item.substr(equals + 1);
    // On unreadable or overflowing text from_chars leaves kind as it was: 0, or the number of an
    // earlier pawn item.
    if (key == "pawn") (void)std::from_chars(value.data(), value.data() + value.size(), kind);
    if (key == "clip") trigger = std::string(value);
  }
  Refresh(kind, trigger, nullptr, false, 0, false);
}

// With base name "Knight", skin 3 gives "Knight_3" and skin 0 plain "Knight". automaticSkin
// ignores skinKind and asks the hero, or falls back to the base name without one.
std::string DialoguePortrait::ModelAssetName(const PawnTable::Data& row, const Wrapper::Pawn* pawn, bool automaticSkin,
                                             int32_t skinKind) {
  if (automaticSkin) return pawn ? pawn->GetModelAssetName() : row.mModelBundleAssetName;
  if (skinKind == 0) return row.mModelBundleAssetName;
  return TextFormat::Format("{0}_{1}", row.mModelBundleAssetName, skinKind);
}

std::vector<std::shared_ptr<Material>> DialoguePortrait::SwitchOffLightProbes(GameObject& model) {
  // Only mesh renderers carry materials; particle systems draw their own and are left
  // alone. A source shared by several renderers gets one copy, shared by them all.
  std::vector<std::shared_ptr<Material>> made;
  std::map<const Material*, std::shared_ptr<Material>> copies;
  for (MeshRenderer* renderer : model.GetComponentsInChildren<MeshRenderer>(true)) {
    std::vector<std::shared_ptr<Material>> materials = renderer->materials();
    for (auto& material : materials) {
      // An empty slot stays empty, so the other materials keep their index.
      if (!material) continue;
      auto& copy = copies[material.get()];
      if (!copy) {
        copy = material->Copy(material->name());
        copy->EnableKeyword(kWithoutLightProbe);
        made.push_back(copy);
      }
      material = copy;
    }
    renderer->SetMaterials(std::move(materials));
  }
  return made;
}

void DialoguePortrait::DropModel() {
  if (GameObject* model = mModel.Get()) Object::Destroy(model);
  if (GameObject* shadow = mBlobShadow.Get()) Object::Destroy(shadow);
  // Emptied here because the build that follows can fail; the portrait then has no model instead
  // of pointing at the old one.
  mModel = Ref<GameObject>();
  mBlobShadow = Ref<GameObject>();
  mModelLayout = Ref<PawnModelLayout>();
  // The copies belong to the dropped model: the renderers still holding them go with it.
  mGeneratedMaterials.clear();
}

void DialoguePortrait::Refresh(int32_t pawnKind, const std::string& trigger, const Wrapper::Pawn* pawn,
                               bool automaticSkin, int32_t skinKind, bool battlePose) {
  // Only kind and skin decide on a rebuild. A call that changes just pawn, automaticSkin or
  // battlePose keeps the current model and its pose.
  if (pawnKind != mPawnKind || skinKind != mSkinKind) {
    DropModel();
    mPawnKind = pawnKind;
    mSkinKind = skinKind;
    mPawnData = PawnTable::Get(pawnKind);
    GameObject* pedestal = mPedestal.Get();
    if (mPawnData && pedestal) {
      const std::string asset = ModelAssetName(*mPawnData, pawn, automaticSkin, skinKind);
      const auto loaded = ABM::Load<TemplateAsset>(mPawnData->mModelBundleName, asset);
      GameObject* model = loaded && loaded->get() ? Instantiate(*loaded->get(), pedestal) : nullptr;
      if (!model) {
        Log::Warning("DialoguePortrait: no model {0}/{1}", mPawnData->mModelBundleName, asset);
      } else {
        mModel = Ref<GameObject>(model);
        mGeneratedMaterials = SwitchOffLightProbes(*model);
        PawnModelLayout* layout = model->AddComponent<PawnModelLayout>();
        // Stays null without a hero, a loadout or the battle pose, and Setup is then given a null
        // weapon.
        std::shared_ptr<GearTable::Data> weapon;
        if (pawn && battlePose)
          if (const auto loadout = pawn->mainLoadout()) weapon = loadout->weaponData();
        // mModelLayout is set only when Setup succeeds. After a failure the model still stands
        // there, but triggers and talking pass it by.
        if (layout && layout->Setup(pawn, weapon.get())) {
          mModelLayout = Ref<PawnModelLayout>(layout);
          if (battlePose) {
            layout->EnterBattleState(false);
            layout->ForceExpression();
          } else {
            layout->EnterDialogueState(PawnModelLayout::DialogueStatePosture::Stand);
          }
          // mTalking outlives the model, so a state set earlier carries over to the new one.
          layout->SetTalking(mTalking);
        }
        SetLayerDeep(*model, gameObject().layer());
        if (mWithShadow && layout)
          if (GameObject* shadow = layout->AddBlobShadow(pedestal, layout->radius())) {
            mBlobShadow = Ref<GameObject>(shadow);
            SetLayerDeep(*shadow, gameObject().layer());
          }
        TransitionIn();
        // A model built while the portrait is hidden stays inactive until SetVisible(true), which
        // slides it in again.
        if (!mVisible) model->SetActive(false);
      }
    }
  }
  // Outside the rebuild branch, so an unchanged hero still gets its trigger.
  if (!trigger.empty())
    if (PawnModelLayout* layout = mModelLayout.Get())
      if (Animator* animator = layout->animator()) animator->SetTrigger(trigger);
}

void DialoguePortrait::TransitionIn() {
  GameObject* pedestal = mPedestal.Get();
  if (!pedestal) return;
  // Jumps to the hidden place first, so the slide starts there wherever the pedestal stood.
  pedestal->transform().SetLocalPosition(mPedestalHidePosition);
  (void)BouncePosition::Begin(*pedestal, mPedestalFixedPosition, glm::vec3(0.0f));
}

void DialoguePortrait::TransitionOut() {
  if (GameObject* pedestal = mPedestal.Get())
    (void)BouncePosition::Begin(*pedestal, mPedestalHidePosition, glm::vec3(0.0f));
  if (GameObject* model = mModel.Get()) Object::Destroy(model, kModelDropDelay);
  if (GameObject* shadow = mBlobShadow.Get()) Object::Destroy(shadow, kModelDropDelay);
  // The references go now although the objects live on, so a Refresh during the slide builds a new
  // model without touching the leaving one.
  mModel = Ref<GameObject>();
  mBlobShadow = Ref<GameObject>();
  mModelLayout = Ref<PawnModelLayout>();
  mGeneratedMaterials.clear();
  // Makes the next Refresh with a nonzero kind rebuild, even for the hero just sent away.
  mPawnKind = 0;
}

void DialoguePortrait::SetVisible(bool visible) {
  // A repeated call with the same value must not replay the slide.
  if (visible == mVisible) return;
  mVisible = visible;
  GameObject* model = mModel.Get();
  if (!model) return;
  model->SetActive(visible);
  if (visible) TransitionIn();
}

void DialoguePortrait::SetTalking(bool talking) {
  mTalking = talking;
  if (PawnModelLayout* layout = mModelLayout.Get()) layout->SetTalking(talking);
}

void DialoguePortrait::SetRunning(bool running) {
  if (PawnModelLayout* layout = mModelLayout.Get())
    if (Animator* animator = layout->animator()) animator->SetBool("IsRunning", running);
}

void DialoguePortrait::PlaySpecialAnimation() {
  PawnModelLayout* layout = mModelLayout.Get();
  if (!layout || !layout->weaponData()) return;
  AnimationHolder* holder = layout->animationHolder();
  if (!holder) return;
  const auto clips = holder->GetAttackClip(layout->weaponData(), layout->hasShield());
  if (clips.empty() || !clips.front()) return;
  // The clip is put in place before the trigger that plays it.
  layout->OverrideActClip(clips.front(), std::numeric_limits<float>::max());
  if (Animator* animator = layout->animator()) animator->SetTrigger("Act");
}

void DialoguePortrait::Remove(float delay) {
  // The camera was found through the rig's parent, so it is destroyed separately, with the same
  // delay.
  if (Camera* camera = mCamera.Get()) Object::Destroy(&camera->gameObject(), delay);
  mCamera = Ref<Camera>();
  // Gives up only this list's share; the renderers hold the copies until they are destroyed.
  mGeneratedMaterials.clear();
  Object::Destroy(&gameObject(), delay);
}
