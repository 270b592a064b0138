#pragma once
// ChapterStageDesc: the asset names of the stage a chapter is fought on, as the
// chapter rows give them and the battle set-up copies them. A new record is empty.

#include <string>

class TableReader;

struct ChapterStageDesc {
  std::string mStageBundleName;
  std::string mStageAssetName;
  std::string mStageLayoutAssetName;
  std::string mStageProgressionAssetName;
  std::string mStageCameraTrackAssetName;

  // The five names in this order, as the chapter rows give them.
  void Read(TableReader& row);
};
