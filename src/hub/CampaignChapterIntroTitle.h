#pragma once
// CampaignChapterIntroTitle: fills the chapter intro of a campaign battle, whose set-up
// record carries no title keys, with the chapter's place and region: the order line
// "{catalog}-{index}" and the catalog's localised region name. It sits beside the
// UIModuleChapterIntro and does nothing for a battle whose keys are set or that is no
// campaign battle. Main thread only.

#include "platform/Component.h"

class CampaignChapterIntroTitle : public Component {
 public:
  static void Register();

 protected:
  void Awake() override;
};
