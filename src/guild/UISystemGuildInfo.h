#pragma once
// UISystemGuildInfo: the window over the guild hub (additive scene "GuildInfo") showing
// the player's own guild: name, level, members, creation date, flag, join permission,
// level limit, introduction and announcement. A member whose position has ModifyInfo
// (GuildOfficialData) edits the flag, permission, level limit and both texts with the
// guild finder's controls (GuildProfileControls) and saves them with GuildModifyInfo;
// a save with nothing changed sends nothing. The guild cache closes the window on the
// reply (the GuildScreens listener's CloseInfoEditor). Texts are shown escaped where
// they are labels; the inputs hold them as typed.

#include <cstdint>

#include "guild/GuildProfile.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class Image;
class Text;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class GuildMember;
}

class UISystemGuildInfo : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "GuildInfo";

  static void Show();
  static void Register();
  // The guild cache's calls, forwarded by its listener.
  static void CloseEditor();
  static bool EditorOpen();

  void Refresh();
  void OnButtonSave();
  void OnButtonClose();

  // ---- Read-outs ------------------------------------------------------------------------
  GuildProfileControls& profile() { return mProfile; }
  bool canModify() const { return mCanModify; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float) override {}
  void BackToFocus(UISystem* prev) override;

 private:
  static const DataStructure::GuildMember* OwnMember();

  GuildProfileControls mProfile;
  bool mCanModify = false;
  Ref<Text> mGuildName;
  Ref<Text> mGuildLevel;
  Ref<Text> mMemberCount;
  Ref<Text> mCreateTime;
  Ref<GameObject> mButtonSave;
};
