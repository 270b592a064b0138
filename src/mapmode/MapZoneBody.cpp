// The zone's body: collider, water, navigation meshes and tinted materials.
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "battle/presentation/GroundSurfaceDefination.h"
#include "mapmode/MapZone.h"
#include "mapmode/RealmAtmosphere.h"
#include "mapmode/RealmEnvironmentInfo.h"
#include "mapmode/ZoneColor.h"
#include "mapmode/ZoneGeometry.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMeshBuilder.h"
#include "platform/Object.h"
#include "platform/Time.h"

namespace {

// Puts a zone together from its descriptor and takes it apart again. BuildZone clears the old
// terrain and atmosphere, lays out the rooms, then has BuildBody make the collider, the water, two
// navigation meshes and the zone's own material copies. Terrain blocks and atmosphere come last
// because they are handed those copies. The generating steps drop their earlier result first, so a
// zone can be rebuilt in place. Update moves the terrain on and writes the colour shift again;
// ClearBody and OnDestroy give the body's resources back.
constexpr const char* kColorShift = "_ColorShift";
// The bake covers everything near the zone: bounds far larger than any zone (the
// builder's voxel grid stops at the geometry), in a frame one unit down and turned one
// degree about the vertical, so that the walls along the grid's axes do not fall on
// voxel borders.
constexpr float kNavMeshBoundsSize = 10000.0f;
constexpr glm::vec3 kNavMeshFramePosition{0.0f, -1.0f, 0.0f};
constexpr float kNavMeshFrameYawDegrees = 1.0f;

// Destroys the object at once, if it is alive, and forgets it.
void DestroyChildNow(Ref<GameObject>& object) {
  // The removal has to be immediate: BuildBody bakes the navigation meshes from the zone's
  // children in the same call, and an old collider still alive would be collected with the new
  // one.
  if (GameObject* o = object.Get()) Object::DestroyImmediate(o);
  object = nullptr;
}

// The zone writes its colour shift and the atmosphere's specular values into these copies, so the
// environment's source materials keep their own values. The copy keeps the source's name, and
// ReplacePropMaterial matches materials by name. A null source gives a null copy, which the users
// of the copies test for.
std::shared_ptr<Material> CopyOf(const std::shared_ptr<const Material>& source) {
  return source ? source->Copy(source->name()) : nullptr;
}

// A child of the zone on its layer, at the zone's own place.
GameObject* MakeChild(GameObject& zone, const char* name) {
  GameObject* child = GameObject::Create(name, &zone);
  // BakeNavMesh collects sources by the zone's layer, so a child left on another layer would be
  // missing from the bake.
  child->SetLayer(zone.layer());
  return child;
}

}  // namespace

// Returns false when no layout could be built; by then the old terrain and atmosphere are gone,
// and the body is removed too, so nothing of the previous zone stays behind.
bool MapZone::BuildZone(const RealmZoneInfo& zoneInfo, int32_t individualSeed) {
  mEnvironmentInfo = RealmEnvironmentInfo::Load(zoneInfo.mEnvironmentKind);
  Clear();
  // Without an environment the assets set earlier stay in mBodyAssets, and the body is built from
  // those.
  if (const auto& e = mEnvironmentInfo)
    SetBodyAssets(
        {e->blockLength, e->blockHeight, e->blockMaterial, e->propMaterial, e->propShadowMaterial, e->waterMaterial});
  if (!BuildLayout(zoneInfo, individualSeed)) {
    // Clear leaves the collider, water, navigation meshes and material copies alone, so the
    // previous zone's body has to be taken down here.
    ClearBody();
    return false;
  }
  BuildBody(mBodyAssets);
  // Must follow BuildBody, which replaces the three material copies; run earlier, the blocks would
  // get the previous zone's copies, or null ones on the first build.
  mTerrain.GenerateBlocks(mLayout, mEnvironmentInfo, {mBlockMaterial, mPropMaterial, mPropShadowMaterial},
                          mLayout.random(), gameObject());
  // The draw uses the individual generator, while the blocks above were given the layout's.
  // Passing the zone's prop copy keeps the specular values out of the source material. A missing
  // environment means a null collection and so no atmosphere.
  mAtmosphere = Ref<GameObject>(
      SetupZoneAtmosphere(mEnvironmentInfo ? mEnvironmentInfo->atmosphereCollection.get() : nullptr,
                          zoneInfo.mExcludeAtmosphere, mIndividualRandom, gameObject(), mPropMaterial.get()));
  return true;
}

GameObject* MapZone::atmosphereObject() const { return mAtmosphere.Get(); }

// Removes the parts BuildBody does not replace: terrain, atmosphere and rooms. Collider, water,
// navigation meshes and copies are left for BuildBody to replace or ClearBody to drop.
void MapZone::Clear() {
  mTerrain.Clear();
  if (GameObject* atmosphere = mAtmosphere.Get()) Object::DestroyImmediate(atmosphere);
  mAtmosphere = {};
  mLayout.rooms().clear();
}

// The order carries meaning: collider and water must stand before BakeNavMesh collects from the
// zone's children. BuildZone generates the terrain blocks after this method, so they take no part
// in the bake.
void MapZone::BuildBody(const BodyAssets& assets) {
  SetBlockLength(assets.blockLength);
  GenerateCollider(assets.blockLength, assets.blockHeight);
  const ZoneBuilder* builder = ZoneLayout::ChooseBuilder(zoneInfo());
  // When no builder fits the descriptor, the zone is surrounded with water.
  GenerateWaterSurfaces(builder ? builder->surroundsWithWater() : true, assets.blockLength, assets.blockHeight,
                        assets.waterMaterial);
  BakeNavMesh();
  mBlockMaterial = CopyOf(assets.blockMaterial);
  mPropMaterial = CopyOf(assets.propMaterial);
  mPropShadowMaterial = CopyOf(assets.propShadowMaterial);
  // The matrix is kept in a member because Update writes it again. Only the block and prop copies
  // take the shift; the prop shadow copy keeps its colours.
  mColorShiftMatrix = CalculateColorMatrix(zoneInfo().mHueShift, 1.0f);
  if (mBlockMaterial) mBlockMaterial->SetMatrix(kColorShift, mColorShiftMatrix);
  if (mPropMaterial) mPropMaterial->SetMatrix(kColorShift, mColorShiftMatrix);
}

// Replaces the collider object and its mesh together. The mesh is also held in a member, which
// ClearBody and OnDestroy reset to let go of the zone's share.
void MapZone::GenerateCollider(float blockLength, float blockHeight) {
  DestroyChildNow(mColliderGO);
  mColliderMesh.reset();
  ZoneMeshData data = ZoneGeometry::Collider(layout(), blockLength, blockHeight);
  mColliderMesh = std::make_shared<Mesh>("_Collider");
  mColliderMesh->SetVertices(std::move(data.vertices));
  mColliderMesh->SetTriangles(std::move(data.indices));
  GameObject* collider = MakeChild(gameObject(), "_Collider");
  collider->AddComponent<MeshCollider>()->SetSharedMesh(mColliderMesh);
  // The battle pawns' ground probes read the surface for their footsteps.
  collider->GetOrAddComponent<GroundSurfaceDefination>()->surface = GroundSurfaceType::Dirt;
  mColliderGO = collider;
}

// Replaces the water object and its mesh. Without a material the renderer is still added, just
// with no materials set; the water material is used as given, not copied like the others.
void MapZone::GenerateWaterSurfaces(bool surroundings, float blockLength, float blockHeight,
                                    std::shared_ptr<Material> waterMaterial) {
  DestroyChildNow(mWaterGO);
  mWaterMesh.reset();
  ZoneMeshData data =
      ZoneGeometry::Water(layout().size(), zoneInfo().mWaterDepth, blockLength, blockHeight, surroundings);
  mWaterMesh = std::make_shared<Mesh>("_Water");
  mWaterMesh->SetVertices(std::move(data.vertices));
  mWaterMesh->SetUv(std::move(data.uv));
  mWaterMesh->SetTriangles(std::move(data.indices));
  GameObject* water = MakeChild(gameObject(), "_Water");
  water->AddComponent<MeshFilter>()->SetSharedMesh(mWaterMesh);
  auto* renderer = water->AddComponent<MeshRenderer>();
  if (waterMaterial) renderer->SetMaterials({std::move(waterMaterial)});
  mWaterGO = water;
}

// Emptying both handles after the removal matters because BakeNavMesh, ClearBody and OnDestroy all
// come through here, possibly one after another, and a stale handle would name a mesh already
// removed. It also leaves a handle empty when its new bake fails.
void MapZone::RemoveNavMeshes() {
  NavMesh::RemoveNavMeshData(mNavMeshDataInstance);
  NavMesh::RemoveNavMeshData(mNavMeshDataInstanceBig);
  mNavMeshDataInstance = {};
  mNavMeshDataInstanceBig = {};
}

void MapZone::BakeNavMesh() {
  RemoveNavMeshes();
  // A mask with the zone's layer bit alone: layer 3 gives 1 << 3 = 8.
  const int layerMask = 1 << gameObject().layer();
  // Collected once and used for both bakes, so the two meshes describe the same geometry.
  const std::vector<NavMeshBuildSource> sources =
      NavMeshBuilder::CollectSources(gameObject(), layerMask, NavMesh::kWalkableArea);
  const NavMeshBounds bounds{glm::vec3(0.0f), glm::vec3(kNavMeshBoundsSize)};
  const NavMeshBuildFrame frame{kNavMeshFramePosition,
                                glm::angleAxis(glm::radians(kNavMeshFrameYawDegrees), glm::vec3(0.0f, 1.0f, 0.0f))};
  // The array position is also the settings index: settings 0 fill mNavMeshDataInstance, settings
  // 1 fill mNavMeshDataInstanceBig. The bakes are independent, so one may fail and the other still
  // be added.
  NavMeshDataInstance* handles[2] = {&mNavMeshDataInstance, &mNavMeshDataInstanceBig};
  for (int i = 0; i < 2; ++i) {
    // A failed bake (nothing walkable) is logged by the builder and leaves no mesh.
    if (auto data = NavMeshBuilder::BuildNavMeshData(NavMesh::GetSettingsByIndex(i), sources, bounds, frame))
      *handles[i] = NavMesh::AddNavMeshData(std::move(data));
  }
}

void MapZone::AddQuadToMesh(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                            std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) {
  ZoneGeometry::AddQuadToMesh(p0, p1, p2, p3, vertices, indices);
}

glm::mat4 MapZone::CalculateColorMatrix(float hueShift, float saturation) {
  return ZoneColor::CalculateColorMatrix(hueShift, saturation);
}

void MapZone::ReplacePropMaterial(GameObject& go) const {
  // Looks at the first material only and matches the part anywhere in its name, so "Tree_Prop_A"
  // counts as "_Prop". An empty list or a null first material is no match.
  auto named = [](const MeshRenderer& r, const char* part) {
    const auto& materials = r.materials();
    return !materials.empty() && materials[0] && materials[0]->name().find(part) != std::string::npos;
  };
  auto swapFirst = [](MeshRenderer& r, const std::shared_ptr<Material>& to) {
    std::vector<std::shared_ptr<Material>> materials = r.materials();
    materials[0] = to;
    r.SetMaterials(std::move(materials));
  };
  for (MeshRenderer* renderer : go.GetComponentsInChildren<MeshRenderer>(true)) {
    // The tests run in order on the renderer's current materials: once the prop copy is in, the
    // "_Shadow" test below reads that copy's name, not the name of the material it replaced.
    if (mPropMaterial && named(*renderer, "_Prop")) swapFirst(*renderer, mPropMaterial);
    if (mPropShadowMaterial && named(*renderer, "_Shadow")) swapFirst(*renderer, mPropShadowMaterial);
    // The sample models name their blob shadow by its node and carry no materials.
    if (mPropShadowMaterial && renderer->gameObject().name() == "Shadow") swapFirst(*renderer, mPropShadowMaterial);
  }
}

GameObject* MapZone::colliderObject() const { return mColliderGO.Get(); }
GameObject* MapZone::waterObject() const { return mWaterGO.Get(); }

void MapZone::Update() {
  mTerrain.Tick(Camera::main(), Time::deltaTime());
  // Written on each update, so a new value in mColorShiftMatrix reaches the copies without a
  // rebuild.
  if (mBlockMaterial) mBlockMaterial->SetMatrix(kColorShift, mColorShiftMatrix);
  if (mPropMaterial) mPropMaterial->SetMatrix(kColorShift, mColorShiftMatrix);
}

// Takes the body down while the zone object lives on, so the child objects are destroyed here
// explicitly. Running it on an empty body is harmless to the handles, which are already null or
// reset.
void MapZone::ClearBody() {
  DestroyChildNow(mColliderGO);
  DestroyChildNow(mWaterGO);
  mColliderMesh.reset();
  mWaterMesh.reset();
  mBlockMaterial.reset();
  mPropMaterial.reset();
  mPropShadowMaterial.reset();
  RemoveNavMeshes();
}

void MapZone::OnDestroy() {
  mTerrain.Clear();
  // The children go with the zone's object; the meshes and copies the zone owns go now.
  mBlockMaterial.reset();
  mPropMaterial.reset();
  mPropShadowMaterial.reset();
  mColliderMesh.reset();
  mWaterMesh.reset();
  // The navigation meshes are registered with NavMesh rather than parented to the zone, so they
  // would outlast its object if they were not removed here.
  RemoveNavMeshes();
}
