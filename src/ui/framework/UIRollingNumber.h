#pragma once
// UIRollingNumber: counts the number shown in the rich-text label of its object from one
// value to another, one step every 0.1 s of scaled (game) time. Each step moves the shown
// value toward the target by the fraction of the duration rolled so far, from the value
// shown (not from the start), truncated; the step that passes the duration lands on the
// target. Nothing is written before the first step. A setter, when given, writes each
// step instead of the plain decimal text.
//
//   auto* roll = label.GetOrAddComponent<UIRollingNumber>();
//   roll->Roll(10, 250, 0.8f, nullptr);
//
// Without a label on its object it logs an error naming the object at its first frame
// and stays idle. Main thread.

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

class Text;

class UIRollingNumber : public Component {
 public:
  // Writes one step: the label, the start value and the value of this step.
  using Setter = std::function<void(Text& label, int origValue, int value)>;

  static constexpr float mInterval = 0.1f;

  // Rolls from `from` to `to` over max(duration, 0.1) seconds.
  void Roll(int from, int to, float duration, Setter setter);

  int value() const { return mValue; }
  int targetValue() const { return mTargetValue; }
  bool hasLabel() const;

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<Text> mLabel;
  bool mLabelMissing = false;
  float mTicks = 0.0f;
  float mLastTime = 0.0f;
  float mDuration = 0.0f;
  int mValue = 0;
  int mOrigValue = 0;
  int mTargetValue = 0;
  Setter mSetter;
};
