#pragma once
// UISystemEvents: the classic events list (additive scene "Events"), one entry per event
// leading to that event's own screen: newcomer daily, early adopter, royal supply, Xeno
// and festival, in that order. The entries' visibility, the royal supply's daily spans
// and the bubbles are set once when the screen is set up; they are not re-evaluated
// while it stays open. The newcomer daily, early adopter and royal supply entries leave
// the list open under their screens; the Xeno and festival entries and the background
// close it. While open it answers OfferLinks::events.Close (the festival cache closes it
// on a change of season). Every destination is opened by its type name, so the list
// needs none of their libraries. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class RawImage;
class Text;

class UISystemEvents : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "Events";
  static constexpr float kCloseLinger = 2.0f;
  // The Xeno event kind this list leads to.
  static constexpr int32_t kXenoKind = 2;

  static void Show();
  static void Register();

  void OnButtonNewcomerDaily();
  void OnButtonEarlyAdopter();
  void OnButtonRoyalSupply();
  void OnButtonXeno();
  void OnButtonFestival();
  void OnButtonClose();

  Button* entryNewcomerDaily() const { return mEntryNewcomerDaily.Get(); }
  Button* entryEarlyAdopter() const { return mEntryEarlyAdopter.Get(); }
  Button* entryRoyalSupply() const { return mEntryRoyalSupply.Get(); }
  Button* entryXeno() const { return mEntryXeno.Get(); }
  Button* entryFestival() const { return mEntryFestival.Get(); }
  RawImage* festivalImage() const { return mFestivalImage.Get(); }
  const std::vector<Ref<Text>>& royalSupplyTimes() const { return mRoyalSupplyTimes; }

 protected:
  void Init() override;
  Routine Preparation() override;
  void PostInit() override;
  void TransitionOut() override;
  void AboutToClose() override;

 private:
  void SetUpRoyalSupplyTimes();
  void SetUpFestival();

  Ref<Button> mEntryNewcomerDaily, mEntryEarlyAdopter, mEntryRoyalSupply, mEntryXeno, mEntryFestival;
  Ref<RawImage> mFestivalImage;
  std::vector<Ref<Text>> mRoyalSupplyTimes;
};
