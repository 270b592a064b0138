#pragma once
// UISystemGuildStore: the guild members' shop (additive scene "GuildStore"), a window over
// the guild hub opened by its store entry and by the guild go-to action, through its type
// name. A merchant store over the server's guild merchant (type 2, six slots): goods of
// MerchantGuildTable bought with guild points, each once per stock (any count bought in a
// slot marks it sold), and a restock the player pays for with 50 guild points after a
// confirmation. The store asks for a stock only when none is cached; it never restocks on
// its own. A shortfall, in a purchase or a restock, is told in "guildstore_gotoaction"
// around the shared not-enough-money text. The points text follows every second. Main
// thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "ui/widgets/MerchantStoreScreen.h"

class Text;

class UISystemGuildStore : public MerchantStoreScreen {
 public:
  static constexpr const char* kSceneName = "GuildStore";
  static constexpr int kSlotCount = 6;  // three groups of two goods
  static constexpr int32_t kRestockPrice = 50;

  UISystemGuildStore();

  static void Show();
  static void Register();

  // The restock button: a shortfall is refused here, else the player confirms the price.
  void OnButtonRefresh();

 protected:
  void Init() override;

  std::optional<Goods> FindGoods(int32_t kind) const override;
  bool SoldOut(const Goods& goods, int16_t bought) const override;
  std::string ShortfallText() const override;
  void RefreshLabels() override;

 private:
  Ref<Text> mRefreshCost;
};
