#pragma once
// XarenaChallengeRules: the decisions of the Xarena challenge, target info and defence
// record panels that do not touch the scene: reading the rival reply (every count
// checked against the bytes left), keeping one rival per rank,
// pricing a ticket purchase, ordering a participant's defence teams and the defence
// records. Pure functions over records; the panels draw what they return.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/PawnInstance.h"
#include "model/XarenaDefense.h"
#include "model/XarenaParticipant.h"
#include "model/XarenaPlayerInfo.h"

class NetReader;

namespace XarenaChallengeRules {

inline constexpr int kTeamCount = 3;
inline constexpr int kTeamSize = 4;
// The first defence team id; a participant's order holds 201 to 203.
inline constexpr int16_t kFirstDefenseTeam = 201;
// Defence record rows added by one refresh.
inline constexpr std::size_t kRecordRowsPerRefresh = 50;

// ---- Rivals (XarenaGetRivals) ------------------------------------------------------------
struct RivalReply {
  bool refused = false;  // a negative result: asked again too early
  std::vector<DataStructure::XarenaParticipant> rivals;
};
// None when the body cannot hold what it announces (logged, the rows stay).
std::optional<RivalReply> ReadRivals(NetReader& reader);
// Sorted by rank; a record whose rank repeats the one kept before it is dropped, the
// first compared against 0, so rank 0 (not ranked) never becomes a rival.
std::vector<DataStructure::XarenaParticipant> DistinctRanks(std::vector<DataStructure::XarenaParticipant> rivals);

// ---- Tickets -----------------------------------------------------------------------------
// Purchases counted today (0 when the last purchase was on another day of service).
int32_t PurchasesToday(const DataStructure::XarenaPlayerInfo& info, int32_t dayOfService);
enum class PurchaseStep { LimitReached, NotEnoughMoney, Confirm };
struct PurchaseDecision {
  PurchaseStep step = PurchaseStep::Confirm;
  int32_t price = 0;
};
PurchaseDecision DecidePurchase(const DataStructure::XarenaPlayerInfo& info, int32_t dayOfService, int64_t money1);

// ---- Participant teams -------------------------------------------------------------------
// Entries 0 become 201 + their position, in the record itself.
void FillDefaultOrder(DataStructure::XarenaParticipant& participant);
// The list shown at row k: the team id standing at position k, minus 201. An id outside
// 201..203 shows the row's own list rather than reading past the three.
int ListForRow(const DataStructure::XarenaParticipant& participant, int row);

// ---- Defence records ---------------------------------------------------------------------
std::vector<DataStructure::XarenaDefense> NewestFirst(std::vector<DataStructure::XarenaDefense> records);
// An attack the defence held: Undecided or Victory.
inline bool DefenceHeld(const DataStructure::XarenaDefense& record) { return record.mResult < 2; }

}  // namespace XarenaChallengeRules
