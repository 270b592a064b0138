/*
 * Plays bursts of flying icons, each burst as a routine of its own. Play checks the request and
 * starts Flight, which spawns icons through Take, moves them every frame and hands them back
 * through Return. Bursts running at the same time keep separate lists of flying icons but share
 * the idle pool and the in-flight count. Init must have supplied a template for a type before Play
 * accepts it.
 */
#include "ui/framework/UIResourceEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Time.h"

namespace {

// The clamp holds the end point once t passes 1, which the scatter leg in Flight relies on.
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

glm::vec2 Lerp01(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void UIResourceEffect::Register() {
  (void)ComponentRegistry::Register<UIResourceEffect>("UIResourceEffect")
      .Property("mGenerateTime", &UIResourceEffect::mGenerateTime)
      .Property("mExplosionRadius", &UIResourceEffect::mExplosionRadius);
}

void UIResourceEffect::Init(GameObject* pool, const std::vector<GameObject*>& templates) {
  if (!pool) return;
  pool->SetActive(false);
  mPool = pool;
  // An empty list keeps the templates of an earlier call. In a filled list a null entry keeps its
  // place, so later indexes still match their types.
  if (templates.empty()) return;
  mTemplates.clear();
  for (GameObject* t : templates) {
    mTemplates.emplace_back(t);
    if (t) t->SetActive(false);
  }
}

int UIResourceEffect::idle(int type) const {
  const auto it = mObjectPool.find(type);
  return it == mObjectPool.end() ? 0 : static_cast<int>(it->second.size());
}

void UIResourceEffect::Play(int type, glm::vec2 src, glm::vec2 tgt, int count, float flyTime, FinishCallback onFinish) {
  Log::Info("Play Resource {0}. Count= {1}", type, count);
  // A type without a template has no icon to fly: refused, and nothing is reported.
  if (type < 0 || type >= static_cast<int>(mTemplates.size()) || !mTemplates[static_cast<std::size_t>(type)].Get()) {
    Log::Warning("UIResourceEffect: no icon template for resource type {0}; not played", type);
    return;
  }
  // While the effect is inactive the request is dropped, and onFinish is not called.
  if (!gameObject().activeInHierarchy()) return;
  // A burst of no icons ends on its first frame, reporting only the last arrival.
  StartRoutine(Flight(type, src, tgt, std::max(count, 0), flyTime, std::move(onFinish)));
}

UIResourceEffect::Res UIResourceEffect::Take(int type, glm::vec2 src) {
  Res res;
  res.mType = type;
  std::vector<Res>& idle = mObjectPool[type];
  if (!idle.empty()) {
    res = idle.front();
    idle.erase(idle.begin());
  } else {
    // The template is looked up again because Destroy may have cleared the list during a burst;
    // the entry then flies without a picture but still counts and reports.
    GameObject* source = type >= 0 && type < static_cast<int>(mTemplates.size())
                             ? mTemplates[static_cast<std::size_t>(type)].Get()
                             : nullptr;
    if (source) {
      GameObject* icon = Instantiate(*source, &gameObject());
      icon->SetActive(true);
      res.mRectTrans = icon->GetComponent<RectTransform>();
    }
  }
  if (RectTransform* rect = res.mRectTrans.Get()) {
    rect->gameObject().SetParent(&gameObject(), false);
    rect->gameObject().SetActive(true);
    rect->SetAnchoredPosition(src);
    rect->gameObject().transform().SetLocalScale(glm::vec3(1.0f));
  }
  return res;
}

void UIResourceEffect::Return(Res& res) {
  // Progress is cleared here, so a reused icon starts its next flight from 0. An icon whose object
  // is gone is not pooled.
  res.mMoveTime = 0.0f;
  if (RectTransform* rect = res.mRectTrans.Get()) {
    rect->SetAnchoredPosition(glm::vec2(0.0f));
    if (GameObject* pool = mPool.Get()) rect->gameObject().SetParent(pool, false);
    mObjectPool[res.mType].push_back(res);
  }
}

// The arguments are taken by value because the routine goes on running after Play has returned.
Routine UIResourceEffect::Flight(int type, glm::vec2 src, glm::vec2 tgt, int count, float flyTime,
                                 FinishCallback onFinish) {
  const float interval = count > 0 ? mGenerateTime / static_cast<float>(count) : 0.0f;
  // With the default 20 percent, a flight of 500 units scatters within a radius of 100.
  const float radius = glm::length(tgt - src) * mExplosionRadius / 100.0f;
  const float speed = flyTime > 0.0f ? 1.0f / flyTime : 1e6f;
  std::vector<Res> flying;
  float spawnClock = 0.0f;
  int spawned = 0;
  bool firstArrived = false;
  while (true) {
    const float dt = Time::deltaTime();
    spawnClock += dt;
    // Rounding up launches an icon as soon as the clock is above zero. At an interval of 0.1 s, a
    // first frame of 0.016 s launches one and leaves -0.084, so the next waits until the clock is
    // positive again. An interval of zero launches the whole burst at once.
    for (int i = 0; spawned < count && (interval <= 0.0f || i < static_cast<int>(std::ceil(spawnClock / interval)));
         ++i) {
      Res res = Take(type, src);
      const glm::vec3 p = Random::InsideUnitSphere();
      res.mOffset = glm::vec2(p.x, p.y) * radius;
      flying.push_back(res);
      ++spawned;
      ++mInFlight;
      spawnClock -= interval;
    }
    for (auto it = flying.rbegin(); it != flying.rend();) {
      Res& res = *it;
      // The scatter leg is complete at progress 1/6, while the outer blend pulls towards the
      // target all along; at 0.5 the icon is halfway between its scatter point and the target.
      if (RectTransform* rect = res.mRectTrans.Get())
        rect->SetAnchoredPosition(Lerp01(Lerp01(src, src + res.mOffset, 6.0f * res.mMoveTime), tgt, res.mMoveTime));
      // The rate grows from 0.3 to 3 flights per flyTime, which adds up to about 0.85 of flyTime
      // for the whole way.
      res.mMoveTime += Lerp01(0.1f, 1.0f, res.mMoveTime) * speed * dt * 3.0f;
      if (res.mMoveTime >= 1.0f) {
        // A burst of one icon reports 0 and then 1 in the same frame.
        if (!firstArrived) {
          firstArrived = true;
          if (onFinish) onFinish(0);
        }
        Return(res);
        --mInFlight;
        // Walking backwards, next(it).base() is the forward iterator to this very icon; the
        // rebuilt reverse iterator then points to the one before it. Return must come first,
        // because erasing ends the life of res.
        it = decltype(it)(flying.erase(std::next(it).base()));
      } else {
        ++it;
      }
    }
    if (spawned >= count && flying.empty()) {
      if (onFinish) onFinish(1);
      co_return;
    }
    co_await NextFrame();
  }
}

// Icons in flight are not touched. Play refuses every type afterwards, until Init supplies
// templates again.
void UIResourceEffect::Destroy() {
  for (auto& [type, list] : mObjectPool)
    for (Res& res : list)
      if (RectTransform* rect = res.mRectTrans.Get()) Object::Destroy(&rect->gameObject());
  mObjectPool.clear();
  mTemplates.clear();
}
