#pragma once
// A small reflection aid for wire records in tests: a record lists its fields once, by
// name and member, in the order its Read consumes them (Reflect<R>::fields). From that
// list the transcript tools set fields by name from a parsed value, write a record into
// a packet, read a test-defined body back and print any of them readably.
//
// Records of src/model are always read by their own Read; the field list is checked
// against it by a round trip (every field filled with a distinct value, written here,
// read there, printed equal), so a list that disagrees with its record fails a test.
//
//   template <> struct Reflect<DataStructure::BattleRecord> {
//     static constexpr auto fields = std::make_tuple(Field("mPlayer", &BattleRecord::mPlayer), ...);
//   };

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "net/StringHelper.h"

// A value as a transcript writes it: a number or a word, a quoted text, a list [a, b]
// or a record {name=value ...}.
struct WireField;
struct WireValue {
  enum class Kind { Scalar, Text, List, Record };
  Kind kind = Kind::Scalar;
  std::string text;               // Scalar and Text
  std::vector<WireValue> items;   // List
  std::vector<WireField> fields;  // Record, in the order written
};
// One name=value of a record. A named struct rather than a pair: a pair's members must be
// complete where the vector above is declared, and WireValue is not yet.
struct WireField {
  std::string name;
  WireValue value;
};

// A value that does not fit its field, a field the record lacks, fields out of order.
class WireValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class R>
struct Reflect;  // specialised per record: static constexpr auto fields = std::make_tuple(...)

template <class T>
concept Reflected = requires {
  Reflect<T>::fields;
};
// A record of src/model, which reads itself.
template <class T>
concept SelfReading = requires(T& r, NetReader& reader) {
  r.Read(reader);
};

// How a field travels when its C++ type alone does not say.
struct AsIs {};
struct FixedText {  // utf16[N]: N units, NUL padded
  int32_t units;
};
struct CountedText {};  // utf16: u16 byte count, then UTF-16LE
struct FixedAscii {     // ascii[N]: N bytes, NUL padded
  int32_t bytes;
};
template <class W>
struct As {};  // a number sent at another width than the member's (i32 on the wire, i64 kept)
template <class Count>
struct CountedList {};  // a count of that type, then the elements
struct MarkedList {};   // each element behind an i16 marker 1, then an i16 0 ending the list

template <class R, class M, class Wire = AsIs>
struct FieldInfo {
  const char* name;
  M R::*member;
  Wire wire;
};
template <class R, class M>
constexpr FieldInfo<R, M> Field(const char* name, M R::*member) {
  return {name, member, AsIs{}};
}
template <class R, class M, class Wire>
constexpr FieldInfo<R, M, Wire> Field(const char* name, M R::*member, Wire wire) {
  return {name, member, wire};
}

namespace wire_reflect {

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
inline constexpr bool kScalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// Every overload declared first, so that each one sees the others whatever their order.
template <class T>
void Assign(T& out, const WireValue& v, AsIs = {});
template <class T, class W>
void Assign(T& out, const WireValue& v, As<W>);
inline void Assign(std::string& out, const WireValue& v, FixedText);
inline void Assign(std::string& out, const WireValue& v, CountedText);
inline void Assign(std::string& out, const WireValue& v, FixedAscii);
template <class E, class Count>
void Assign(std::vector<E>& out, const WireValue& v, CountedList<Count>);
template <class E>
void Assign(std::vector<E>& out, const WireValue& v, MarkedList);
template <class R>
void AssignRecord(R& out, const WireValue& v);
template <class T>
void Put(NetPacket& packet, const T& value, AsIs = {});
template <class T, class W>
void Put(NetPacket& packet, const T& value, As<W>);
inline void Put(NetPacket& packet, const std::string& value, FixedText wire);
inline void Put(NetPacket& packet, const std::string& value, CountedText);
inline void Put(NetPacket& packet, const std::string& value, FixedAscii wire);
template <class E, class Count>
void Put(NetPacket& packet, const std::vector<E>& value, CountedList<Count>);
template <class E>
void Put(NetPacket& packet, const std::vector<E>& value, MarkedList);
template <class T>
void Take(NetReader& reader, T& out, AsIs = {});
template <class T, class W>
void Take(NetReader& reader, T& out, As<W>);
inline void Take(NetReader& reader, std::string& out, FixedText wire);
inline void Take(NetReader& reader, std::string& out, CountedText);
inline void Take(NetReader& reader, std::string& out, FixedAscii wire);
template <class E, class Count>
void Take(NetReader& reader, std::vector<E>& out, CountedList<Count>);
template <class E>
void Take(NetReader& reader, std::vector<E>& out, MarkedList);
template <class T>
void Show(std::string& out, const T& value, AsIs = {});
template <class T, class W>
void Show(std::string& out, const T& value, As<W>);
inline void Show(std::string& out, const std::string& value, FixedText);
inline void Show(std::string& out, const std::string& value, CountedText);
inline void Show(std::string& out, const std::string& value, FixedAscii);
template <class E, class Count>
void Show(std::string& out, const std::vector<E>& value, CountedList<Count>);
template <class E>
void Show(std::string& out, const std::vector<E>& value, MarkedList);
template <class R>
void ShowRecord(std::string& out, const R& value, bool skipDefaults);
template <class T>
void Fill(T& out, int& seed, AsIs = {});
template <class T, class W>
void Fill(T& out, int& seed, As<W>);
inline void Fill(std::string& out, int& seed, FixedText);
inline void Fill(std::string& out, int& seed, CountedText);
inline void Fill(std::string& out, int& seed, FixedAscii);
template <class E, class Count>
void Fill(std::vector<E>& out, int& seed, CountedList<Count>);
template <class E>
void Fill(std::vector<E>& out, int& seed, MarkedList);

inline std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// ---- Setting from a parsed value

template <class T>
void Assign(T& out, const WireValue& v, AsIs) {
  if constexpr (std::is_same_v<T, bool>) {
    if (v.kind != WireValue::Kind::Scalar) throw WireValueError("a bool wants true, false, 1 or 0");
    if (v.text == "true" || v.text == "1") out = true;
    else if (v.text == "false" || v.text == "0") out = false;
    else throw WireValueError("not a bool: " + v.text);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    Assign(raw, v);
    out = static_cast<T>(raw);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (v.kind != WireValue::Kind::Scalar) throw WireValueError("a number is wanted, not " + v.text);
    T parsed{};
    const auto [end, ec] = std::from_chars(v.text.data(), v.text.data() + v.text.size(), parsed);
    if (ec != std::errc() || end != v.text.data() + v.text.size()) throw WireValueError("not a number: " + v.text);
    out = parsed;
  } else if constexpr (std::is_integral_v<T>) {
    if (v.kind != WireValue::Kind::Scalar) throw WireValueError("a number is wanted, not " + v.text);
    std::string_view s = v.text;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
      s.remove_prefix(2);
      base = 16;
    }
    uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) throw WireValueError("not a number: " + v.text);
    const auto range = [&] { return WireValueError(v.text + " is out of range for its field"); };
    if (negative) {
      if constexpr (std::is_unsigned_v<T>) {
        if (magnitude != 0) throw range();
        out = 0;
      } else {
        if (magnitude > uint64_t{1} + static_cast<uint64_t>(std::numeric_limits<T>::max())) throw range();
        out = static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1);
      }
    } else {
      if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) throw range();
      out = static_cast<T>(magnitude);
    }
  } else if constexpr (IsArray<T>::value) {
    if (v.kind != WireValue::Kind::List) throw WireValueError("a list [..] is wanted");
    if (v.items.size() > out.size())
      throw WireValueError("the list has " + std::to_string(v.items.size()) + " values, the field holds " +
                           std::to_string(out.size()));
    for (std::size_t i = 0; i < v.items.size(); ++i) Assign(out[i], v.items[i]);
  } else {
    static_assert(Reflected<T>, "a field type the reflection does not know");
    AssignRecord(out, v);
  }
}

template <class T, class W>
void Assign(T& out, const WireValue& v, As<W>) {
  W narrow{};
  Assign(narrow, v);
  out = static_cast<T>(narrow);
}

inline void Assign(std::string& out, const WireValue& v, FixedText) {
  if (v.kind != WireValue::Kind::Text) throw WireValueError("a quoted text is wanted");
  out = v.text;
}
inline void Assign(std::string& out, const WireValue& v, CountedText) { Assign(out, v, FixedText{0}); }
inline void Assign(std::string& out, const WireValue& v, FixedAscii) { Assign(out, v, FixedText{0}); }

template <class E, class Count>
void Assign(std::vector<E>& out, const WireValue& v, CountedList<Count>) {
  if (v.kind != WireValue::Kind::List) throw WireValueError("a list [..] is wanted");
  out.assign(v.items.size(), E{});
  for (std::size_t i = 0; i < v.items.size(); ++i) Assign(out[i], v.items[i]);
}
template <class E>
void Assign(std::vector<E>& out, const WireValue& v, MarkedList) {
  Assign(out, v, CountedList<int16_t>{});
}

// Fields start at the record's defaults; the ones written must be known and in wire order.
template <class R>
void AssignRecord(R& out, const WireValue& v) {
  if (v.kind != WireValue::Kind::Record) throw WireValueError("a record {..} is wanted");
  std::size_t next = 0;  // the next written field to place
  std::size_t index = 0;
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              if (next < v.fields.size() && v.fields[next].name == f.name) {
                try {
                  Assign(out.*(f.member), v.fields[next].value, f.wire);
                } catch (const WireValueError& e) {
                  throw WireValueError(std::string(f.name) + ": " + e.what());
                }
                ++next;
              }
              ++index;
            }(),
            ...);
      },
      Reflect<R>::fields);
  if (next < v.fields.size()) {
    std::string known;
    std::apply([&](const auto&... f) { ((known += std::string(known.empty() ? "" : " ") + f.name), ...); },
               Reflect<R>::fields);
    throw WireValueError("field " + v.fields[next].name +
                         " is unknown or out of wire order; the fields in order: " + known);
  }
}

// ---- Writing into a packet

template <class T>
void Put(NetPacket& packet, const T& value, AsIs) {
  if constexpr (std::is_enum_v<T>) {
    packet.Push(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, int8_t>) {
    packet.Push(static_cast<uint8_t>(value));
  } else if constexpr (kScalar<T>) {
    packet.Push(value);
  } else if constexpr (IsArray<T>::value) {
    for (const auto& e : value) Put(packet, e);
  } else {
    std::apply([&](const auto&... f) { (Put(packet, value.*(f.member), f.wire), ...); }, Reflect<T>::fields);
  }
}

template <class T, class W>
void Put(NetPacket& packet, const T& value, As<W>) {
  Put(packet, static_cast<W>(value));
}

inline void Put(NetPacket& packet, const std::string& value, FixedText wire) {
  std::vector<uint8_t> units;
  StringHelper::AppendUtf16Le(value, units);
  units.resize(static_cast<std::size_t>(wire.units) * 2, 0);  // longer texts are cut
  for (const uint8_t b : units) packet.Push(b);
}
inline void Put(NetPacket& packet, const std::string& value, CountedText) { packet.Push(value); }
inline void Put(NetPacket& packet, const std::string& value, FixedAscii wire) {
  std::vector<uint8_t> bytes(value.begin(), value.end());
  bytes.resize(static_cast<std::size_t>(wire.bytes), 0);  // longer texts are cut
  for (const uint8_t b : bytes) packet.Push(b);
}

template <class E, class Count>
void Put(NetPacket& packet, const std::vector<E>& value, CountedList<Count>) {
  packet.Push(static_cast<Count>(value.size()));
  for (const E& e : value) Put(packet, e);
}
template <class E>
void Put(NetPacket& packet, const std::vector<E>& value, MarkedList) {
  for (const E& e : value) {
    packet.Push(int16_t{1});
    Put(packet, e);
  }
  packet.Push(int16_t{0});
}

// ---- Reading (test-defined bodies; records of src/model read themselves)

template <class T>
void Take(NetReader& reader, T& out, AsIs) {
  if constexpr (std::is_same_v<T, bool>) {
    out = reader.ReadBool();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    Take(reader, raw);
    out = static_cast<T>(raw);
  } else if constexpr (kScalar<T>) {
    if constexpr (std::is_same_v<T, uint8_t>) out = reader.ReadU8();
    else if constexpr (std::is_same_v<T, int8_t>) out = reader.ReadI8();
    else if constexpr (std::is_same_v<T, uint16_t>) out = reader.ReadU16();
    else if constexpr (std::is_same_v<T, int16_t>) out = reader.ReadI16();
    else if constexpr (std::is_same_v<T, uint32_t>) out = reader.ReadU32();
    else if constexpr (std::is_same_v<T, int32_t>) out = reader.ReadI32();
    else if constexpr (std::is_same_v<T, uint64_t>) out = reader.ReadU64();
    else if constexpr (std::is_same_v<T, int64_t>) out = reader.ReadI64();
    else if constexpr (std::is_same_v<T, float>) out = reader.ReadF32();
    else out = reader.ReadF64();
  } else if constexpr (IsArray<T>::value) {
    for (auto& e : out) Take(reader, e);
  } else if constexpr (SelfReading<T>) {
    out.Read(reader);
  } else {
    std::apply([&](auto&... f) { (Take(reader, out.*(f.member), f.wire), ...); }, Reflect<T>::fields);
  }
}

template <class T, class W>
void Take(NetReader& reader, T& out, As<W>) {
  W narrow{};
  Take(reader, narrow);
  out = static_cast<T>(narrow);
}

inline void Take(NetReader& reader, std::string& out, FixedText wire) {
  out = StringHelper::ReadFixedLengthString(reader, wire.units, true);
}
inline void Take(NetReader& reader, std::string& out, CountedText) { out = StringHelper::ReadStringFromBinary(reader); }
inline void Take(NetReader& reader, std::string& out, FixedAscii wire) {
  std::string text;
  for (int32_t i = 0; i < wire.bytes; ++i) text.push_back(static_cast<char>(reader.ReadU8()));
  out = text.substr(0, text.find('\0'));
}

template <class E, class Count>
void Take(NetReader& reader, std::vector<E>& out, CountedList<Count>) {
  Count count{};
  Take(reader, count);
  if (count < 0 || static_cast<uint64_t>(count) > reader.Remaining())  // every element is a byte at least
    throw NetReadPastEnd(reader.Position(), static_cast<std::size_t>(count), reader.Size());
  out.assign(static_cast<std::size_t>(count), E{});
  for (E& e : out) Take(reader, e);
}
template <class E>
void Take(NetReader& reader, std::vector<E>& out, MarkedList) {
  out.clear();
  while (reader.ReadI16() == 1) Take(reader, out.emplace_back());
}

// ---- Printing

template <class T>
void Show(std::string& out, const T& value, AsIs) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    Show(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest exact form
    out.append(buffer, end);
  } else if constexpr (std::is_integral_v<T>) {
    out += std::to_string(value);
  } else if constexpr (IsArray<T>::value) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i) out += ',';
      Show(out, value[i]);
    }
    out += ']';
  } else {
    ShowRecord(out, value, false);
  }
}

template <class T, class W>
void Show(std::string& out, const T& value, As<W>) {
  Show(out, value);
}

inline void Show(std::string& out, const std::string& value, FixedText) { out += Quote(value); }
inline void Show(std::string& out, const std::string& value, CountedText) { out += Quote(value); }
inline void Show(std::string& out, const std::string& value, FixedAscii) { out += Quote(value); }

template <class E, class Count>
void Show(std::string& out, const std::vector<E>& value, CountedList<Count>) {
  out += '[';
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (i) out += ", ";
    Show(out, value[i]);
  }
  out += ']';
}
template <class E>
void Show(std::string& out, const std::vector<E>& value, MarkedList) {
  Show(out, value, CountedList<int16_t>{});
}

// `name=value` for each field, space separated; with skipDefaults only the fields that
// differ from a default-made record. No braces.
template <class R>
std::string ShowFields(const R& value, bool skipDefaults) {
  [[maybe_unused]] static const R kDefault{};
  std::string out;
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              std::string shown;
              Show(shown, value.*(f.member), f.wire);
              if (skipDefaults) {
                std::string base;
                Show(base, kDefault.*(f.member), f.wire);
                if (base == shown) return;
              }
              if (!out.empty()) out += ' ';
              out += f.name;
              out += '=';
              out += shown;
            }(),
            ...);
      },
      Reflect<R>::fields);
  return out;
}

template <class R>
void ShowRecord(std::string& out, const R& value, bool skipDefaults) {
  out += '{';
  out += ShowFields(value, skipDefaults);
  out += '}';
}

// ---- Filling every field with a distinct value (round-trip checks)

template <class T>
void Fill(T& out, int& seed, AsIs) {
  ++seed;
  if constexpr (std::is_same_v<T, bool>) out = seed % 2 == 1;
  else if constexpr (std::is_enum_v<T>) out = static_cast<T>(seed % 100);
  else if constexpr (kScalar<T>) out = static_cast<T>(seed % 100 + 1);
  else if constexpr (IsArray<T>::value) {
    for (auto& e : out) Fill(e, seed);
  } else {
    std::apply([&](const auto&... f) { (Fill(out.*(f.member), seed, f.wire), ...); }, Reflect<T>::fields);
  }
}
template <class T, class W>
void Fill(T& out, int& seed, As<W>) {
  Fill(out, seed);
}
inline void Fill(std::string& out, int& seed, FixedText) { out = "t" + std::to_string(++seed) + "\xc3\xa9"; }
inline void Fill(std::string& out, int& seed, CountedText) { Fill(out, seed, FixedText{0}); }
inline void Fill(std::string& out, int& seed, FixedAscii) { out = "a" + std::to_string(++seed); }
template <class E, class Count>
void Fill(std::vector<E>& out, int& seed, CountedList<Count>) {
  out.assign(2, E{});
  for (E& e : out) Fill(e, seed);
}
template <class E>
void Fill(std::vector<E>& out, int& seed, MarkedList) {
  Fill(out, seed, CountedList<int16_t>{});
}

}  // namespace wire_reflect

// The record as `{name=value ...}`; with skipDefaults only the fields off their default.
template <Reflected R>
std::string ShowWire(const R& record, bool skipDefaults = false) {
  std::string out;
  wire_reflect::ShowRecord(out, record, skipDefaults);
  return out;
}
