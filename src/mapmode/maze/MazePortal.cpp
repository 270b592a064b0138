#include "mapmode/maze/MazePortal.h"

#include "core/Localization.h"
#include "mapmode/RealmZoneInfo.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalMaze.h"
#include "ui/framework/UISystemPopupBox.h"

void MazePortal::Register() { ComponentRegistry::Register<MazePortal>("MazePortal"); }

void MazePortal::Setup(const RealmZoneInfo& nextZone) {
  mNextZoneId = nextZone.mZoneId;
  BindNextZone();
}

int32_t MazePortal::nextIndex() const { return LocalMaze::switchZoneId(mNextZoneId, false); }

bool MazePortal::isLocked() const { return LocalMaze::GetDoorState(nextIndex()) == ExploreDoorState::Locked; }

bool MazePortal::ZoneCleared() const {
  const DataStructure::MazeZoneInfo* zone = LocalMaze::currentZone();
  return zone && zone->mFacilityUnlocked;
}

int32_t MazePortal::CurrentZone() const { return LocalMaze::saveData().mZoneId; }

void MazePortal::OnPortalTapped() {
  if (!setUp()) return;
  if (isLocked()) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(kLockedTextKey))) box->SetButtonLayout(1);
    return;
  }
  if (mServerRequest) return;
  mServerRequest = true;
  ServerRequest::MazeZoneEnter(nextIndex());
}
