#pragma once
// Fixture of the area ultra tests: one caster of the ultra under test (team 2) and
// dummies of team 1 placed at offsets from it, the ultra's text read anew each time.

#include <string>
#include <vector>

#include "AbilityUltraFixture.h"

class AbilityUltraLayoutFixture : public AbilityUltraFixture {
 protected:
  // Near the centre of combat: once the teams clash, the enemy lists hold only the pawns
  // within the combat range of it.
  static constexpr glm::vec3 kSpot{-3.0f, 0.0f, -3.0f};

  bool Layout(BattleAbilityType type, const std::string& text, const std::vector<glm::vec3>& offsets,
              int32_t weapon = kWeapon, int32_t hero = 101) {
    UseUltra(type, text);
    BattleAbilityFactory::Clear();  // the text is read again
    mCaster = Make(Hero(hero, {weapon, kUltraGear}), mNextId++, 2, kSpot);
    mEnemies.clear();
    for (const glm::vec3& offset : offsets) mEnemies.push_back(Dummy(mNextId++, 1, kSpot + offset));
    Steps(1);
    for (BattlePawn* enemy : mEnemies) {
      if (!enemy) return false;
    }
    return mCaster && UltraOf(*mCaster);
  }
  // Removes the layout's units.
  void Clear() {
    for (BattlePawn* pawn : mEnemies) Object::DestroyImmediate(&pawn->gameObject());
    if (mCaster) Object::DestroyImmediate(&mCaster->gameObject());
    mEnemies.clear();
    mCaster = nullptr;
    Steps(1);
  }
  // The ultra's hits on the pawn so far.
  size_t HitsOn(const BusListener& listener, const BattlePawn* pawn) const {
    size_t hits = 0;
    for (const auto& damage : listener.damages) hits += damage.mTarget == pawn && damage.mAbility == UltraOf(*mCaster);
    return hits;
  }

  BattlePawn* mCaster = nullptr;
  std::vector<BattlePawn*> mEnemies;
  int32_t mNextId = 1;
};
