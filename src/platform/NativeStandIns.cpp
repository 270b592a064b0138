/*
 * Plays the native side from a script: loading turns its lines into tables keyed "Class.member",
 * and later calls and field reads look themselves up there. Static and object calls share one
 * lookup, which first queues the scripted messages and then picks the answer. Messages hop along
 * the engine's main-thread queue until their frames are used up. Calls and field reads are also
 * kept in a list that the trace is written from.
 */
#include "platform/NativeStandIns.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TextParse.h"

namespace {

// The next blank-separated word of the text, taken off its front.
std::string_view NextWord(std::string_view& rest) {
  rest = TextParse::TrimStart(rest);
  const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

// "Class.method" split at its last dot; false without one on both sides.
bool SplitMember(std::string_view member, std::string& className, std::string& name) {
  // Class names hold dots themselves, so the last one counts:
  // "org.squadclient.sdk.Payment.purchase" gives "org.squadclient.sdk.Payment" and "purchase".
  const size_t dot = member.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == member.size()) return false;
  className.assign(member.substr(0, dot));
  name.assign(member.substr(dot + 1));
  return true;
}

bool ParseFloat(std::string_view text, float& out) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, so "1.5x" is refused, and so is an empty text; out is
  // then left as it was.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

// Counts down its frames on the main-thread queue, one a step, then delivers.
void PostCountdown(int32_t frames, std::string object, std::string message, std::string text) {
  // Tested again at each hop, since the countdown posts itself anew through here. The warning
  // names the object and message but not the text, which can carry a receipt.
  if (!Engine::HasCurrent()) {
    Log::Warning("stand-in message {0}.{1} dropped: no engine runs", object, message);
    return;
  }
  Engine::Current().PostToMain(
      [frames, object = std::move(object), message = std::move(message), text = std::move(text)]() mutable {
        // With 3 frames the first run posts 2, the second posts 1 and the third delivers.
        if (frames > 1) PostCountdown(frames - 1, std::move(object), std::move(message), std::move(text));
        else (void)NativeBridge::Deliver(object, message, text);
      });
}

}  // namespace

// Adds to the rules already held and clears none: a later answer for the same method replaces the
// earlier one, while raises pile up, so loading one script twice sends its messages twice.
int NativeStandIns::Load(std::string_view script) {
  int refused = 0;
  int number = 0;
  TextParse::ForEachLine(TextParse::WithoutByteOrderMark(script), TextParse::LineEnds::Any, [&](std::string_view line) {
    // Counted before blank and comment lines are skipped, so the number logged is the line's place
    // in the script.
    ++number;
    const std::string_view trimmed = TextParse::Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') return;
    if (!ReadLine(trimmed)) {
      ++refused;
      Log::Warning("stand-in script line {0} does not read; skipped", number);
    }
  });
  return refused;
}

bool NativeStandIns::LoadFile(const std::string& path) {
  std::string text;
  if (!Files::ReadText(path, text)) {
    Log::Error("stand-in script {0} cannot be read", path);
    return false;
  }
  (void)Load(text);
  return true;
}

// The tables change only after the whole line has been checked, so a refused line leaves no class
// or rule behind. Keep the checks ahead of the declare calls when adding a kind.
bool NativeStandIns::ReadLine(std::string_view line) {
  std::string_view rest = line;
  const std::string_view kind = NextWord(rest);
  const auto declare = [this](const std::string& className) {
    if (std::find(mClasses.begin(), mClasses.end(), className) == mClasses.end()) mClasses.push_back(className);
  };
  if (kind == "class") {
    const std::string_view name = NextWord(rest);
    if (name.empty() || !TextParse::Trim(rest).empty()) return false;
    declare(std::string(name));
    return true;
  }
  std::string className, member;
  if (!SplitMember(NextWord(rest), className, member)) return false;
  if (kind == "field") {
    const std::string_view objectClass = NextWord(rest);
    if (objectClass.empty() || !TextParse::Trim(rest).empty()) return false;
    declare(className);
    declare(std::string(objectClass));
    mFields[className + "." + member] = std::string(objectClass);
    return true;
  }
  if (kind == "answer" || kind == "value") {
    const std::string_view type = NextWord(rest);
    NativeValue answer;
    if (type == "text") {
      answer = NativeValue(std::string(TextParse::TrimStart(rest)));
    } else if (type == "object") {
      const std::string objectClass(TextParse::Trim(rest));
      if (objectClass.empty() || objectClass.find_first_of(" \t") != std::string::npos) return false;
      declare(objectClass);
      // The instance is made now and shared: a getInstance without its own rule later hands out
      // the same id for this class.
      answer = NativeValue(InstanceOf(objectClass));
    } else {
      const std::string_view value = TextParse::Trim(rest);
      int32_t i = 0;
      float f = 0.0f;
      if (type == "bool" && (value == "true" || value == "false")) answer = NativeValue(value == "true");
      else if (type == "int" && TextParse::TryParseExact(value, i)) answer = NativeValue(i);
      else if (type == "float" && ParseFloat(value, f)) answer = NativeValue(f);
      else return false;
    }
    declare(className);
    if (kind == "value") {
      mFieldValues[className + "." + member] = std::move(answer);
      return true;
    }
    MethodRules& rules = mRules[className + "." + member];
    rules.answers = true;
    rules.answer = std::move(answer);
    return true;
  }
  if (kind == "raise") {
    Raise raise;
    if (!TextParse::TryParseExact(NextWord(rest), raise.frames) || raise.frames < 0) return false;
    // 0 frames is accepted and becomes 1; a negative count was refused above.
    raise.frames = std::max(raise.frames, 1);
    raise.object = std::string(NextWord(rest));
    raise.message = std::string(NextWord(rest));
    if (raise.object.empty() || raise.message.empty()) return false;
    raise.text = std::string(TextParse::TrimStart(rest));
    declare(className);
    mRules[className + "." + member].raises.push_back(std::move(raise));
    return true;
  }
  return false;
}

std::string NativeStandIns::Trace() const {
  std::string out;
  for (const RecordedCall& call : mCalls) {
    out += call.className;
    out += call.isStatic ? "::" : ".";
    out += call.method;
    out += '(';
    for (size_t i = 0; i < call.args.size(); ++i) {
      if (i) out += ", ";
      out += call.args[i].ToTraceText();
    }
    out += ")\n";
  }
  return out;
}

bool NativeStandIns::HasClass(std::string_view className) {
  return std::find(mClasses.begin(), mClasses.end(), className) != mClasses.end();
}

NativeObject NativeStandIns::InstanceOf(const std::string& className) {
  auto it = mInstances.find(className);
  // One object for each class, made on first need; ids count up from 1, and an instance once made
  // is kept.
  if (it == mInstances.end()) it = mInstances.emplace(className, NativeObject{mNextId++, className}).first;
  return it->second;
}

NativeValue NativeStandIns::GetStaticField(std::string_view className, std::string_view field) {
  Log::Info("stand-in field {0}.{1}", className, field);
  mCalls.push_back({std::string(className), std::string(field), {}, true});
  const std::string key = std::string(className) + "." + std::string(field);
  // A value rule wins over a field rule for the same key, whatever their order in the script; with
  // neither, the read gives null.
  if (const auto value = mFieldValues.find(key); value != mFieldValues.end()) return value->second;
  const auto it = mFields.find(key);
  if (it == mFields.end()) return {};
  return InstanceOf(it->second);
}

NativeValue NativeStandIns::Answer(const std::string& className, std::string_view method) {
  const std::string key = className + "." + std::string(method);
  const auto it = mRules.find(key);
  NativeValue answer;
  if (it != mRules.end()) {
    for (const Raise& raise : it->second.raises) PostCountdown(raise.frames, raise.object, raise.message, raise.text);
    if (it->second.answers) answer = it->second.answer;
  }
  // Only a null answer falls through to this, so an answer rule for getInstance takes precedence;
  // an undeclared class still gives null.
  if (answer.IsNull() && method == "getInstance" && HasClass(className)) answer = InstanceOf(className);
  return answer;
}

NativeValue NativeStandIns::CallStatic(std::string_view className, std::string_view method, const NativeArgs& args) {
  // Class and method only: the arguments and the answer may carry tokens or identities.
  Log::Info("stand-in call {0}::{1}, {2} arguments", className, method, args.size());
  mCalls.push_back({std::string(className), std::string(method), args, true});
  return Answer(std::string(className), method);
}

NativeValue NativeStandIns::Call(const NativeObject& object, std::string_view method, const NativeArgs& args) {
  Log::Info("stand-in call {0}.{1}, {2} arguments", object.className, method, args.size());
  // Rules are found by the object's class, so its id plays no part in the answer.
  mCalls.push_back({object.className, std::string(method), args, false});
  return Answer(object.className, method);
}
