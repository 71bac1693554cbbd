/*
 * Builds the title screen: a background, a banner carrying the title, floating sweets, a twinkling
 * sparkle and a play button. Register stores a builder under the scene's name, and Build creates
 * the objects and starts their endless animations. The button's callbacks change the title text on
 * press and release, and a click calls openLevel with level 1 after a short delay.
 */
#include "app/FirstScene.h"

#include "platform/runtime/Audio.h"
#include "platform/runtime/Button.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scenes.h"
#include "platform/runtime/Tween.h"

namespace {

constexpr float kPressedScale = 0.88f;
// The title answers before the level starts, so the press is seen.
constexpr float kStartDelay = 0.35f;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// The sprite has to be assigned before its path is written through it.
GameObject* Sprite(const std::string& name, const std::string& path, Vector3 at, int order,
                   GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    go->sortingOrder = order;
    go->sprite = SpriteVisual{};
    go->sprite->path = path;
    return go;
}

// Gives every text the same outline; Build then overrides its colour for the button label and its
// width for the hint.
GameObject* Text(const std::string& name, const std::string& text, int size, Vector3 at, int order,
                 GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->localPosition = at;
    go->sortingOrder = order;
    go->text = TextVisual{};
    go->text->text = text;
    go->text->fontSize = size;
    go->text->outlineWidth = 0.4f;
    go->text->outlineColor = Rgb(96, 18, 64);
    return go;
}

// Each sweet bobs on its own beat and one of them spins, so the screen never stands still.
void FloatSweets() {
    struct Sweet {
        const char* path;
        Vector3 at;
        float bob, period, delay, spin;
    };
    const Sweet sweets[] = {
        {"Img/title/candy1", {-2.2f, 0.9f, 0}, 0.25f, 1.6f, 0.0f, 0},
        {"Img/title/candy2", {0.0f, 1.3f, 0}, 0.3f, 1.9f, 0.4f, 0},
        {"Img/title/candy3", {2.2f, 0.7f, 0}, 0.2f, 1.4f, 0.8f, 360},
    };
    int n = 0;
    for (const Sweet& s : sweets) {
        GameObject* go = Sprite("Sweet" + std::to_string(++n), s.path, s.at, 5);
        // One loop is a single stroke, up or back, so it takes half the period: the first sweet
        // rises from 0.9 to 1.15 in 0.8 seconds and sinks again in the next 0.8.
        Tweens::LocalMoveY(go, s.at.y + s.bob, s.period / 2)
            .SetEase(Ease::InOutSine)
            .SetDelay(s.delay)
            .SetLoops(-1, LoopType::Yoyo);
        // A full turn of 360 ends where it began, so the restart of the loop does not show.
        if (s.spin != 0) Tweens::Rotate(go, s.spin, 4).SetEase(Ease::Linear).SetLoops(-1);
    }
}

// A sparkle pops up somewhere around the title now and then.
Routine Twinkle(GameObject* sparkle) {
    while (true) {
        co_await WaitForSeconds(0.9);
        sparkle->localPosition = {Random::Range(-2.8f, 2.8f), Random::Range(2.6f, 4.6f), 0};
        // The last round left the sparkle at full size and faded out, so both are reset before it
        // pops up again.
        sparkle->localScale = {0, 0, 1};
        sparkle->sprite->color.a = 1;
        Tweens::Scale(sparkle, 1, 0.25f).SetEase(Ease::OutBack);
        Tweens::Rotate(sparkle, sparkle->localRotation + 90, 0.6f);
        co_await WaitForSeconds(0.3);
        // Starts once the 0.25 second pop is over and ends together with the 0.6 second turn. The
        // next round moves the sparkle 0.9 seconds from here, when it has long faded.
        Tweens::Fade(sparkle, 0, 0.3f);
    }
}

void Build(const std::function<void(int)>& openLevel) {
    Audio::PlayMusic("music_map");
    Sprite("Background", "Img/title/bg", {0, 0, 0}, -10);

    GameObject* banner = Sprite("Banner", "Img/title/banner", {0, 3.6f, 0}, 0);
    GameObject* title = Text("Title", FirstScene::kTitle, 84, {0, 0.1f, 0}, 1, banner);
    title->text->color = Rgb(255, 246, 214);
    Tweens::Scale(banner, 1.04f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

    GameObject* sparkle = Sprite("Sparkle", "Img/title/sparkle", {0, 4, 0}, 6);
    // Hidden until the first round of Twinkle, which begins by waiting.
    sparkle->sprite->color.a = 0;
    sparkle->StartCoroutine(Twinkle(sparkle), "Twinkle");

    FloatSweets();

    GameObject* button = Sprite("PlayButton", "Img/title/button", {0, -3.0f, 0}, 10);
    button->touch = TouchArea{{3.6f, 1.3f}, {0, 0.02f}, true};
    Text("Label", "Play", 60, {0, 0.06f, 0}, 11, button)->text->outlineColor = Rgb(20, 90, 20);
    auto* behaviour = button->AddComponent<Button>();
    behaviour->pressedScale = kPressedScale;
    // The callbacks hold a Ref and test it before use, so a press or release with the title gone
    // changes no text.
    Ref<GameObject> titleRef = title;
    behaviour->onPress = [titleRef] {
        Audio::Play("button");
        if (titleRef) titleRef->text->text = FirstScene::kTitlePressed;
    };
    behaviour->onRelease = [titleRef](bool onButton) {
        // Letting go away from the button brings back the normal title.
        if (titleRef) titleRef->text->text = onButton ? FirstScene::kTitleGo : FirstScene::kTitle;
    };
    behaviour->onClick = [openLevel, button] {
        // The inner function takes its own copy of openLevel, because it runs after the click
        // handler has returned.
        Tweens::Delay(kStartDelay, [openLevel] { openLevel(1); }).SetTarget(button);
    };

    GameObject* hint = Text("Hint", "Swap sweets, match three!", 34, {0, -4.6f, 0}, 1);
    hint->text->outlineWidth = 0;
    hint->text->color = Rgb(120, 40, 90);
}

}  // namespace

void FirstScene::Register(std::function<void(int)> openLevel) {
    // The builder keeps a copy, since the parameter is gone by the time it runs. openLevel must
    // hold a function: an empty one would throw only when the button's delay ends.
    Scenes::Register(kName, [openLevel] { Build(openLevel); });
}
