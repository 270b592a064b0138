// Writes what the .NET runtime makes of formatting cases, one result line per case
// line, for TextFormatReferenceTests. Tab-separated case lines:
//   N <i64|u64|f64|f32> <value: decimal, or the bits in hex for f64/f32> <format>
//   C <format> <argument>...   arguments typed "i:5", "u:5", "d:<hex bits>",
//                              "f:<hex bits>", "s:text", "b:1"
//   D <culture name, empty for the invariant one> <ticks> <format>   (UTC values)
// A format the runtime refuses (FormatException) is written as a single U+0001.
using System;
using System.Globalization;
using System.IO;
using System.Text;

static class TextFormatReference {
  static double Double(string hex) { return BitConverter.Int64BitsToDouble(Convert.ToInt64(hex, 16)); }
  static float Single(string hex) { return BitConverter.ToSingle(BitConverter.GetBytes(Convert.ToUInt32(hex, 16)), 0); }

  static object Argument(string text) {
    string value = text.Substring(2);
    switch (text[0]) {
      case 'i': return long.Parse(value, CultureInfo.InvariantCulture);
      case 'u': return ulong.Parse(value, CultureInfo.InvariantCulture);
      case 'd': return Double(value);
      case 'f': return Single(value);
      case 'b': return value == "1";
      default: return value;
    }
  }

  static string Run(string[] f, CultureInfo invariant) {
    switch (f[0]) {
      case "N":
        switch (f[1]) {
          case "i64": return long.Parse(f[2], CultureInfo.InvariantCulture).ToString(f[3], invariant);
          case "u64": return ulong.Parse(f[2], CultureInfo.InvariantCulture).ToString(f[3], invariant);
          case "f64": return Double(f[2]).ToString(f[3], invariant);
          default: return Single(f[2]).ToString(f[3], invariant);
        }
      case "C": {
        object[] args = new object[f.Length - 2];
        for (int i = 2; i < f.Length; ++i) args[i - 2] = Argument(f[i]);
        return string.Format(invariant, f[1], args);
      }
      default: {
        CultureInfo culture = f[1] == "" ? invariant : new CultureInfo(f[1]);
        return new DateTime(long.Parse(f[2], CultureInfo.InvariantCulture), DateTimeKind.Utc).ToString(f[3], culture);
      }
    }
  }

  static int Main(string[] argv) {
    CultureInfo invariant = CultureInfo.InvariantCulture;
    var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
    foreach (string line in File.ReadAllLines(argv[0], new UTF8Encoding(false))) {
      string result;
      try {
        result = Run(line.Split('\t'), invariant);
      } catch (FormatException) {
        result = "\u0001";
      }
      output.Write(result);
      output.Write('\n');
    }
    output.Flush();
    return 0;
  }
}
