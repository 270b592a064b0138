#pragma once
// UISystemGuildGuide: the guild screen of a player without a guild (additive scene
// "GuildGuide"), opened by type name from the tray's guild button, the mode selection and
// the guild go-to action. Three pages behind one tab bar: recommended guilds (four at a
// time, the refresh button paging on and wrapping at rank 99), guild creation (name,
// badge, join permission, level limit, introduction and announcement, checked by
// GuildProfile before GuildCreate is sent) and a search by name. Rows apply to join
// their guild: the button reads "apply" for a guild that reviews its applications, "join"
// for one anyone may join, and "applied" once an application is pending. The guild cache
// closes the screen and opens the hub once the player has a guild (the GuildScreens
// listener's ShowHub); the screen never opens the hub itself.
// Guild names and introductions are other players' text and are shown escaped.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "guild/GuildProfile.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class InputField;
class Text;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;
namespace DataStructure {
class GuildInfo;
class PlayerApplication;
}  // namespace DataStructure
namespace UIInfoFiller {
class Guild;
}

class UISystemGuildGuide : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "GuildGuide";
  enum class Tab : int32_t { Recommend = 0, Create = 1, Seek = 2, Count = 3 };

  // One row of a list page, destroyed with its widgets when the page is rebuilt.
  class GuildEntry {
   public:
    GuildEntry(UISystemGuildGuide& parent, GameObject& root, int32_t guildID);
    GuildEntry(UISystemGuildGuide& parent, GameObject& root, std::shared_ptr<DataStructure::GuildInfo> info);
    void Refresh();
    void OnButtonJoin();

    GameObject* root() const { return mRoot.Get(); }
    int32_t guildID() const { return mGuildID; }
    bool submitted() const { return mSubmited; }
    Button* buttonJoin() const { return mButtonJoin.Get(); }

   private:
    void Fill();

    Ref<GameObject> mRoot;
    Ref<UISystemGuildGuide> mParent;
    std::shared_ptr<DataStructure::GuildInfo> mData;
    std::shared_ptr<UIInfoFiller::Guild> mFiller;
    int32_t mGuildID = 0;
    bool mSubmited = false;
    Ref<Button> mButtonJoin;
    Ref<Text> mJoinLabel;
    Ref<Text> mIntroduction;
  };

  static void Show();
  static void Register();

  // The guild cache's calls, forwarded by its listener to the open screen.
  static void OnGetRecommendListStatic(int32_t maxRank);
  static void OnGetSearchListStatic();
  static void OnSubmitApplicationStatic(int16_t res, const DataStructure::PlayerApplication& app);
  void OnGetRecommendList(int32_t maxRank);
  void OnGetSearchList();
  void OnSubmitApplication(int16_t res, const DataStructure::PlayerApplication& app);

  void OnTabChange(int index);
  void OnButtonRefresh();
  void OnButtonSearch();
  void OnButtonClearInput();
  void OnButtonCreate();

  // ---- Read-outs ------------------------------------------------------------------------
  Tab tab() const { return mTab; }
  int32_t curRecommendRank() const { return mCurRecommendRank; }
  GuildProfileControls& profile() { return mProfile; }
  const std::vector<std::unique_ptr<GuildEntry>>& recommendList() const { return mRecommendList; }
  const std::vector<std::unique_ptr<GuildEntry>>& searchResult() const { return mSearchResult; }
  GuildEntry* EntryOf(const GameObject* row) const;
  UIRuntimeSpriteHolder* sprites() const { return runtimeSprites.Get(); }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float) override {}
  void BackToFocus(UISystem* prev) override;
  Routine Preparation() override;

 private:
  void SwitchRoots();
  void RebuildRecommend();
  void RebuildSeek();
  template <class Source>
  void Rebuild(std::vector<std::unique_ptr<GuildEntry>>& list, const Ref<GameObject>& content,
               const Ref<GameObject>& templ, const Ref<GameObject>& empty, const Source& source);
  void RebuildCurrent();

  Tab mTab = Tab::Create;
  int32_t mCurRecommendRank = 1;
  GuildProfileControls mProfile;
  std::vector<std::unique_ptr<GuildEntry>> mRecommendList;
  std::vector<std::unique_ptr<GuildEntry>> mSearchResult;
  Ref<UIModuleTabBar> mTabBar;
  Ref<GameObject> mCreateRoot;
  Ref<GameObject> mSeekRoot;
  Ref<GameObject> mRecommendRoot;
  Ref<GameObject> mSeekContent;
  Ref<GameObject> mSeekTemplate;
  Ref<GameObject> mSeekEmpty;
  Ref<GameObject> mRecommendContent;
  Ref<GameObject> mRecommendTemplate;
  Ref<GameObject> mRecommendEmpty;
  Ref<InputField> mSearchInput;
  Ref<GameObject> mClearInput;
  Ref<InputField> mNameInput;
  Ref<Text> mCreateLabel;
};
