/*
 * Reads a quest's progress and checks it against the requirement in the quest table.
 */
#include "model/QuestInstance.h"

#include "net/NetReader.h"
#include "tables/QuestTable.h"

namespace DataStructure {

void QuestInstance::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mProgression = reader.ReadI32();
  mStatus = static_cast<QuestStatusFlags>(reader.ReadI16());
}

bool QuestInstance::Reached() const {
  const std::shared_ptr<QuestTable::Data> row = QuestTable::Get(mKind);
  // Exactly meeting the requirement counts; a kind without a row is not reached.
  return row != nullptr && mProgression >= row->mConditionReq;
}

}  // namespace DataStructure
