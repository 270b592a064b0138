#include "mapmode/realm/RealmMode.h"

#include "platform/ComponentRegistry.h"

RealmAgent* RealmMode::player() { return nullptr; }
RealmAgent* RealmMode::enemy() { return nullptr; }
RealmEncounter* RealmMode::encounter() { return nullptr; }
RealmZone* RealmMode::realmZone() { return nullptr; }
void RealmMode::Begin() {  }
void RealmMode::Exit() {  }
const RealmZoneInfo* RealmMode::GetZone(int16_t) { return nullptr; }
const RealmZoneInfo* RealmMode::GetZoneWithCoordinates(const Int2&) { return nullptr; }
const std::vector<RealmZoneInfo>* RealmMode::GetAllZoneInfo() { return nullptr; }
const RealmMapInfo* RealmMode::GetMapInfo() { return nullptr; }
int32_t RealmMode::GenerateShortestRoute(int16_t, int16_t, std::vector<int16_t>&) { return -1; }
int32_t RealmMode::GenerateShortestRoute(const std::vector<RealmZoneInfo>&, int16_t, int16_t, std::vector<int16_t>&) { return -1; }
bool RealmMode::OpenTalentPicker() { return false; }
void RealmMode::TransitionToBattle(RealmEncounter&) {  }
void RealmMode::TransitionToExploreFromBattle(BattleResult) {  }
void RealmMode::RefreshPlayerParty() {  }
void RealmMode::ManuallySetGameOver() {  }
void RealmMode::UpdatePlayerLocationToServer() {  }
RealmAgent* RealmMode::SpawnFollowerAgent(const std::shared_ptr<RealmWrapper::Pawn>&) { return nullptr; }
GameObject* RealmMode::SpawnEnemyAgent(int32_t, float) { return nullptr; }
GameObject* RealmMode::SpawnBossAgent(int32_t) { return nullptr; }
GameObject* RealmMode::SpawnTreasure() { return nullptr; }
GameObject* RealmMode::SpawnFacility() { return nullptr; }
GameObject* RealmMode::SpawnReviveInstrument() { return nullptr; }
GameObject* RealmMode::SpawnLargeTreasure() { return nullptr; }
GameObject* RealmMode::SpawnPortal(const RealmZoneInfo*) { return nullptr; }
GameObject* RealmMode::SpawnCollectible(int16_t) { return nullptr; }
void RealmMode::RemoveFollowerAgent(RealmAgent*) {  }
void RealmMode::RemoveEnemyAgent(RealmAgent*) {  }
void RealmMode::ClearEncounter(RealmEncounter&) {  }
void RealmMode::HandleZoneEnter(NetReader&) {  }
void RealmMode::HandleZoneIncreaseLevel(NetReader&) {  }
void RealmMode::HandleBattleStart(NetReader&) {  }
void RealmMode::HandleGameOver(NetReader&) {  }
void RealmMode::HandleTalentUnlock(NetReader&) {  }
void RealmMode::HandleRevive(NetReader&) {  }
void RealmMode::HandleObtainableTrigger(NetReader&) {  }
void RealmMode::HandleObtainableObtain(NetReader&) {  }
void RealmMode::HandleArtifactUse(NetReader&) {  }
void RealmMode::ResetStatics() { mState = RealmModeState::Undefined; mTalentOptions.clear(); }
void RealmMode::Register() { ComponentRegistry::Register<RealmMode>("RealmMode"); }
void RealmMode::Start() {}
void RealmMode::Update() {}
void RealmMode::OnDestroy() {}
