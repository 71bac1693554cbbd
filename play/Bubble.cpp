#include "play/Bubble.h"

#include "play/PassLevel.h"

namespace {

constexpr float kIconSize = 0.62f;
constexpr int kNumberSize = 30;
// Drawn over the overlay's bar, under the panels.
constexpr int kOrder = 520;

const Color kFace{1, 1, 1, 1};
const Color kOutline{122 / 255.0f, 44 / 255.0f, 6 / 255.0f, 1};

}  // namespace

void Bubble::Awake() {
    BubbleSprite = GameObject::Create("BubbleSprite", gameObject);
    BubbleSprite->sprite = SpriteVisual{};
    BubbleSprite->sprite->size = {kIconSize, kIconSize};
    BubbleSprite->sortingOrder = kOrder;

    Number1 = GameObject::Create("Number1", gameObject);
    Number1->localPosition = {0.3f, -0.26f, 0};
    Number1->text = TextVisual{};
    Number1->text->fontSize = kNumberSize;
    Number1->text->color = kFace;
    Number1->text->outlineColor = kOutline;
    Number1->text->outlineWidth = 0.5f;
    Number1->sortingOrder = kOrder + 2;

    DoneMark = GameObject::Create("DoneMark", gameObject);
    DoneMark->localPosition = {0.3f, -0.24f, 0};
    DoneMark->sprite = SpriteVisual{};
    DoneMark->sprite->path = "Img/ui/target_done";
    DoneMark->sprite->size = {0.34f, 0.34f};
    DoneMark->sortingOrder = kOrder + 2;
    DoneMark->SetActive(false);
}

void Bubble::SetBubbleStyle(const std::string& _key, ObjType) {
    key = _key;
    BubbleSprite->sprite->path = PassLevel::getNewSprite(key);
    gameObject->localScale = {1, 1, 1};
}

void Bubble::SetBubbleNumber(int n) {
    value = n;
    const bool done = n <= 0;
    Number1->SetActive(!done);
    DoneMark->SetActive(done);
    Number1->text->text = std::to_string(done ? 0 : n);
}

GameObject* Bubble::Create(GameObject* parent) {
    GameObject* counter = GameObject::Create("TargetNumObj", parent);
    counter->AddComponent<Bubble>();
    return counter;
}
