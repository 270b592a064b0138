#pragma once
// UISystemCharacter: the player's profile, the additive scene "Character": nickname,
// account id, VIP level, server, avatar portrait, account level and experience, the
// current milestone. The player picks a new avatar among the heroes (and looks) the
// compendium holds, changes the nickname (checked and censored before it is sent) and
// moves on to the milestones, the VIP screen, the settings, the server switch and the
// talent tree. The dashboard's details button opens it. When the profile opens over a
// VIP screen it hides it, and shows it again when it closes (except towards the server
// switch). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"
#include "ui/widgets/AccountSummary.h"
#include "ui/widgets/AvatarEntry.h"

class Animator;
class Button;
class GameObject;
class Image;
class RawImage;
class Slider;
class Text;
class UIModulePawnPagePortrait;

class UISystemCharacter : public UISystem {
 public:
  static constexpr const char* kSceneName = "Character";
  static constexpr const char* kRenameMode = "Rename";
  static constexpr int32_t kPortraitRectIndex = 2;
  static constexpr float kSelectorHideDelay = 0.4f;
  static constexpr float kCloseLinger = 0.1f;
  static constexpr float kServerCloseLinger = 2.0f;

  // One avatar choice of the selector.
  using AvatarEntry = ::AvatarEntry;

  // "Rename" makes the next opening start the nickname input at once.
  static inline std::string mMode;

  static void Show();
  static void ShowRenamePanel();

  // The server confirmed a new avatar or nickname.
  void OnAvatarUpdate();
  void OnNicknameUpdate();
  void PickAvatar(int32_t kind);
  void OnButtonTalent();
  // The nickname input's submit: false keeps the input open (text refused).
  bool OnNicknameSubmit(const std::string& nickname);

  // Read back by tests.
  const std::vector<std::unique_ptr<AvatarEntry>>& avatarEntries() const { return mAvatars.entries(); }
  bool selectorShown() const;
  bool vipHidden() const { return mIsVipOpen; }

  UISystemCharacter();
  ~UISystemCharacter() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;
  void AboutToClose() override;

 private:
  void RefreshGeneral();
  void OnButtonAvatar();
  void CloseAvatarSelector();
  void OnButtonRename();
  void OnButtonMilestone();
  void OnButtonVip();
  void OnButtonSettings();
  void OnButtonServer();
  void OnButtonClose();
  // Shows a VIP screen hidden by the profile again after the delay, then closes.
  void CloseScene(float vipDelay);
  Routine HideSelectorLater();

  AvatarEntryList mAvatars;
  bool mIsVipOpen = false;
  int32_t mSelectorGeneration = 0;

  Ref<Animator> mAnimator;
  Ref<GameObject> mWindow;
  Ref<GameObject> mSelector;
  Ref<Animator> mSelectorAnimator;
  Ref<GameObject> mAvatarList;
  Ref<GameObject> mAvatarTemplate;
  AccountSummary mSummary;
  Ref<Text> mServerName;
  Ref<UIModulePawnPagePortrait> mPortrait;
};
