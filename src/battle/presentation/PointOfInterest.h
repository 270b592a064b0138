#pragma once
// PointOfInterest: a trigger volume that makes the player's heroes glance at it as they
// pass. When something enters it the heads turn at once, or, while a skirmish is on and
// ignoreWhenInSkirmish is set, once the skirmish is over (unless whatever entered has
// left before then). The heroes of team 1 are visited in random order; each living one
// looks for `duration` seconds (an unimportant look: a hero already tracking something
// keeps it) when the odds, 0.8 at first, beat a random draw, and the odds halve after
// every living hero visited, whether it looked or not; dead heroes are passed over.
// The draws come from the presentation's random source.

#include <cstddef>
#include <vector>

#include "platform/Component.h"

class PawnModelLayout;

class PointOfInterest : public Component {
 public:
  static constexpr float oddsFirst = 0.8f;
  static constexpr float oddsDecay = 0.5f;

  bool ignoreWhenInSkirmish = true;
  float duration = 3.0f;
  bool mPending = false;

  struct Hero {
    bool alive = false;
    PawnModelLayout* layout = nullptr;
  };
  struct Glance {
    size_t hero = 0;  // index into the list given
    bool looks = false;
  };
  // The living heroes of the list in the order visited, each with whether it looks.
  static std::vector<Glance> PlanGlances(const std::vector<bool>& alive);

  static void Register();

 protected:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // Whether a skirmish is on (the battle's state).
  virtual bool inSkirmish() const;
  // The heroes of the player's team, dead ones included, in spawn order.
  virtual std::vector<Hero> Heroes() const;

 private:
  void TurnHeads();
};
