#include "state/LocalPlayer.h"

#include "model/AccountInfo.h"
#include "platform/ComponentRegistry.h"

std::unique_ptr<DataStructure::AccountInfo> LocalPlayer::sAccountInfo;

void LocalPlayer::Setup(int32_t playerID, int16_t currentServerID) {
  sGUID = playerID;
  sCurrentServerID = currentServerID;
}

void LocalPlayer::SetLoaded() { sAccountLoaded = true; }

void LocalPlayer::Clear() {
  sAccountInfo = std::make_unique<DataStructure::AccountInfo>();
  sAccountLoaded = false;
}

void LocalPlayer::Awake() { Clear(); }

void LocalPlayer::Register() { ComponentRegistry::Register<LocalPlayer>("LocalPlayer"); }
