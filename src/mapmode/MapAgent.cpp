#include "mapmode/MapAgent.h"

#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/PawnModelLayout.h"
#include "mapmode/MapAgentRegistration.h"
#include "platform/CharacterController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

MapAgent::MapAgent() = default;
MapAgent::~MapAgent() = default;

MapAgent* MapAgent::followTarget() const { return mFollowTarget.Get(); }
GameObject* MapAgent::model() const { return mModel.Get(); }
PawnModelLayout* MapAgent::layout() const { return mLayout.Get(); }

void MapAgent::Setup(MapModeWrapper::Pawn& /*hero*/) {}
void MapAgent::Setup(int32_t /*heroKind*/, bool asStatue, float scale) {
  mAsStatue = asStatue;
  mScale = scale;
}
void MapAgent::SetWeapon(const GearTable::Data* /*weapon*/) {}
void MapAgent::NavigateTo(const glm::vec3& /*position*/) {}
void MapAgent::EndNavigating() {}
void MapAgent::FreeMove(const glm::vec2& /*direction*/) {}
void MapAgent::EndFreeMove() {}
void MapAgent::SetPosition(const glm::vec3& /*position*/) {}
void MapAgent::SetFollowAgent(MapAgent* /*target*/, float /*distance*/) {}
MapAgentPose MapAgent::GetFootprint(float /*distance*/) const { return {}; }
void MapAgent::Regress(float /*distance*/) {}
void MapAgent::SetPatroling() {}
void MapAgent::TransitionIn() {}
void MapAgent::TransitionOut() {}
void MapAgent::Remove() {}
Transform& MapAgent::cachedTransform() { return transform(); }
void MapAgent::Awake() {}
void MapAgent::Update() {}
void MapAgent::OnDestroy() {}
GameObject* MapAgent::InstantiateModel(const std::string& /*bundle*/, const std::string& /*asset*/) { return nullptr; }
void MapAgent::DestroyModel() {}
void MapAgent::SetupLayout(GameObject& /*model*/) {}
void MapAgent::ReplaceStatueMaterial() {}
void MapAgent::InitFootprint() {}
void MapAgent::RecordFootprint() {}
void MapAgent::Step(float /*dt*/) {}
Routine MapAgent::Patrol() { co_return; }
void MapAgent::StopPatrol() {}
void MapAgent::OnUISystemStart(UISystem* /*screen*/) {}
void MapAgent::OnUISystemEnd(UISystem* /*screen*/) {}

void MapAgent::Register() { RegisterAs<MapAgent>("MapAgent"); }
