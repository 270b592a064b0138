/*
 * Converts text between UTF-8 and the wire's encodings, and turns numbers, spans and time stamps
 * into display strings. The readers take bytes from a NetReader and pass them to the two decoders;
 * the appenders go the other way and add to the caller's buffer. Display methods mostly pick a
 * unit or a localisation key and leave the writing to TextFormat. No state is kept here between
 * calls, but results vary with the server clock, the device clock and the client's language.
 */
#include "net/StringHelper.h"

#include <algorithm>
#include <iterator>

#include <cmath>
#include <limits>

#include <utf8.h>

#include "core/DateHelper.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/TextParse.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsLeadSurrogate(uint16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsTrailSurrogate(uint16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The index counts 16-bit units, not bytes, and is not checked: 2 * index + 1 must lie inside
// bytes. The low byte comes first, so 3D D8 reads as 0xD83D.
uint16_t UnitAt(std::span<const uint8_t> bytes, std::size_t index) {
  return static_cast<uint16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

// Output iterator for utfcpp's UTF-16 conversion: each code unit lands as two bytes, low first.
class Utf16LeWriter {
 public:
  explicit Utf16LeWriter(std::vector<uint8_t>& out) : mOut(&out) {}
  // Dereferencing and incrementing do nothing; the assignment alone writes, once per code unit.
  Utf16LeWriter& operator*() { return *this; }
  Utf16LeWriter& operator++() { return *this; }
  Utf16LeWriter operator++(int) { return *this; }
  Utf16LeWriter& operator=(uint16_t unit) {
    mOut->push_back(static_cast<uint8_t>(unit & 0xFF));
    mOut->push_back(static_cast<uint8_t>(unit >> 8));
    return *this;
  }

 private:
  // A pointer, so the copies an algorithm makes all append to the same vector, which must outlive
  // them.
  std::vector<uint8_t>* mOut;
};

// The length of the leading run of ASCII bytes.
std::size_t AsciiPrefix(std::string_view text) {
  // Plain char may be signed, so without the cast a byte of 0x80 or more could compare as negative
  // and pass for ASCII.
  std::size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
// The last second below the cap gives 2,678,399 / 86,400 = 30 whole days, so the step to the fixed
// 30 leaves no jump.
constexpr int64_t kMonthCap = 2'678'400;  // 31 days: beyond, "30 days ago"
constexpr const char* kPercentSign = "<size=85%>%</size>";

std::string Localized(std::string_view key, int64_t number) {
  return TextFormat::Format(Localization::Get(key), number);
}

// Whole days ago, capped at 30 beyond a month.
int64_t DaysAgo(int64_t seconds) { return seconds < kMonthCap ? seconds / kDay : 30; }

DateTime LocalOf(int64_t timestamp) { return DateHelper::DateTimeFromTimestamp(timestamp); }

std::string TwoDigits(int64_t value) { return TextFormat::Number(value, "D2"); }

// Takes an optional sign and then decimal digits alone. out is written only on success.
bool ParseWhole(std::string_view text, int64_t& out) {
  text = TextParse::Trim(text);
  if (text.empty()) return false;
  std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return false;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    // Tests for overflow before multiplying, since signed overflow is undefined. With
    // 922337203685477580 so far, a next digit 7 still fits and gives the int64 maximum, while 8 is
    // refused.
    if (value > (std::numeric_limits<int64_t>::max() - (text[i] - '0')) / 10) return false;
    value = value * 10 + (text[i] - '0');
  }
  out = text[0] == '-' ? -value : value;
  return true;
}

// What a server-time token's contents stand for; empty when malformed.
std::string ServerTimeToken(std::string_view contents) {
  // Splitting yields at least one part: empty contents give a single empty part, which ParseWhole
  // refuses, and 1:2:3 gives three, which reaches the empty result at the end.
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t colon = contents.find(':', start);
    parts.push_back(contents.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (parts.size() == 2) {
    int64_t hour = 0;
    int64_t minute = 0;
    if (!ParseWhole(parts[0], hour) || !ParseWhole(parts[1], minute)) return {};
    // The hour has no upper limit and wraps with % 24 below, so 25:30 means 01:30 of the same
    // date; a minute of 60 rejects the token.
    if (hour < 0 || minute < 0 || minute > 59) return {};
    // The calendar day comes from the device's clock, while hour and minute count as server time
    // until ServerTimeToLocalTime converts them.
    const DateTime today = Clock::LocalNow();
    const DateTime serverTime = DateTime::FromDate(today.Year(), today.Month(), today.Day(),
                                                   static_cast<int>(hour % 24), static_cast<int>(minute), 0);
    const TextFormat::Culture culture = TextFormat::ShownCulture();
    return TextFormat::Date(ServerReplication::ServerTimeToLocalTime(serverTime), TextFormat::ClockTimePattern(culture),
                            culture);
  }
  if (parts.size() == 1) {
    int64_t stamp = 0;
    if (!ParseWhole(parts[0], stamp)) return {};
    return StringHelper::DateString(stamp);
  }
  return {};
}

}  // namespace

std::string StringHelper::ReadStringFromBinary(NetReader& reader) {
  return ReadStringFromBinary(reader, WireEncoding::Utf16);
}

// The count is in bytes, not characters, so a field holds at most 65,535 bytes. In UTF-16 an odd
// count leaves half a unit at the end, which DecodeUtf16Le replaces.
std::string StringHelper::ReadStringFromBinary(NetReader& reader, WireEncoding encoding) {
  const uint16_t count = reader.ReadU16();
  const std::span<const uint8_t> bytes = reader.ReadBytes(count);
  return encoding == WireEncoding::Ascii ? DecodeAscii(bytes) : DecodeUtf16Le(bytes);
}

std::string StringHelper::ReadFixedLengthString(NetReader& reader, int32_t length, bool unicode) {
  if (length <= 0) return std::string();
  const auto units = static_cast<std::size_t>(length);
  if (!unicode) {
    // All N bytes are read even when the text is shorter, so that the next read starts at the
    // following field. Without a NUL, find returns the end and the full field is decoded.
    const std::span<const uint8_t> bytes = reader.ReadBytes(units);
    const auto nul = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return DecodeAscii(bytes.first(static_cast<std::size_t>(nul - bytes.begin())));
  }
  // Cutting at the first NUL unit before decoding gives the same text as decoding the
  // whole field and cutting it, without converting the padding.
  const std::span<const uint8_t> bytes = reader.ReadBytes(2 * units);
  // Counts units, hence the doubling back to bytes below. The bound is tested before UnitAt, so a
  // field without a NUL is not read past its end.
  std::size_t used = 0;
  while (used < units && UnitAt(bytes, used) != 0) ++used;
  return DecodeUtf16Le(bytes.first(2 * used));
}

std::string StringHelper::TrimString(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::string StringHelper::DecodeUtf16Le(std::span<const uint8_t> bytes) {
  std::string text;
  const std::size_t units = bytes.size() / 2;
  // One byte per unit is exact for ASCII and too little for other text; the string then grows, and
  // the inserter stays usable because it appends through the string itself.
  text.reserve(units);
  auto out = std::back_inserter(text);
  for (std::size_t i = 0; i < units; ++i) {
    const uint16_t unit = UnitAt(bytes, i);
    if (unit < 0x80) {
      text.push_back(static_cast<char>(unit));
      continue;
    }
    char32_t cp = unit;
    // The i + 1 test covers a lead surrogate in last place. A full pair uses up two units through
    // the extra ++i; a lone surrogate uses up only itself, and the unit after it is decoded in its
    // own right.
    if (IsLeadSurrogate(unit) && i + 1 < units && IsTrailSurrogate(UnitAt(bytes, i + 1))) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (UnitAt(bytes, i + 1) - 0xDC00);
      ++i;
    } else if (IsLeadSurrogate(unit) || IsTrailSurrogate(unit)) {
      cp = kReplacement;  // a surrogate without its partner
    }
    out = utf8::unchecked::append(static_cast<uint32_t>(cp), out);
  }
  if (bytes.size() % 2 != 0) out = utf8::unchecked::append(static_cast<uint32_t>(kReplacement), out);
  return text;
}

std::string StringHelper::DecodeAscii(std::span<const uint8_t> bytes) {
  // Filled with "?" beforehand, so the loop copies only ASCII bytes and the text has one character
  // per input byte.
  std::string text(bytes.size(), '?');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] < 0x80) text[i] = static_cast<char>(bytes[i]);
  }
  return text;
}

void StringHelper::AppendUtf16Le(std::string_view text, std::vector<uint8_t>& out) {
  const std::size_t ascii = AsciiPrefix(text);
  // out may already hold earlier data, so writing begins at its old end. The resize covers the
  // ASCII run alone; Utf16LeWriter appends what follows.
  const std::size_t start = out.size();
  out.resize(start + 2 * ascii);
  for (std::size_t i = 0; i < ascii; ++i) {
    out[start + 2 * i] = static_cast<uint8_t>(text[i]);
    out[start + 2 * i + 1] = 0;
  }
  const std::string_view rest = text.substr(ascii);
  if (rest.empty()) return;
  // The unchecked conversion relies on valid UTF-8 and could run past the end on a cut-off
  // sequence, so malformed text goes through a repaired copy first.
  if (utf8::is_valid(rest.begin(), rest.end())) {
    utf8::unchecked::utf8to16(rest.begin(), rest.end(), Utf16LeWriter(out));
    return;
  }
  std::string clean;
  utf8::replace_invalid(rest.begin(), rest.end(), std::back_inserter(clean), static_cast<uint32_t>(kReplacement));
  utf8::unchecked::utf8to16(clean.begin(), clean.end(), Utf16LeWriter(out));
}

void StringHelper::AppendAscii(std::string_view text, std::vector<uint8_t>& out) {
  const std::size_t ascii = AsciiPrefix(text);
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(ascii));
  std::string_view rest = text.substr(ascii);
  if (rest.empty()) return;
  // Declared outside the branch because rest may become a view into it, which the loop below still
  // reads.
  std::string clean;
  if (!utf8::is_valid(rest.begin(), rest.end())) {
    // Each malformed sequence counts as one character outside ASCII.
    utf8::replace_invalid(rest.begin(), rest.end(), std::back_inserter(clean), static_cast<uint32_t>('?'));
    rest = clean;
  }
  // Valid UTF-8 from here: one "?" per lead byte, continuation bytes dropped.
  for (const char c : rest) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(byte);
    } else if (byte >= 0xC0) {
      // A two-byte character such as C3 A9 gives one "?" for C3, and A9 matches neither branch.
      out.push_back('?');
    }
  }
}

std::string StringHelper::PercentageString(float percentage) {
  // Halves go to the even neighbour: 0.125 becomes 12.5 and then 12, 0.375 becomes 37.5 and then
  // 38.
  const float whole = TextFormat::RoundHalfToEven(percentage * 100.0f);
  return TextFormat::Format("{0}" + std::string(kPercentSign), TextFormat::RoundHalfToEvenToInt64(whole));
}

std::string StringHelper::PercentageString(float percentage, std::string_view format) {
  // No rounding beforehand, so the format decides the decimals.
  return TextFormat::Number(percentage * 100.0f, format) + kPercentSign;
}

std::string StringHelper::ColorString(std::string_view s, std::string_view colorHashcode) {
  // The "#" is added here, so the colour code is passed without it.
  return TextFormat::Format("<color=#{0}>{1}</color>", colorHashcode, s);
}

std::string StringHelper::ShortHandDigit(int64_t number, std::string_view format) {
  if (number < 0) return "-";
  if (number < 100'000) return TextFormat::Number(number, format);
  // Integer division truncates: 9,999,999 shows as 9999 and K, and 10,000,000 is the first to show
  // as 10 and M.
  if (number < 10'000'000) return TextFormat::Number(number / 1000, format) + "<size=75%>K</size>";
  // The format is not applied to millions: 12,999,999 gives a plain 12.
  return std::to_string(number / 1'000'000) + "<size=75%>M</size>";
}

std::string StringHelper::ShortHandDigit(float number, std::string_view format) {
  // Converting a NaN or a value outside the int64 range is undefined, so these cases leave before
  // the cast. The bounds sit just inside 2^63, about 9.223e18.
  if (std::isnan(number)) return ShortHandDigit(int64_t{0}, format);
  if (number >= 9.2e18f) return ShortHandDigit(std::numeric_limits<int64_t>::max(), format);
  if (number <= -9.2e18f) return "-";
  // Truncation goes towards zero, so -0.5 becomes 0 and is shown as a number, not as "-".
  return ShortHandDigit(static_cast<int64_t>(std::trunc(number)), format);
}

int32_t StringHelper::GetMixedStringLength(std::string_view content) {
  int32_t width = 0;
  // Walks UTF-8 bytes but counts only at ASCII and lead bytes, skipping continuation bytes: a
  // letter, a space and a two-byte character make 1 + 1 + 2 = 4.
  for (std::size_t i = 0; i < content.size(); ++i) {
    const auto b = static_cast<unsigned char>(content[i]);
    if (b < 0x80) {
      const bool narrow = b == ' ' || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
      width += narrow ? 1 : 2;
    } else if ((b & 0xC0) != 0x80) {
      width += b >= 0xF0 ? 4 : 2;  // a character beyond U+FFFF is two code units
    }
  }
  return width;
}

std::string StringHelper::TimeSpanString(int64_t spanInSeconds) {
  if (spanInSeconds < 0) return "-";
  const int64_t days = spanInSeconds / kDay;
  // Each remainder strips the larger units first: 90,061 seconds split into 1 day, 1 hour, 1
  // minute and 1 second.
  const int64_t hours = spanInSeconds % kDay / kHour;
  const int64_t minutes = spanInSeconds % kHour / kMinute;
  const int64_t seconds = spanInSeconds % kMinute;
  const std::string day = Localization::Get("span_day");
  const std::string hour = Localization::Get("span_hour");
  const std::string min = Localization::Get("span_min");
  const std::string sec = Localization::Get("span_sec");
  // The largest unit that is not zero picks the branch, and only the unit directly below it may
  // join. 86,700 seconds, a day and five minutes, therefore show the day alone. Seconds beside
  // minutes stay even at zero.
  if (days >= 1) {
    if (hours >= 1) return TextFormat::Format("{0}{1}{2}{3}", days, day, hours, hour);
    return TextFormat::Format("{0}{1}", days, day);
  }
  if (hours >= 1) {
    if (minutes >= 1) return TextFormat::Format("{0}{1}{2}{3}", hours, hour, TwoDigits(minutes), min);
    return TextFormat::Format("{0}{1}", hours, hour);
  }
  if (minutes >= 1) return TextFormat::Format("{0}{1}{2}{3}", minutes, min, TwoDigits(seconds), sec);
  return TextFormat::Format("{0}{1}", seconds, sec);
}

int32_t StringHelper::GetTimeDays(int64_t timeSeconds) {
  if (timeSeconds < 1) return 1;
  const int64_t days = timeSeconds / kDay + 1;
  // Compared as int64 before narrowing, so a huge span stops at the int32 maximum. 86,399 seconds
  // give 1 and 86,400 give 2.
  return days > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(days);
}

std::string StringHelper::TimeSpanStringColon(int64_t spanInSeconds) {
  if (spanInSeconds < 0) return "-";
  // Whole days are dropped: 90,061 seconds give 01:01:01, where TimeSpanStringColonLeadingByHour
  // gives 25:01:01.
  return TextFormat::Format("{0}:{1}:{2}", TwoDigits(spanInSeconds % kDay / kHour),
                            TwoDigits(spanInSeconds % kHour / kMinute), TwoDigits(spanInSeconds % kMinute));
}

std::string StringHelper::TimeSpanStringColonHourAndMinute(int64_t spanInSeconds) {
  if (spanInSeconds < 0) return "-";
  return TextFormat::Format("{0}:{1}", TwoDigits(spanInSeconds % kDay / kHour),
                            TwoDigits(spanInSeconds % kHour / kMinute));
}

std::string StringHelper::TimeSpanStringColonMinAndSec(int64_t spanInSeconds) {
  if (spanInSeconds < 0) return "-";
  // Whole hours are dropped: 3,725 seconds give 02:05.
  return TextFormat::Format("{0}:{1}", TwoDigits(spanInSeconds % kHour / kMinute), TwoDigits(spanInSeconds % kMinute));
}

std::string StringHelper::TimeSpanStringColonLeadingByHour(int64_t spanInSeconds) {
  if (spanInSeconds < 0) return "-";
  return TextFormat::Format("{0}:{1}:{2}", TwoDigits(spanInSeconds / kHour), TwoDigits(spanInSeconds % kHour / kMinute),
                            TwoDigits(spanInSeconds % kMinute));
}

// Uses the server's clock, unlike ChatDataString, which takes today from the device's clock.
DateTime StringHelper::LocalDateTime() { return LocalOf(ServerReplication::serverTime()); }

std::string StringHelper::DateString(int64_t timestamp) { return DateString(timestamp, Localization::dateFormat()); }

std::string StringHelper::DateString(int64_t timestamp, std::string_view format) {
  return TextFormat::Date(LocalOf(timestamp), format, TextFormat::ShownCulture());
}

std::string StringHelper::ChatDataString(int64_t timestamp) {
  const DateTime now = Clock::LocalNow();
  // Today is measured from one second past local midnight. A stamp later than now also passes the
  // first test and shows the time alone.
  const DateTime reference = DateTime::FromDate(now.Year(), now.Month(), now.Day(), 0, 0, 1, 0, DateTimeKind::Local);
  const DateTime t = LocalOf(timestamp);
  std::string format;
  if (t >= reference) {
    format = "HH:mm";
  } else if (reference.Ticks() - t.Ticks() >= 2 * DateTime::kTicksPerDay) {
    format = Localization::chatDateFormat();
  } else {
    // Puts the pattern, not a time, into the localised text; the result is itself a date format,
    // which DateString fills in below.
    format = TextFormat::Format(Localization::Get("chat_time_format"), "HH:mm");
  }
  return DateString(timestamp, format);
}

std::string StringHelper::ReplaceServerTimeString(std::string_view text) {
  static constexpr std::string_view open = "[time=";
  std::string out(text);
  std::size_t from = 0;
  for (;;) {
    const std::size_t start = out.find(open, from);
    if (start == std::string::npos) return out;
    const std::size_t close = out.find(']', start + open.size());
    if (close == std::string::npos) return out;
    // The view into out is used up before the replace, which may move the string's storage; the
    // token's result is a string of its own.
    const std::string replacement =
        ServerTimeToken(std::string_view(out).substr(start + open.size(), close - start - open.size()));
    // The + 1 takes in the closing bracket. A malformed token yields an empty replacement and so
    // vanishes.
    out.replace(start, close - start + 1, replacement);
    // Carry on after what was put in, so an inserted text is never read as a token.
    from = start + replacement.size();
  }
}

std::string StringHelper::StatusString(int64_t loginTime, int64_t logoutTime, bool simpleStatus) {
  // Tested before simpleStatus, so a login at or after the last logout counts as online in both
  // modes.
  if (loginTime >= logoutTime) return Localization::Get("guild_status_0");
  if (simpleStatus) return Localization::Get("guild_status_6");
  // A logout stamped after the server's present (clock skew) reads as just now.
  const int64_t s = std::max<int64_t>(0, ServerReplication::serverTime() - logoutTime);
  if (s < kMinute) return Localized("guild_status_1", s);
  if (s <= kHour) return Localized("guild_status_2", s / kMinute);
  if (s < kDay) return Localized("guild_status_3", s / kHour);
  return Localized("guild_status_4", DaysAgo(s));
}

std::string StringHelper::ElapsedTimeString(int64_t elapsed) {
  // Negative values land here too. The keys below are shared with StatusString, so rewording those
  // texts changes both displays.
  if (elapsed < 10) return Localization::Get("guild_status_5");
  if (elapsed < kHour) return Localized("guild_status_2", elapsed / kMinute);
  if (elapsed < kDay) return Localized("guild_status_3", elapsed / kHour);
  return Localized("guild_status_4", DaysAgo(elapsed));
}

std::string StringHelper::GetDiscountString(int32_t discount) {
  if (discount < 10 || discount > 99) return {};
  const SystemLanguage language = Localization::language();
  const bool chinese = language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
                       language == SystemLanguage::ChineseTraditional;
  // Chinese states the share still paid, in tenths when it divides evenly: 80 gives 8 and 85 gives
  // 85. Other languages state the reduction, so 80 gives 20.
  const int32_t number = chinese ? (discount % 10 == 0 ? discount / 10 : discount) : 100 - discount;
  return Localized("price_discount", number);
}

std::string StringHelper::CampaignCatalogString(int32_t catalog) {
  // The number completes the key before the lookup: catalogue 3 asks for campaign_catalog_3.
  return Localization::Get(TextFormat::Format(campaignCatalogKey, catalog));
}
