#pragma once
// UISystemDashboard: the account corner of the castle hub and the screens above it:
// nickname, account level, experience progress and avatar, with the top resource
// panel below it. The avatar opens the player profile, the name plate the account
// details. A singleton screen: it comes with the castle scene, sits in the
// dashboard slot (never in the open list) and is brought to the front by screens that
// want it. The resource panel found below it is kept in mResourcePanel (a weak handle:
// the last dashboard's panel, absent once destroyed). Main thread only.

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class RawImage;
class RectTransform;
class Slider;
class Text;
class UIModuleResourcePanel;

class UISystemDashboard : public UISystem {
 public:
  // The live resource panel; null when none exists.
  static UIModuleResourcePanel* resourcePanel() { return mResourcePanel.Get(); }
  // The dashboard in its slot; null when none is open.
  static UISystemDashboard* Instance();

  // Nickname, level, progress and avatar from the account record.
  void Refresh();
  // Level and progress only. A level without its table row shows a full bar.
  void RefreshAccountLevel();

  static void Register();

 protected:
  SingletonSlot singletonSlot() const override { return SingletonSlot::Dashboard; }
  void Init() override;
  void PostInit() override;
  // The resource panel transitions with the dashboard.
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  // The avatar opens the player profile; the name plate beside it (nickname, power and
  // level bar) the account details.
  void OnButtonDetails();
  void OnButtonAccountDetails();

  static inline Ref<UIModuleResourcePanel> mResourcePanel;
  Ref<RectTransform> mRoot;
  Ref<Text> mNameLabel;
  Ref<Text> mLevel;
  Ref<Slider> mProgress;
  Ref<RawImage> mAvatar;
};
