#pragma once
// UISystemMazeEventInfo: what one choice of the Maze event group holds, the additive
// scene "MazeEventInfo", opened by a cell of the event selection with its slot and
// title. An enemy choice shows the enemy panel (team and rewards), a shop the shop panel
// (a purchase ends the event; the go-to button gives the shop up), a recovery or a
// revive a notice. The go-to button commits the choice (MazeEventGoto 7116 with the
// slot); the event selection answers the reply and closes this screen. Main thread only.
//
// Scene: "Background", "Window/ButtonClose", "Window/Header/Title", "Window/ButtonGroup"
// with "ButtonGoto" (its "Label") and "ButtonReturn", "Window/EventNotice" with
// "Notice1", "Window/ModuleEventEnemy", "Window/ModuleEventShop".

#include <cstdint>
#include <string>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Text;
class UIModuleMazeEventEnemy;
class UIModuleMazeEventShop;

class UISystemMazeEventInfo : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MazeEventInfo";
  static constexpr float closeLinger = 2.0f;

  static inline int32_t mEventIndex = 0;
  static inline std::string mTitle;

  static void Show(int32_t index, std::string title);

  void Refresh();
  void OnButtonGoto();
  void OnButtonClose();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  Ref<Text> mLabelTitle;
  Ref<Text> mLabelGoto;
  Ref<Text> mLabelNotice;
  Ref<GameObject> mEventNotice;
  Ref<UIModuleMazeEventEnemy> mModuleEventEnemy;
  Ref<UIModuleMazeEventShop> mModuleEventShop;
};
