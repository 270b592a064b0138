#include "model/RealmPawnView.h"

#include <utility>

namespace RealmWrapper {

namespace {

std::shared_ptr<DataStructure::RealmPawn> OrEmptyPawn(std::shared_ptr<DataStructure::RealmPawn> record) {
  return record ? std::move(record) : std::make_shared<DataStructure::RealmPawn>();
}

}  // namespace

// The general view shares the record's hero instance (an aliasing pointer keeps the
// whole record alive).
Pawn::Pawn(std::shared_ptr<DataStructure::RealmPawn> record) : Pawn(OrEmptyPawn(std::move(record)), Held{}) {}

Pawn::Pawn(std::shared_ptr<DataStructure::RealmPawn> record, Held)
    : Wrapper::Pawn(std::shared_ptr<DataStructure::PawnInstance>(record, &record->mInstance)), mRealm(std::move(record)) {}

void Pawn::UpdateRealmInfo(int16_t partyOrder, RealmPawnFlags flags, int16_t lostEnergy) {
  const bool wasRecruited = recruited();
  mRealm->mPartyOrder = partyOrder;
  mRealm->mFlags = flags;
  mRealm->mLostEnergy = lostEnergy;
  if (!wasRecruited && recruited()) justRecruited = true;
}

}  // namespace RealmWrapper
