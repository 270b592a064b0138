#pragma once
// ServerRequest: every request the client sends to the game server, one static
// operation per request. Each builds one message (identifier, then its fields in
// order and width), sends it at once on the world connection and, for a request that
// awaits its reply, opens the input blocker bound to the reply's identifier after the
// message was handed to the connection. Nothing waits, returns a result or retries:
// the reply arrives later and goes to whoever subscribed its identifier.
//
// The input blocker belongs to the screen layer above this library; it installs
// itself with SetInputBlocker. A request that could not be sent (no connection, the
// socket refused the frame, a frame too long to describe) opens no blocker, since no
// reply would ever close it: it logs instead.

#include <cstdint>
#include <functional>

#include "net/PlayerMessage.h"

class NetPacket;
enum class TimelineType : int16_t;
enum class CustomTimelineType : int16_t;

class ServerRequest {
 public:
  // Opens an input blocker that closes itself once the world connection has handled
  // the next message `until`; withAnimation false for a plain blocker.
  using InputBlockerHook = std::function<void(PlayerMessage until, bool withAnimation, float delayFadeBlack)>;
  static void SetInputBlocker(InputBlockerHook hook);

  // Seconds of game time a blocker stays invisible, so a quick reply causes no flicker.
  static constexpr float BlockerDelay = 3.0f;

  // Account and purchases.
  static void PlayerLogout();
  static void AvatarUpdate(int32_t kind);
  static void UpdateHideVip(int16_t mHideVip);
  static void MoneyPurchase(int16_t type, int16_t option);
  static void SummonPurchase(int16_t option);
  static void StaminaPurchase();
  static void GuideClear(int32_t guide);

  // Server clock and time-lines.
  static void ServiceEssentialReplicate();
  static void ServerTimelineReplicate(TimelineType type);
  static void CustomTimelineReplicate(CustomTimelineType type);

  // Operations that take records of the player data model are defined with the model
  // (src/model/ServerRequest*.cpp), which sits above this library; the others here.

  // ---- Claims and mailbox ------------------------------------------------------------
  // ---- end of claims and mailbox

  // ---- Heroes, gear and items ----------------------------------------------------------
  // ---- end of heroes, gear and items

  // ---- Summons, teams and loadouts -----------------------------------------------------
  // ---- end of summons, teams and loadouts

  // ---- Campaign, expedition and bounty -------------------------------------------------
  // ---- end of campaign, expedition and bounty

  // ---- Arena and merchants -------------------------------------------------------------
  // ---- end of arena and merchants

  // ---- Battles -------------------------------------------------------------------------
  // ---- end of battles

  // ---- Realm ---------------------------------------------------------------------------
  // ---- end of Realm

  // ---- Explore and Maze ----------------------------------------------------------------
  // ---- end of Explore and Maze

  // ---- Arena, challenge, Legion and Xarena ---------------------------------------------
  // ---- end of arena, challenge, Legion and Xarena

  // ---- Guild and guild war -------------------------------------------------------------
  // ---- end of guild and guild war

  // ---- Social, chat, leaderboards and achievements -------------------------------------
  // ---- end of social, chat, leaderboards and achievements

  // ---- Shop, offers and VIP ------------------------------------------------------------
  // ---- end of shop, offers and VIP

  // ---- Events, rewards and items -------------------------------------------------------
  // ---- end of events, rewards and items

  // ---- Account, heroes, teams and server -----------------------------------------------
  // ---- end of account, heroes, teams and server

 private:
  enum class Block { None, Animated, Plain };

  // Finishes the packet, sends it on the world connection and, when asked, opens the
  // blocker bound to `until`. False when nothing was sent.
  static bool Send(NetPacket& packet, Block block = Block::None, PlayerMessage until = PlayerMessage::Nothing);

  static inline InputBlockerHook sInputBlocker;
};
