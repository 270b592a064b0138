/*
 * Gives test battles their enemies, from the descriptions kept in BattlePersistentInfo, and their
 * result screen, which is reached by name through the component registry.
 */
#include "tools/TestBattleSupport.h"

#include <memory>

#include "battle/BattlePersistentInfo.h"
#include "battle/EnemyProxy.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace TestBattleSupport {

void CreateEnemyProxies() {
  for (const auto& desc : BattlePersistentInfo::enemyProxyDescList()) {
    // An empty entry is skipped, whereas a failed Setup ends the loop.
    if (!desc) continue;
    // A description that cannot be set up ends the battle set-up there (logged).
    if (!std::make_shared<EnemyProxy>()->Setup(desc)) return;
  }
}

void ShowResultScreen(BattleResult result) {
  constexpr const char* kResultScreen = "UISystemBattleResult";
  // Checked before the host object is created, so a build without the screen gets a warning and no
  // empty object.
  if (!ComponentRegistry::Find(kResultScreen)) {
    Log::Warning("{0} is not available in this build; result {1} not shown", kResultScreen, static_cast<int>(result));
    return;
  }
  GameObject* host = GameObject::Create(kResultScreen);
  if (Component* screen = ComponentRegistry::Add(*host, kResultScreen))
    (void)ComponentRegistry::Invoke(*screen, "Show", static_cast<int>(result));
}

}  // namespace TestBattleSupport
