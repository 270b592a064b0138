/*
 * Plays a sample result in a fixed order: bundles, the subclass's sample state, then its sequence
 * as a routine. Sample messages go straight into the world proxy's receive call.
 */
#include "battle/screens/ResultShowcase.h"

#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/ShowcaseSetup.h"

void ResultShowcase::PostInit() {
  ShowcaseSetup::OpenBundles(true);
  Prepare();
  StartRoutine(Sequence());
}

void ResultShowcase::DeliverToWorld(NetPacket& packet) {
  if (packet.UpdateHeader()) ServerProxyManager::worldServerProxy().OnReceive(packet.Base());
}

void ResultShowcase::PrepareSampleAccount(int16_t level, int64_t expBefore, int32_t gain) {
  LocalPlayer::UpdateCharacter(ShowcaseSetup::kSampleNickname, 0);
  LocalPlayer::SetLoaded();  // signed in: the result shows its account row
  // Two reports, so the second arrives as a gain: 900 and 150 give 900, then 1050, both at the
  // same level.
  for (const int64_t exp : {expBefore, expBefore + gain}) Receive(PlayerMessage::AccountLevelUpdate, level, exp);
}
