#pragma once
// GuildProfile: the rules of a guild's profile (name, flag, join permission, level limit,
// introduction, announcement) shared by the guild finder's creation page and the guild
// info editor, and GuildProfileControls, the widgets that edit them on both screens:
// the permission buttons, the level-limit steps, the two character counters and the
// badge picker. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"

class Button;
class GameObject;
class Image;
class InputField;
class Object;
class Text;
class UIRuntimeSpriteHolder;

namespace GuildProfile {

inline constexpr int16_t kMaxLevelLimit = 100;
inline constexpr int16_t kLevelLimitStep = 10;
// The highest rank a recommended page reaches.
inline constexpr int32_t kMaxRecommendRank = 99;

// Length in UTF-16 units, the unit the server's text widths count.
int32_t Utf16Length(std::string_view text);
// The name holds at least one ASCII letter, digit or CJK ideograph (U+4E00 to U+9FA5).
bool MatchesNamePattern(std::string_view name);
// The message refusing a new guild's name, empty when the name may be sent.
std::string CheckName(std::string_view name);
// The message refusing an announcement or introduction (checked in that order), empty
// when both may be sent.
std::string CheckTexts(std::string_view introduction, std::string_view announcement);
// The level limit one step up or down, kept within 0 to 100.
int16_t StepLevelLimit(int16_t value, bool up);
// The rank the next recommended page starts from: past 99 it wraps to 1, and no page of
// four reaches past rank 99.
int32_t RecommendStart(int32_t rank);
std::string PermissionText(bool needCheck);
std::string CounterText(std::string_view text, int32_t max);
// A popup with the text and an OK button.
void ShowMessage(const std::string& text);

}  // namespace GuildProfile

// The profile's editing widgets below one screen. The permission and level-limit rows,
// the change-icon button and the inputs are found below the given roots; the badge
// picker is filled from its template when BuildBadges is called. Its OK shows the
// chosen flag; Close keeps the old one (and the picker's selection for next time).
class GuildProfileControls {
 public:
  struct Layout {
    GameObject* top = nullptr;           // holds buttonChangeIcon, JoinPermission, LevelLimit
    GameObject* introduction = nullptr;  // holds Input with its counter
    GameObject* announcement = nullptr;
    GameObject* badgeSelection = nullptr;  // buttonClose, buttonOK, Scrollview/Viewport/Content
    Image* flag = nullptr;
    UIRuntimeSpriteHolder* sprites = nullptr;
  };

  void Bind(Object& owner, const Layout& layout, std::string_view ownerName);
  void BuildBadges();

  // The controls shown and the inputs enabled only when the profile may be edited.
  void SetEditable(bool editable);
  void ShowFlag(int16_t flag);
  // Sets both inputs (their counters follow).
  void SetTexts(std::string_view introduction, std::string_view announcement);
  // Rewrites the permission and level-limit texts from the state.
  void RefreshState();

  void OnPermission();
  void OnLevelPlus();
  void OnLevelMinus();
  void OnChangeIcon();
  void OnBadgeTapped(int16_t index);
  void OnBadgeOK();
  void OnBadgeClose();

  std::string introduction() const;
  std::string announcement() const;

  bool needCheck = false;
  int16_t curFlag = 0;
  int16_t curLimitLevel = 0;

  // ---- Read-outs ----------------------------------------------------------------------
  int16_t selectedBadge() const { return mSelected; }
  size_t badgeCount() const { return mBadges.size(); }
  GameObject* badgeSelection() const { return mBadgeSelection.Get(); }
  GameObject* badgeRoot(size_t i) const { return i < mBadges.size() ? mBadges[i].Get() : nullptr; }
  InputField* introductionInput() const { return mIntroInput.Get(); }
  InputField* announcementInput() const { return mAnnounceInput.Get(); }

 private:
  void RefreshCounters();
  void SetBadgeSelected(int16_t index, bool on);

  Ref<Object> mOwner;
  Ref<Image> mFlag;
  Ref<UIRuntimeSpriteHolder> mSprites;
  Ref<Text> mPermissionText;
  Ref<Text> mLevelText;
  Ref<InputField> mIntroInput;
  Ref<InputField> mAnnounceInput;
  Ref<Text> mIntroCounter;
  Ref<Text> mAnnounceCounter;
  std::vector<Ref<GameObject>> mEditOnly;
  Ref<GameObject> mBadgeSelection;
  Ref<GameObject> mBadgeContent;
  Ref<GameObject> mBadgeTemplate;
  std::vector<Ref<GameObject>> mBadges;
  int16_t mSelected = -1;  // the picker's selection; -1 none
};
