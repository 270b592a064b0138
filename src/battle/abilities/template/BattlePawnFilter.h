#pragma once
// BattlePawnFilter: whether one pawn has a property named by a type code and one value:
// its faction or class, a hit point proportion strictly below or above a threshold, an
// effect of one type or of one negative group. Template triggers test the target of a
// damage calculation with one. Each filter class reads value 0 of its list in SetArgs
// (integers rounded with halves to the even neighbour) and keeps no state between tests.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "tables/BattleEffectType.h"

class BattlePawnView;

class BattlePawnFilter {
 public:
  enum class Type : int32_t {
    None = 0,  // no filter is created
    ByFaction = 1,
    ByClass = 2,
    HpBelow = 3,
    HpAbove = 4,
    HasSpecificNegativeEffect = 5,
    HasSpecificNegativeEffectGroup = 6,
    Any = 7,
  };

  virtual ~BattlePawnFilter() = default;

  virtual void SetArgs(std::span<const float> values);
  virtual bool Filter(const BattlePawnView& pawn) const;
  // The type's name followed by the filter's value, for diagnostics.
  virtual std::string PrintSelf() const;

  Type type() const { return mType; }

  // A new filter of the type's class with its values applied; none for an empty value
  // list (even for Any) or a type outside 1 to 7.
  static std::unique_ptr<BattlePawnFilter> Create(Type type, std::span<const float> values);

 protected:
  explicit BattlePawnFilter(Type type) : mType(type) {}

  Type mType;
};

// The pawn's hero faction equals the value; faction 0 passes every pawn.
class FilterByFaction : public BattlePawnFilter {
 public:
  FilterByFaction() : BattlePawnFilter(Type::ByFaction) {}
  void SetArgs(std::span<const float> values) override;
  bool Filter(const BattlePawnView& pawn) const override;
  std::string PrintSelf() const override;
  int32_t mFaction = 0;
};

// The pawn's hero base class equals the value (0 included).
class FilterByClass : public BattlePawnFilter {
 public:
  FilterByClass() : BattlePawnFilter(Type::ByClass) {}
  void SetArgs(std::span<const float> values) override;
  bool Filter(const BattlePawnView& pawn) const override;
  std::string PrintSelf() const override;
  int32_t mClass = 0;
};

// The pawn's hit point proportion is strictly below the threshold.
class FilterByLowHp : public BattlePawnFilter {
 public:
  FilterByLowHp() : BattlePawnFilter(Type::HpBelow) {}
  void SetArgs(std::span<const float> values) override;
  bool Filter(const BattlePawnView& pawn) const override;
  std::string PrintSelf() const override;
  float mThreshold = 0;
};

// The pawn's hit point proportion is strictly above the threshold.
class FilterByHighHp : public BattlePawnFilter {
 public:
  FilterByHighHp() : BattlePawnFilter(Type::HpAbove) {}
  void SetArgs(std::span<const float> values) override;
  bool Filter(const BattlePawnView& pawn) const override;
  std::string PrintSelf() const override;
  float mThreshold = 0;
};

// The pawn carries an effect of exactly that type, negative or not.
class FilterBySpecificNegativeEffect : public BattlePawnFilter {
 public:
  FilterBySpecificNegativeEffect() : BattlePawnFilter(Type::HasSpecificNegativeEffect) {}
  void SetArgs(std::span<const float> values) override;
  bool Filter(const BattlePawnView& pawn) const override;
  std::string PrintSelf() const override;
  BattleEffectType mEffectType = BattleEffectType::Nothing;
};

// The pawn carries a negative effect of that group (0: any negative effect).
class FilterBySpecificNegativeEffectGroup : public BattlePawnFilter {
 public:
  FilterBySpecificNegativeEffectGroup() : BattlePawnFilter(Type::HasSpecificNegativeEffectGroup) {}
  void SetArgs(std::span<const float> values) override;
  bool Filter(const BattlePawnView& pawn) const override;
  std::string PrintSelf() const override;
  int32_t mEffectGroup = 0;
};

// Every pawn passes.
class FilterAny : public BattlePawnFilter {
 public:
  FilterAny() : BattlePawnFilter(Type::Any) {}
};
