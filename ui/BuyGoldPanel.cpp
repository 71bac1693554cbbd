/*
 * Builds and runs the gold shop. BuildTemplate creates the named children with empty texts, Awake
 * finds them again by those names, and InitUI fills them from RewardTables and connects the
 * buttons. The two kinds of goods take different paths: a coin pack passes its product id to
 * PayManager::Pay, while a bundle is paid from the gold balance and granted through
 * PayManager::PayGive. The names used by the builders and the lookups must stay the same, or the
 * lookups find nothing to fill.
 */
#include "ui/BuyGoldPanel.h"

#include "level/DataManager.h"
#include "level/RewardTables.h"
#include "profile/UserManager.h"
#include "ui/MapController.h"
#include "ui/PanelFrame.h"
#include "ui/PayManager.h"
#include "ui/Toast.h"

namespace {

constexpr float kPackWidth = 560;
constexpr float kPackHeight = 104;
constexpr float kFirstPackY = 330;
constexpr float kPackStep = 112;
constexpr float kBundlesTitleY = -318;
constexpr float kBundleY = -448;
constexpr float kBundleStep = 190;
constexpr int kOrder = 10;

Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// Shared by BuildPack and SetAllMemberValue so that both use the same name. The index counts from
// 1, like the table rows.
std::string PackName(int index) {
    return "Pack" + std::to_string(index);
}

GameObject* BuildPack(GameObject* root, int index) {
    // Rows run downwards: pack 1 is at y 330, pack 2 at 218, pack 3 at 106.
    const float y = kFirstPackY - kPackStep * static_cast<float>(index - 1);
    GameObject* pack = PanelFrame::Image(root, PackName(index), "Img/shop/pack_row",
                                         {kPackWidth, kPackHeight}, {0, y, 0}, kOrder);
    PanelFrame::Image(pack, "Icon", "", {96, 80}, {-215, 0, 0}, kOrder + 1);
    PanelFrame::Label(pack, "Sremark", "", 40, {-85, 14, 0}, Rgb(255, 230, 90), Rgb(122, 44, 6),
                      0.5f, kOrder + 2);
    PanelFrame::Label(pack, "GBnumberText", "", 26, {-85, -26, 0}, Rgb(255, 255, 255),
                      Rgb(34, 96, 10), 0.4f, kOrder + 2);
    GameObject* lives = PanelFrame::Image(pack, "LiveObj", "Img/ShowIcon/boosters_icon_8", {50, 50},
                                          {30, 14, 0}, kOrder + 2);
    PanelFrame::Label(lives, "LivenumberText", "", 26, {0, -36, 0}, Rgb(255, 255, 255),
                      Rgb(140, 12, 30), 0.4f, kOrder + 3);
    GameObject* price =
        PanelFrame::TextButton(pack, "MMoney", "", PanelFrame::Style::Primary, {175, 0, 0});
    price->sprite->size = {190, 80};
    // The touch area is kept a little smaller than the drawn button, 180 x 72 inside 190 x 80.
    price->touch->size = {180, 72};
    price->Find("Text")->text->fontSize = 36;
    price->Find("Text")->text->maxWidth = 160;
    PanelFrame::Image(pack, "SaleObj", "Img/shop/sale", {84, 56}, {-250, 36, 0}, kOrder + 4);
    // InitUI fetches this component from every pack, so it must be added here.
    pack->AddComponent<BuyGoldeUI_Lgold>();
    return pack;
}

GameObject* BuildBundle(GameObject* root, int i) {
    // Centres the three cards on the board: x is -190, 0 and 190 for i = 0, 1 and 2.
    const Vector3 at{(static_cast<float>(i) - 1) * kBundleStep, kBundleY, 0};
    GameObject* card = PanelFrame::Image(root, std::string("Bundle_") + BuyGoldPanel::kBundles[i],
                                         "Img/shop/bundle", {180, 200}, at, kOrder);
    PanelFrame::Label(card, "Name", "", 24, {0, 78, 0}, Rgb(255, 255, 255), Rgb(122, 44, 6), 0.4f,
                      kOrder + 1)
        ->text->maxWidth = 164;
    GameObject* items = GameObject::Create("Items", card);
    items->localPosition = {0, 18, 0};
    GameObject* buy =
        PanelFrame::TextButton(card, "Buy_Button", "", PanelFrame::Style::Primary, {0, -64, 0});
    buy->sprite->size = {160, 64};
    buy->touch->size = {150, 58};
    buy->Find("Text")->text->fontSize = 30;
    // Moved right of centre to leave room for the coin on the left.
    buy->Find("Text")->localPosition = {18, 4, 0};
    PanelFrame::Image(buy, "Coin", "Img/ui/coin", {36, 36}, {-44, 4, 0}, buy->sortingOrder + 2);
    return card;
}

}  // namespace

// Splits the remark into coins and bonus that add up to it: 660 becomes 600 and 60, 8800 becomes
// 8000 and 800. A remark not listed shows zeros. These are display texts only; the purchase goes
// by product id.
BuyGoldeUI_Lgold::Shown BuyGoldeUI_Lgold::ShownFor(int remark) {
    switch (remark) {
        case 100:
            return {"100", "0", "0H"};
        case 330:
            return {"300", "30", "0H"};
        case 660:
            return {"600", "60", "0.5H"};
        case 1320:
            return {"1200", "120", "1H"};
        case 4400:
            return {"4000", "400", "2H"};
        case 8800:
            return {"8000", "800", "5H"};
        default:
            return {"0", "0", "0H"};
    }
}

void BuyGoldeUI_Lgold::InitGoldUI(int row) {
    index = row;
    const auto pack = RewardTables::CoinPackRow(row);
    // Hides a pack without a row. Its productId is then not filled in, and Pay does nothing while
    // it is empty.
    gameObject->SetActive(pack.has_value());
    if (!pack) return;
    productId = pack->productId;
    const Shown shown = ShownFor(pack->remark);
    gameObject->Find("Sremark")->text->text = shown.coins;
    gameObject->Find("GBnumberText")->text->text = "+" + shown.bonus;
    // Compared as text, so "0" here and "0H" below must match the strings of ShownFor exactly. A
    // pack of 100 therefore shows neither a "+0" nor a life icon.
    gameObject->Find("GBnumberText")->SetActive(shown.bonus != "0");
    gameObject->Find("LiveObj/LivenumberText")->text->text = shown.lives;
    gameObject->Find("LiveObj")->SetActive(shown.lives != "0H");
    gameObject->Find("Icon")->sprite->path = "Img/shop/gold_" + std::to_string(pack->iconType);
    gameObject->Find("SaleObj")->SetActive(pack->sale);
    // The local store has no price list: the table's price is shown.
    gameObject->Find("MMoney/Text")->text->text = pack->EnglishiMoney;
    PanelFrame::OnClick(gameObject->Find("MMoney"), "Pay", [this] { Pay(); });
}

void BuyGoldeUI_Lgold::Pay() {
    if (!productId.empty()) PayManager::Pay(productId);
}

void BuyGoldPanelBase::Awake() {
    Guarded([this] {
        // The lookup has to come first, because InitUI works on the references kept in detail.
        SetAllMemberValue();
        InitUI();
    });
}

void BuyGoldPanelBase::SetAllMemberValue() {
    // Packs count from 1 in their names and table rows but from 0 in the array. The array has six
    // places, so kCoinPacks must not exceed that.
    for (int i = 1; i <= RewardTables::kCoinPacks; ++i)
        detail.packs[i - 1] = gameObject->Find(PackName(i));
    for (size_t i = 0; i < BuyGoldPanel::kBundles.size(); ++i)
        detail.bundles[i] = gameObject->Find(std::string("Bundle_") + BuyGoldPanel::kBundles[i]);
    detail.GoldText = gameObject->Find("Gold/Text");
    detail.S_CloseButton = gameObject->Find("Board/S_CloseButton");
}

BuyGoldPanel::~BuyGoldPanel() {
    // Another shop may have taken over the static pointer in its own InitUI; only the current
    // holder clears it.
    if (panel == this) panel = nullptr;
}

void BuyGoldPanel::InitUI() {
    panel = this;
    DataManager::SetLanguageFont(gameObject->Find("Board/Ribbon/Text"), Rgb(255, 252, 240),
                                 Rgb(122, 44, 6), 0.5f, "BuyGold_title", "Public");
    DataManager::SetLanguageFont(gameObject->Find("BundlesTitle"), Rgb(110, 36, 84),
                                 Rgb(255, 255, 255), 0, "BuyGold_Bundles", "Public");
    for (int i = 1; i <= RewardTables::kCoinPacks; ++i)
        detail.packs[i - 1]->GetComponent<BuyGoldeUI_Lgold>()->InitGoldUI(i);
    for (size_t i = 0; i < kBundles.size(); ++i) InitBundle(detail.bundles[i].get(), kBundles[i]);
    PanelFrame::OnClick(detail.S_CloseButton.get(), [this] { OnS_CloseButton(); });
    // Fills in the balance straight away instead of leaving the label empty until the first
    // update.
    OnUpdate();
}

void BuyGoldPanel::InitBundle(GameObject* card, const std::string& key) {
    const auto bundle = RewardTables::BundleRow(key);
    // A bundle without a row hides its whole card and gets no buy handler.
    card->SetActive(bundle.has_value());
    if (!bundle) return;
    DataManager::SetLanguageFont(card->Find("Name"), Rgb(255, 255, 255), Rgb(122, 44, 6), 0.4f,
                                 bundle->nameKey, "Public");
    GameObject* items = card->Find("Items");
    // Up to three a line, two lines.
    const size_t shown = std::min<size_t>(bundle->prizes.size(), 6);
    // With no prizes this is 0, but the loop then doesn't run, so i % perLine never divides by
    // zero.
    const size_t perLine = std::min<size_t>(shown, 3);
    for (size_t i = 0; i < shown; ++i) {
        // Columns are centred on the first line's width. Two prizes sit at x -27 and 27 with y 0.
        // Five fill -54, 0 and 54 at y 22, and the last two take -54 and 0 at y -22, so a short
        // second line starts at the left.
        const float x = (static_cast<float>(i % perLine) - (perLine - 1) / 2.0f) * 54;
        const float y = shown > 3 ? (i < 3 ? 22.0f : -22.0f) : 0.0f;
        GameObject* icon = PanelFrame::Image(items, "Item" + std::to_string(i),
                                             MapController::RewardIcon(bundle->prizes[i].id),
                                             {44, 44}, {x, y, 0}, card->sortingOrder + 1);
        PanelFrame::Label(icon, "Count", "x" + std::to_string(bundle->prizes[i].count), 20,
                          {14, -14, 0}, Rgb(255, 255, 255), Rgb(122, 44, 6), 0.5f,
                          card->sortingOrder + 2);
    }
    GameObject* buy = card->Find("Buy_Button");
    buy->Find("Text")->text->text = std::to_string(bundle->money);
    // The key is captured by value: InitUI passes a temporary string that is gone by the time the
    // button is pressed.
    PanelFrame::OnClick(buy, ("Buy_" + key).c_str(), [this, key] { Buy(key); });
}

void BuyGoldPanel::OnUpdate() {
    detail.GoldText->text->text = std::to_string(UserManager::getGold());
}

// Reads the row again, so the check, the charge and the grant all go by the same key and current
// price.
void BuyGoldPanel::Buy(const std::string& key) {
    const auto bundle = RewardTables::BundleRow(key);
    if (!bundle) return;
    // A balance equal to the price is enough: 100 gold buys a bundle costing 100.
    if (UserManager::getGold() < bundle->money) {
        Toast::Show("Gold_Less");
        return;
    }
    UserManager::delGold(bundle->money);
    PayManager::PayGive(key);
    // Comes after both the charge and the grant, so the map is refreshed with their results.
    MapController::RefreshMap();
}

// The order passed to the children decides the layering: pack rows and cards at kOrder, their
// icons and texts above.
GameObject* BuyGoldPanel::BuildTemplate(GameObject* parent) {
    GameObject* root = GameObject::Create("BuyGoldPanel", parent);
    GameObject* board = PanelFrame::Board(root, kBoardHeight);
    PanelFrame::Ribbon(board, kBoardHeight, "");
    PanelFrame::CloseButton(board, kBoardHeight);
    GameObject* gold =
        PanelFrame::Image(root, "Gold", "Img/ui/coin", {56, 56}, {-40, 436, 0}, kOrder);
    PanelFrame::Label(gold, "Text", "", 36, {70, 0, 0}, Rgb(255, 230, 90), Rgb(122, 44, 6), 0.5f,
                      kOrder + 1);
    for (int i = 1; i <= RewardTables::kCoinPacks; ++i) BuildPack(root, i);
    PanelFrame::Label(root, "BundlesTitle", "", 34, {0, kBundlesTitleY, 0}, Rgb(110, 36, 84),
                      Rgb(255, 255, 255), 0, kOrder)
        ->text->maxWidth = 540;
    for (size_t i = 0; i < kBundles.size(); ++i) BuildBundle(root, static_cast<int>(i));
    // Added last, once all the children exist that Awake looks up by name.
    root->AddComponent<BuyGoldPanel>();
    return root;
}
