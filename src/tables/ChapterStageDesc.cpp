/*
 * Takes five consecutive text columns, so the reader must stand at the bundle name on entry.
 */
#include "tables/ChapterStageDesc.h"

#include "tables/TableReader.h"

void ChapterStageDesc::Read(TableReader& row) {
  mStageBundleName = row.ReadString();
  mStageAssetName = row.ReadString();
  mStageLayoutAssetName = row.ReadString();
  mStageProgressionAssetName = row.ReadString();
  mStageCameraTrackAssetName = row.ReadString();
}
