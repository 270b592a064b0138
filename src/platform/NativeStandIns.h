#pragma once
// The desktop stand-ins of the native SDKs: a NativeRuntime that records every call,
// logs it by class and method (never its arguments or answers), answers from a script
// and raises the SDK's callbacks as native messages a number of frames later.
//
// The script is a text, one rule a line; blank lines and lines starting with "#" are
// skipped; a line that does not read is logged by number and skipped.
//   class NAME                         the class exists (getInstance gives its instance)
//   field CLASS.FIELD OBJECTCLASS      a static field holding an object of OBJECTCLASS
//   value CLASS.FIELD TYPE VALUE       a static field holding a value (TYPE as below)
//   answer CLASS.METHOD TYPE VALUE     what the method answers: TYPE is text (VALUE is
//                                      the rest of the line), bool, int, float or object
//                                      (VALUE names the class of the object answered)
//   raise CLASS.METHOD FRAMES OBJECT MESSAGE [TEXT]
//                                      each call of the method sends MESSAGE with TEXT
//                                      (the rest of the line, may be empty) to the game
//                                      object OBJECT at the start of the FRAMES-th step
//                                      after the call (at least 1)
// A class named by any rule exists. Rules of one method run in script order. A method
// with no answer rule answers nothing (null); getInstance answers the class's instance.
//
// The store payment (NativePayment.h) is the static org.squadclient.sdk.Payment.purchase
// (product identifier, price, answering object); a script gives the device a payment
// with "class org.squadclient.sdk.Payment" and its answers with, for instance,
//   raise org.squadclient.sdk.Payment.purchase 30 PurchaseGoldPopup onPurchaseResult succeeded sample.gold.1
// ("failed" and "cancelled" in place of "succeeded"); "answer ... bool false" refuses.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NativeBridge.h"

class NativeStandIns : public NativeRuntime {
 public:
  struct RecordedCall {
    std::string className;  // the class, or the class of the object called
    std::string method;
    NativeArgs args;
    bool isStatic = false;
  };

  // Reads a script; returns how many lines were refused.
  int Load(std::string_view script);
  // Reads the script file; false (logged) when it cannot be read.
  bool LoadFile(const std::string& path);

  const std::vector<RecordedCall>& calls() const { return mCalls; }
  // One line per call: "Class.method(arg, ...)", static calls with "::" instead of "."
  // and static field reads as "Class::field()".
  std::string Trace() const;
  void ClearCalls() { mCalls.clear(); }

  // NativeRuntime
  bool HasClass(std::string_view className) override;
  NativeValue GetStaticField(std::string_view className, std::string_view field) override;
  NativeValue CallStatic(std::string_view className, std::string_view method, const NativeArgs& args) override;
  NativeValue Call(const NativeObject& object, std::string_view method, const NativeArgs& args) override;

 private:
  struct Raise {
    int32_t frames = 1;
    std::string object;
    std::string message;
    std::string text;
  };
  struct MethodRules {
    bool answers = false;
    NativeValue answer;
    std::vector<Raise> raises;
  };

  bool ReadLine(std::string_view line);
  NativeObject InstanceOf(const std::string& className);
  NativeValue Answer(const std::string& className, std::string_view method);

  std::map<std::string, MethodRules, std::less<>> mRules;   // key "Class.method"
  std::map<std::string, std::string, std::less<>> mFields;  // "Class.field" -> object class
  std::map<std::string, NativeValue, std::less<>> mFieldValues;
  std::map<std::string, NativeObject, std::less<>> mInstances;
  std::vector<std::string> mClasses;
  std::vector<RecordedCall> mCalls;
  int32_t mNextId = 1;
};
