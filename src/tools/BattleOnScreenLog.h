#pragma once
// The developers' battle log: a column of fixed Chinese lines about ultimates,
// mementos, final blows and poison, made from the template
// "Prefabs/Battle/BattleLogEntry" under this object, oldest first, at most 24 (a new
// line past that destroys the oldest). A line's colour tells the side: allyColor for
// what the player's side (team 1) did, enemyColor for what the other side did; a
// poisoning is told by its victim's side. While a pawn is tapped (the focus pawn of
// BattlePawnInspector) only records it deals or takes make lines. The handlers listen
// to the battle's damage and effect events from Start on. Main thread.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;
class Template;

namespace DataStructure {
struct BattleDamage;
class BattleEffect;
}  // namespace DataStructure

class BattleOnScreenLog : public Component {
 public:
  static constexpr int limit = 24;
  static constexpr const char* logTemplatePath = "Prefabs/Battle/BattleLogEntry";
  static inline glm::vec4 allyColor{0.4f, 0.5f, 1.0f, 1.0f};
  static inline glm::vec4 enemyColor{1.0f, 0.4f, 0.3f, 1.0f};

  std::shared_ptr<const Template> logTemplate;

  void OnDamage(DataStructure::BattleDamage* damage);
  void OnBattleEffect(DataStructure::BattleEffect* effect);

  // The live lines, oldest first.
  std::vector<GameObject*> lines() const;

  static void Register();

 protected:
  void Start() override;

 private:
  void AddLine(const std::string& text, const glm::vec4& color);

  std::deque<Ref<GameObject>> mLogList;
  bool mTemplateMissingLogged = false;
};
