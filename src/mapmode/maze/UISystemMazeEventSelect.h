#pragma once
// UISystemMazeEventSelect: the choices of the Maze event group, the additive scene
// "MazeEventSelect", opened by the event figure. One cell per slot of the group's table
// row that is not Null (slots keep their indices 0 to 2): an enemy team with its name,
// background by encounter type and combat value, or a shop, recovery or revive with its
// name "maze_event_name{kind}" and background. A tap opens the event info of the slot.
//
// The screen answers the event's two replies on the world connection: a purchase
// (MazeEventBuyGoods 7115, i32 shop id: the goods' loot popup) and a go-to
// (MazeEventGoto 7116); after either, the info screen and this one close and the run
// controller rebuilds the zone's event objects from the new group record. It reads the
// group record only when it fills itself. Main thread only.
//
// Scene: "Window/EventGroup" with its inactive cell "Template" (button, image; "Name",
// "CombatVal" with "CombatVal/Label"), "Window/ButtonClose".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/MazeSelectionType.h"
#include "tables/RealmEncounterType.h"
#include "ui/framework/AnimatedScreen.h"

class Image;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;

class UISystemMazeEventSelect : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MazeEventSelect";
  static constexpr float closeLinger = 2.0f;

  struct EnemyBGSprites {
    RealmEncounterType type = RealmEncounterType::Enemy;
    std::string enemySprite;
  };
  struct EventCellSprites {
    MazeSelectionType type = MazeSelectionType::Null;
    std::string eventSprite;
  };

  class EventCell {
   public:
    EventCell(UISystemMazeEventSelect& owner, GameObject& object, int32_t index);
    // Shows the slot of the current group: hidden for Null, else its name, background
    // and (for an enemy) combat value.
    void Refresh(int32_t index);
    void OnButtonSelect();

    int32_t index() const { return mIndex; }
    const std::string& eventTitle() const { return mEventTitle; }
    GameObject* object() const { return mObject.Get(); }

   private:
    UISystemMazeEventSelect& mOwner;
    Ref<GameObject> mObject;
    int32_t mIndex = 0;
    std::string mEventTitle;
    Ref<Image> mCellBG;
    Ref<GameObject> mCombatVal;
    Ref<Text> mName;
    Ref<Text> mLabelCombat;
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  std::vector<EnemyBGSprites> EnemySprites;
  std::vector<EventCellSprites> EventSprites;

  static void Show();
  // The first sprite set for the type; none without one.
  std::optional<std::string> EnemySprite(RealmEncounterType type) const;
  std::optional<std::string> EventSprite(MazeSelectionType type) const;

  // The argument is not used: the screen closes.
  void SelectSkill(int32_t index);
  void OnButtonClose();

  void HandleMazeEventBuyGoods(NetReader& reader);
  void HandleMazeEventGoto(NetReader& reader);

  int32_t groupId() const { return mGroupId; }
  const std::vector<std::unique_ptr<EventCell>>& eventCells() const { return mEventCells; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  // The event is over on the client's side: the info screen and this one close and the
  // run rebuilds the zone's event objects.
  void MazeEventUpdate();

  Ref<GameObject> mGroupRoot;
  Ref<GameObject> mEventTemplate;
  int32_t mGroupId = 0;
  std::vector<std::unique_ptr<EventCell>> mEventCells;
};
