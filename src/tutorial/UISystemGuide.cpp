/*
 * Shows a guide as numbered pages whose text is typed out character by character. Begin builds the
 * popup and calls Setup, which picks the layout with or without a picture, connects the buttons
 * and opens page 1 through NextPage. SetPage resets the typing state, Tick advances it, and
 * FinishTyping ends it, either when the text runs out or when a tap completes it early. Page
 * numbers start at 1 and mPageIndex 0 means that no page has been opened, so lookups into the
 * table's lists subtract one.
 */
#include "tutorial/UISystemGuide.h"

#include <cmath>

#include "core/ABM.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/widgets/UIHelper.h"

namespace {

// The page texts write line breaks as the two characters backslash and n.
std::string WithLineBreaks(std::string_view text) {
  // A four-character text of a, backslash, n, b comes out as three characters with a line break in
  // the middle. A backslash at the very end, or before another character, is kept.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The table writes "null" for a page without a picture.
bool NoPicture(const std::string& name) { return name.empty() || name == "null"; }

}  // namespace

void UISystemGuide::Register() {
  auto registration = ComponentRegistry::Register<UISystemGuide>("UISystemGuide");
  UISystem::AddProperties(registration);
}

UISystemGuide* UISystemGuide::Begin(GuideType type) {
  UISystemGuide* guide = InstantiateDialog<UISystemGuide>("UISystemGuide", kTemplatePath);
  if (guide) guide->Setup(type);
  return guide;
}

void UISystemGuide::Setup(GuideType type) {
  mData = GuideTable::Get(type);
  // Without a row no page is opened, so mTyping stays false and Tick returns before anything reads
  // mData; the button handlers test mData themselves.
  if (!mData) {
    Log::Warning("UISystemGuide: guide type {0} has no row", static_cast<int32_t>(type));
    Close(0.0f);
    return;
  }
  GameObject& root = gameObject();
  // The guide's bundle decides the layout once for all pages; a single page without a picture
  // still uses the layout with the image.
  const bool withImage = !NoPicture(mData->mImageContentBundle);
  GameObject* withImageRoot = root.Find("Window/TextWithImage");
  GameObject* textOnlyRoot = root.Find("Window/TextOnly");
  GameObject* content = withImage ? withImageRoot : textOnlyRoot;
  GameObject* other = withImage ? textOnlyRoot : withImageRoot;
  if (other) other->SetActive(false);
  if (content) content->SetActive(true);
  // Only the height changes; the width keeps the template's value.
  if (RectTransform* window = root.GetComponentAt<RectTransform>("Window"))
    window->SetSizeDelta({window->sizeDelta().x, withImage ? windowHeightWithImage : windowHeightWithoutImage});

  mContentRoot = Ref<GameObject>(content);
  mPageLabel = root.GetComponentAt<Text>("Window/PageLabel");
  mTitle = root.GetComponentAt<Text>("Window/Header/Title");
  // The text field, image and notifier are looked up below the chosen layout. In a text-only guide
  // mImage may therefore be null, and SetPage then skips pictures.
  if (content) {
    mTextField = content->GetComponentAt<Text>("TextField");
    mImage = content->GetComponentAt<RawImage>("Frame/Viewport/Image");
    mTapNotifier = Ref<GameObject>(content->Find("TapNotifier"));
  }
  mButtonPrev = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonPrev");
  mButtonNext = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonNext");
  mButtonNextLabel = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonNext/Label");
  if (Button* prev = mButtonPrev.Get()) prev->onClick().AddListener(Ref<Object>(this), [this] { OnButtonPrevPage(); });
  if (Button* next = mButtonNext.Get())
    next->onClick().AddListener(Ref<Object>(this), [this] { OnButtonNextPage(true); });
  if (Button* whole = root.GetComponentAt<Button>("Window/NextPage"))
    whole->onClick().AddListener(Ref<Object>(this), [this] { OnButtonNextPage(false); });
  if (Button* close = root.GetComponentAt<Button>("Window/ButtonClose"))
    close->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });

  if (Text* prevLabel = root.GetComponentAt<Text>("Window/ButtonLayout/ButtonPrev/Label"))
    prevLabel->SetText(Localization::Get("guide_prev_page"));
  if (Text* title = mTitle.Get()) title->SetText(Localization::Get(mData->mTitle));
  mTypeSpeedScale = UIHelper::GetTypeSpeedScale(Localization::language());
  // Starting from 0 lets NextPage open page 1 by its normal step. A guide with zero pages closes
  // there instead, since 0 >= 0.
  mPageIndex = 0;
  NextPage();
}

// Setup stores the same scale, so typing has the language's speed whichever of the two runs first.
void UISystemGuide::PostInit() { mTypeSpeedScale = UIHelper::GetTypeSpeedScale(Localization::language()); }

// A bundle "guides/a" with picture language 10 gives "guides/a/lang10".
std::string UISystemGuide::pictureBundle() const {
  if (!mData || NoPicture(mData->mImageContentBundle)) return {};
  return TextFormat::Format("{0}/lang{1}", mData->mImageContentBundle,
                            static_cast<int32_t>(Localization::guideImageLanguage()));
}

// The picture list may be shorter than the page count: with two names, page 3 gets an empty name,
// as does a page marked "null".
std::string UISystemGuide::PictureName(int page) const {
  if (!mData || page < 1 || page > static_cast<int>(mData->mImageContent.size())) return {};
  const std::string& name = mData->mImageContent[static_cast<size_t>(page - 1)];
  return NoPicture(name) ? std::string() : name;
}

// In a three-page guide the calls move 0 to 1, 2 and 3, and the next one closes the popup. The
// closing test keeps a repeated call from starting a second close.
void UISystemGuide::NextPage() {
  if (!mData) return;
  if (mPageIndex >= mData->mNumPages) {
    if (!closing()) Close(2.0f);
    return;
  }
  SetPage(mPageIndex + 1);
  SetPageLabel();
}

void UISystemGuide::SetPageLabel() {
  Text* label = mPageLabel.Get();
  if (!label) return;
  label->SetText(TextFormat::Format("{0}/{1}", mPageIndex, mData->mNumPages));
  // A one-page guide has no pages to count.
  label->gameObject().SetActive(mData->mNumPages > 1);
}

void UISystemGuide::SetPage(int page) {
  mPageIndex = page;
  const size_t index = static_cast<size_t>(page - 1);
  // A page beyond the text list is shown empty. Its length is 0, so the next Tick finishes the
  // typing at once.
  const std::string key = index < mData->mTextContent.size() ? mData->mTextContent[index] : std::string();
  mCurPageText = key.empty() ? std::string() : WithLineBreaks(Localization::Get(key));
  mTyping = true;
  mTypeCounter = 0.0f;
  mShownChars = 0;
  if (Text* field = mTextField.Get()) field->SetText(std::string());
  if (GameObject* notifier = mTapNotifier.Get()) notifier->SetActive(false);
  if (GameObject* content = mContentRoot.Get()) content->SetActive(true);

  // The picture is reloaded only when the page's differs from the one shown, so turning
  // between pages with the same picture (either way) keeps it as it is.
  if (mImage.Get() && (mPictureLoads == 0 || PictureName(page) != mLoadedPicture)) LoadPicture(PictureName(page));

  // Hidden where there is no page to go back to (the first page, a one-page guide).
  ExtensionFunctions::SetInteractable(mButtonPrev.Get(), page > 1);
  if (Button* prev = mButtonPrev.Get()) prev->gameObject().SetActive(page > 1);
  // On the last page the button reads "ok", because pressing it closes the popup.
  if (Text* label = mButtonNextLabel.Get())
    label->SetText(Localization::Get(page >= mData->mNumPages ? "ok" : "guide_next_page"));
}

void UISystemGuide::LoadPicture(const std::string& name) {
  RawImage* image = mImage.Get();
  if (!image) return;
  // Hidden (the component, so an animated picture below it still shows) until loaded.
  image->SetEnabled(false);
  // The animated picture is a separate object under the raw image, so it must be removed or it
  // would stay visible with the next page's picture.
  if (GameObject* animated = mAnimatedImage.Get()) Object::Destroy(animated);
  mAnimatedImage = Ref<GameObject>();
  // Recorded before loading, so a picture that fails to load is not tried again while the
  // following pages name the same one.
  mLoadedPicture = name;
  // A count above 0 tells SetPage that a first load has run. Without it, a first page with no
  // picture would match the initially empty mLoadedPicture and the raw image would not be hidden.
  ++mPictureLoads;
  if (name.empty()) return;
  const std::string bundle = pictureBundle();
  if (bundle.empty()) return;
  if (name.front() == 'P') {
    const auto loaded = ABM::Load<TemplateAsset>(bundle, name);
    if (loaded && loaded->get()) {
      mAnimatedImage = Ref<GameObject>(Instantiate(loaded->get(), &image->gameObject(), false));
    } else {
      Log::Warning("UISystemGuide: animated picture {0} is missing from {1}", name, bundle);
    }
    return;
  }
  // The binder shows the raw image once the texture has arrived.
  (void)ABM::Bind(bundle, name, image);
}

void UISystemGuide::Tick(float deltaTime) {
  if (!mTyping) return;
  // Fractions carry over between frames. At scale 1, a frame of 0.02 s adds 0.8, so the first
  // frame shows nothing and the second reaches 1.6 and shows one character.
  mTypeCounter += deltaTime * typeSpeed * mTypeSpeedScale;
  // Counted in characters, not bytes, so a multi-byte character is not cut in half.
  const size_t total = TextEncoding::Utf8Length(mCurPageText);
  const auto whole = static_cast<size_t>(std::floor(mTypeCounter));
  if (whole >= total) {
    FinishTyping();
    return;
  }
  // The field is rewritten only when another whole character is due.
  if (whole > mShownChars) {
    mShownChars = whole;
    if (Text* field = mTextField.Get()) field->SetText(std::string(TextEncoding::Utf8Characters(mCurPageText, whole)));
  }
}

// Reached from Tick and from a tap during typing; both leave the full text shown, and the next tap
// turns the page.
void UISystemGuide::FinishTyping() {
  mTyping = false;
  mShownChars = TextEncoding::Utf8Length(mCurPageText);
  if (Text* field = mTextField.Get()) field->SetText(mCurPageText);
  // The notifier points on to the next page; on the last one a tap closes the popup.
  if (GameObject* notifier = mTapNotifier.Get()) notifier->SetActive(mPageIndex < mData->mNumPages);
}

void UISystemGuide::OnButtonClose() {
  if (!closing()) Close(0.0f);
}

// While typing, the full-window button (skip false) completes the text and stays on the page,
// while the next button (skip true) turns at once. After typing both turn, and on the last page
// both close.
void UISystemGuide::OnButtonNextPage(bool skip) {
  if (closing() || !mData) return;
  if (!mTyping || skip) NextPage();
  else FinishTyping();
}

// Turns back even while typing; the earlier page is typed again from its first character.
void UISystemGuide::OnButtonPrevPage() {
  if (closing() || !mData || mPageIndex <= 1) return;
  SetPage(mPageIndex - 1);
  SetPageLabel();
}
