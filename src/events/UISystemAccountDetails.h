#pragma once
// UISystemAccountDetails: the player's own account, the additive scene "AccountDetails":
// avatar, nickname, player id, VIP level, account level and experience, stamina with the
// time to its next point and to full, and the current milestone. Two pages, each with its
// animator: the main page and the avatar picker, which lists the avatars of the heroes and
// looks the compendium holds (built on the first opening and kept while the screen lives).
// From the main page the player renames the account, opens the settings or the server
// switch. The dashboard's name plate opens it.
//
// While open the screen hears every message of the world connection after its handler
// ran: the account cache has stored a new avatar (17) or nickname (33) by then, and the
// screen redraws from it (after 17 it also goes back to the main page). It reads no message
// body itself and shows nothing of its own for a refused name or avatar. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"
#include "ui/widgets/AccountSummary.h"
#include "ui/widgets/AvatarEntry.h"

class Animator;
class GameObject;
class RawImage;
class Slider;
class Text;
enum class PlayerMessage : int32_t;

class UISystemAccountDetails : public UISystem {
 public:
  static constexpr const char* kSceneName = "AccountDetails";
  static constexpr float kPageHideDelay = 0.4f;
  static constexpr float kCloseLinger = 2.0f;

  // One avatar choice of the picker.
  using AvatarEntry = ::AvatarEntry;

  // The seconds to the next stamina point and to a full bar, -1 both when the bar is full
  // (or when nothing regenerates, a regeneration interval of 0).
  struct StaminaTimes {
    int64_t next = -1;
    int64_t full = -1;
  };
  static StaminaTimes ComputeStaminaTimes(int32_t stamina, int32_t limit, int64_t consumeTime, int64_t serverTime,
                                          int64_t regenDuration);

  static void Show();
  // Closing the server switch brings back the screen it was opened from: true (and the
  // account details shown again) when the account details opened it in this session.
  static bool ReopenAfterServerSwitch();

  // Sends AvatarUpdate with the kind, as tapping its entry does.
  void PickAvatar(int32_t kind);

  // Read back by tests.
  const std::vector<std::unique_ptr<AvatarEntry>>& avatarEntries() const { return mAvatars.entries(); }
  bool mainShown() const;
  bool pickerShown() const;

  UISystemAccountDetails();
  ~UISystemAccountDetails() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionIn() override;
  void TransitionOut() override;
  void AboutToClose() override;
  void Clear() override;

 private:
  void RefreshGeneral();
  void RefreshStamina();
  void OnAnyMessage(PlayerMessage msg);
  void OnButtonAvatar();
  void ExitFromAvatarSelector();
  void OnButtonRename();
  void OnButtonSettings();
  void OnButtonServer();
  void OnButtonClose();
  // Deactivates the page after the hide delay unless it was shown again meanwhile.
  Routine HidePageLater(Ref<GameObject> page, int32_t generation);

  // Set while a server switch opened from the account details is open.
  static inline Ref<GameObject> mServerSwitchReturn;

  AvatarEntryList mAvatars;
  int32_t mPageGeneration = 0;
  int mAnyMessageListener = 0;

  Ref<GameObject> mMainPage;
  Ref<Animator> mMainAnimator;
  Ref<GameObject> mPicker;
  Ref<Animator> mPickerAnimator;
  Ref<GameObject> mAvatarList;
  Ref<GameObject> mAvatarTemplate;
  Ref<RawImage> mAvatar;
  AccountSummary mSummary;
  Ref<Text> mStamina;
  Ref<Text> mStaminaNext;
  Ref<Text> mStaminaFull;
};
