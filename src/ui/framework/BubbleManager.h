#pragma once
// BubbleManager: the process-wide table of notification-bubble registrations. Each of
// the 64 slots holds a widget root, a BubbleCondition set and three data values; every
// 0.2 s of scaled time the manager checks each registration whose root is active in
// the hierarchy and places or removes the badge (a copy of bubbleTemplate) under the
// root. A root destroyed without RemoveBubble frees its slot at the next evaluation.
//
//   BubbleManager::AddBubble(button->Find("BubbleRoot"), BubbleCondition::MailAny);
//
// The manager lives on the persistent managers object; without one the static entry
// points do nothing. The table is a fixed array: registering and removing allocate
// nothing. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "ui/framework/BubbleCondition.h"

class GameObject;
class Template;

class BubbleManager : public Component {
 public:
  static constexpr int maxBubbles = 64;
  static constexpr int maxConditions = 64;
  static constexpr float tickInterval = 0.2f;
  // Seconds a hidden badge lingers before it is destroyed.
  static constexpr float kBadgeDestroyDelay = 0.1f;

  struct Bubble {
    bool mVacant = true;
    Ref<GameObject> mRoot;
    Ref<GameObject> mBubbleInst;
    BubbleCondition mCondition = BubbleCondition::Nothing;
    int32_t mConditionData = 0;
    int32_t mConditionData2 = 0;
    int32_t mConditionData3 = 0;
  };

  static BubbleManager* Instance();

  // Registers the root, or replaces the condition and data of its registration (its
  // badge stays until the next evaluation). With every slot taken the registration is
  // refused and logged.
  static void AddBubble(GameObject* root, BubbleCondition condition, int32_t data = 0, int32_t data2 = 0,
                        int32_t data3 = 0);
  // Removes every registration of the root, destroying its badge at once.
  static void RemoveBubble(GameObject* root);
  // The badge template, or null without a manager or template.
  static std::shared_ptr<const Template> GetBubbleTemplate();
  // Whether a registration with the condition set and data values shows its badge: true
  // when the test of any set bit holds (BubbleManagerConditions.cpp). Only reads.
  static bool CheckCondition(BubbleCondition condition, int32_t conditionData, int32_t conditionData2,
                             int32_t conditionData3);

  // Read back by screens and tests.
  const std::array<Bubble, maxBubbles>& bubbles() const { return mBubbles; }
  // The badge under the root's registration, or null.
  static GameObject* BadgeOf(const GameObject* root);

  // Resource path of the badge template.
  void SetBubbleTemplate(const std::string& path);
  const std::string& bubbleTemplate() const { return mBubbleTemplatePath; }

  static void Register();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RegisterBubble(GameObject* root, BubbleCondition condition, int32_t data, int32_t data2, int32_t data3);
  void UnregisterBubble(GameObject* root);
  void Evaluate();

  std::string mBubbleTemplatePath;
  std::shared_ptr<const Template> mBubbleTemplate;
  std::array<Bubble, maxBubbles> mBubbles{};
  float mTimer = 0.0f;
};
