#pragma once
// Blobs of the team parts that the mode records nest (fielded heroes, talents, hero
// briefs), built from named fields on top of the hero and gear blobs; and the checks
// that a record's layout is read whole, exactly, and fails cleanly when cut short.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "RecordBlobs.h"
#include "WireBlob.h"
#include "net/NetReader.h"

// PawnBattleInfoAggregation, 1506 bytes: hero `id`, its 20 gear slots holding gear ids
// id * 100 + slot, fetter kind id + 5 at step 1, strategy index 2.
inline WireBlob FieldedPawnBlob(int32_t id) {
  WireBlob b;
  b.Raw(PawnBlob(id));                                                         // mPawnInstance
  for (int32_t slot = 0; slot < 20; ++slot) b.Raw(GearBlob(id * 100 + slot));  // mGearInstances
  b.I32(id + 5).I16(1);                                                        // mFetterInstance: kind, step
  b.I16(2);                                                                    // mStrategyIndex
  return b;
}

// n TalentInstance records, 6 bytes each: kind first + k at level k + 1.
inline WireBlob TalentBlobs(int n, int32_t first) {
  WireBlob b;
  for (int k = 0; k < n; ++k) b.I32(first + k).I16(static_cast<int16_t>(k + 1));
  return b;
}

// A team part as the mode records carry it: four fielded heroes with ids firstId and on,
// then 32 talents from kind talentFirst.
inline WireBlob TeamPartBlob(int32_t firstId, int32_t talentFirst) {
  WireBlob b;
  for (int32_t i = 0; i < 4; ++i) b.Raw(FieldedPawnBlob(firstId + i));
  b.Raw(TalentBlobs(32, talentFirst));
  return b;
}

// PawnBrief, 146 bytes: hero `id`, skin id + 1, ultra id + 2.
inline WireBlob PawnBriefBlob(int32_t id) { return WireBlob().Raw(PawnBlob(id)).I32(id + 1).I32(id + 2); }

// Reads one R from a blob that must be exactly its layout: the read ends at the blob's
// end, and kWireSize agrees with the size the layout gives.
template <class R>
R ReadExactly(const WireBlob& blob, std::size_t layoutSize) {
  EXPECT_EQ(blob.size(), layoutSize) << "blob built from the layout";
  EXPECT_EQ(R::kWireSize, layoutSize) << "kWireSize";
  NetReader reader(blob.bytes());
  R record;
  record.Read(reader);
  EXPECT_EQ(reader.Position(), blob.size()) << "read ends at the blob's end";
  return record;
}

// Every cut of the blob short of its end (empty, one byte, half, one byte short) fails
// with the read past the end, whatever the bytes hold.
template <class R>
void ExpectCutShortFails(const WireBlob& blob) {
  for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, blob.size() / 2, blob.size() - 1}) {
    NetReader reader(std::span<const uint8_t>(blob.bytes()).first(cut));
    R record;
    EXPECT_THROW(record.Read(reader), NetReadPastEnd) << cut << " of " << blob.size() << " bytes";
  }
}

// A record followed by other bytes stops where they begin, and fails when cut short;
// the blob is filled with one byte value so that no field's value matters.
template <class R>
void ExpectLayoutSize(const char* name, std::size_t layoutSize) {
  SCOPED_TRACE(name);
  EXPECT_EQ(R::kWireSize, layoutSize);
  for (const uint8_t fill : {uint8_t{0x00}, uint8_t{0xA5}}) {
    WireBlob blob;
    blob.Fill(layoutSize, fill);
    WireBlob followed = blob;
    followed.U8(0xEE);  // the next record's first byte
    NetReader reader(followed.bytes());
    R record;
    record.Read(reader);
    EXPECT_EQ(reader.Position(), layoutSize);
    ExpectCutShortFails<R>(blob);
  }
}
