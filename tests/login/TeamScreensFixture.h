#pragma once
// The team screens over the sample tables, with the player cache, the strategy and VIP
// caches and the world connection against a test server: heroes are added to the
// roster directly, frames the client sends are read back whole from the server's end.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/BattlePresentationComponents.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/TeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalTeamStrategy.h"
#include "state/LocalVip.h"
#include "summon/SummonComponents.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "tables/Table.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WorldConnection.h"
#include "ui/widgets/UIWidgetsComponents.h"

class TeamScreensTest : public ScreenTest {
 protected:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  explicit TeamScreensTest(const char* texts = "") {
    RegisterUIWidgetsComponents();
    RegisterBattlePresentationComponents();
    RegisterSummonComponents();
    Localization::Load(
        std::string("ok=OK\ncancel=Cancel\nteam_same_pawn=Same hero twice\ndefault_team_name=Team {0}\n") + texts);
    LoadSampleTables();
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    mVip = caches->AddComponent<LocalVip>();
    (void)caches->AddComponent<LocalTeamStrategy>();
    LocalPlayer::Clear();
    LocalTeamStrategy::Clear();
    account().mGuideStep = 99;
    account().mLevel = 1;
    mClient = &ConnectWorld(mServer);
  }
  ~TeamScreensTest() override {
    IdleWorld();
    TimerEvents::Clear();
    LocalTeamStrategy::Clear();
    LocalVip::Clear();
    LocalPlayer::Clear();
    Table::ClearAll();
  }

  static DataStructure::AccountInfo& account() {
    return const_cast<DataStructure::AccountInfo&>(*LocalPlayer::accountInfo());
  }

  static PawnPtr AddHero(int32_t kind, int16_t level = 1, int16_t rarity = 1) {
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = kind;
    pi.mRarity = rarity;
    pi.mLevel = level;
    return LocalPlayer::AddPawn(pi);
  }

  // The VIP level as the server's level update sets it.
  void SetVipLevel(int32_t level) {
    const std::vector<uint8_t> body = TestFrame(0).I32(level).I32(0).bytes();
    NetReader reader(std::span<const uint8_t>(body).subspan(4));
    mVip->HandleVipLevelUpdate(reader);
  }

  // The team update as the server reads it: the team id, then member and loadout of each place.
  static std::vector<uint8_t> TeamUpdateFrame(const DataStructure::TeamInstance& team) {
    TestFrame frame(86);
    frame.I16(team.mID);
    for (size_t i = 0; i < 4; ++i) frame.I32(team.mMembers[i]).I32(team.mLoadouts[i]);
    return frame.bytes();
  }

  std::vector<uint8_t> NextFrame() { return mClient->Receive().bytes; }
  ReceivedFrame NextReceived() { return mClient->Receive(); }
  // A marker goes out after whatever the client sent: it comes next exactly when nothing came before.
  bool NothingSent() {
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    if (!ServerProxyManager::worldServerProxy().Send(kMarker)) return false;
    return mClient->Receive().id == 0xFFFF;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    if (!box) return "(none)";
    GameObject* field = box->gameObject().Find("Window/TextField");
    return field && field->GetComponent<Text>() ? field->GetComponent<Text>()->text() : "(no text)";
  }
  static void ClosePopups() {
    while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) {
      if (box->closing()) break;
      box->Close(0.0f);
    }
  }

  TestServer mServer;
  TestConnection* mClient = nullptr;
  LocalVip* mVip = nullptr;
};
