#pragma once
// The requests of the social side, the shops and the account that write records of the
// player data model (a chat line, a batch of hero merges) or take an enum of the tables
// or the model (leaderboards, sync tickets, cheats). They reopen the ServerRequest
// namespace of net/ServerRequest.h.

#include <cstdint>
#include <vector>

enum class CheatMode : int16_t;
enum class LeaderboardType : int32_t;
enum class UsedTicketType : int32_t;
namespace DataStructure {
class ChatMessage;
class PawnMergeCombine;
}  // namespace DataStructure

namespace ServerRequest {

// ---- Social, chat, leaderboards and achievements -------------------------------------
// The whole payload is the chat line's record. Its text is held to 128 UTF-16 units
// (a recruiting notice's introduction to 60); a longer one is refused and not sent.
void PlayerChat(const DataStructure::ChatMessage& message);
// The leaderboard type goes as i16.
void ReuqestLeaderboardQueryPlayer(int32_t player, LeaderboardType type, bool block);
void ReuqestLeaderboardQueryRangeByRank(LeaderboardType type, uint32_t start, uint32_t count, bool block);
void ReuqestLeaderboardSubmit(LeaderboardType type, bool block);
void RequestAchievementRecord(LeaderboardType type, int32_t startID);

// ---- Shop, offers and VIP ------------------------------------------------------------
void PurchaseSyncTicket(UsedTicketType nType);

// ---- Account, heroes, teams and server -----------------------------------------------
// The console handles Command itself and never sends it.
void CheatcodeInput(CheatMode mode, int32_t number, int32_t appendix);
// i32 number of merges, then each merge record in list order.
void PawnBatchMerge(const std::vector<DataStructure::PawnMergeCombine>& combines);

}  // namespace ServerRequest
