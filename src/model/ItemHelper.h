#pragma once
// ItemHelper: the player's items as material-list entries, and the reinforcement
// experience they could feed to gear. Reads the account through Wrapper::PlayerRoster.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

class ItemData;

class ItemHelper {
 public:
  // A new list: a gear entry for every owned weapon, armour and suit piece (worn or
  // not) in the roster's order, then a merchandise entry for every held merchandise of
  // the inventory list (MerchHelper::GetAllMerchs). Skills, gems, jewellery and shards
  // are not listed.
  static std::vector<std::shared_ptr<ItemData>> GetAllItems();
  // The experience the listed items can give a gear of limitRarity: reinforce oil by
  // grade and amount, plus the feed experience of every weapon, armour and suit piece
  // no hero wears whose rarity is at most limitRarity. Summed in 64 bits, so that large
  // oil stocks cannot wrap.
  static int64_t useableResource(int32_t limitRarity);
};
