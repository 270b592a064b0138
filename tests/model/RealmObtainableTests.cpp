// The wire layout of a loot chest's reward record: what each type carries after its i16
// type, and that types without a body consume the type alone.
#include "model/RealmObtainable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "net/NetReader.h"

namespace {

using DataStructure::RealmObtainable;

// Little-endian bytes of the values, each of its own width.
struct Bytes {
  std::vector<uint8_t> data;
  // Callers name T explicitly, since it decides the number of bytes: a bare Put(1) would deduce
  // int and write four where the type word needs two.
  template <class T>
  Bytes& Put(T v) {
    // The value is widened to 64 bits before the shift, which keeps the sign bits of negative
    // numbers: -7 as an i32 becomes F9 FF FF FF.
    for (std::size_t i = 0; i < sizeof(T); ++i)
      data.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return *this;
  }
};

TEST(RealmObtainableTest, EachTypeReadsItsOwnBodyAndNoMore) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t consumed;
    RealmObtainableType type;
    int32_t amount;
  };
  Bytes gear;
  gear.Put<int16_t>(1).Put<int32_t>(55).Put<int32_t>(900);  // gear id and kind
  // Zeros stand in for the gear fields after id and kind. The ten bytes grow to 2 + 68 = 70, and
  // the eight bytes below complete the 78 that the case expects.
  gear.data.resize(2 + DataStructure::GearInstance::kWireSize, 0);
  gear.Put<int32_t>(12).Put<int16_t>(3).Put<int16_t>(1);  // wearer, place, obtain status
  const std::vector<Case> cases = {
      {"nothing", Bytes().Put<int16_t>(0), 2, RealmObtainableType::Nothing, 0},
      {"gear", gear, 2 + DataStructure::RealmGear::kWireSize, RealmObtainableType::Gear, 0},
      {"currency", Bytes().Put<int16_t>(2).Put<int32_t>(450), 6, RealmObtainableType::Currency, 450},
      {"credit", Bytes().Put<int16_t>(3).Put<int32_t>(-7), 6, RealmObtainableType::Credit, -7},
      {"talent", Bytes().Put<int16_t>(4), 2, RealmObtainableType::Talent, 0},
      {"energy", Bytes().Put<int16_t>(5).Put<int32_t>(30), 6, RealmObtainableType::Energy, 30},
      {"other", Bytes().Put<int16_t>(6).Put<int32_t>(4002).Put<int32_t>(9).Put<int32_t>(75), 14,
       RealmObtainableType::Other, 75},
      {"unknown type", Bytes().Put<int16_t>(77), 2, static_cast<RealmObtainableType>(77), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> data = c.bytes.data;
    data.push_back(0xAB);  // the next record's first byte stays unread
    NetReader reader(data);
    RealmObtainable record;
    record.Read(reader);
    // The count includes the two bytes of the type, so a type without a body ends at 2, even the
    // unknown 77.
    EXPECT_EQ(reader.Position(), c.consumed);
    EXPECT_EQ(record.mType, c.type);
    EXPECT_EQ(record.mAmount, c.amount);
  }

  NetReader gearReader(gear.data);
  RealmObtainable record;
  record.Read(gearReader);
  EXPECT_EQ(record.mGearInstance.mInstance.mID, 55);
  EXPECT_EQ(record.mGearInstance.mInstance.mKind, 900);
  EXPECT_EQ(record.mGearInstance.mEquipPawn, 12);
  EXPECT_EQ(record.mGearInstance.mEquipPlace, 3);
  EXPECT_EQ(record.mGearInstance.mObtainStatus, 1);

  const std::vector<uint8_t> other = Bytes().Put<int16_t>(6).Put<int32_t>(4002).Put<int32_t>(9).Put<int32_t>(75).data;
  NetReader otherReader(other);
  // The same record object is read again, going from a gear reward to another type, so the new
  // body has to be stored over an already used record.
  record.Read(otherReader);
  EXPECT_EQ(static_cast<int32_t>(record.mMerchInfo.mType), 4002);
  EXPECT_EQ(record.mMerchInfo.mData0, 9);
}

TEST(RealmObtainableTest, ABodyCutShortThrows) {
  // The cuts fall at different places: a currency with two of its four amount bytes, a gear reward
  // with no body at all, and a merch body with four of twelve bytes.
  for (const std::vector<uint8_t>& data : {Bytes().Put<int16_t>(2).Put<int16_t>(1).data, Bytes().Put<int16_t>(1).data,
                                           Bytes().Put<int16_t>(6).Put<int32_t>(1).data}) {
    NetReader reader(data);
    RealmObtainable record;
    EXPECT_THROW(record.Read(reader), NetReadPastEnd);
  }
}

}  // namespace
