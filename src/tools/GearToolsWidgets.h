#pragma once
// The small widgets the gear editor builds its lists and fields from: gear and ability
// list rows, the identifier popup, the bounded stepper, an ability parameter row, the
// localisation-key editor and the bundle-name editor. Each is a plain object over a
// node of the editor's scene (its root): it finds its children by fixed paths below
// the root, binds their events, and reports edits to the editor through a typed
// callback or a call on its owner.
//
// Liveness: the editor holds the widgets by shared pointer and the scene owns their
// nodes. Listeners are bound to the root node (dropped with it) and reach the widget
// through a weak pointer, so a click never calls into a freed widget; every call to
// the owner goes through its Ref and is skipped once the editor is gone. Create a
// widget with its Create (or make_shared, then Bind once).
//
// Texts read from designer files (names, comments, localised texts) are shown escaped:
// the labels are rich text and a designer text must not open tags.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "tables/AbilityTable.h"
#include "tables/GearRandomAbilityGroupTable.h"
#include "tables/GearTable.h"
#include "tools/GearTools.h"

class Button;
class GameObject;
class Image;
class InputField;
class Text;
class Toggle;

// One gear in the gear list: rarity swatch, kind, name, obsolete toggle and
// strike-through, move and two-step remove buttons (shown while the row is the only
// one selected).
class GearTools::MainEntry : public std::enable_shared_from_this<GearTools::MainEntry> {
 public:
  // Finds the children ("Name", "Kind", "Rarity", "ButtonRemove", "ButtonMoveUp",
  // "ButtonMoveDown", "RemoveConfirm" with "Confirm" and "Cancel", "ObsoleteToggle",
  // "Strikethrough", the root's own button and image) and hides the buttons and the
  // confirm panel.
  MainEntry(GearTools* owner, GameObject* root);
  static std::shared_ptr<MainEntry> Create(GearTools* owner, GameObject* root);
  void Bind();

  // Keeps the row and shows its kind, then Refresh.
  void Refresh(std::shared_ptr<GearTable::Data> data);
  // Name (localised name key, else "*" and the comment, else "没有名字"), rarity colour,
  // obsolete toggle and strike-through from the kept row.
  void Refresh();
  void OnClick();
  void OnButtonRemove();
  void OnButtonRemoveConfirm();
  void OnButtonRemoveCancel();
  void OnButtonMoveUp();
  void OnButtonMoveDown();
  void OnToggleObsolete(bool obsolete);
  // Highlighted: the background darkened (0.4 focused, 0.7 not), and in a single
  // selection the remove and move buttons shown. Not: the default background, buttons
  // and pending remove confirmation hidden.
  void SetHighlight(bool highlight, bool multi, bool focus);

  const std::shared_ptr<GearTable::Data>& data() const { return mData; }
  GameObject* root() const { return mRoot.Get(); }
  bool removeConfirmShown() const;

 private:
  friend class GearTools;

  Ref<GameObject> mRoot;
  Ref<Text> mNameLabel;
  Ref<Image> mBackground;
  Ref<Image> mRarityImage;
  Ref<Text> mKindLabel;
  Ref<GearTools> mOwner;
  Ref<Button> mButtonRemove;
  Ref<Button> mButtonMoveUp;
  Ref<Button> mButtonMoveDn;
  Ref<GameObject> mRemoveConfirm;
  Ref<Button> mButtonRemoveConfirm;
  Ref<Button> mButtonRemoveCancel;
  Ref<Toggle> mToggleObsolete;
  Ref<Image> mStrikethrough;
  std::shared_ptr<GearTable::Data> mData;
  glm::vec4 mDefaultColor{1.0f};
};

// One main ability of the focused gear: its caption and required faction, a remove
// button; the edit group is the abilities an edit of the ability panel changes.
class GearTools::AbilityEntry : public std::enable_shared_from_this<GearTools::AbilityEntry> {
 public:
  // Finds "Desc", "Faction/Class", "Remove" and the root's own button.
  AbilityEntry(GearTools* owner, GameObject* root);
  virtual ~AbilityEntry() = default;
  static std::shared_ptr<AbilityEntry> Create(GearTools* owner, GameObject* root);
  void Bind();

  // Keeps the row (null: an error row), then Refresh.
  void Refresh(std::shared_ptr<AbilityTable::Data> data);
  // Caption and kind, faction; "错误条目" and "-" without a row.
  void Refresh();
  void OnClick();
  virtual void OnButtonRemove();
  // The caption black while highlighted, else its authored colour.
  void SetHighlight(bool highlight);

  const std::shared_ptr<AbilityTable::Data>& data() const { return mData; }
  std::vector<std::shared_ptr<AbilityTable::Data>>& editGroup() { return mEditGroup; }
  GameObject* root() const { return mRoot.Get(); }

 protected:
  friend class GearTools;

  Ref<GameObject> mRoot;
  Ref<Text> mDescLabel;
  Ref<Text> mFactionType;
  Ref<GearTools> mOwner;
  std::shared_ptr<AbilityTable::Data> mData;
  Ref<Button> mButtonRemove;
  glm::vec4 mDefaultColor{1.0f};
  std::vector<std::shared_ptr<AbilityTable::Data>> mEditGroup;
};

// One member of the gear's random ability group: tinted by its exclusion set (equal
// sets, equal tints); it cannot be removed and its remove button is hidden.
class GearTools::RandomAbilityEntry : public GearTools::AbilityEntry {
 public:
  RandomAbilityEntry(GearTools* owner, GameObject* root);
  static std::shared_ptr<RandomAbilityEntry> Create(GearTools* owner, GameObject* root);

  void SetRandomAbilityGroupInfo(const GearRandomAbilityGroupTable::Data& info);
  void OnButtonRemove() override {}
  // The tint of an exclusion set: hue from a generator seeded with the set,
  // saturation 0.23, value 1.
  static glm::vec4 ExclusionSetColor(int32_t exclusionSet);

  const GearRandomAbilityGroupTable::Data& groupInfo() const { return mGroupInfo; }

 private:
  friend class GearTools;

  GearRandomAbilityGroupTable::Data mGroupInfo;
};

// The popup that asks for the kind of a new gear or ability: "Notice", "InputField",
// "Buttons/Cancel", "Buttons/Confirm".
class GearTools::IDInputPopup : public std::enable_shared_from_this<GearTools::IDInputPopup> {
 public:
  using IDValidate = std::function<bool(int32_t kind)>;
  using ConfirmCallback = std::function<void(int32_t kind)>;

  explicit IDInputPopup(GameObject* root);
  static std::shared_ptr<IDInputPopup> Create(GameObject* root);
  void Bind();

  void SetChecker(IDValidate checker) { mIDChecker = std::move(checker); }
  void SetConfirmCallBack(ConfirmCallback callback) { mCallback = std::move(callback); }
  // Clears, shows the popup and proposes the kind.
  void Show(int32_t defaultKind);
  void Clear();
  void Close();
  // A whole integer that the checker accepts runs the confirm action and closes;
  // otherwise the notice says why ("无效的id", "该id已被使用").
  void OnButtonConfirm();
  void OnInputEdited(const std::string& text);
  void Log(const std::string& text);

  GameObject* root() const { return mRoot.Get(); }

 private:
  Ref<GameObject> mRoot;
  Ref<Text> mNotice;
  Ref<InputField> mInput;
  IDValidate mIDChecker;
  ConfirmCallback mCallback;
};

// A bounded integer with - and + buttons: "Value", "Caption", "Inc", "Dec". Every
// press reports the (clamped) value, also when it did not change.
class GearTools::IntSlider : public std::enable_shared_from_this<GearTools::IntSlider> {
 public:
  using Callback = std::function<void(int32_t value)>;
  using TextConvertFunction = std::function<std::string(int32_t value)>;

  IntSlider(GameObject* root, Callback callback, std::string_view caption, int32_t lower, int32_t upper);
  static std::shared_ptr<IntSlider> Create(GameObject* root, Callback callback, std::string_view caption, int32_t lower,
                                           int32_t upper);
  void Bind();

  void SetTextConverter(TextConvertFunction converter) { mTextConverter = std::move(converter); }
  // The value clamped to the bounds, shown through the converter (decimal without one).
  void Refresh(int32_t value);
  void OnButtonInc();
  void OnButtonDec();

  int32_t value() const { return mValue; }
  GameObject* root() const { return mRoot.Get(); }

 private:
  void Step(int64_t value);

  Ref<GameObject> mRoot;
  Ref<Text> mDisplay;
  Callback mCallback;
  TextConvertFunction mTextConverter;
  int32_t mValue = 0;
  int32_t mLowerBound = 0;
  int32_t mUpperBound = 0;
};

// One ability parameter as base ± deviation ("Base", "Deviation", "Scale", "Title"):
// an edit of either goes to the owner's ApplyParameterChange; a number typed into
// Scale multiplies both bounds.
class GearTools::ParameterEntry : public std::enable_shared_from_this<GearTools::ParameterEntry> {
 public:
  ParameterEntry(GearTools* owner, GameObject* root, int index);
  static std::shared_ptr<ParameterEntry> Create(GearTools* owner, GameObject* root, int index);
  void Bind();

  // Shows the row with the caption and the bounds.
  void Set(float lower, float upper, const std::string& caption);
  // Base = (lower + upper) / 2, Deviation = (upper - lower) / 2, as "0.########".
  void Refresh(float lower, float upper);
  // Base - Deviation and Base + Deviation read from the inputs; none when either input
  // is not a number.
  std::optional<float> lowerValue() const;
  std::optional<float> upperValue() const;
  void OnEndEdit(const std::string& text);
  void OnSubmitScale(const std::string& text);

  int index() const { return mIndex; }
  GameObject* root() const { return mRoot.Get(); }

 private:
  Ref<GameObject> mRoot;
  Ref<InputField> mBaseValue;
  Ref<InputField> mDeviation;
  Ref<InputField> mScale;
  Ref<GearTools> mOwner;
  int mIndex = 0;
  Ref<Text> mCaption;
};

// A localisation key shown as its text ("DisplayText"), edited as a key ("KeyInput",
// opened by "ButtonEdit"). A key without text is stored as "0"; a key holding blanks
// (space, TAB, line feed) is refused and the previous key kept.
class GearTools::TextEdit : public std::enable_shared_from_this<GearTools::TextEdit> {
 public:
  using Callback = std::function<void(const std::string& key)>;
  using StringReplacer = std::function<std::string(const std::string& key)>;

  TextEdit(GameObject* root, Callback callback);
  static std::shared_ptr<TextEdit> Create(GameObject* root, Callback callback);
  void Bind();

  const std::string& key() const { return mKey; }
  void SetStringReplacer(StringReplacer replacer) { mStringReplacer = std::move(replacer); }
  // Keeps the key and the text shown for an empty display, and shows the display.
  void Refresh(const std::string& key, const std::string& nullReplace);
  void OnButtonEdit();
  void OnEndEdit(const std::string& content);

  bool editing() const { return mEditing; }
  GameObject* root() const { return mRoot.Get(); }

 private:
  // The display of the key (through the replacer, else its localised text), escaped;
  // empty when it has none.
  std::string DisplayOf(const std::string& key) const;
  void ShowDisplay();

  Ref<GameObject> mRoot;
  Ref<InputField> mKeyInput;
  Ref<Text> mDisplayText;
  bool mEditing = false;
  std::string mKey;
  std::string mNullReplace;
  Callback mCallback;
  StringReplacer mStringReplacer;
};

// An asset reference edited as "bundle:asset" in the root's input field; its
// "Placeholder" reads the prefix and "(包名:资源名)". Content that is not exactly two
// names, or holds blanks, is replaced by the previous names and reports nothing.
class GearTools::BundleInput : public std::enable_shared_from_this<GearTools::BundleInput> {
 public:
  using Callback = std::function<void(const std::string& bundle, const std::string& asset)>;

  BundleInput(GameObject* root, Callback callback, std::string_view prefix);
  static std::shared_ptr<BundleInput> Create(GameObject* root, Callback callback, std::string_view prefix);
  void Bind();

  void Refresh(const std::string& bundle, const std::string& asset);
  void OnEndEdit(const std::string& content);

  const std::string& bundleName() const { return mBundleName; }
  const std::string& assetName() const { return mAssetName; }
  GameObject* root() const { return mRoot.Get(); }

 private:
  Ref<GameObject> mRoot;
  Callback mCallback;
  Ref<InputField> mInput;
  std::string mBundleName;
  std::string mAssetName;
};

// The scene's wiring of its buttons to the editor's entry points: a component beside
// the editor on its node. At start it binds each button of All (a path below the node)
// so that a click calls the named entry point of the editor (ComponentRegistry::Invoke),
// skipped once the editor is gone; a missing button is logged.
struct GearToolsSceneButton {
  std::string_view path;
  std::string_view entryPoint;
};

class GearToolsSceneButtons : public Component {
 public:
  static void Register();
  static const std::vector<GearToolsSceneButton>& All();

  void Start() override;
  int boundCount() const { return mBound; }

 private:
  int mBound = 0;
};
