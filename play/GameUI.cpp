#include "play/GameUI.h"

#include <algorithm>

#include "level/DataManager.h"
#include "platform/runtime/Animator.h"
#include "platform/runtime/Tween.h"
#include "play/GamePanelUI.h"
#include "play/LevelPanels.h"
#include "play/pandaSkill.h"
#include "profile/SoundController.h"
#include "ui/PanelFrame.h"

namespace {

// Over the board and the overlay's bars, under the panel stack.
constexpr int kMaskOrder = 560;
// The booster backdrop lies under the booster's own overlay, which carries the tool's icon and
// remark, and only adds a light dim to it: the board must stay clear enough to aim at.
constexpr int kSkillMaskOrder = 510;
constexpr float kSkillMaskAlpha = 0.35f;
// The free swap's icy tint: the picture is see-through itself, the board is still played.
constexpr float kFrozenAlpha = 1;
// Above the panel stack and its mask, so the banner of met targets does not hide the last praise.
constexpr int kWordOrder = 2500;
// Above the banner of met targets, which stands in the middle of the screen.
constexpr float kWordY = 300;
// The word images' own size (art/Img/hud/word_*.svg).
constexpr Vector2 kWordSize{560, 200};

// The trigger also selects the size and tilt of the pop in ShowEffectText. With an empty particle,
// Sparkles returns before it reads underWord or removeAfter.
struct WordLook {
    const char* trigger;
    const char* particle;  // empty for none
    bool underWord;        // the sparkles go under TextEffectObj rather than on the panel
    float removeAfter;     // seconds; the sparkles end with the word's animation
};

// By word, in the order of kWords.
constexpr WordLook kLooks[6] = {
    {"show1", "", false, 0},
    {"show1", "FX_par_great", false, 3},
    {"show1", "FX_par_great", false, 3},
    {"show2", "FX_par_amazing", true, 2},
    {"show2", "FX_par_amazing", true, 2},
    {"show2", "FX_par_wonderful", false, 3},
};

}  // namespace

const std::array<const char*, 6> GameUI::kWords = {"good",    "great",   "nice",
                                                   "perfect", "amazing", "wonderful"};

GameUI::GameUI() {
    for (size_t i = 0; i < kWords.size(); ++i)
        ListImgText[i] = std::string("Img/hud/word_") + kWords[i];
}

// The hook holds this object's pointer, so it must be gone before the object is; a later praise
// would otherwise call into freed memory.
GameUI::~GameUI() {
    SoundController::ShowPraise = nullptr;
}

GameObject* GameUI::Create(GameObject* canvas) {
    GameObject* root = GameObject::Create("GameUI", canvas);
    root->AddComponent<GameUI>();
    return root;
}

void GameUI::Awake() {
    SkillMaskBg = PanelFrame::Image(gameObject, "SkillMaskBg", "Img/ui/mask", {720, 1280}, {},
                                    kSkillMaskOrder);
    SkillMaskBg->SetActive(false);
    BgFrozen =
        PanelFrame::Image(gameObject, "BgFrozen", "Img/hud/bg_frozen", {720, 1280}, {}, kMaskOrder);
    BgFrozen->SetActive(false);
    GameObject* panel = GameObject::Create("Panel", gameObject);
    Text_anim = GameObject::Create("Text_anim", panel);
    Text_anim->localPosition = {0, kWordY, 0};
    Text_anim->AddComponent<SkeletonAnimation>()->art = "Text_anim";
    TextEffectObj = GameObject::Create("TextEffectObj", Text_anim);
    YouWinText =
        PanelFrame::Label(panel, "WINPANEL_youwin", "", 72, {0, kWordY, 0}, LevelPanels::kTitleText,
                          LevelPanels::kTitleOutline, 0.5f, kWordOrder);
    DataManager::SetLanguageFont(YouWinText, LevelPanels::kTitleText, LevelPanels::kTitleOutline,
                                 0.5f, "WINPANEL_youwin", "Public");
    YouWinText->SetActive(false);
    // Installed last, because ShowEffectText uses Text_anim and TextEffectObj without a null
    // check.
    SoundController::ShowPraise = [this](const std::string& key) { ShowEffectText(key); };
}

void GameUI::ShowEffectText(const std::string& key) {
    const auto word = std::find(kWords.begin(), kWords.end(), key);
    if (word == kWords.end()) return;
    const size_t index = static_cast<size_t>(word - kWords.begin());
    const WordLook& look = kLooks[index];
    // Clears the previous word together with sparkles that were placed under it, such as those of
    // "perfect". Sparkles placed on the panel itself stay until their own timer ends.
    for (GameObject* old : TextEffectObj->children()) GameObject::Destroy(old);
    GameObject* image =
        PanelFrame::Image(TextEffectObj, "Word", ListImgText[index], kWordSize, {}, kWordOrder);
    sShownWord = key;
    Text_anim->GetComponent<SkeletonAnimation>()->SetAnimation(0, look.trigger, false);

    // show1 pops the word in; show2 swings it in bigger.
    const bool big = std::string(look.trigger) == "show2";
    // The previous word's sequence must stop here: it would keep scaling the same object, and its
    // closing callback would clear sShownWord while the new word is showing.
    Tweens::Kill(Text_anim);
    Text_anim->localScale = {0.2f, 0.2f, 1};
    Text_anim->localRotation = big ? -12.0f : 0.0f;
    // The scale steps run one after the other and the rotation joins the first: 0.22 s in, 0.12 s
    // to settle, 0.7 s of rest and 0.2 s out, so the callback comes after 1.24 s.
    Tweens::Sequence()
        .Append(Tweens::Scale(Text_anim, big ? 1.25f : 1.1f, 0.22f).SetEase(Ease::OutBack))
        .Join(Tweens::Rotate(Text_anim, 0, 0.22f))
        .Append(Tweens::Scale(Text_anim, 1, 0.12f))
        .AppendInterval(0.7f)
        .Append(Tweens::Scale(Text_anim, 0, 0.2f).SetEase(Ease::InBack))
        .AppendCallback([this, image] {
            GameObject::Destroy(image);
            sShownWord.clear();
        })
        .SetTarget(Text_anim);
    Sparkles(key);
}

// The key must be one of kWords. An unknown one would give index 6, past the end of kLooks;
// ShowEffectText has already turned such keys away.
void GameUI::Sparkles(const std::string& key) {
    const size_t index =
        static_cast<size_t>(std::find(kWords.begin(), kWords.end(), key) - kWords.begin());
    const WordLook& look = kLooks[index];
    if (!*look.particle) return;
    GameObject* parent = look.underWord ? TextEffectObj : gameObject;
    const Vector3 at = look.underWord ? Vector3{} : Vector3{0, kWordY, 0};
    // One order below the word, 699 against 700, so the burst is drawn behind the letters.
    GameObject* burst =
        PanelFrame::Image(parent, look.particle, std::string("Img/hud/") + look.particle,
                          {420, 300}, at, kWordOrder - 1);
    burst->localScale = {0.5f, 0.5f, 1};
    Tweens::Scale(burst, 1.2f, 0.6f).SetEase(Ease::OutQuad);
    // The burst grows for 0.6 s at full strength and then fades for 0.6 s, so it is invisible
    // after 1.2 s, before the removal at 2 or 3 s.
    Tweens::Fade(burst, 0, 0.6f).SetDelay(0.6f);
    GameObject::Destroy(burst, look.removeAfter);
}

void GameUI::OpenSkill() {
    // Stops a fade-out that is still running; its completion would hide the mask just after it was
    // reopened.
    Tweens::Kill(SkillMaskBg);
    SkillMaskBg->SetActive(true);
    SkillMaskBg->sprite->color.a = 0;
    Tweens::Fade(SkillMaskBg, kSkillMaskAlpha, 0.2f).SetEase(Ease::OutSine);
}

// Without animation the mask goes at once. Otherwise it stays active for the 0.2 s fade and is
// switched off on completion, and an OpenSkill in between cancels that.
void GameUI::CloseSkill(bool animate) {
    Tweens::Kill(SkillMaskBg);
    if (!animate) {
        SkillMaskBg->SetActive(false);
        return;
    }
    GameObject* mask = SkillMaskBg;
    Tweens::Fade(mask, 0, 0.2f).SetEase(Ease::InSine).OnComplete([mask] {
        mask->SetActive(false);
    });
}

void GameUI::OpenBgFrozen() {
    Tweens::Kill(BgFrozen);
    BgFrozen->SetActive(true);
    BgFrozen->sprite->color.a = 0;
    Tweens::Fade(BgFrozen, kFrozenAlpha, 0.2f).SetEase(Ease::OutSine);
    if (GamePanelUI::action) GamePanelUI::action->OpenSkill(true);
    if (pandaSkill::action) pandaSkill::action->ClickPanda(true);
}

void GameUI::CloseBgFrozen(bool) {
    if (pandaSkill::action) pandaSkill::action->ClickPanda(false);
    Tweens::Kill(BgFrozen);
    GameObject* mask = BgFrozen;
    Tweens::Fade(mask, 0, 0.2f).SetEase(Ease::InSine).OnComplete([mask] {
        mask->SetActive(false);
    });
    if (GamePanelUI::action) GamePanelUI::action->CloseSkill(true, true);
}
