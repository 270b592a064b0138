#pragma once
// UIModuleXarenaChallenge: the Xarena screen's rival picker (child "Challenge"), a
// pop-up panel: up to five rivals the server offers, one row each, a refresh under the
// server's cool-down, today's tickets and their purchase for money 1. A row's Challenge
// opens the attack setting against its rival while a ticket is left.
//
// The rivals, the rows and the cool-down live with the panel (with the screen): a new
// screen asks for rivals on the panel's first opening; reopening within the cool-down
// shows the rivals of the last reply. The cool-down and the ticket text step once a
// second on unscaled time, only while the panel is shown. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/XarenaParticipant.h"
#include "platform/Ref.h"
#include "ui/widgets/UIPopupPanel.h"

class Button;
class GameObject;
class NetReader;
class Text;
class UIRuntimeSpriteHolder;
class XarenaParticipantCard;

class UIModuleXarenaChallenge : public UIPopupPanel {
 public:
  static constexpr int kRows = 5;

  // One rival row, a copy of the template "Template".
  class RivalEntry {
   public:
    RivalEntry(UIModuleXarenaChallenge& owner, GameObject& root);
    ~RivalEntry();
    RivalEntry(const RivalEntry&) = delete;
    RivalEntry& operator=(const RivalEntry&) = delete;

    void Refresh(const DataStructure::XarenaParticipant& rival);
    void OnButtonChallenge();

    const DataStructure::XarenaParticipant& data() const { return mData; }
    GameObject* root() const;

   private:
    UIModuleXarenaChallenge& mOwner;
    Ref<GameObject> mRoot;
    std::unique_ptr<XarenaParticipantCard> mCard;
    Ref<Button> mButtonChallenge;
    DataStructure::XarenaParticipant mData;
  };

  UIModuleXarenaChallenge();
  ~UIModuleXarenaChallenge() override;

  void Init() override;
  void Tick(float deltaTime) override;

  void HandleXarenaGetRivals(NetReader& reader);
  void OnButtonRefresh();
  void OnButtonPurchase();
  // No ticket left: the popup; else the attack setting of the open screen.
  void Challenge(const DataStructure::XarenaParticipant& rival);

  // ---- Read-outs ------------------------------------------------------------------------
  const std::vector<DataStructure::XarenaParticipant>& rivals() const { return mRivals; }
  RivalEntry* entry(int index) const;
  int cooldownLeft() const { return mCooldownLeft; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  // Replaces the open screen's ShowAttackSetting when set (a panel shown on its own).
  std::function<void(const DataStructure::XarenaParticipant&)> onChallenge;

  static void Register();

 protected:
  void InitPanel() override;
  void Opened() override;

 private:
  void RefreshRows();
  void RefreshRefreshButton();
  void RefreshTickets();

  std::vector<DataStructure::XarenaParticipant> mRivals;
  std::array<std::unique_ptr<RivalEntry>, kRows> mRivalEntrys;
  int mCooldownLeft = 0;
  float mTicks = 1.0f;
  Ref<Text> mTicketText;
  Ref<Button> mButtonAdd;
  Ref<Button> mButtonRefresh;
  Ref<Text> mRefreshLabel;
};
