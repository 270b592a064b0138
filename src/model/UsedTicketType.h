#pragma once
// UsedTicketType: the mode tickets, also the bit index of the account's used-ticket
// record (a set bit: the free tickets of that kind are used up).

#include <cstdint>

enum class UsedTicketType : int32_t {
  BattleTicket = 0,
  ParalogueTicket = 1,
  RealmTicket = 2,
};
