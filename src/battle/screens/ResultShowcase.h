#pragma once
// ResultShowcase: what the developer screens that play result popups on sample data share
// (registered in builds other than release; no flow of the game loads their scenes). The
// scene is loaded in place of the entrance (its managers beside it): the screen opens the
// bundles and the art as the entrance does, prepares its sample state, then plays its
// sequence, the server's part delivered as messages of the world server.

#include <cstdint>

#include "net/NetPacket.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class ResultShowcase : public UISystem {
 protected:
  void PostInit() final;

  // The sample state the sequence starts from.
  virtual void Prepare() = 0;
  virtual Routine Sequence() = 0;

  // The packet, as the world server delivers it.
  static void DeliverToWorld(NetPacket& packet);
  // A message of the fields in order, as the world server delivers it.
  template <class... Fields>
  static void Receive(PlayerMessage id, Fields... fields) {
    NetPacket packet = NetPacket::Create(id);
    (packet.Push(fields), ...);
    DeliverToWorld(packet);
  }
  // The sample account (ShowcaseSetup::kSampleNickname) at the level with expBefore experience, then gain more, as
  // the world server reports a level change.
  static void PrepareSampleAccount(int16_t level, int64_t expBefore, int32_t gain);
};
