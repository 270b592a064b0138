#pragma once
// ConstellationTools: the designers' constellation layout editor, the component of the
// scene "ConstellationTools" (developer builds). A constellation is a hero's gem socket
// board: a kind, up to 6 sockets placed in a box from -1 to 1 on each axis, links
// between sockets and a comment (rows of ConstellationTable). The screen lists every
// constellation with a flat thumbnail, shows the selected one in a rotatable edit view,
// edits the selected socket (core flag, elements, position) and the comment, and loads
// and saves the layout file (ConstellationLayoutFile) in the designer data folder.
//
// The edit view's sockets and links are edited in place; the selected record takes
// them (WriteData) when it is deselected or saved, so New copies the record as it was
// stored last. The views are components on their objects, held by Ref; every listener
// carries its view's or the editor's handle, so nothing calls into a destroyed view.
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/PointerEventData.h"
#include "platform/Ref.h"
#include "tables/ConstellationTable.h"

class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;

class ConstellationTools : public Component {
 public:
  static constexpr int kMaxSockets = 6;
  static constexpr int kElements = 4;
  static constexpr int kWindowWidth = 540;
  static constexpr int kWindowHeight = 960;
  static constexpr float kLinkWidth = 6.0f;
  // Degrees of yaw or pitch per pixel of an inspecting drag, and of a ring's turn per
  // second.
  static constexpr float kInspectDegreesPerPixel = 0.015f;
  static constexpr float kRingDegreesPerSecond = 180.0f;
  static constexpr std::string_view assetname = "ConstellationData";
  static const std::array<std::string_view, kElements> ElementString;
  static const std::array<glm::vec4, kElements> ElementColorCode;
  static const glm::vec4 NoElementColor;

  class Constellation;
  class SocketEntry;
  class LinkEntry;
  class ListEntry;

  // The base of the list, socket and link views: setting the flag redraws the highlight.
  class Highlightable : public Component {
   public:
    bool highlighted() const { return mHighlighted; }
    void SetHighlighted(bool on) {
      mHighlighted = on;
      RefreshHighlight();
    }
    virtual void RefreshHighlight() {}

   protected:
    bool mHighlighted = false;
  };

  // One socket of a view: "Highlight" (the ring), "CoreFrame", "Grid" (the element
  // pads, template "Grid/Template") and "IndexFrame/Index" (the number, from 1).
  class SocketEntry : public Highlightable {
   public:
    void Init(Constellation& owner, const ConstellationTable::Socket& socket, int recordIndex);
    void RefreshHighlight() override;
    // The core frame and the pads from the socket's flag and element bits.
    void RefreshLooks();
    void SetIndex(int index);
    // Writes through to the shown record's socket this view was made from, if any.
    void Commit();
    void TurnRing(float dt);

    Ref<Constellation> mOwner;
    ConstellationTable::Socket mSocket;
    int mRecordIndex = -1;  // the record's socket this view shows; -1 for a new one
    int mIndex = 0;
    Ref<Text> mIndexLabel;
    Ref<GameObject> mCoreFrame;
    Ref<GameObject> mGrid;
    Ref<GameObject> mPadTemplate;
    glm::vec2 mInitialCell{0.0f};
    std::vector<Ref<GameObject>> mPads;
    Ref<GameObject> mRing;
    float mRingAngle = 0.0f;
  };

  // A link between two socket views: a thin rectangle with an optional "Highlight".
  class LinkEntry : public Highlightable {
   public:
    void RefreshHighlight() override;

    Ref<Constellation> mOwner;
    Ref<SocketEntry> mBegin;
    Ref<SocketEntry> mEnd;
    Ref<GameObject> mHighlight;
  };

  // One view of one record over a backdrop with "Root", "Root/Sockets" and "Root/Links",
  // each list with its hidden "Template": the edit view, or a flat thumbnail.
  class Constellation : public Component {
   public:
    void Init(ConstellationTools& owner, bool flat);
    // Rebuilds the socket and link views from the record.
    void ComposeWithData();
    // The record takes the views' sockets and links.
    void WriteData();
    bool canAddSocket() const { return mData && mSockets.size() < static_cast<size_t>(kMaxSockets); }
    SocketEntry* AddSocket(const ConstellationTable::Socket& socket, int recordIndex);
    LinkEntry* AddLink(SocketEntry& begin, SocketEntry& end);
    void RemoveSocket(SocketEntry& socket);
    void RemoveLink(LinkEntry& link);
    void Renumber();
    // Places every socket and link from the sockets' positions.
    void PlaceAll();
    void PlaceSocket(SocketEntry& socket) const;
    void PlaceLink(LinkEntry& link) const;
    glm::vec3 SocketPoint(const SocketEntry& socket) const;
    float LinkWidth() const;
    bool Linked(const SocketEntry& a, const SocketEntry& b) const;
    // Sets the root's rotation from yaw and pitch.
    void ApplyRotation();
    void Tick(float dt);

    // Link drags from a socket view, and inspection drags on the backdrop.
    void OnSocketBeginDrag(SocketEntry& socket);
    void OnSocketDrag(PointerEventData& data);
    void OnSocketEndDrag();
    void OnSocketEnter(SocketEntry& socket);
    void OnSocketExit(SocketEntry& socket);
    void OnInspectBegin() { mDragInspecting = true; }
    void OnInspectDrag(glm::vec2 delta);
    void OnInspectEnd() { mDragInspecting = false; }

    // Places a rectangle as a segment between two points of the link root: centre at
    // the midpoint, size (distance, width), turned about the view's forward axis.
    static void SetupRectTransformAsLineSegment(RectTransform& rect, glm::vec3 a, glm::vec3 b, float width);

    Ref<ConstellationTools> mOwner;
    Ref<RectTransform> mBackdrop;
    Ref<GameObject> mRoot;
    Ref<GameObject> mSocketRoot;
    Ref<GameObject> mLinkRoot;
    Ref<GameObject> mSocketTemplate;
    Ref<GameObject> mLinkTemplate;
    std::vector<Ref<SocketEntry>> mSockets;
    std::vector<Ref<LinkEntry>> mLinks;
    bool mFlat = false;
    glm::vec2 mRenderSize{0.0f};
    bool mDragLinking = false;
    Ref<SocketEntry> mDragLinkStartSocket;
    Ref<SocketEntry> mDragLinkEndSocket;
    Ref<RectTransform> mDragLine;
    bool mDragInspecting = false;
    float mYaw = 0.0f;
    float mPitch = 0.0f;
    std::shared_ptr<ConstellationTable::Data> mData;
    // Links of the record left out because a socket index was outside the sockets.
    int mDroppedLinks = 0;
  };

  // One entry of the list: "Highlight", "Constellation" (the thumbnail), "KindLabel",
  // "CommentLabel" and "ButtonDelete".
  class ListEntry : public Highlightable {
   public:
    void RefreshHighlight() override;
    void RefreshLabels();

    Ref<ConstellationTools> mOwner;
    Ref<Text> mKindLabel;
    Ref<Text> mCommentLabel;
    Ref<GameObject> mHighlight;
    Ref<Constellation> mThumbnail;
    std::shared_ptr<ConstellationTable::Data> mData;
  };

  // One element toggle: "ColorPad" (shown while on) and "Text".
  struct ElementToggle {
    int mIndex = 0;
    bool mValue = false;
    Ref<GameObject> mRoot;
    Ref<Image> mColorPad;
    Ref<Text> mLabel;
    void SetValue(bool on);
  };

  static void Register();

  // ---- Handlers -----------------------------------------------------------------------
  void OnButtonLoad();
  void OnButtonSave();
  void OnButtonAddConstellation();
  void OnButtonAddSocket();
  void OnButtonRemoveSocketOrLink();
  void OnTapList() { SelectConstellation(nullptr); }
  void SelectConstellation(ListEntry* entry);
  void DeleteConstellation(ListEntry* entry);
  void SelectSocket(SocketEntry* socket);
  void SelectLink(LinkEntry* link);
  void DeselectSocketAndLink();
  void OnCoreChanged(bool on);
  void OnElementTapped(int index);
  void OnElementChanged();
  void OnSliderChanged(int axis, float value);
  void OnPositionInput(int axis, const std::string& text);
  void OnCommentInput(const std::string& text);
  void RefreshControls();

  // ---- Read back ----------------------------------------------------------------------
  int32_t kindSeed() const { return mKindSeed; }
  const std::vector<Ref<ListEntry>>& constellationList() const { return mConstellationList; }
  ListEntry* selectedConstellation() const { return mSelectedConstellation.Get(); }
  Constellation* editConstellation() const { return mEditConstellation.Get(); }
  SocketEntry* selectedSocket() const { return mSelectedSocket.Get(); }
  LinkEntry* selectedLink() const { return mSelectedLink.Get(); }
  const std::array<ElementToggle, kElements>& elementToggles() const { return mElementToggles; }
  static ConstellationTools* Instance() { return mInstance.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  ListEntry* AddEntry(std::shared_ptr<ConstellationTable::Data> data);
  void BindSocket(SocketEntry& socket);
  void BindLink(LinkEntry& link);
  void BindBackdrop(GameObject& backdrop);
  void BindSlider(int axis);
  void ShowNotice();
  void LayOutList(bool toEnd);

  static inline Ref<ConstellationTools> mInstance;

  int32_t mKindSeed = 1;
  std::vector<Ref<ListEntry>> mConstellationList;
  Ref<ListEntry> mSelectedConstellation;
  Ref<Constellation> mEditConstellation;
  Ref<SocketEntry> mSelectedSocket;
  Ref<LinkEntry> mSelectedLink;
  std::array<ElementToggle, kElements> mElementToggles;

  Ref<GameObject> mListContent;
  Ref<GameObject> mEntryTemplate;
  Ref<ScrollRect> mListScroll;
  Ref<GameObject> mAddButton;
  Ref<GameObject> mRemoveButton;
  Ref<GameObject> mCoreSection;
  Ref<Toggle> mCoreToggle;
  Ref<GameObject> mElementSection;
  Ref<GameObject> mPositionSection;
  std::array<Ref<Slider>, 3> mSliders;
  std::array<Ref<InputField>, 3> mInputs;
  Ref<GameObject> mCommentSection;
  Ref<InputField> mCommentInput;
  Ref<GameObject> mExportNotice;
  bool mRefreshing = false;
};
