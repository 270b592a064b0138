/*
 * Checks the string formats that NetPacket writes and NetReader with StringHelper reads back:
 * counted UTF-16 and ASCII strings, and fixed-length fields. The helpers build the expected bytes
 * by hand, so an expectation does not lean on the encoder under test. Counted strings are pushed,
 * compared byte for byte and in most tests read back from the same bytes; fixed fields are only
 * read. Rows of a table carry a name that SCOPED_TRACE adds to a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "net/StringHelper.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes one string push appends after the header.
Bytes Pushed(const std::string& text, WireEncoding encoding) {
  NetPacket packet = NetPacket::Create(PlayerMessage::Chat);
  packet.Push(text, encoding);
  // The first 4 bytes are the header. The span owns nothing, so the body is copied into a vector
  // that outlives the local packet.
  const std::span<const uint8_t> body = packet.Base().subspan(4);
  return Bytes(body.begin(), body.end());
}

// Little-endian UTF-16 code units as bytes.
Bytes Units(std::initializer_list<uint16_t> units) {
  Bytes bytes;
  for (const uint16_t u : units) {
    // Low byte first: 0x52C7 becomes C7 52.
    bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<uint8_t>(u >> 8));
  }
  return bytes;
}

// A u16 byte count in front of the bytes.
Bytes Counted(const Bytes& bytes) {
  // Ten bytes of body give 0A 00 in front. The count has 16 bits, so a body must stay below 65536
  // bytes.
  Bytes out(2 + bytes.size());
  out[0] = static_cast<uint8_t>(bytes.size() & 0xFF);
  out[1] = static_cast<uint8_t>(bytes.size() >> 8);
  std::copy(bytes.begin(), bytes.end(), out.begin() + 2);
  return out;
}

}  // namespace

// Valid text: exact UTF-16LE bytes, surrogate pairs above U+FFFF, and the same text back.
TEST(WireString, Utf16RoundTrips) {
  struct Case {
    const char* name;
    std::string text;
    Bytes units;
  };
  // Above U+FFFF a character takes two units: U+1F600 less 0x10000 is 0xF600, whose upper ten bits
  // 0x3D give 0xD83D and lower ten 0x200 give 0xDE00. The NUL row passes its length, because a
  // std::string made from the bare literal would end at the NUL.
  const Case cases[] = {
      {"empty", "", {}},
      {"A", "A", Units({0x0041})},
      {"latin", "Grüße", Units({'G', 'r', 0x00FC, 0x00DF, 'e'})},
      {"cjk", "勇者", Units({0x52C7, 0x8005})},
      {"smallest pair", "\U00010000", Units({0xD800, 0xDC00})},
      {"emoji in text", "a😀b", Units({'a', 0xD83D, 0xDE00, 'b'})},
      {"largest pair", "\U0010FFFF", Units({0xDBFF, 0xDFFF})},
      {"below surrogates", "\uFFFF", Units({0xFFFF})},
      {"NUL kept in a counted string", std::string("A\0B", 3), Units({'A', 0, 'B'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes wire = Pushed(c.text, WireEncoding::Utf16);
    // "Grüße" has 5 units, so its count is 10, while its UTF-8 text is 7 bytes long.
    EXPECT_EQ(wire, Counted(c.units)) << "the count is of bytes, not characters";
    NetReader reader(wire);
    EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), c.text);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

// Bad input in either direction is replaced by U+FFFD, one per broken unit or sequence,
// and what follows survives.
TEST(WireString, Utf16BadInputIsReplaced) {
  struct Read {
    const char* name;
    Bytes body;
    std::string text;
  };
  // A unit that cannot pair is replaced alone and the next is tried afresh: in D83D D83D DE00 the
  // first lead is lost, but the second still pairs with the trail. In the odd row 41 00 gives "A"
  // and the single byte left over gives one U+FFFD.
  const Read reads[] = {
      {"lone lead", Units({0xD800, 'A'}),
       "\uFFFD"
       "A"},
      {"lone trail", Units({'A', 0xDC00}), "A\uFFFD"},
      {"lead at the end", Units({'A', 0xD83D}), "A\uFFFD"},
      {"pair reversed", Units({0xDE00, 0xD83D}), "\uFFFD\uFFFD"},
      {"two leads then trail", Units({0xD83D, 0xD83D, 0xDE00}), "\uFFFD\U0001F600"},
      {"odd byte count", {0x41, 0x00, 0x42}, "A\uFFFD"},
  };
  for (const Read& c : reads) {
    SCOPED_TRACE(c.name);
    const Bytes wire = Counted(c.body);
    NetReader reader(wire);
    EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), c.text);
    EXPECT_EQ(reader.Remaining(), 0u);
  }

  struct Write {
    const char* name;
    std::string text;
    Bytes units;
  };
  // A broken sequence gives one U+FFFD however many bytes it has: three for the encoded surrogate,
  // four for the value past U+10FFFF. The literals are split before "b" because b is a hex digit
  // and would otherwise join the \x escape.
  const Write writes[] = {
      {"invalid byte",
       "a\xFF"
       "b",
       Units({'a', 0xFFFD, 'b'})},
      {"overlong slash",
       "\xC0\xAF"
       "b",
       Units({0xFFFD, 'b'})},
      {"encoded surrogate",
       "\xED\xA0\x80"
       "b",
       Units({0xFFFD, 'b'})},
      {"truncated at the end", "a\xE2\x82", Units({'a', 0xFFFD})},
      {"past U+10FFFF", "\xF4\x90\x80\x80", Units({0xFFFD})},
  };
  for (const Write& c : writes) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Pushed(c.text, WireEncoding::Utf16), Counted(c.units));
  }
}

// ascii: one byte per character, "?" for each character outside ASCII, the count is the
// number of characters; on reading, every byte above 127 is "?".
TEST(WireString, AsciiReplacesEverythingOutsideAscii) {
  struct Write {
    const char* name;
    std::string text;
    std::string wire;
  };
  // The count follows characters, not UTF-16 units: the emoji is a pair in UTF-16 but a single "?"
  // here, so "勇😀x" is sent with a count of 3.
  const Write writes[] = {
      {"plain", "token-42", "token-42"},
      {"accented", "café", "caf?"},
      {"cjk and pair", "勇😀x", "??x"},
      {"invalid byte",
       "a\xFF"
       "b",
       "a?b"},
      {"empty", "", ""},
  };
  for (const Write& c : writes) {
    SCOPED_TRACE(c.name);
    const Bytes expected = Counted(Bytes(c.wire.begin(), c.wire.end()));
    const Bytes wire = Pushed(c.text, WireEncoding::Ascii);
    EXPECT_EQ(wire, expected);
    NetReader reader(wire);
    // Compared with the wire text, not the original: "café" comes back as "caf?", since the
    // replacement cannot be undone.
    EXPECT_EQ(StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii), c.wire);
  }

  // C3 A9 would be one "é" in UTF-8, but each byte is judged by itself and gives its own "?". 0x7F
  // is 127, the highest value kept.
  const Bytes high = Counted({'A', 0xC3, 0xA9, 0x7F});
  NetReader reader(high);
  EXPECT_EQ(StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii), "A??\x7F");
}

// utf16[N]: the text before the first NUL unit, all N units without one; the reader always
// moves past the whole field so the next field is read from the right place.
TEST(WireString, FixedFieldsCutAtTheFirstNul) {
  struct Case {
    const char* name;
    Bytes field;
    // Counted in units: two bytes each when unicode is true, one byte otherwise.
    int32_t length;
    bool unicode;
    std::string text;
  };
  // The cut comes before the decoding: in the "lead cut by NUL" row the trail after the NUL cannot
  // complete the pair, so the lead becomes U+FFFD.
  const Case cases[] = {
      {"17 units without NUL",
       Units({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q'}), 17, true,
       "ABCDEFGHIJKLMNOPQ"},
      {"early NUL, junk after", Units({'H', 'i', 0, 'x', 0xD800, 0, 0, 0}), 8, true, "Hi"},
      {"starts with NUL", Units({0, 'A', 'B', 'C'}), 4, true, ""},
      {"pair before NUL", Units({0xD83D, 0xDE00, 0, 0}), 4, true, "\U0001F600"},
      {"pair filling the field", Units({'a', 0xD83D, 0xDE00}), 3, true, "a\U0001F600"},
      {"lead cut by NUL", Units({'a', 0xD83D, 0, 0xDE00}), 4, true, "a\uFFFD"},
      {"ascii early NUL", {'a', 'b', 'c', 0, 'x', 'y', 'z', '!'}, 8, false, "abc"},
      {"ascii full, high byte", {'a', 0xE9, 'c'}, 3, false, "a?c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes frame = c.field;
    frame.push_back(0x5A);  // the next field
    NetReader reader(frame);
    EXPECT_EQ(StringHelper::ReadFixedLengthString(reader, c.length, c.unicode), c.text);
    // In the "early NUL" row the text has two characters, yet all 16 bytes must be consumed for
    // this byte to come next.
    EXPECT_EQ(reader.ReadU8(), 0x5A);
  }

  // A length of zero or below gives an empty text and leaves the reader where it was, even with
  // bytes waiting.
  const Bytes none{1, 2};
  NetReader reader(none);
  EXPECT_EQ(StringHelper::ReadFixedLengthString(reader, 0, true), "");
  EXPECT_EQ(StringHelper::ReadFixedLengthString(reader, -5, true), "");
  EXPECT_EQ(reader.Position(), 0u);
}

// A field that needs more bytes than the frame holds must throw rather than return a shortened
// text. Each attempt has its own reader, so none starts from where a failed read stopped.
TEST(WireString, FieldsRunningPastTheFrameThrow) {
  const Bytes countOnly = {0x06, 0x00, 'A', 0x00, 'B', 0x00};  // says 6, holds 4
  NetReader counted(countOnly);
  EXPECT_THROW(StringHelper::ReadStringFromBinary(counted), NetReadPastEnd);

  // One byte where the count itself needs two.
  const Bytes halfCount = {0x02};
  NetReader half(halfCount);
  EXPECT_THROW(StringHelper::ReadStringFromBinary(half, WireEncoding::Ascii), NetReadPastEnd);

  // One byte short in both readings: 17 units of two bytes, then 34 units of one byte, against 33.
  const Bytes shortField(33, 'a');  // utf16[17] needs 34
  NetReader fixed(shortField);
  EXPECT_THROW(StringHelper::ReadFixedLengthString(fixed, 17, true), NetReadPastEnd);
  NetReader fixedAscii(shortField);
  EXPECT_THROW(StringHelper::ReadFixedLengthString(fixedAscii, 34, false), NetReadPastEnd);
}

// TrimString cuts at the first NUL and drops all behind it, so "ab\0c\0" gives "ab" and a leading
// NUL gives an empty text. Inputs with a NUL pass their length, or the std::string would already
// be cut there.
TEST(WireString, TrimString) {
  EXPECT_EQ(StringHelper::TrimString("no nul"), "no nul");
  EXPECT_EQ(StringHelper::TrimString(std::string("\0abc", 4)), "");
  EXPECT_EQ(StringHelper::TrimString(std::string("ab\0c\0", 5)), "ab");
  EXPECT_EQ(StringHelper::TrimString(""), "");
}
