/*
 * Runs the screen from the portrait pick to the server's reply. PostInit finds the widgets and
 * locks the submission, Select unlocks it and records the sex, OnButtonSubmit checks the nickname
 * and sends the request, and HandleCharacterCreate receives the answer and calls the callback
 * stored by Show. Widgets are held as Refs and tested before use, so a scene lacking one loses
 * that function instead of crashing.
 */
#include "login/UISystemCharacterCreate.h"

#include <memory>
#include <string>
#include <utility>

#include "login/LoginLabels.h"
#include "login/LoginPopup.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "tables/CensorshipTable.h"
#include "tables/MilestoneTable.h"
#include "ui/framework/TweenFloat.h"

namespace {

// The player character portrait of milestone 1 for the sex. The texture is named by
// the milestone row; without the row the scene's own picture stays.
void SetupPortrait(RawImage* image, int16_t sex) {
  constexpr size_t kMilestone = 1;
  const auto& rows = MilestoneTable::GetAll();
  // The table may be shorter than two rows or hold no row at index 1; in both cases the texture is
  // left alone.
  if (!image || rows.size() <= kMilestone || !rows[kMilestone]) return;
  const MilestoneTable::Data& row = *rows[kMilestone];
  image->SetTexture(sex == UISystemCharacterCreate::kMale ? row.mMalePortraitAssertName
                                                          : row.mFemalePortraitAssertName);
}

// A portrait's position in its parent: the anchored position of a canvas widget, the
// local position otherwise.
glm::vec3 PositionOf(const Component& c) {
  if (const RectTransform* rect = c.gameObject().GetComponent<RectTransform>())
    return {rect->anchoredPosition(), c.transform().localPosition().z};
  return c.transform().localPosition();
}

// The counterpart of PositionOf. For a canvas widget only x and y are written, so its depth stays
// as it was.
void SetPosition(Component& c, const glm::vec3& p) {
  if (RectTransform* rect = c.gameObject().GetComponent<RectTransform>()) rect->SetAnchoredPosition({p.x, p.y});
  else c.transform().SetLocalPosition(p);
}

// v = 0 gives from and v = 1 gives to; v is not clamped.
glm::vec3 Blend(const glm::vec3& from, const glm::vec3& to, float v) { return from + (to - from) * v; }
glm::vec4 Blend(const glm::vec4& from, const glm::vec4& to, float v) { return from + (to - from) * v; }

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void UISystemCharacterCreate::Register() {
  auto registration = ComponentRegistry::Register<UISystemCharacterCreate>("UISystemCharacterCreate");
  UISystem::AddProperties(registration);
}

void UISystemCharacterCreate::Show(std::function<void()> onSuccess) {
  // Static, because the screen object does not exist until the scene has loaded. It stays set
  // until the next Show replaces it.
  mOnSuccess = std::move(onSuccess);
  SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemCharacterCreate::PostInit() {
  GameObject& root = gameObject();
  mNickNameInput = root.GetComponentAt<InputField>("Window/NickName");
  // The nickname field stays hidden, and the submit button disabled, until Select turns both on.
  if (InputField* input = mNickNameInput.Get()) input->gameObject().SetActive(false);
  mButtonSubmit = root.GetComponentAt<Button>("Window/ButtonSubmit");
  if (Button* submit = mButtonSubmit.Get()) {
    submit->onClick().AddListener(Ref<Object>(this), [this] { OnButtonSubmit(); });
    submit->SetInteractable(false);
  }
  // Each portrait object carries both the picture and the button, so one path serves two lookups.
  mMalePortrait = root.GetComponentAt<RawImage>("Window/Portraits/Left");
  mButtonLeftPortrait = root.GetComponentAt<Button>("Window/Portraits/Left");
  mFemalePortrait = root.GetComponentAt<RawImage>("Window/Portraits/Female");
  mButtonRightPortrait = root.GetComponentAt<Button>("Window/Portraits/Female");
  if (Button* left = mButtonLeftPortrait.Get())
    left->onClick().AddListener(Ref<Object>(this), [this] { OnButtonLeftPortrait(); });
  if (Button* right = mButtonRightPortrait.Get())
    right->onClick().AddListener(Ref<Object>(this), [this] { OnButtonRightPortrait(); });
  SetupPortrait(mMalePortrait.Get(), kMale);
  SetupPortrait(mFemalePortrait.Get(), kFemale);
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  LoginLabels::Set(root, "Window/Title", "character_create_title");
  LoginLabels::Set(root, "Window/Guide", "character_create_guide");
  LoginLabels::Set(root, "Window/NickName/Placeholder", "character_create_nickname_hint");
  LoginLabels::Set(root, "Window/ButtonSubmit/Label", "ok");
  // The answer to the request sent by OnButtonSubmit arrives through this subscription.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::CharacterCreate, this,
                                                   &UISystemCharacterCreate::HandleCharacterCreate);
}

void UISystemCharacterCreate::TransitionIn() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UISystemCharacterCreate::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
}

void UISystemCharacterCreate::OnButtonLeftPortrait() { Select(kMale); }
void UISystemCharacterCreate::OnButtonRightPortrait() { Select(kFemale); }

void UISystemCharacterCreate::Select(int16_t sex) {
  RawImage* male = mMalePortrait.Get();
  RawImage* female = mFemalePortrait.Get();
  // Tested before anything changes, so with a portrait missing mSex keeps its value and the
  // submission is not unlocked.
  if (!male || !female) {
    Log::Error("UISystemCharacterCreate: a portrait is missing from the scene");
    return;
  }
  mSex = sex;
  if (Button* submit = mButtonSubmit.Get()) submit->SetInteractable(true);
  if (InputField* input = mNickNameInput.Get()) input->gameObject().SetActive(true);

  const bool left = sex == kMale;
  RawImage* picked = left ? male : female;
  RawImage* other = left ? female : male;
  other->transform().SetLocalScale(mSmallScale);
  picked->transform().SetLocalScale(glm::vec3(1.0f));
  // Drawn last among its siblings, hence over the other portrait where the two overlap.
  picked->gameObject().SetAsLastSibling();

  // The move starts from where the portraits are now, so a pick made while an earlier move is
  // unfinished does not make them jump.
  const glm::vec3 maleFrom = PositionOf(*male);
  const glm::vec3 femaleFrom = PositionOf(*female);
  const glm::vec3 maleTo = left ? mLeftCenter : mLeftTop;
  const glm::vec3 femaleTo = left ? mRightTop : mRightCenter;
  // Unlike the positions, the colours start from fixed values: the picked portrait from dark, the
  // other from white. Each one's start is the other's end, which is why the tween below passes the
  // same two colours in opposite order.
  const glm::vec4 maleColorFrom = left ? mDark : kWhite;
  const glm::vec4 femaleColorFrom = left ? kWhite : mDark;
  // The tween outlives this call, so it holds Refs and looks the portraits up at each step; one
  // destroyed meanwhile is skipped.
  Ref<RawImage> maleRef(male);
  Ref<RawImage> femaleRef(female);
  TweenFloat::Begin(
      gameObject(), [] { return 0.0f; },
      [=](float v) {
        if (RawImage* m = maleRef.Get()) {
          // Picking the male from the corner (-256, 600) puts him at (-128, 537) for v = 0.5 and
          // at the centre (0, 474) for v = 1.
          SetPosition(*m, Blend(maleFrom, maleTo, v));
          m->SetColor(Blend(maleColorFrom, femaleColorFrom, v));
        }
        if (RawImage* f = femaleRef.Get()) {
          SetPosition(*f, Blend(femaleFrom, femaleTo, v));
          f->SetColor(Blend(femaleColorFrom, maleColorFrom, v));
        }
      },
      1.0f, kSelectDuration);

  Button* pickedButton = (left ? mButtonLeftPortrait : mButtonRightPortrait).Get();
  Button* otherButton = (left ? mButtonRightPortrait : mButtonLeftPortrait).Get();
  // The picked portrait stops taking clicks, so it cannot be picked twice in a row; the other one
  // is opened again so that the player can change the choice.
  if (pickedButton) pickedButton->SetInteractable(false);
  picked->SetRaycastTarget(false);
  if (otherButton) otherButton->SetInteractable(true);
  other->SetRaycastTarget(true);
}

void UISystemCharacterCreate::OnButtonSubmit() {
  InputField* input = mNickNameInput.Get();
  // A missing input field reads as an empty nickname, which is not sent.
  const std::string nickname = input ? input->text() : std::string();
  // The button is not interactable before a pick; a call from elsewhere sends no sex 0.
  if (nickname.empty() || mSex == 0) return;
  if (CensorshipTable::HasCensoredPhrase(nickname)) {
    LoginPopup::ShowKeyOK("misc_nickname_input_censored");
    return;
  }
  ServerRequest::CharacterCreate(nickname, mSex);
}

void UISystemCharacterCreate::HandleCharacterCreate(NetReader& reader) {
  // The fields must be read in the order they are sent: result, nickname, sex. All three are read
  // before the result is judged, because the record is updated on a refusal too.
  const int32_t result = reader.ReadI32();
  std::string nickname = StringHelper::ReadStringFromBinary(reader);
  const int16_t sex = reader.ReadI16();
  LocalPlayer::UpdateCharacter(std::move(nickname), sex);
  // Only a negative result is a refusal; 0 and above count as created. After a refusal the
  // callback is not called, and the pick and the typed text stay for another try.
  if (result < 0) {
    LoginPopup::ShowKeyOK("character_nickname_exists");
    return;
  }
  Log::Info("character created (sex {0})", sex);
  if (mOnSuccess) mOnSuccess();
}
