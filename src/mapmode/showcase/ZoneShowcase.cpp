#include "mapmode/showcase/ZoneShowcase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/ABM.h"
#include "mapmode/MapZoneList.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/realm/RealmZone.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "state/LocalRealm.h"

namespace {

ZoneShowcase::Request& StoredRequest() {
  static ZoneShowcase::Request request;
  return request;
}

// Adds the mode's zone to the object with the mode's list; null for an unknown mode.
template <class Zone>
Zone* AddZone(GameObject& map, std::shared_ptr<MapZoneList>& list) {
  list = std::make_shared<MapZoneList>();
  (void)list->Load(Zone::kZoneDataAsset);
  Zone* zone = map.AddComponent<Zone>();
  zone->SetZoneList(list);
  return zone;
}

// The blocks the ground layer would hand a pool object for the camera.
int32_t BlocksInView(const BlockLayer& ground, const Camera& camera) {
  int32_t count = 0;
  for (int32_t x = 0; x < ground.dimension().x; ++x) {
    for (int32_t y = 0; y < ground.dimension().y; ++y) {
      const BuildingBlock& b = ground.block(x, y);
      if (b.mRefBlock && b.mVisible && BlockLayer::FrustumTest(camera, ground.BlockPosition(x, y))) ++count;
    }
  }
  return count;
}

bool AnyLight() {
  bool found = false;
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    found = root.GetComponentInChildren<Light>() != nullptr;
    return !found;
  });
  return found;
}

}  // namespace

void ZoneShowcase::SetRequest(Request request) { StoredRequest() = std::move(request); }
const ZoneShowcase::Request& ZoneShowcase::request() { return StoredRequest(); }

void ZoneShowcase::Register() {
  ComponentRegistry::Register<ZoneShowcase>("ZoneShowcase")
      .Property("panCellsPerSecond", &ZoneShowcase::panCellsPerSecond);
}

void ZoneShowcase::Start() {
  // The scene is loaded in place of the entrance (its managers beside it): it opens the
  // bundles as the entrance does.
  ABM::StartUp();
  if (GameObject* built = gameObject().Find("Built")) built->SetActive(false);
  if (!BuildRequestedZone()) return;
  Camera* camera = Camera::main();
  if (!camera) {
    GameObject* object = GameObject::Create("ZoneCamera");
    object->SetTag("MainCamera");
    camera = object->AddComponent<Camera>();
    camera->SetBackgroundColor({0.55f, 0.7f, 0.85f, 1.0f});
  }
  FrameZone(*camera);
  if (!AnyLight()) {
    GameObject* sun = GameObject::Create("ZoneLight");
    sun->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    (void)sun->AddComponent<Light>();
  }
}

bool ZoneShowcase::BuildRequestedZone() {
  const Request& r = request();
  GameObject* map = gameObject().Find("Map");
  if (!map) map = GameObject::Create("Map", &gameObject());
  std::shared_ptr<MapZoneList> list;
  RealmZone* realm = nullptr;
  MazeZone* maze = nullptr;
  ExploreZone* explore = nullptr;
  if (r.mode == "realm") mZone = realm = AddZone<RealmZone>(*map, list);
  else if (r.mode == "maze") mZone = maze = AddZone<MazeZone>(*map, list);
  else if (r.mode == "explore") mZone = explore = AddZone<ExploreZone>(*map, list);
  if (!mZone) {
    Log::Error("Zone scene: unknown mode \"{0}\" (realm, maze or explore); nothing is shown", r.mode);
    return false;
  }
  const std::vector<RealmZoneInfo>& zones = list->GetAllZoneInfo();
  const RealmZoneInfo* info = r.zoneId ? list->GetZone(*r.zoneId) : (zones.empty() ? nullptr : &zones.front());
  // GetZone matches the 16-bit id: an id outside that range is no zone of the list.
  if (info && r.zoneId && info->mZoneId != *r.zoneId) info = nullptr;
  if (!info) {
    if (r.zoneId) Log::Error("Zone scene: the {0} mode has no zone {1}; nothing is shown", r.mode, *r.zoneId);
    else Log::Error("Zone scene: the {0} mode has no zones; nothing is shown", r.mode);
    mZone = nullptr;
    return false;
  }
  bool ok = false;
  if (realm) {
    LocalRealm::saveState().mPlayerSpecificSeed = r.seed;
    ok = realm->Setup(nullptr, *info);
  } else if (maze) {
    ok = maze->Setup(nullptr, *info);
  } else {
    ok = explore->Setup(nullptr, *info);
  }
  if (!ok) {
    Log::Error("Zone scene: {0} zone {1} could not be built; nothing is shown", r.mode, info->mZoneId);
    mZone = nullptr;
    return false;
  }
  Log::Info("Zone scene: {0} zone {1} built, {2} by {3} cells, {4} rooms", r.mode, info->mZoneId, info->mSize.x,
            info->mSize.y, mZone->roomList().size());
  return true;
}

void ZoneShowcase::FrameZone(Camera& camera) {
  camera.SetFieldOfView(kFieldOfView);
  Transform& t = camera.gameObject().transform();
  t.SetEulerAngles({kPitchDegrees, 0.0f, 0.0f});
  const glm::vec3 forward = t.forward();
  const glm::vec3 up = t.up();
  const glm::vec3 right = t.right();
  const RealmZoneInfo& info = mZone->zoneInfo();
  const float length = mZone->blockLength();
  const float halfX = 0.5f * length * static_cast<float>(info.mSize.x);
  const float halfZ = 0.5f * length * static_cast<float>(info.mSize.y);
  const glm::vec3 target = mZone->gameObject().transform().position();
  const float tanV = std::tan(glm::radians(camera.fieldOfView()) * 0.5f) * kFramingMargin;
  const float tanH = tanV * std::max(camera.aspect(), 0.1f);
  // The distance at which every corner lies inside the view: a corner q (from the
  // target) sits at depth dot(q, forward) + d, so d >= |side offset| / tan - dot(q, forward).
  float distance = 1.0f;
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sz : {-1.0f, 1.0f}) {
      const glm::vec3 q{sx * halfX, 0.0f, sz * halfZ};
      const float depth = glm::dot(q, forward);
      distance =
          std::max({distance, std::abs(glm::dot(q, up)) / tanV - depth, std::abs(glm::dot(q, right)) / tanH - depth});
    }
  }
  // Closer until the blocks in view fit the pool, or a block's cell would fill the view.
  const BlockLayer* ground = mZone->terrain().groundLayer();
  const float closest = 4.0f * length;
  for (t.SetPosition(target - forward * distance); ground && distance > closest;
       t.SetPosition(target - forward * distance)) {
    if (BlocksInView(*ground, camera) <= kPoolBudget) break;
    distance = std::max(closest, distance * 0.95f);
  }
  mTarget = target;
  mCameraOffset = -forward * distance;
  camera.SetNearClipPlane(std::max(0.3f, distance * 0.05f));
  camera.SetFarClipPlane(distance * 3.0f + 2.0f * (halfX + halfZ));
}

void ZoneShowcase::Update() {
  if (!mZone) return;
  if (mBuilt) {
    Pan();
    return;
  }
  // A zone built without its environment has no ground layer: it is as built as it gets.
  if (const BlockLayer* ground = mZone->terrain().groundLayer()) {
    const auto& free = ground->poolAvailable();
    if (std::all_of(free.begin(), free.end(), [](bool available) { return available; })) return;
  }
  // The zone hands out its blocks in its own update: a frame later every block of the
  // camera's view has one, whichever update ran first.
  if (++mFramesWithBlocks < 2) return;
  mBuilt = true;
  GameObject* built = gameObject().Find("Built");
  if (!built) built = GameObject::Create("Built", &gameObject());
  built->SetActive(true);
  Log::Info("Zone scene: the zone is built and its blocks are assigned");
}

void ZoneShowcase::Pan() {
  Camera* camera = Camera::main();
  const RealmZoneInfo& info = mZone->zoneInfo();
  // Small enough that the view stays over the zone rather than the water around it.
  const float radius = 0.15f * mZone->blockLength() * static_cast<float>(std::min(info.mSize.x, info.mSize.y));
  if (!camera || panCellsPerSecond <= 0.0f || radius <= 0.0f) return;
  mPanSeconds += Time::deltaTime();
  // A circle through the zone's centre, where the pan starts, out to the rooms around it.
  const float angle = mPanSeconds * panCellsPerSecond * mZone->blockLength() / radius;
  const glm::vec3 target = mTarget + radius * glm::vec3(std::sin(angle), 0.0f, std::cos(angle) - 1.0f);
  camera->gameObject().transform().SetPosition(target + mCameraOffset);
}
