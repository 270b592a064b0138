#pragma once
// UISystemSwitchServers: the list of game servers with the player's character on each
// (nickname, level), their load, state and a mark for the newest, from the world
// server's SwitchServerList reply. The current-server area shows the linked server,
// then a recommended one: walking the list in order, each open server (state 0 or
// more) replaces the candidate unless the candidate's user count is strictly smaller,
// so among the least loaded open servers the last one wins. One tap selects a row of
// the list, a second tap on the selected row asks to switch; a switch the server
// accepts changes the linked server id and restarts the login from the entrance.
// Component of the scene "ServerSwitch". Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/SwitchServerInfo.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Button;
#include "platform/GameObject.h"
class NetReader;
class Text;

class UISystemSwitchServers : public UISystem {
 public:
  static constexpr const char* kSceneName = "ServerSwitch";
  // User counts from this one on show the busy icon.
  static constexpr int16_t kBusyUserCount = 300;

  // One shown row.
  class ServerEntry {
   public:
    ServerEntry(UISystemSwitchServers& owner, GameObject& root);
    void Setup(const DataStructure::SwitchServerInfo& data);
    void RefreshEntry(bool selected);
    void OnTapped();

    GameObject* gameobject() const { return mRoot.Get(); }
    const DataStructure::SwitchServerInfo& srvData() const { return mData; }
    bool selected() const { return mSelected; }
    // The state icon shown: 0 maintenance, 1 busy, 2 free.
    int stateIcon() const { return mStateIconShown; }
    std::string serverName() const;

   private:
    UISystemSwitchServers* mOwner;
    Ref<GameObject> mRoot;
    Ref<Text> mServerName;
    Ref<Text> mPlayerName;
    Ref<Text> mLevel;
    Ref<Button> mSwitchButton;
    Ref<GameObject> mSelectedImage;
    Ref<GameObject> mIconIsNewest;
    Ref<GameObject> mStateIcon[3];
    DataStructure::SwitchServerInfo mData;
    bool mSelected = false;
    int mStateIconShown = -1;
  };

  // Loads the scene "ServerSwitch" additively.
  static void Show();

  // Index of the recommended server in the list, none when no server is open.
  static std::optional<size_t> RecommendedServer(const std::vector<DataStructure::SwitchServerInfo>& servers);
  // 0 for a negative state, 2 below kBusyUserCount users, else 1.
  static int StateIconIndex(const DataStructure::SwitchServerInfo& server);
  // The localised "server_name_{id}", in the Debug pipeline followed by "({id})".
  static std::string ServerName(int32_t serverId);

  void OnButtonClose();
  // Selects every list row of the server, deselects the others.
  void RefreshEntry(int32_t serverId);
  // A tap on the switch button of a shown row.
  void OnRowTapped(const GameObject* row);

  int32_t maxCharLevel() const { return mMaxCharLevel; }
  const std::vector<std::unique_ptr<ServerEntry>>& currentServers() const { return mCurrServer; }
  const std::vector<std::unique_ptr<ServerEntry>>& serverList() const { return mServerList; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  void HandleSwitchServerList(NetReader& reader);
  void HandleSwitchServerSubmit(NetReader& reader);
  void Refresh();
  void AddRow(std::vector<std::unique_ptr<ServerEntry>>& rows, GameObject* layout, GameObject* rowTemplate,
              const DataStructure::SwitchServerInfo& data);
  void AskToSwitch(const ServerEntry& entry);

  Ref<GameObject> mCurrLayout;
  Ref<GameObject> mCurrServerTemplate;
  Ref<GameObject> mServerLayout;
  Ref<GameObject> mServerListTemplate;
  int32_t mMaxCharLevel = 0;
  std::vector<std::unique_ptr<ServerEntry>> mCurrServer;
  std::vector<std::unique_ptr<ServerEntry>> mServerList;
  std::vector<DataStructure::SwitchServerInfo> mServerData;
};
