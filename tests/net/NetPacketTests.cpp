/*
 * Pins the byte format of the player protocol: how a packet is framed, how fields are written and
 * read back, and which numbers messages and error codes carry. Packet tests push fields, call
 * UpdateHeader and compare the frame from Base with literal bytes; where a row has a reader, the
 * same frame then goes through NetReader. Reader tests start from hand-written bytes instead, so
 * malformed input the writer does not produce is covered too. The buffer test separates the bytes
 * held from the length of the array behind them. The remaining tests fix enum values and names,
 * since a message's number goes into the frame header.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "net/NetBuffer.h"
#include "net/NetErrorCode.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "platform/Log.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the view into a vector, which gtest can compare with == and print on failure. The copy
// also stays valid when the packet is changed afterwards.
Bytes Of(std::span<const uint8_t> bytes) { return Bytes(bytes.begin(), bytes.end()); }

// The frame's body: everything after the 4 header bytes.
Bytes Body(const NetPacket& packet) { return Of(packet.Base().subspan(4)); }

}  // namespace

// The length in the first two bytes counts the header itself: PawnPull with one int32 is 4 + 4 =
// 8, so the frame begins 08 00, followed by identifier 52 as 34 00 and the value 1, low byte
// first.
TEST(NetPacket, FrameHeaderCarriesLengthAndIdentifier) {
  NetPacket pull = NetPacket::Create(PlayerMessage::PawnPull);
  pull.Push(int32_t{1});
  // The length is filled in here, not while pushing, so this has to come after the last field and
  // before the frame is compared.
  ASSERT_TRUE(pull.UpdateHeader());
  EXPECT_EQ(Of(pull.Base()), (Bytes{0x08, 0x00, 0x34, 0x00, 0x01, 0x00, 0x00, 0x00}));

  // No field: four bytes; the identifier is a u16, low byte first (7119 = 0x1BCF).
  NetPacket empty = NetPacket::Create(PlayerMessage::MazeRevivePawns);
  ASSERT_TRUE(empty.UpdateHeader());
  EXPECT_EQ(Of(empty.Base()), (Bytes{0x04, 0x00, 0xCF, 0x1B}));

  // Clear goes back to the two placeholder bytes without identifier.
  pull.Clear();
  // A cleared packet is two bytes long, not four: the identifier is gone as well, which leaves it
  // equal to a default-constructed packet.
  EXPECT_EQ(Of(pull.Base()), (Bytes{0x00, 0x00}));
  EXPECT_EQ(Of(NetPacket().Base()), (Bytes{0x00, 0x00}));
}

// Each field the client writes: its exact bytes, and the reader gives the value back.
TEST(NetPacket, EveryPushedFieldHasExactBytesAndReadsBack) {
  // One field per row: push writes it, bytes is the expected body without the header, and read
  // checks the value coming back. A null read limits the row to the byte comparison, as in the
  // text rows.
  struct Case {
    const char* name;
    std::function<void(NetPacket&)> push;
    Bytes bytes;
    std::function<void(NetReader&)> read;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The braced types matter, because the argument's type selects the Push overload and so the
  // field's width. The -0 row tests the sign bit, since -0.0f == 0.0f would also accept a lost
  // sign. Text starts with a u16 that counts encoded bytes, not characters: "A" in UTF-16 gives 02
  // 00 41 00, while four ASCII characters give 04 00 and four bytes. The row for "" expects that
  // two-byte count, so a literal taken for a bool, one byte 01, would fail.
  const Case cases[] = {
      {"bool true", [](NetPacket& p) { p.Push(true); }, {0x01}, [](NetReader& r) { EXPECT_TRUE(r.ReadBool()); }},
      {"bool false", [](NetPacket& p) { p.Push(false); }, {0x00}, [](NetReader& r) { EXPECT_FALSE(r.ReadBool()); }},
      {"u8 max",
       [](NetPacket& p) { p.Push(uint8_t{0xFF}); },
       {0xFF},
       [](NetReader& r) { EXPECT_EQ(r.ReadU8(), 0xFF); }},
      {"u16",
       [](NetPacket& p) { p.Push(uint16_t{0xABCD}); },
       {0xCD, 0xAB},
       [](NetReader& r) { EXPECT_EQ(r.ReadU16(), 0xABCD); }},
      {"i16 -2",
       [](NetPacket& p) { p.Push(int16_t{-2}); },
       {0xFE, 0xFF},
       [](NetReader& r) { EXPECT_EQ(r.ReadI16(), -2); }},
      {"i16 min",
       [](NetPacket& p) { p.Push(std::numeric_limits<int16_t>::min()); },
       {0x00, 0x80},
       [](NetReader& r) { EXPECT_EQ(r.ReadI16(), std::numeric_limits<int16_t>::min()); }},
      {"u32",
       [](NetPacket& p) { p.Push(uint32_t{0xDEADBEEF}); },
       {0xEF, 0xBE, 0xAD, 0xDE},
       [](NetReader& r) { EXPECT_EQ(r.ReadU32(), 0xDEADBEEFu); }},
      {"i32 -1",
       [](NetPacket& p) { p.Push(int32_t{-1}); },
       {0xFF, 0xFF, 0xFF, 0xFF},
       [](NetReader& r) { EXPECT_EQ(r.ReadI32(), -1); }},
      {"i32 min",
       [](NetPacket& p) { p.Push(std::numeric_limits<int32_t>::min()); },
       {0x00, 0x00, 0x00, 0x80},
       [](NetReader& r) { EXPECT_EQ(r.ReadI32(), std::numeric_limits<int32_t>::min()); }},
      {"i32 max",
       [](NetPacket& p) { p.Push(std::numeric_limits<int32_t>::max()); },
       {0xFF, 0xFF, 0xFF, 0x7F},
       [](NetReader& r) { EXPECT_EQ(r.ReadI32(), std::numeric_limits<int32_t>::max()); }},
      {"u64 max", [](NetPacket& p) { p.Push(std::numeric_limits<uint64_t>::max()); }, Bytes(8, 0xFF),
       [](NetReader& r) { EXPECT_EQ(r.ReadU64(), std::numeric_limits<uint64_t>::max()); }},
      {"i64 order",
       [](NetPacket& p) { p.Push(int64_t{0x0102030405060708}); },
       {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
       [](NetReader& r) { EXPECT_EQ(r.ReadI64(), 0x0102030405060708); }},
      {"i64 min",
       [](NetPacket& p) { p.Push(std::numeric_limits<int64_t>::min()); },
       {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
       [](NetReader& r) { EXPECT_EQ(r.ReadI64(), std::numeric_limits<int64_t>::min()); }},
      {"f32 1.5",
       [](NetPacket& p) { p.Push(1.5f); },
       {0x00, 0x00, 0xC0, 0x3F},
       [](NetReader& r) { EXPECT_EQ(r.ReadF32(), 1.5f); }},
      {"f32 -0",
       [](NetPacket& p) { p.Push(-0.0f); },
       {0x00, 0x00, 0x00, 0x80},
       [](NetReader& r) { EXPECT_TRUE(std::signbit(r.ReadF32())); }},
      {"f32 -inf",
       [](NetPacket& p) { p.Push(-kInf); },
       {0x00, 0x00, 0x80, 0xFF},
       [](NetReader& r) { EXPECT_EQ(r.ReadF32(), -kInf); }},
      {"f32 smallest subnormal",
       [](NetPacket& p) { p.Push(std::numeric_limits<float>::denorm_min()); },
       {0x01, 0x00, 0x00, 0x00},
       [](NetReader& r) { EXPECT_EQ(r.ReadF32(), std::numeric_limits<float>::denorm_min()); }},
      {"utf16 empty", [](NetPacket& p) { p.Push(""); }, {0x00, 0x00}, nullptr},
      {"utf16 A", [](NetPacket& p) { p.Push(std::string("A")); }, {0x02, 0x00, 0x41, 0x00}, nullptr},
      {"ascii", [](NetPacket& p) { p.Push("id-7", WireEncoding::Ascii); }, {0x04, 0x00, 'i', 'd', '-', '7'}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ping has the value 0, which is why the identifier is expected to read back as 0 below.
    NetPacket packet = NetPacket::Create(PlayerMessage::Ping);
    c.push(packet);
    // ASSERT rather than EXPECT: without a finished header the body and size checks that follow
    // would mean nothing.
    ASSERT_TRUE(packet.UpdateHeader());
    EXPECT_EQ(Body(packet), c.bytes);
    EXPECT_EQ(packet.Base().size(), static_cast<std::size_t>(packet.Size())) << "Base is exactly the frame";
    if (c.read) {
      // The reader covers the whole frame, so the length and identifier have to be read first to
      // bring it to the field at offset 4.
      NetReader reader(packet.Base());
      EXPECT_EQ(reader.ReadU16(), packet.Size());
      EXPECT_EQ(reader.ReadU16(), 0);
      c.read(reader);
      // Nothing left over shows that the read used the same width as the write; a value check
      // alone could miss a read that is too narrow, such as for a zero.
      EXPECT_EQ(reader.Remaining(), 0u);
    }
  }
}

// Fields the client only reads, and reads the writer never produces (bool 2, bad UTF-8).
TEST(NetReader, ReadOnlyFieldsAndOddBytes) {
  // The bytes are bare fields without a frame header. consumed is the position expected after
  // read, so a row also fails when the value is right but the reader stops in the wrong place for
  // the next field.
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(NetReader&)> read;
    std::size_t consumed;
  };
  // Characters are UTF-8 of one to four bytes: C3 A9 gives (3 << 6) + 0x29 = 0xE9. Malformed input
  // gives U+FFFD instead of throwing, and consumed shows how much it uses up. A stray 0x80 takes
  // one byte and leaves the 0x41. The overlong E0 80 AF (would be U+002F) and the surrogate ED A0
  // 80 (would be U+D800) are complete in form, so all three bytes go for a single U+FFFD.
  const Case cases[] = {
      {"bool 2 is true", {0x02}, [](NetReader& r) { EXPECT_TRUE(r.ReadBool()); }, 1},
      {"i8 -128", {0x80}, [](NetReader& r) { EXPECT_EQ(r.ReadI8(), -128); }, 1},
      {"i8 -1", {0xFF}, [](NetReader& r) { EXPECT_EQ(r.ReadI8(), -1); }, 1},
      {"f64 1.0", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, [](NetReader& r) { EXPECT_EQ(r.ReadF64(), 1.0); }, 8},
      {"f64 lowest",
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xFF},
       [](NetReader& r) { EXPECT_EQ(r.ReadF64(), std::numeric_limits<double>::lowest()); },
       8},
      {"char digit", {'1'}, [](NetReader& r) { EXPECT_EQ(r.ReadChar(), U'1'); }, 1},
      {"char two bytes", {0xC3, 0xA9}, [](NetReader& r) { EXPECT_EQ(r.ReadChar(), U'\u00E9'); }, 2},
      {"char three bytes", {0xE5, 0x8B, 0x87}, [](NetReader& r) { EXPECT_EQ(r.ReadChar(), U'\u52C7'); }, 3},
      {"char four bytes", {0xF0, 0x9F, 0x98, 0x80}, [](NetReader& r) { EXPECT_EQ(r.ReadChar(), U'\U0001F600'); }, 4},
      {"char stray continuation", {0x80, 0x41}, [](NetReader& r) { EXPECT_EQ(r.ReadChar(), U'\uFFFD'); }, 1},
      // A broken sequence keeps the next field: 'A' is read as the next character.
      {"char cut by next field",
       {0xE5, 0x41},
       [](NetReader& r) {
         // E5 announces three bytes, but 0x41 is not a continuation byte, so only E5 is used up
         // here and the position becomes 1.
         EXPECT_EQ(r.ReadChar(), U'\uFFFD');
         EXPECT_EQ(r.ReadChar(), U'A');
       },
       2},
      {"char overlong", {0xE0, 0x80, 0xAF}, [](NetReader& r) { EXPECT_EQ(r.ReadChar(), U'\uFFFD'); }, 3},
      {"char surrogate", {0xED, 0xA0, 0x80}, [](NetReader& r) { EXPECT_EQ(r.ReadChar(), U'\uFFFD'); }, 3},
      {"bytes and skip",
       {1, 2, 3, 4, 5},
       [](NetReader& r) {
         // Skip moves to offset 1 and the read of three ends at offset 4, so the fifth byte stays
         // unread and consumed is 4.
         r.Skip(1);
         const auto view = r.ReadBytes(3);
         EXPECT_EQ(Bytes(view.begin(), view.end()), (Bytes{2, 3, 4}));
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetReader reader(c.bytes);
    c.read(reader);
    EXPECT_EQ(reader.Position(), c.consumed);
  }
}

// A failing read must use up nothing, not even the bytes that were there, so the position still
// names the start of the field that did not fit.
TEST(NetReader, ReadPastTheEndThrowsAndKeepsThePosition) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(NetReader&)> read;
  };
  // Each row holds fewer bytes than its read needs. In the last one F0 announces four bytes and
  // the three present are valid so far: a character cut by the end of the data throws, whereas one
  // cut by a different byte yields U+FFFD.
  const Case cases[] = {
      {"u8 of nothing", {}, [](NetReader& r) { r.ReadU8(); }},
      {"u16 of 1", {0x01}, [](NetReader& r) { r.ReadU16(); }},
      {"i32 of 3", {1, 2, 3}, [](NetReader& r) { r.ReadI32(); }},
      {"i64 of 7", Bytes(7, 0), [](NetReader& r) { r.ReadI64(); }},
      {"f64 of 4", Bytes(4, 0), [](NetReader& r) { r.ReadF64(); }},
      {"bytes", {1, 2}, [](NetReader& r) { r.ReadBytes(3); }},
      {"skip", {1, 2}, [](NetReader& r) { r.Skip(3); }},
      {"char cut by the end", {0xF0, 0x9F, 0x98}, [](NetReader& r) { r.ReadChar(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetReader reader(c.bytes);
    // The exact type is checked here; the catch further down goes through std::exception and
    // checks the text.
    EXPECT_THROW(c.read(reader), NetReadPastEnd);
    EXPECT_EQ(reader.Position(), 0u);
  }

  // After good reads the failing one reports where it stood; the connection catches it
  // as any exception.
  const Bytes frame{0x06, 0x00, 0x34, 0x00, 0x01, 0x00};
  // The frame is consistent in itself: length 6, identifier 52, two body bytes. After both header
  // reads the position is 4, and an int32 would end at 8, past the 6 bytes there are.
  NetReader reader(frame);
  reader.ReadU16();
  reader.ReadU16();
  try {
    reader.ReadI32();
    FAIL() << "no throw";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "read of 4 bytes at offset 4 runs past the end of a 6-byte frame");
  }
  // The two bytes the int32 could not use are still there and read as the u16 value 1, so the
  // reader stays usable after the throw.
  EXPECT_EQ(reader.ReadU16(), 1);
}

// A frame of 65,535 bytes is the largest the length field holds; one more byte refuses
// the packet instead of wrapping its length to 0.
TEST(NetPacket, FrameLongerThan65535BytesIsRefusedAndLogged) {
  // Reaches the limit exactly: 8191 values of 8 bytes plus the header make 65,532, then 2 and 1
  // more bytes give 65,535.
  const auto fillTo65535 = [](NetPacket& p) {
    for (int i = 0; i < 8191; ++i) p.Push(int64_t{0});  // 4 + 65,528
    p.Push(uint16_t{0});
    p.Push(uint8_t{0});
  };
  {
    // Each block has its own capture, so the entry checks see just the messages logged within that
    // block.
    LogCapture log;
    NetPacket largest = NetPacket::Create(PlayerMessage::BattleEnd);
    fillTo65535(largest);
    ASSERT_TRUE(largest.UpdateHeader());
    EXPECT_EQ(largest.Size(), 65535);
    EXPECT_EQ(largest.Base()[0], 0xFF);
    EXPECT_EQ(largest.Base()[1], 0xFF);
    EXPECT_TRUE(log.Entries().empty());
  }
  {
    LogCapture log;
    NetPacket tooLong = NetPacket::Create(PlayerMessage::BattleEnd);
    fillTo65535(tooLong);
    tooLong.Push(true);  // byte 65,536
    // The push that crosses the limit refuses the packet at once; UpdateHeader is not needed to
    // find out, it only reports the failure again.
    EXPECT_TRUE(tooLong.Refused());
    tooLong.Push(int32_t{7});  // ignored once refused
    EXPECT_FALSE(tooLong.UpdateHeader());
    EXPECT_TRUE(tooLong.Base().empty()) << "a refused packet sends nothing";
    EXPECT_EQ(tooLong.Size(), 0);
    const auto entries = log.Entries();
    // One entry although a push and UpdateHeader followed the refusal: it is logged when it
    // happens and not repeated. The reported 65,536 is the size the frame would have had.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::Error);
    EXPECT_EQ(entries[0].message, "Packet BattleEnd (171) refused: a frame of 65536 bytes is longer than 65535");

    // Clear lifts the refusal, so the same object can be filled again.
    tooLong.Clear();
    EXPECT_FALSE(tooLong.Refused());
    EXPECT_EQ(Of(tooLong.Base()), (Bytes{0x00, 0x00}));
  }
  {
    // A text of 65,536 bytes once encoded cannot be counted in a u16, even as the only field.
    LogCapture log;
    NetPacket text = NetPacket::Create(PlayerMessage::Chat);
    // Each of the 32,768 characters takes two bytes in UTF-16. With the 2-byte count and the
    // 4-byte header that makes 65,536 + 2 + 4 = 65,542, the size in the message.
    text.Push(std::string(32768, 'x'));
    EXPECT_TRUE(text.Refused());
    EXPECT_FALSE(text.UpdateHeader());
    EXPECT_TRUE(log.Contains("Packet Chat (142) refused: a frame of 65542 bytes"));
  }
}

// A restarted packet shows nothing of what it held before, whether it was long, short
// or refused, and refuses by its new identifier.
TEST(NetPacket, RestartEqualsAFreshPacket) {
  // The reference frame: 4 header bytes and an int16, 6 bytes in all.
  NetPacket fresh = NetPacket::Create(PlayerMessage::UpdateHideVip);
  fresh.Push(int16_t{1});
  ASSERT_TRUE(fresh.UpdateHeader());

  NetPacket reused = NetPacket::Create(PlayerMessage::Chat);
  reused.Push(std::string(100, 'x'));
  // Eight bytes of FF after a long text, so leftovers from the first use would stand out against
  // the short second frame.
  reused.Push(int64_t{-1});
  ASSERT_TRUE(reused.UpdateHeader());
  reused.Restart(PlayerMessage::UpdateHideVip);
  // Only the header remains; unlike Clear, Restart keeps room for an identifier and writes the new
  // one.
  EXPECT_EQ(reused.Size(), 4);
  reused.Push(int16_t{1});
  ASSERT_TRUE(reused.UpdateHeader());
  EXPECT_EQ(Of(reused.Base()), Of(fresh.Base()));

  LogCapture log;
  // 40,000 characters are 80,000 bytes once encoded, well past the limit. This refusal happens
  // while the packet is still UpdateHideVip.
  reused.Push(std::string(40000, 'y'));
  ASSERT_TRUE(reused.Refused());
  reused.Restart(PlayerMessage::BattleEnd);
  EXPECT_FALSE(reused.Refused());
  // The identifier is in place straight after Restart, but the length stays 0 until UpdateHeader
  // is called.
  EXPECT_EQ(Of(reused.Base()), (Bytes{0x00, 0x00, 171, 0x00}));
  reused.Push(std::string(40000, 'y'));
  // The capture also holds the earlier refusal, so the check looks for the new name: a message
  // that kept the old identifier would not match.
  EXPECT_TRUE(log.Contains("Packet BattleEnd (171) refused"));
}

// Size is the number of bytes held, while Base spans the whole array and can be longer after a
// Pop. Only the first Size() bytes of Base are content.
TEST(NetBuffer, PushGrowsExactlyPopMovesTheRestClearEmpties) {
  NetBuffer buffer;
  EXPECT_EQ(buffer.Size(), 0);
  EXPECT_TRUE(buffer.Base().empty());

  const Bytes bytes{1, 2, 3, 4, 5};
  buffer.Push(bytes, 3);  // only the first len bytes
  EXPECT_EQ(Of(buffer.Base()), (Bytes{1, 2, 3}));
  buffer.Push(bytes, 5);
  EXPECT_EQ(Of(buffer.Base()), (Bytes{1, 2, 3, 1, 2, 3, 4, 5}));

  // Zero and negative counts leave the buffer as it is; they do not throw, unlike a negative
  // length given to Push.
  buffer.Pop(0);
  EXPECT_EQ(buffer.Size(), 8);
  buffer.Pop(-3);
  EXPECT_EQ(buffer.Size(), 8);
  // Dropping six of 1 2 3 1 2 3 4 5 leaves 4 5 at offsets 0 and 1. What lies behind them in the
  // 8-byte array is left unchecked.
  buffer.Pop(6);  // the rest moves to the front; the array keeps its length
  EXPECT_EQ(buffer.Size(), 2);
  EXPECT_EQ(buffer.Base().size(), 8u);
  EXPECT_EQ(buffer.Base()[0], 4);
  EXPECT_EQ(buffer.Base()[1], 5);

  buffer.Push(bytes, 2);  // fits in the array: no growth, content after the kept bytes
  EXPECT_EQ(buffer.Size(), 4);
  EXPECT_EQ(buffer.Base().size(), 8u);
  EXPECT_EQ(Of(buffer.Base().first(4)), (Bytes{4, 5, 1, 2}));

  buffer.Pop(100);  // more than it holds empties it
  EXPECT_EQ(buffer.Size(), 0);

  // The length must lie between 0 and the size of the source, here 5. A refused push adds nothing,
  // as the unchanged size shows.
  EXPECT_THROW(buffer.Push(bytes, 6), std::out_of_range);
  EXPECT_THROW(buffer.Push(bytes, -1), std::out_of_range);
  EXPECT_EQ(buffer.Size(), 0);

  buffer.Push(bytes, 1);
  // Clear drops the array too, so Base is empty again, whereas Pop keeps the array's length.
  buffer.Clear();
  EXPECT_EQ(buffer.Size(), 0);
  EXPECT_TRUE(buffer.Base().empty());
}

// The numbers are written out rather than taken from the message list, so an accidental
// renumbering there fails here instead of changing the frames sent.
TEST(PlayerMessage, ValuesAndNamesAcrossTheRanges) {
  struct Case {
    PlayerMessage id;
    int32_t value;
    const char* name;
  };
  // Two enumerators share 3050. A number cannot tell which was meant, so both rows expect the
  // joined name.
  const Case cases[] = {
      {PlayerMessage::Nothing, -1, "Nothing"},
      {PlayerMessage::Ping, 0, "Ping"},
      {PlayerMessage::AccountAuthenticateSMS, 4, "AccountAuthenticateSMS"},
      {PlayerMessage::PlayerLoginFinish, 13, "PlayerLoginFinish"},
      {PlayerMessage::PawnAdd, 49, "PawnAdd"},
      {PlayerMessage::PawnPull, 52, "PawnPull"},
      {PlayerMessage::ServerConfigurationLoad, 167, "ServerConfigurationLoad"},
      {PlayerMessage::BattleEnd, 171, "BattleEnd"},
      {PlayerMessage::ConveneReceive, 201, "ConveneReceive"},
      {PlayerMessage::ExpeditionBoosterLoad, 1001, "ExpeditionBoosterLoad"},
      {PlayerMessage::RealmBattleEnd, 1013, "RealmBattleEnd"},
      {PlayerMessage::RealmTalentUnlock, 1054, "RealmTalentUnlock"},
      {PlayerMessage::FriendRecommand, 1112, "FriendRecommand"},
      {PlayerMessage::AlertNotify, 1165, "AlertNotify"},
      {PlayerMessage::PawnAidOtherUpdate, 1201, "PawnAidOtherUpdate"},
      {PlayerMessage::MerchantSimpleRefresh, 1213, "MerchantSimpleRefresh"},
      {PlayerMessage::PawnLevelReset, 1301, "PawnLevelReset"},
      {PlayerMessage::RechargeAmountNumUpdate, 1403, "RechargeAmountNumUpdate"},
      {PlayerMessage::XenoChapterRecordLoad, 2000, "XenoChapterRecordLoad"},
      {PlayerMessage::GuildWarDefeatedTimesUpdate, 2087, "GuildWarDefeatedTimesUpdate"},
      {PlayerMessage::RealmPassportPurchased, 2103, "RealmPassportPurchased"},
      {PlayerMessage::LegionBattleEnd, 2203, "LegionBattleEnd"},
      {PlayerMessage::PlayerUpdateTeamMemberStrategy, 2281, "PlayerUpdateTeamMemberStrategy"},
      {PlayerMessage::AccountAuthenticateQuicksdk, 3001, "AccountAuthenticateQuicksdk"},
      {PlayerMessage::BattleRangingReportData, 3043, "BattleRangingReportData"},
      {PlayerMessage::GuildPointUpdate, 3050, "GuildPointUpdate/GearFeed"},
      {PlayerMessage::GearFeed, 3050, "GuildPointUpdate/GearFeed"},
      {PlayerMessage::HalidomReinforcePointUpdate, 3051, "HalidomReinforcePointUpdate"},
      {PlayerMessage::StarStoneBatchReinforce, 3061, "StarStoneBatchReinforce"},
      {PlayerMessage::GuildDelegationAccelecate, 3153, "GuildDelegationAccelecate"},
      {PlayerMessage::AchievementQueryRewardRecord, 3213, "AchievementQueryRewardRecord"},
      {PlayerMessage::VipTicketUse, 3305, "VipTicketUse"},
      {PlayerMessage::AntiAddictionUpdatePlayTime, 3403, "AntiAddictionUpdatePlayTime"},
      {PlayerMessage::XarenaBattleEnd, 3477, "XarenaBattleEnd"},
      {PlayerMessage::XarenaBattleReserve, 3487, "XarenaBattleReserve"},
      {PlayerMessage::GuildWarBattleHistoryGet, 4018, "GuildWarBattleHistoryGet"},
      {PlayerMessage::AccountAuthenticateOrsalinSDK, 5017, "AccountAuthenticateOrsalinSDK"},
      {PlayerMessage::SelectableProductPurchase, 5023, "SelectableProductPurchase"},
      {PlayerMessage::TarotCardWishUpdate, 6001, "TarotCardWishUpdate"},
      {PlayerMessage::SummonAppointSetPawn, 6073, "SummonAppointSetPawn"},
      {PlayerMessage::ExploreBattleResult, 7013, "ExploreBattleResult"},
      {PlayerMessage::MazeBattleResult, 7113, "MazeBattleResult"},
      {PlayerMessage::MazeRevivePawns, 7119, "MazeRevivePawns"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int32_t>(c.id), c.value) << c.name;
    EXPECT_EQ(PlayerMessageName(c.id), c.name) << c.value;
  }

  // Numbers in the gaps between ranges and inside them carry no message.
  for (const int32_t gap :
       {-2, 202, 1000, 1055, 1117, 1170, 1203, 1402, 2006, 2102, 3048, 3049, 3062, 7014, 7120, 65535}) {
    EXPECT_EQ(PlayerMessageName(static_cast<PlayerMessage>(gap)), "Unknown") << gap;
  }

  // Every identifier has a name: 592 distinct numbers (3050 once) including Nothing.
  int32_t named = 0;
  // Covers Nothing at -1 and then each value a u16 identifier can hold, so a name outside the
  // known ranges would raise the count.
  for (int32_t v = -1; v <= 65535; ++v) {
    if (PlayerMessageName(static_cast<PlayerMessage>(v)) != "Unknown") ++named;
  }
  EXPECT_EQ(named, 592);
}

// Every enumerator of the list reads back its own name, and no number outside the list
// has one.
TEST(PlayerMessage, EveryEnumeratorHasItsName) {
  struct Entry {
    PlayerMessage id;
    std::string_view name;
  };
  // The list is included as table rows: each PLAYER_MESSAGE line becomes an enumerator with its
  // spelling, and a shared line becomes two rows with the same joined name. Both macros have to be
  // defined before the include, and are undefined afterwards so they do not reach later code.
  const Entry entries[] = {
#define PLAYER_MESSAGE(name, value) {PlayerMessage::name, #name},
#define PLAYER_MESSAGE_SHARED(first, second, value) \
  {PlayerMessage::first, #first "/" #second}, {PlayerMessage::second, #first "/" #second},
#include "net/PlayerMessageList.inc"
#undef PLAYER_MESSAGE_SHARED
#undef PLAYER_MESSAGE
  };
  // One more than the 592 distinct numbers counted above, because the shared 3050 appears here as
  // two enumerators. A message added to the list changes both totals.
  EXPECT_EQ(std::size(entries), 593u);
  for (const Entry& e : entries) EXPECT_EQ(PlayerMessageName(e.id), e.name) << static_cast<int32_t>(e.id);
}

// Codes on both sides of the gap are fixed, so closing it, or inserting a code that shifts the
// later ones, shows up here.
TEST(NetErrorCode, ValuesAroundTheGap) {
  EXPECT_EQ(static_cast<int32_t>(NetErrorCode::Succeeded), 0);
  EXPECT_EQ(static_cast<int32_t>(NetErrorCode::Failed), 1);
  EXPECT_EQ(static_cast<int32_t>(NetErrorCode::AccountAuthenticateInvalidToken), 5);
  EXPECT_EQ(static_cast<int32_t>(NetErrorCode::AccountAuthenticateBanned), 7);  // 6 is unused
  EXPECT_EQ(static_cast<int32_t>(NetErrorCode::PlayerKickedByNewLogin), 13);
  EXPECT_EQ(static_cast<int32_t>(NetErrorCode::EmailVerificationNotExist), 19);
  EXPECT_EQ(static_cast<int32_t>(NetErrorCode::XarenaTargetAlreadyBattle), 27);
}
