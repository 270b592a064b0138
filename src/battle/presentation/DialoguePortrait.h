#pragma once
// DialoguePortrait: one hero as a 3D model standing on a pedestal inside a rig of its
// own (the object the component is on). The model goes under the rig's child
// "Pedestal" and takes the rig's layer; the pedestal springs in from the side its
// location names when a model comes on and back out when it leaves. Hero screens add it
// to a rig object of their own (Create with an object), choose the hero, its skin and
// its pose through Refresh, and hide the model while another screen covers them.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "tables/PawnTable.h"

#include <glm/vec3.hpp>

class Camera;
class GameObject;
class Material;
class PawnModelLayout;
namespace Wrapper {
class Pawn;
}

class DialoguePortrait : public Component {
 public:
  enum class Location : int32_t {
    DialogueLeft = 0,
    DialogueRight = 1,
    Paralogue = 101,
    PawnUpgrade = 102,
    SummonShowcase = 103,
    PawnMerge = 104,
    BarrackSkinDisplay = 200,
    Crystal_1 = 301,
    Crystal_2 = 302,
    Crystal_3 = 303,
    Crystal_4 = 304,
  };
  static constexpr float pedestalHideDistance = 5.0f;
  // The shader keyword every material of a portrait's model gets: the rig's own camera
  // films it, so scene light probes must not tint it.
  static constexpr const char* kWithoutLightProbe = "WITHOUT_LIGHT_PROBE";
  // The side the pedestal slides out to, as a factor of pedestalHideDistance along x.
  static float pedestalMoveDirection(Location location);

  // Instantiates "Prefabs/Common/PortraitRig{location}" and sets a portrait up on it;
  // null when the template is missing.
  static DialoguePortrait* Create(Location location, const std::string& description, bool withShadow);
  // Adds a portrait to an existing rig object; null for a null object.
  static DialoguePortrait* Create(GameObject* rig, Location location, const std::string& description, bool withShadow);

  void Setup(Location location, const std::string& description, bool withShadow);
  // "pawn=<kind>,clip=<trigger>": that kind, no hero, no automatic skin, skin 0, standing.
  void Refresh(const std::string& description);
  // Shows the kind's model in skin (automaticSkin: the hero's own worn look), rebuilding
  // it when kind or skin changed, then sets trigger on its animator when not empty.
  void Refresh(int32_t pawnKind, const std::string& trigger, const Wrapper::Pawn* pawn, bool automaticSkin,
               int32_t skinKind, bool battlePose);
  void TransitionIn();
  void TransitionOut();
  void SetVisible(bool visible);
  void SetTalking(bool talking);
  void SetRunning(bool running);
  // Plays the first attack clip of the shown weapon once through the act slot; nothing
  // without a weapon (a portrait outside combat stance has none) or without such a clip.
  void PlaySpecialAnimation();
  // Destroys the rig (and the camera filming it) after delay seconds.
  void Remove(float delay);

  const std::shared_ptr<PawnTable::Data>& pawnData() const { return mPawnData; }
  int32_t pawnKind() const { return mPawnKind; }
  int32_t skinKind() const { return mSkinKind; }
  bool visible() const { return mVisible; }
  bool talking() const { return mTalking; }
  GameObject* model() const { return mModel.Get(); }
  GameObject* pedestal() const { return mPedestal.Get(); }
  const std::vector<std::shared_ptr<Material>>& generatedMaterials() const { return mGeneratedMaterials; }
  const glm::vec3& restingPosition() const { return mPedestalFixedPosition; }
  const glm::vec3& hidePosition() const { return mPedestalHidePosition; }
  // The asset the next build would load for these arguments (empty without a hero row).
  static std::string ModelAssetName(const PawnTable::Data& row, const Wrapper::Pawn* pawn, bool automaticSkin,
                                    int32_t skinKind);

  // Replaces every material of the model's mesh renderers (particles keep theirs) by a
  // copy with kWithoutLightProbe enabled, one copy per source material; returns the copies.
  static std::vector<std::shared_ptr<Material>> SwitchOffLightProbes(GameObject& model);

  static void Register();

 private:
  void DropModel();

  Ref<GameObject> mRig;
  Ref<Camera> mCamera;
  Ref<GameObject> mPedestal;
  bool mWithShadow = false;
  bool mVisible = true;
  bool mTalking = false;
  Ref<GameObject> mModel;
  Ref<GameObject> mBlobShadow;
  Ref<PawnModelLayout> mModelLayout;
  int32_t mPawnKind = 0;
  int32_t mSkinKind = 0;
  std::shared_ptr<PawnTable::Data> mPawnData;
  glm::vec3 mPedestalFixedPosition{0.0f};
  glm::vec3 mPedestalHidePosition{0.0f};
  // Copies of the shown model's materials with the keyword enabled; released when the
  // model is dropped (rebuild, TransitionOut) or the portrait removed, so they never
  // pile up over rebuilds.
  std::vector<std::shared_ptr<Material>> mGeneratedMaterials;
};
