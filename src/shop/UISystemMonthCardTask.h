#pragma once
// UISystemMonthCardTask: the four month-card tasks (additive scene "MonthCardTask"), opened
// by its type name from the castle hub's month-card task button and the SpecialMonthCard
// action. Each task widget "Task1" to "Task4" shows its caption ("month_card_task_caption"
// and the id), its reward from MonthCardTaskTable and one button: "event_reward_accept"
// while the reward is ready ('1'), which sends 6026 with the task id; "action_goto" while
// task 1 to 3 is open ('0'), which leads through ActionHelper to where its condition is
// fulfilled (the events hub's newcomer login tab, the next campaign battle, the offers
// hub's month card tab); "quest_unfinished", not pressable, while the final task is open.
// A received task ('2') shows its stamp and no button. States come from
// LocalPlayer::GetMonthTaskState, which turns an open task whose condition now holds into
// a ready one. The countdown ticks every second on the server clock to the record's end
// time and keeps its last text once that has passed. The claim's reply comes after the
// server's task update (6025): the cells are redrawn and a granted reward is shown in the
// collected-loot popup. No cache reads 6026: the screen holds its only subscription.
// The button takes claimColor while it claims and gotoColor while it leads elsewhere, so the
// two read apart. Main thread only.

#include <array>
#include <cstdint>

#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

class GameObject;
class NetReader;
class RawImage;
class Text;

class UISystemMonthCardTask : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MonthCardTask";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr int32_t kTaskCount = 4;
  // The hero shown beside the tasks and the framing of its portrait.
  static constexpr int32_t kPortraitHero = 33;
  static constexpr int32_t kPortraitRectIndex = 3;

  // One task widget: the task id, the state read at the last refresh and its parts.
  struct TaskCell {
    int32_t id = 0;
    char32_t state = 0;
    Ref<GameObject> root, button, bubble, overlay;
    Ref<Text> caption, label;
  };

  static void Show();
  static void Register();

  // Re-reads every task's state and redraws its button, bubble and stamp.
  void RefreshCells();
  // A cell's button: the claim while the reward is ready, else the way to the condition.
  void OnButtonReceived(int32_t taskId);
  // The claim's reply (6026): task id, granted flag.
  void HandleMonthCardTaskReceived(NetReader& reader);

  const std::array<TaskCell, kTaskCount>& cells() const { return mCells; }

  bool doTooltips = true;
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  // The button's tint for a claim (also the unfinished final task) and for a go-to.
  glm::vec4 claimColor{0.753f, 0.314f, 0.235f, 1.0f};
  glm::vec4 gotoColor{0.235f, 0.549f, 0.314f, 1.0f};

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void RefreshCountdown();
  void OnButtonClose();

  std::array<TaskCell, kTaskCount> mCells{};
  Ref<Text> mCountdown;
  Ref<RawImage> mPortrait;
};
