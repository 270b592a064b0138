#pragma once
// UIResourceEffect: flies a burst of resource icons from one point to another of its own
// rectangle: each icon bursts out to a scatter point (within a radius of a fifth of the
// flight) while it is drawn in, starting slowly and speeding up. Icons are copies of one
// template per resource type, kept in a hidden pool between flights. onFinish hears 0
// when the first icon of a burst arrives and 1 when the last has. Randomness is the
// platform's unseeded one (the scatter is only seen). Main thread only.
//
//   effect->Init(pool, {pawnExpIcon, silverIcon});
//   effect->Play(1, from, to, 14, 1.0f, [](int stage) { ... });

#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class GameObject;
class RectTransform;

class UIResourceEffect : public Component {
 public:
  using FinishCallback = std::function<void(int stage)>;

  struct Res {
    int mType = 0;
    float mMoveTime = 0.0f;  // flight progress, 0 to 1
    Ref<RectTransform> mRectTrans;
    glm::vec2 mOffset{0.0f};
  };

  float mGenerateTime = 1.0f;      // seconds over which a burst spawns its icons
  float mExplosionRadius = 20.0f;  // scatter radius, percent of the flight distance

  // The pool's object (hidden, the idle icons' parent) and one icon template per type
  // (hidden); nothing without a pool.
  void Init(GameObject* pool, const std::vector<GameObject*>& templates);
  // Flies count icons of the type from src to tgt (anchored positions) in about flyTime
  // seconds each. A type without a template is refused (logged; onFinish never called);
  // a count of 0 flies nothing and reports 1 at once. Destroying the
  // effect's object ends the flight: nothing more is reported.
  void Play(int type, glm::vec2 src, glm::vec2 tgt, int count, float flyTime, FinishCallback onFinish);
  // Destroys the idle icons and forgets the templates.
  void Destroy();

  // Icons in flight now, over every burst; idle icons of a type.
  int inFlight() const { return mInFlight; }
  int idle(int type) const;

  static void Register();

 private:
  Routine Flight(int type, glm::vec2 src, glm::vec2 tgt, int count, float flyTime, FinishCallback onFinish);
  Res Take(int type, glm::vec2 src);
  void Return(Res& res);

  Ref<GameObject> mPool;
  std::vector<Ref<GameObject>> mTemplates;
  std::map<int, std::vector<Res>> mObjectPool;
  int mInFlight = 0;
};
