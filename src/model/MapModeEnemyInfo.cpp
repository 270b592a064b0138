/*
 * Reads an enemy record in wire order, with Parse taking everything after the two leading fields,
 * and lists the skills it offers.
 */
#include "model/MapModeEnemyInfo.h"

#include "net/NetReader.h"

namespace DataStructure {

void MapModeEnemyInfo::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mID = reader.ReadI32();
  Parse(reader);
}

void MapModeEnemyInfo::Parse(NetReader& reader) {
  ReadPlacement(reader);
  mSelectId = reader.ReadI32();
  mSkill1 = reader.ReadI32();
  mSkill2 = reader.ReadI32();
  mSkill3 = reader.ReadI32();
}

std::vector<int32_t> MapModeEnemyInfo::GetSkillList() const {
  std::vector<int32_t> skills;
  for (const int32_t skill : {mSkill1, mSkill2, mSkill3}) {
    // A zero is an empty place, so skills 7, 0, 9 come back as 7, 9.
    if (skill != 0) skills.push_back(skill);
  }
  return skills;
}

}  // namespace DataStructure
