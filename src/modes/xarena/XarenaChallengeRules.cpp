/*
 * Makes the decisions behind the Xarena panels as functions over plain records that keep no state
 * between calls. ReadRivals decodes a reply whole or rejects it, and DistinctRanks can then reduce
 * the list to one participant per rank. DecidePurchase prices a ticket from the day's count that
 * PurchasesToday gives. FillDefaultOrder puts team ids into unset defence positions, which
 * ListForRow turns into list indices.
 */
#include "modes/xarena/XarenaChallengeRules.h"

#include <algorithm>

#include "core/Defines.h"
#include "net/NetReader.h"
#include "platform/Log.h"

namespace XarenaChallengeRules {

std::optional<RivalReply> ReadRivals(NetReader& reader) {
  RivalReply reply;
  try {
    if (reader.ReadI32() < 0) {
      reply.refused = true;
      return reply;
    }
    const int32_t count = reader.ReadI32();
    // Dividing the bytes left by the record size keeps a huge count from overflowing a product,
    // and checking before the resize means it allocates nothing. With bytes for 10 records, a
    // count of 11 is refused.
    if (count < 0 ||
        static_cast<std::size_t>(count) > reader.Remaining() / DataStructure::XarenaParticipant::kWireSize) {
      Log::Error("XarenaGetRivals: {0} rivals announced in {1} bytes, ignored.", count, reader.Remaining());
      return std::nullopt;
    }
    reply.rivals.resize(static_cast<std::size_t>(count));
    for (DataStructure::XarenaParticipant& rival : reply.rivals) rival.Read(reader);
  } catch (const NetReadPastEnd& e) {
    Log::Error("XarenaGetRivals: reply cut short ({0}), ignored.", e.what());
    return std::nullopt;
  }
  return reply;
}

std::vector<DataStructure::XarenaParticipant> DistinctRanks(std::vector<DataStructure::XarenaParticipant> rivals) {
  // The sort is stable, so of two records sharing a rank the earlier one in the input is kept.
  // Ranks 5, 3, 0, 5 sort to 0, 3, 5, 5 and leave 3 and 5.
  std::stable_sort(rivals.begin(), rivals.end(), [](const auto& a, const auto& b) { return a.mRank < b.mRank; });
  std::vector<DataStructure::XarenaParticipant> kept;
  int32_t previous = 0;
  for (const DataStructure::XarenaParticipant& rival : rivals) {
    if (rival.mRank == previous) continue;
    previous = rival.mRank;
    kept.push_back(rival);
  }
  return kept;
}

int32_t PurchasesToday(const DataStructure::XarenaPlayerInfo& info, int32_t dayOfService) {
  if (info.mLastTicketPurchaseDay != dayOfService) return 0;
  return std::max<int32_t>(0, info.mTicketPurchaseTimes);
}

PurchaseDecision DecidePurchase(const DataStructure::XarenaPlayerInfo& info, int32_t dayOfService, int64_t money1) {
  constexpr int32_t kLimit = Defines::XarenaPurchaseTicketsPriceCount;
  PurchaseDecision decision;
  // A stored day later than today also counts here, unlike in PurchasesToday: a full set of
  // purchases recorded under tomorrow still refuses the sale.
  if (info.mLastTicketPurchaseDay >= dayOfService && info.mTicketPurchaseTimes >= kLimit) {
    decision.step = PurchaseStep::LimitReached;
    return decision;
  }
  // A purchase day ahead of the client's day with fewer than five purchases counts none.
  const int32_t bought = std::min(PurchasesToday(info, dayOfService), kLimit - 1);
  // The index is the number of purchases already made: after two today, entry 2 prices the third.
  decision.price = Defines::XarenaPurchaseTicketsPrice[static_cast<std::size_t>(bought)];
  decision.step = money1 < decision.price ? PurchaseStep::NotEnoughMoney : PurchaseStep::Confirm;
  return decision;
}

void FillDefaultOrder(DataStructure::XarenaParticipant& participant) {
  for (std::size_t k = 0; k < participant.mDefenseTeams.size(); ++k)
    if (participant.mDefenseTeams[k] == 0) participant.mDefenseTeams[k] = static_cast<int16_t>(kFirstDefenseTeam + k);
}

int ListForRow(const DataStructure::XarenaParticipant& participant, int row) {
  if (row < 0 || row >= kTeamCount) return 0;
  // Team 203 at row 0 gives list 2.
  const int list = participant.mDefenseTeams[static_cast<std::size_t>(row)] - kFirstDefenseTeam;
  if (list < 0 || list >= kTeamCount) {
    Log::Warning("Xarena participant {0}: defence team {1} at position {2} is not one of 201 to 203.", participant.mID,
                 participant.mDefenseTeams[static_cast<std::size_t>(row)], row);
    return row;
  }
  return list;
}

std::vector<DataStructure::XarenaDefense> NewestFirst(std::vector<DataStructure::XarenaDefense> records) {
  // Records with equal times keep their incoming order.
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.mTime > b.mTime; });
  return records;
}

}  // namespace XarenaChallengeRules
