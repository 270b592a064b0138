#pragma once
// UIModuleMazeEventEnemy: the enemy team of a Maze event choice, the panel
// "ModuleEventEnemy" of the event info: one hero card per member of the enemy table's
// row (at full health) and the row's reward pool in a merchandise grid. A missing row
// shows no cards and no rewards. Main thread only.
//
// Children: "EnemyList/PawnGroup" with its inactive card "Template" ("Progress" slider,
// "Icon"), "RewardList/Rewards/Merchants" (a merchandise listing).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mapmode/maze/MazeEventPanel.h"
#include "platform/Ref.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

class RawImage;
class Slider;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Pawn;
}
namespace Wrapper {
class Pawn;
}

class UIModuleMazeEventEnemy : public MazeEventPanel {
 public:
  class PawnCell {
   public:
    PawnCell(UIModuleMazeEventEnemy& owner, GameObject& object, std::shared_ptr<Wrapper::Pawn> pawn);
    ~PawnCell();
    GameObject* object() const { return mObject.Get(); }
    const std::shared_ptr<Wrapper::Pawn>& pawn() const { return mPawn; }

   private:
    Ref<GameObject> mObject;
    std::shared_ptr<Wrapper::Pawn> mPawn;
    std::unique_ptr<UIInfoFiller::Pawn> mInfoFiller;
    Ref<Slider> mProgress;
    Ref<RawImage> mPawnIcon;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  std::string ImageSprite;  // set on the template; not read

  void SetEnemy(int32_t enemyId);

  void Init() override;
  void PostInit() override {}
  void Refresh() {}

  const std::vector<std::unique_ptr<PawnCell>>& pawnList() const { return mPawnList; }
  UIModuleMerchandiseListing* merchants() const { return mMerchants.Get(); }

  static void Register();

 private:
  Ref<GameObject> mGroupRoot;
  Ref<GameObject> mPawnTemplate;
  Ref<UIModuleMerchandiseListing> mMerchants;
  std::vector<std::unique_ptr<PawnCell>> mPawnList;
};
