/*
 * Builds and updates one target counter from an icon sprite and three digit sprites. Create
 * attaches the component and Awake makes the child objects; the two setters then change only
 * paths, positions and visibility, so they need Awake to have run.
 */
#include "play/Bubble.h"

#include "level/DataManager.h"
#include "level/Decimal.h"
#include "platform/runtime/Resources.h"
#include "play/PassLevel.h"

namespace {

constexpr float kIconSize = 0.62f;
constexpr Vector2 kDigitSize{0.22f, 0.29f};
constexpr float kDigitStep = 0.17f;
// The digits sit at the icon's lower right, right-aligned on this point.
constexpr float kDigitsRight = 0.46f;
constexpr float kDigitsY = -0.24f;
// Drawn over the overlay's bar, under the panels.
constexpr int kOrder = 520;

GameObject* Digit(GameObject* parent, const char* name) {
    GameObject* digit = GameObject::Create(name, parent);
    digit->sprite = SpriteVisual{};
    digit->sprite->size = kDigitSize;
    digit->sortingOrder = kOrder + 2;
    return digit;
}

}  // namespace

Bubble::Bubble() {
    for (int d = 0; d < 10; ++d) LNumber[d] = "Img/hud/num_" + std::to_string(d);
    LNumber[10] = "Img/ui/target_done";
}

void Bubble::Awake() {
    BubbleSprite = GameObject::Create("BubbleSprite", gameObject);
    BubbleSprite->sprite = SpriteVisual{};
    BubbleSprite->sprite->size = {kIconSize, kIconSize};
    BubbleSprite->sortingOrder = kOrder;
    Number1 = Digit(gameObject, "Number1");
    Number2 = Digit(gameObject, "Number2");
    Number3 = Digit(gameObject, "Number3");
}

std::string Bubble::IconOf(const std::string& key, ObjType objType) {
    if (objType != ObjType::ICE) return PassLevel::getNewSprite(key);
    int r = 0;
    if (auto row = DataManager::dDataIce.find(key); row != DataManager::dDataIce.end())
        if (auto value = row->second.find("resType"); value != row->second.end())
            r = Decimal::Parse(value->second).value_or(0);
    // Turns resType into a picture number: below 12 gives picture 1, 12 to 22 gives picture 12,
    // and a larger value gives its own number, so 25 reads Img/ice/25. A missing row or a value
    // that does not parse counts as 0 and gives picture 1.
    const int i = r < 12 ? 0 : (r <= 22 ? 11 : r - 1);
    const std::string path = "Img/ice/" + std::to_string(i + 1);
    return Resources::ImageFile(path).empty() ? "Img/board/placeholder_piece" : path;
}

void Bubble::SetBubbleStyle(const std::string& _key, ObjType objType) {
    key = _key;
    BubbleSprite->sprite->path = IconOf(key, objType);
    gameObject->localScale = {1, 1, 1};
}

void Bubble::SetBubbleNumber(int n) {
    value = n;
    GameObject* places[] = {Number1, Number2, Number3};
    if (n <= 0) {
        Number1->sprite->path = LNumber[10];
        // The done mark takes the place a single digit would have.
        Number1->localPosition = {kDigitsRight - kDigitStep / 2, kDigitsY, 0};
        Number1->SetActive(true);
        Number2->SetActive(false);
        Number3->SetActive(false);
        return;
    }
    // Three places can show at most 999, while value keeps the real count.
    const std::string digits = std::to_string(n > 999 ? 999 : n);
    const int count = static_cast<int>(digits.size());
    for (int i = 0; i < 3; ++i) {
        GameObject* place = places[i];
        place->SetActive(i < count);
        if (i >= count) continue;
        place->sprite->path = LNumber[digits[i] - '0'];
        // Counts places from the right, each digit centred in its step: for 42 the 4 lands at 0.46
        // - 0.17 * 1.5 = 0.205 and the 2 at 0.46 - 0.17 * 0.5 = 0.375.
        const float x = kDigitsRight - kDigitStep * (static_cast<float>(count - i) - 0.5f);
        place->localPosition = {x, kDigitsY, 0};
    }
}

GameObject* Bubble::Create(GameObject* parent) {
    GameObject* counter = GameObject::Create("TargetNumObj", parent);
    counter->AddComponent<Bubble>();
    return counter;
}
