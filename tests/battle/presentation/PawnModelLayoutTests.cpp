#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/PresentationFixture.h"
#include "model/PawnView.h"
#include "platform/Animator.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "tables/WeaponType.h"

namespace {

// A model without "CenterOverride" or "Bip01" and without "Socket_Chest" (its chest is
// "HitSocket"), with three variations, an eye material and a switchable staff.
const char* kModel = R"({"name": "Hero", "components": [
    {"type": "Animator"}, {"type": "AnimationEventReceiver"},
    {"type": "AnimationHolder", "properties": {"bundleName": "anim/test", "clipInfos": [
      {"kind": 28, "asset": "Die"}, {"kind": 1, "asset": "Standby_1h"}, {"kind": 2, "asset": "Standby_1h_Shield"},
      {"kind": 22, "asset": "Run_1h"}, {"kind": 29, "asset": "Idle_Calm"}, {"kind": 33, "asset": "Idle_Sit"}]}},
    {"type": "PawnGeneralInfo", "properties": {"radius": 0.5, "switchableWeapon": "Root/Staff",
      "specialWeaponBundle": "model/weapon", "specialWeaponAsset": "tome", "specialWeaponType": 4}},
    {"type": "AudioSource"}],
  "children": [
    {"name": "Root", "transform": {"position": [0, 0.9, 0]}, "children": [
      {"name": "HitSocket"}, {"name": "Socket_Hand_R"}, {"name": "Socket_Hand_L"},
      {"name": "Socket_Belonging_Back"}, {"name": "Socket_Special_Weapon"}, {"name": "Staff"},
      {"name": "O_Variation_0"}, {"name": "O_Variation_1"}, {"name": "O_Variation_2"}]},
    {"name": "Hero_Body", "components": [{"type": "SkinnedMeshRenderer", "properties": {"materials": [
      {"name": "M_Hero_Skin"}, {"name": "M_Hero_Eye", "shader": "Pawn/Eye"},
      {"name": "M_Variation_0"}, {"name": "M_Variation_1"}, {"name": "M_Variation_2"}]}}]}]})";

// Weapons: a sword with a shield, a blade without, a dagger with an attack effect, a
// rod without a spell socket, and the special tome.
const std::vector<std::pair<std::string, std::string>> kWeapons{
    {"sword.template.json", R"({"name": "sword", "children": [
        {"name": "Socket_Handle", "transform": {"position": [0, -0.2, 0], "rotation": [0, 0, 90]}},
        {"name": "Socket_Spell"},
        {"name": "Shield", "children": [{"name": "Socket_Handle_Off"}, {"name": "Socket_Strap_Off"}]}]})"},
    {"blade.template.json", R"({"name": "blade", "children": [{"name": "Socket_Handle"}]})"},
    {"dagger.template.json", R"({"name": "dagger", "children": [{"name": "Socket_Handle"}, {"name": "Socket_Strap"},
        {"name": "Attack_Effect", "components": [{"type": "ParticleSystem", "properties": {"playOnAwake": false}}]}]})"},
    {"rod.template.json", R"({"name": "rod", "children": [{"name": "Socket_Handle"}]})"},
    {"tome.template.json", R"({"name": "tome", "children": [{"name": "Socket_Handle"}]})"},
};

class PawnModelLayoutTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    BundleFiles clips;
    for (auto [name, length] : std::vector<std::pair<const char*, double>>{{"Die", 1.5},
                                                                           {"Standby_1h", 1},
                                                                           {"Standby_1h_Shield", 1},
                                                                           {"Run_1h", 0.8},
                                                                           {"Idle_Calm", 2},
                                                                           {"Idle_Sit", 2},
                                                                           {"Act2s", 2}})
      clips.emplace_back(fmt::format("{}.json", name), fmt::format(R"({{"name": "{}", "length": {}}})", name, length));
    ASSERT_TRUE(StartBundles({{"anim/test", clips}, {"model/weapon", kWeapons}}));
    mModel = Template::Parse(kModel, "Hero");
    ASSERT_TRUE(mModel);
  }

  static GearTable::Data Weapon(WeaponType type, const char* asset) {
    GearTable::Data row;
    row.mSubType = static_cast<int32_t>(type);
    row.mModelBundleName = "model/weapon";
    row.mModelBundleAssetName = asset;
    return row;
  }
  PawnModelLayout& Rig(const GearTable::Data* weapon, const Wrapper::Pawn* hero = nullptr) {
    GameObject* object = Instantiate(*mModel);
    auto* rig = object->AddComponent<PawnModelLayout>();
    EXPECT_TRUE(rig->Setup(hero, weapon));
    return *rig;
  }

  std::shared_ptr<const Template> mModel;
};

TEST_F(PawnModelLayoutTest, SetupFindsRootSocketsVariationsAndMaterials) {
  struct Case {
    int variant;  // -1: no hero
    int kept;
  };
  for (const Case& c : std::vector<Case>{{-1, 0}, {1, 1}, {2, 2}}) {
    std::unique_ptr<Wrapper::Pawn> hero;
    if (c.variant >= 0) {
      auto record = std::make_shared<DataStructure::PawnInstance>();
      record->mVariant = static_cast<int16_t>(c.variant);
      hero = std::make_unique<Wrapper::Pawn>(record);
    }
    PawnModelLayout& rig = Rig(nullptr, hero.get());
    GameObject& object = rig.gameObject();
    EXPECT_EQ(rig.modelRoot(), object.Find("Root"));
    EXPECT_EQ(rig.chestSocket(), object.Find("Root/HitSocket"));
    EXPECT_EQ(rig.GetSocket(PawnModelLayout::SocketType::Chest), rig.chestSocket());
    EXPECT_FALSE(rig.overheadSocket());  // missing sockets stay empty
    // Without a weapon the spell socket falls back to the chest; the socket table keeps it empty.
    EXPECT_EQ(rig.spellSocket(), rig.chestSocket());
    EXPECT_FALSE(rig.GetSocket(PawnModelLayout::SocketType::Spell));
    for (int v = 0; v < 3; ++v)
      EXPECT_EQ(object.Find(fmt::format("Root/O_Variation_{}", v)) != nullptr, v == c.kept) << c.variant << " " << v;

    const auto& materials = rig.bodyMesh()->materials();
    ASSERT_EQ(materials.size(), 5u);
    EXPECT_EQ(materials[1], rig.expressionMaterial());  // a private copy of the eye material
    EXPECT_EQ(materials[1]->name(), "M_Hero_Eye (Instance)");
    for (int v = 0; v < 3; ++v)
      EXPECT_EQ(materials[2 + v]->name(), v == c.kept ? fmt::format("M_Variation_{}", v) : "Materials/M_Invisible");
    EXPECT_FLOAT_EQ(rig.audioSource()->volume(), 0.5f);
    EXPECT_EQ(object.Find("Root/HitSocket")->layer(), PawnModelLayout::PawnLayer());
  }

  // Hidden expressions put the invisible material on the eyes.
  GameObject* object = Instantiate(*mModel);
  auto* hidden = object->AddComponent<PawnModelLayout>();
  hidden->SetHideExpression();
  ASSERT_TRUE(hidden->Setup(nullptr, nullptr));
  EXPECT_EQ(hidden->bodyMesh()->materials()[1]->name(), "Materials/M_Invisible");
  EXPECT_FALSE(hidden->expressionMaterial());

  LogCapture log;
  GameObject* bare = GameObject::Create("Bare");
  auto* refused = bare->AddComponent<PawnModelLayout>();
  refused->SetScale(2.0f);
  EXPECT_FALSE(refused->Setup(nullptr, nullptr));
  EXPECT_TRUE(log.Contains("carries no PawnGeneralInfo"));
  EXPECT_EQ(refused->radius(), 0.0f);

  // The radius is kept from the settings and the scale, whichever comes first.
  auto* scaledFirst = Instantiate(*mModel)->AddComponent<PawnModelLayout>();
  EXPECT_EQ(scaledFirst->radius(), 0.0f);
  scaledFirst->SetScale(3.0f);
  ASSERT_TRUE(scaledFirst->Setup(nullptr, nullptr));
  EXPECT_FLOAT_EQ(scaledFirst->radius(), 1.5f);
  scaledFirst->SetScale(1.0f);
  EXPECT_FLOAT_EQ(scaledFirst->radius(), 0.5f);
}

TEST_F(PawnModelLayoutTest, WeaponsBindToTheirSocketsWithTheHandleOffset) {
  const GearTable::Data sword = Weapon(WeaponType::OneHand, "sword");
  PawnModelLayout& rig = Rig(&sword);
  rig.EnterBattleState(false);
  GameObject* weapon = rig.weaponRoot();
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->parent(), rig.rightHandSocket());
  // The root takes the inverse of the handle's rotation and the handle's rotation
  // applied to the handle's position.
  const glm::quat handle = Transform::EulerToQuat({0.0f, 0.0f, 90.0f});
  const glm::vec3 offset = handle * glm::vec3(0.0f, -0.2f, 0.0f);
  EXPECT_LT(glm::length(weapon->transform().localPosition() - offset), 1e-6f);
  EXPECT_LT(glm::length(glm::vec4(weapon->transform().localRotation().x, weapon->transform().localRotation().y,
                                  weapon->transform().localRotation().z, weapon->transform().localRotation().w) -
                        glm::vec4(glm::inverse(handle).x, glm::inverse(handle).y, glm::inverse(handle).z,
                                  glm::inverse(handle).w)),
            1e-6f);
  EXPECT_TRUE(rig.hasShield());
  EXPECT_EQ(rig.offhandRoot()->parent(), rig.leftHandSocket());
  EXPECT_EQ(rig.spellSocket(), weapon->Find("Socket_Spell"));
  EXPECT_EQ(rig.GetSocket(PawnModelLayout::SocketType::OffhandHandle), rig.offhandHandleSocket());
  EXPECT_EQ(rig.animationOverrider()->GetClip("Idle")->name, "Standby_1h_Shield");

  // The special tome goes into the equip hand; binding again keeps one copy. The
  // switchable staff goes to the back.
  rig.BindWeaponToCombatState();
  EXPECT_EQ(rig.gameObject().FindAll("tome(Clone)").size(), 1u);
  ASSERT_TRUE(rig.specialWeaponRoot());
  EXPECT_EQ(rig.specialWeaponRoot()->parent(), rig.rightHandSocket());
  GameObject* staff = rig.generalInfo()->switchableWeapon.Get();
  EXPECT_EQ(staff->parent(), rig.gameObject().Find("Root/Socket_Belonging_Back"));

  // The clips' weapon switch swaps the sword and the staff.
  ASSERT_TRUE(ComponentRegistry::Invoke(*rig.animationEvents(), "SwitchWeapon", 1));
  EXPECT_EQ(weapon->parent(), rig.gameObject().Find("Root/Socket_Belonging_Back"));
  EXPECT_EQ(staff->parent(), rig.rightHandSocket());
  ASSERT_TRUE(ComponentRegistry::Invoke(*rig.animationEvents(), "SwitchWeapon", 0));
  EXPECT_EQ(weapon->parent(), rig.rightHandSocket());

  // A new weapon replaces the models; a dagger makes two, the second in the left hand,
  // with the attack effects of both.
  const GearTable::Data dagger = Weapon(WeaponType::Dagger, "dagger");
  rig.ResetWeapon(&dagger);
  EXPECT_FALSE(weapon->IsAlive());
  EXPECT_FALSE(rig.hasShield());
  ASSERT_TRUE(rig.offhandRoot());
  EXPECT_EQ(rig.offhandRoot()->parent(), rig.leftHandSocket());
  EXPECT_EQ(rig.weaponAttackEffects().size(), 2u);
  EXPECT_EQ(rig.spellSocket(), rig.chestSocket());

  // A rod without its socket on the model is held in the equip hand; a missing weapon
  // model leaves none.
  const GearTable::Data rod = Weapon(WeaponType::Rod, "rod");
  rig.ResetWeapon(&rod);
  EXPECT_EQ(rig.weaponRoot()->parent(), rig.rightHandSocket());
  EXPECT_FALSE(rig.specialWeaponRoot());  // the settings' special kind is the rod itself
  const GearTable::Data missing = Weapon(WeaponType::TwoHand, "nothing");
  LogCapture log;
  rig.ResetWeapon(&missing);
  EXPECT_FALSE(rig.weaponRoot());
  EXPECT_FALSE(rig.offhandRoot());
}

TEST_F(PawnModelLayoutTest, AModelWithoutSocketsKeepsItsWeaponsUnderTheRig) {
  GameObject* bare = GameObject::Create("Bare");
  (void)bare->AddComponent<PawnGeneralInfo>();
  (void)GameObject::Create("Mesh", bare);
  auto* rig = bare->AddComponent<PawnModelLayout>();
  const GearTable::Data sword = Weapon(WeaponType::OneHand, "sword");
  ASSERT_TRUE(rig->Setup(nullptr, &sword));
  rig->EnterBattleState(false);  // no animator either: the states are skipped
  rig->OnSwitchWeapon(1);
  ASSERT_TRUE(rig->weaponRoot() && rig->offhandRoot());
  EXPECT_EQ(rig->weaponRoot()->parent(), bare);
  EXPECT_EQ(rig->offhandRoot()->parent(), rig->weaponRoot());  // the shield stays on the sword
  EXPECT_EQ(rig->modelRoot()->name(), "Mesh");
  EXPECT_FALSE(rig->animationOverrider());
  Ref<GameObject> weapon = rig->weaponRoot();
  Object::DestroyImmediate(bare);
  EXPECT_FALSE(weapon);  // nothing was left loose in the scene
}

TEST_F(PawnModelLayoutTest, BattleAndDialogueStatesFillTheirSlots) {
  const GearTable::Data blade = Weapon(WeaponType::OneHand, "blade");
  PawnModelLayout& rig = Rig(&blade);
  rig.EnterBattleState(true);  // standby only: no "Death", the standby into "Idle" and "Stun"
  auto first = rig.animationOverrider();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->GetClip("Death"));
  EXPECT_EQ(first->GetClip("Idle")->name, "Standby_1h");
  EXPECT_EQ(first->GetClip("Stun")->name, "Standby_1h");
  EXPECT_FALSE(first->GetClip("Run"));
  EXPECT_FALSE(rig.hasShield());

  rig.EnterBattleState(false);
  auto second = rig.animationOverrider();
  EXPECT_NE(second, first);  // a new layer each time
  EXPECT_EQ(rig.animator()->overrideController(), second);
  EXPECT_EQ(second->GetClip("Death")->name, "Die");
  EXPECT_EQ(second->GetClip("Run")->name, "Run_1h");
  const float runRate = rig.animator()->GetFloat("RunPlayRate");
  EXPECT_GE(runRate, PawnModelLayout::runPlayRateMin);
  EXPECT_LE(runRate, PawnModelLayout::runPlayRateMax);
  EXPECT_FALSE(rig.hasLowerBodyAnimation());  // the catalogue has no move clips
  EXPECT_EQ(rig.GetStandbyClipAssetName(), "Standby_1h");

  // Act clips: ActPlayRate = max(length / allowed, 1).
  struct Case {
    float allowed;
    float rate;
  };
  auto act = std::make_shared<AnimationClip>();
  act->name = "Act2s";
  act->length = 2.0;
  for (const Case& c : std::vector<Case>{{1.0f, 2.0f}, {FLT_MAX, 1.0f}, {4.0f, 1.0f}, {0.5f, 4.0f}, {0.0f, 1.0f}}) {
    rig.OverrideActClip(act, c.allowed);
    EXPECT_FLOAT_EQ(rig.animator()->GetFloat("ActPlayRate"), c.rate) << c.allowed;
  }
  EXPECT_EQ(second->GetClip("ActOnce"), act);

  // Dialogue: posture clips, no act override, the staff to the special weapon socket.
  rig.EnterDialogueState(PawnModelLayout::DialogueStatePosture::Sit);
  EXPECT_EQ(rig.state(), PawnModelLayout::State::Dialogue);
  EXPECT_EQ(rig.animationOverrider()->GetClip("Idle")->name, "Idle_Sit");
  EXPECT_FALSE(rig.animationOverrider()->GetClip("Act"));  // not in the catalogue
  EXPECT_EQ(rig.generalInfo()->switchableWeapon->parent(), rig.gameObject().Find("Root/Socket_Special_Weapon"));
  rig.OverrideActClip(act, 1.0f);  // outside battle: nothing
  EXPECT_FALSE(rig.animationOverrider()->GetClip("ActOnce"));
  rig.EnterDialogueState(PawnModelLayout::DialogueStatePosture::Stand);
  EXPECT_EQ(rig.animationOverrider()->GetClip("Idle")->name, "Idle_Calm");
  EXPECT_EQ(rig.generalInfo()->switchableWeapon->parent(), rig.gameObject().Find("Root/Socket_Belonging_Back"));
}

TEST_F(PawnModelLayoutTest, AnActClipsIntEventsSwitchTheWeaponThroughTheReceiver) {
  const GearTable::Data blade = Weapon(WeaponType::OneHand, "blade");
  PawnModelLayout& rig = Rig(&blade);
  rig.EnterBattleState(false);
  auto clip = AnimationClip::Parse(R"({"name": "Draw", "length": 1, "events": [
      {"time": 0.25, "function": "SwitchWeapon", "int": 1}, {"time": 0.75, "function": "SwitchWeapon", "int": 0}]})",
                                   "Draw.json");
  ASSERT_TRUE(clip);
  rig.OverrideActClip(clip, 0.5f);  // at twice the rate: the switches at 0.125 s and 0.375 s
  rig.animator()->SetTrigger("Act");
  Steps(1);  // the act state is entered
  GameObject* staff = rig.generalInfo()->switchableWeapon.Get();
  GameObject* back = rig.gameObject().Find("Root/Socket_Belonging_Back");
  Steps(1);
  EXPECT_EQ(staff->parent(), back);
  Steps(1);  // 0.125 s of animator time
  EXPECT_EQ(staff->parent(), rig.rightHandSocket());
  EXPECT_EQ(rig.weaponRoot()->parent(), back);
  Steps(4);
  EXPECT_EQ(staff->parent(), back);
  EXPECT_EQ(rig.weaponRoot()->parent(), rig.rightHandSocket());
}

TEST_F(PawnModelLayoutTest, ScaleVisibilityAndBlobShadow) {
  PawnModelLayout& rig = Rig(nullptr);
  GameObject* pawn = GameObject::Create("Pawn");
  rig.gameObject().SetParent(pawn, false);
  rig.SetScale(2.0f);
  EXPECT_FLOAT_EQ(rig.radius(), 1.0f);
  EXPECT_EQ(rig.transform().localScale(), glm::vec3(2.0f));
  GameObject* shadow = rig.AddBlobShadow(pawn, rig.radius());
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->parent(), pawn);
  EXPECT_FLOAT_EQ(shadow->transform().localScale().x, 1.5f);  // the template's 1.5 × the radius
  rig.SetVisible(false);
  EXPECT_FALSE(rig.gameObject().activeSelf());
  EXPECT_FALSE(shadow->activeSelf());
  rig.SetVisible(true);
  EXPECT_TRUE(shadow->activeSelf());
  Ref<GameObject> shadowRef = shadow;
  Object::DestroyImmediate(&rig.gameObject());
  EXPECT_FALSE(shadowRef);  // the rig takes its shadow along, wherever it sits
}

}  // namespace
