/*
 * Ties widget roots to badges through one live manager. The static entry points forward to that
 * manager, and calls made while none is live are dropped, not queued. Registering only writes a
 * table slot; the badge itself is created later, when Update's timer lets Evaluate run the
 * condition tests. Awake claims the live reference and resets the table, and OnDestroy gives the
 * reference up, so a component that never claimed it neither evaluates nor clears it.
 */
#include "ui/framework/BubbleManager.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Time.h"

namespace {

Ref<BubbleManager>& LiveBubbleManager() {
  static Ref<BubbleManager> instance;
  return instance;
}

}  // namespace

BubbleManager* BubbleManager::Instance() { return LiveBubbleManager().Get(); }

void BubbleManager::AddBubble(GameObject* root, BubbleCondition condition, int32_t data, int32_t data2, int32_t data3) {
  if (BubbleManager* manager = Instance()) manager->RegisterBubble(root, condition, data, data2, data3);
}

void BubbleManager::RemoveBubble(GameObject* root) {
  if (BubbleManager* manager = Instance()) manager->UnregisterBubble(root);
}

std::shared_ptr<const Template> BubbleManager::GetBubbleTemplate() {
  BubbleManager* manager = Instance();
  return manager ? manager->mBubbleTemplate : nullptr;
}

GameObject* BubbleManager::BadgeOf(const GameObject* root) {
  BubbleManager* manager = Instance();
  if (!manager || !root) return nullptr;
  for (const Bubble& slot : manager->mBubbles)
    if (!slot.mVacant && slot.mRoot.Get() == root) return slot.mBubbleInst.Get();
  return nullptr;
}

void BubbleManager::SetBubbleTemplate(const std::string& path) {
  mBubbleTemplatePath = path;
  // The path is kept even when loading fails, so the getter returns what was set. Badges already
  // placed are left alone; the new template is used from the next badge created.
  mBubbleTemplate = path.empty() ? nullptr : Resources::Load(path);
  if (!path.empty() && !mBubbleTemplate) Log::Warning("BubbleManager: no badge template {0}", path);
}

void BubbleManager::Awake() {
  if (Instance() && Instance() != this) {
    Log::Warning("BubbleManager: a second manager on {0} is ignored", gameObject().name());
    return;
  }
  LiveBubbleManager() = this;
  for (Bubble& slot : mBubbles) slot = Bubble{};
}

void BubbleManager::OnDestroy() {
  if (Instance() == this) LiveBubbleManager() = nullptr;
}

void BubbleManager::Update() {
  if (Instance() != this) return;
  mTimer += Time::deltaTime();
  if (mTimer <= tickInterval) return;
  // With 0.25 s gathered, one evaluation runs and 0.05 s stays. After a 0.5 s frame 0.3 s stays,
  // so the next frame evaluates again.
  mTimer -= tickInterval;  // the remainder carries over
  Evaluate();
}

void BubbleManager::Evaluate() {
  for (Bubble& slot : mBubbles) {
    if (slot.mVacant) continue;
    GameObject* root = slot.mRoot.Get();
    if (!root) {
      // The badge went with its root.
      slot = Bubble{};
      continue;
    }
    // An inactive root is not tested, so its badge stays as it was until the root is active at a
    // tick.
    if (!root->activeInHierarchy()) continue;
    const bool show = CheckCondition(slot.mCondition, slot.mConditionData, slot.mConditionData2, slot.mConditionData3);
    GameObject* badge = slot.mBubbleInst.Get();
    if (show && !badge && mBubbleTemplate) {
      slot.mBubbleInst = Instantiate(*mBubbleTemplate, root, false);
    } else if (!show && badge) {
      Object::Destroy(badge, kBadgeDestroyDelay);
      // The reference is dropped at once although the badge lingers, so a condition that holds
      // again gets a new badge.
      slot.mBubbleInst = nullptr;
    }
  }
}

void BubbleManager::RegisterBubble(GameObject* root, BubbleCondition condition, int32_t data, int32_t data2,
                                   int32_t data3) {
  if (!root || !root->IsAlive()) return;
  Bubble* vacant = nullptr;
  // The scan goes on past the first vacant slot because the root's own registration may sit
  // further along; stopping early would register it twice.
  for (Bubble& slot : mBubbles) {
    if (!slot.mVacant && slot.mRoot.Get() == root) {
      slot.mCondition = condition;
      slot.mConditionData = data;
      slot.mConditionData2 = data2;
      slot.mConditionData3 = data3;
      return;
    }
    if (slot.mVacant && !vacant) vacant = &slot;
  }
  if (!vacant) {
    Log::Warning("BubbleManager: all {0} bubble slots are taken; {1} not registered", maxBubbles, root->name());
    return;
  }
  vacant->mVacant = false;
  vacant->mRoot = root;
  vacant->mBubbleInst = nullptr;
  vacant->mCondition = condition;
  vacant->mConditionData = data;
  vacant->mConditionData2 = data2;
  vacant->mConditionData3 = data3;
}

void BubbleManager::UnregisterBubble(GameObject* root) {
  if (!root) return;
  for (Bubble& slot : mBubbles) {
    // Vacant slots hold no root, so they cannot match the non-null root.
    if (slot.mRoot.Get() != root) continue;
    if (GameObject* badge = slot.mBubbleInst.Get()) Object::DestroyImmediate(badge);
    slot = Bubble{};
  }
}

void BubbleManager::Register() {
  ComponentRegistry::Register<BubbleManager>("BubbleManager")
      .Property<std::string>("bubbleTemplate", &BubbleManager::SetBubbleTemplate, &BubbleManager::bubbleTemplate);
}
