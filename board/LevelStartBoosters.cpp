/*
 * Brings the chosen boosters onto the board as a level opens: extra moves, a colour bomb, a
 * striped candy and the retry specials. Start raises a busy flag for a computed time and launches
 * five coroutines. A routine whose own flag is unset ends at once; the others wait on the shared
 * hud->delayTime, lower their flag and act. The candy routines then draw a cell, fly a picture to
 * it and look the cell up again before changing its candy. The busy time must be computed first,
 * because the routines clear the flags it is computed from. Choose sets three of those flags from
 * a list of names.
 */
#include "board/LevelStartBoosters.h"

#include <sstream>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CellObj.h"
#include "board/TopObj.h"
#include "level/DataManager.h"
#include "level/LevelManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Tween.h"
#include "play/GamePanelUI.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/PanelFrame.h"

namespace {

// Times are in seconds. The Step values are gaps between starts, not durations: with the three
// pre-level boosters chosen, the bomb starts 0.1 s after the five moves and the striped candy 2 s
// after the bomb.
constexpr float kWindowBase = 0.5f;
constexpr float kWindowEach = 3;
constexpr float kWindowRetry = 1;
constexpr float kFiveMovesStep = 2;
constexpr float kBombStep = 0.1f;
constexpr float kStripedStep = 2;
constexpr float kRetryStep = 0.1f;
constexpr float kFlight = 0.8f;
constexpr float kRetryFlight = 0.5f;
constexpr float kStarFlight = 0.8f;
constexpr float kStarLife = 5;
// Where the star lands: this many canvas units left of the move counter.
constexpr float kStarLeft = 20;
constexpr int kFlightOrder = 600;

struct Flight {
    std::string picture;
    float fromScale;
    float toScale;
    float time;
};

// A copy of the special's picture flies from the world origin to the cell.
Routine FlyToCell(Flight flight, int row, int col) {
    // The target is used only before the wait, for its position at take-off, so a candy that moves
    // during the flight is not followed. Callers must look the cell up again afterwards, as the
    // piece may be gone by then. An empty cell ends the routine without any wait.
    CandyObj* target = BoardGrid::Piece(row, col);
    if (!target) co_return;
    GameObject* copy = GameObject::Create("StartSpecial");
    copy->sortingOrder = kFlightOrder;
    copy->sprite = SpriteVisual{};
    copy->sprite->path = flight.picture;
    copy->sprite->size = {DataManager::CandySzie, DataManager::CandySzie};
    copy->localScale = {flight.fromScale, flight.fromScale, 1};
    GameObject::Destroy(copy, flight.time);
    Tweens::Move(copy, target->gameObject->position(), flight.time);
    Tweens::Scale(copy, flight.toScale, flight.time);
    co_await WaitForSeconds(flight.time);
}

// The candy in the cell once the flight is over: nullptr when it has gone meanwhile.
CandyObj* StillThere(int row, int col) {
    // The test is on whatever occupies the cell now, which may be another candy than the one aimed
    // at. Requiring state NONE keeps the change to a special from cutting into a move or a
    // removal.
    CandyObj* piece = BoardGrid::Piece(row, col);
    if (!piece || piece->candy.State != CandyState::NONE) return nullptr;
    return IsPlainColour(piece->candy.CandyType) ? piece : nullptr;
}

// The colour is read at take-off, giving for example "Img/candy/A_H". The fallback "A" only keeps
// the path well formed for an empty cell, where FlyToCell shows no picture.
std::string StripedPicture(int row, int col, SkillType kind) {
    const CandyObj* piece = BoardGrid::Piece(row, col);
    const char* colour = piece ? ColourKeyOf(piece->candy.CandyType) : "A";
    const char* suffix = kind == SkillType::H_SKILL   ? "_H"
                         : kind == SkillType::V_SKILL ? "_V"
                                                      : "_L";
    return std::string("Img/candy/") + colour + suffix;
}

std::optional<LevelStartBoosters::Cell> DrawCell(const std::vector<LevelStartBoosters::Cell>& cells,
                                                 bool remember) {
    if (cells.empty()) return std::nullopt;
    const LevelStartBoosters::Cell cell =
        cells[LevelStartBoosters::DrawIndex(static_cast<int>(cells.size()))];
    // The cell is stored as soon as it is drawn, not when the special lands: the next routine may
    // call PairedList while this flight is still in the air, and must already look beside this
    // cell.
    if (remember && DataManager::bRetryAdd2Skill) {
        DataManager::SkillRow = cell.first;
        DataManager::SkillCol = cell.second;
    }
    return cell;
}

// The striped or wrapped special that flies in: play2 and the retry help.
Routine PlaceSpecial(SkillType kind, LevelStartBoosters::Cell cell, float time, bool fromStock) {
    const auto [row, col] = cell;
    const Flight flight{StripedPicture(row, col, kind), 3, 1, time};
    co_await FlyToCell(flight, row, col);
    CandyObj* piece = StillThere(row, col);
    if (!piece) co_return;
    // Stock is taken only after the candy was found again, so a flight that ends on a lost target
    // costs nothing. The retry help passes false because it is free.
    if (fromStock) UserManager::DelSkillConut(Put_SkillType::play2);
    piece->ChangeToSkill(kind, false, false, false);
}

// The HUD's own badge, in its canvas beside the move counter.
void ShowFiveBadge(GamePanelUI* hud) {
    GameObject* badge = hud->AddMove5;
    badge->SetActive(true);
    badge->localScale = {0, 0, 1};
    badge->sprite->color.a = 1;
    GameObject* burst = PanelFrame::Image(
        badge->parent(), "fx_addmove", hud->fx_addmove->sprite->path, hud->fx_addmove->sprite->size,
        badge->localPosition, hud->fx_addmove->sortingOrder);
    Tweens::Fade(burst, 0, 0.6f).SetDelay(0.3f);
    GameObject::Destroy(burst, kStarLife);
    Tweens::Fade(badge, 0, 0.5f).SetDelay(1.3f).SetEase(Ease::OutSine);
    // The steps last 0.17 + 0.17 + 0.83 + 0.17 + 0.17 = 1.51 s, so the star leaves while the badge
    // is fading, which runs from 1.3 to 1.8 s.
    Tween flying = Tweens::Sequence();
    flying.Append(Tweens::Scale(badge, 1.5f, 0.17f).SetEase(Ease::OutSine))
        .Append(Tweens::Scale(badge, 1.0f, 0.17f).SetEase(Ease::InSine))
        .AppendInterval(0.83f)
        .Append(Tweens::Scale(badge, 0.8f, 0.17f).SetEase(Ease::OutSine))
        .Append(Tweens::Scale(badge, 2.0f, 0.17f).SetEase(Ease::InSine))
        .SetTarget(badge)
        .OnComplete([hud, badge] {
            UserManager::DelSkillConut(Put_SkillType::play1);
            GameObject* star = GameObject::Create("fx_star_fly");
            star->SetPosition(badge->position());
            star->sortingOrder = kFlightOrder + 1;
            star->sprite = SpriteVisual{};
            star->sprite->path = "Img/skill/star_fly";
            star->sprite->size = {0.6f, 0.6f};
            // The star's life of 5 s must stay longer than its flight of 0.8 s, because the
            // landing callback still uses the object.
            GameObject::Destroy(star, kStarLife);
            GameObject* counter = hud->iMove_Num3;
            Vector3 to = counter->position();
            // The offset is in canvas units and the position in world units, so it is scaled: at a
            // world scale of 0.01, 20 units become 0.2.
            to.x -= kStarLeft * counter->lossyScale().x;
            Tweens::Move(star, to, kStarFlight).SetEase(Ease::InSine).OnComplete([star] {
                star->SetActive(false);
                // The panel is looked up afresh on landing, and the update is skipped if there is
                // none by then.
                if (GamePanelUI* panel = GamePanelUI::action) panel->UpdateMove(5);
            });
        });
}

}  // namespace

void LevelStartBoosters::Start(GamePanelUI& hud) {
    SetbplayGameSkill(hud);
    // With delayTime at 0 and everything chosen, the five waits are 2, 2.1, 4.1, 4.2 and 4.3 s.
    // Changing the launch order changes who waits for whom.
    hud.StartCoroutine(AddFiveMoves(&hud), "LevelStartBoosters.AddFiveMoves");
    hud.StartCoroutine(AddColourBomb(&hud), "LevelStartBoosters.AddColourBomb");
    hud.StartCoroutine(AddStriped(&hud), "LevelStartBoosters.AddStriped");
    hud.StartCoroutine(AddRetrySpecial1(&hud), "LevelStartBoosters.AddRetrySpecial1");
    hud.StartCoroutine(AddRetrySpecial2(&hud), "LevelStartBoosters.AddRetrySpecial2");
}

float LevelStartBoosters::PlayGameSkillTime() {
    // With everything chosen this gives 0.5 + 3 + 3 + 3 + 1 = 10.5 s; with play3 alone, 3.5 s.
    float d = kWindowBase;
    if (DataManager::bSelectPlaySkill3) d += kWindowEach;
    if (DataManager::bSelectPlaySkill2) d += kWindowEach;
    if (DataManager::bSelectPlaySkill1) d += kWindowEach;
    if (DataManager::bRetrySkill1) d += kWindowRetry;
    return d;
}

void LevelStartBoosters::SetbplayGameSkill(GamePanelUI& hud) {
    DataManager::bplayGameSkill = true;
    // The flag falls by time alone, not when the routines end. A longer step or flight therefore
    // needs larger window constants too.
    Tweens::Delay(PlayGameSkillTime(), [] {
        DataManager::bplayGameSkill = false;
    }).SetTarget(hud.gameObject);
}

Routine LevelStartBoosters::AddFiveMoves(GamePanelUI* hud) {
    if (!DataManager::bSelectPlaySkill1) co_return;
    hud->delayTime += kFiveMovesStep;
    // The sum is read once, here, so steps added later by other routines do not lengthen this
    // wait.
    co_await WaitForSeconds(hud->delayTime);
    SoundController::playNow("ui_add_5moves");
    DataManager::bSelectPlaySkill1 = false;
    // The level's move count rises at once, while UpdateMove(5) follows only when the star lands,
    // 1.51 + 0.8 = 2.31 s later.
    LevelManager::ilevelMove += 5;
    LevelManager::ifiveadd = 1;
    ShowFiveBadge(hud);
}

Routine LevelStartBoosters::AddColourBomb(GamePanelUI* hud) {
    if (!DataManager::bSelectPlaySkill3) co_return;
    hud->delayTime += kBombStep;
    co_await WaitForSeconds(hud->delayTime);
    SoundController::playNow("ui_add_shill_c");
    DataManager::bSelectPlaySkill3 = false;
    // The cell is drawn after the wait, from the board as it stands then. If none qualifies, the
    // routine ends with its flag already lowered and no stock taken.
    const auto cell = DrawCell(PairedList(), true);
    if (!cell) co_return;
    // One picture serves every colour here, and it shrinks from 1 to 0.25 rather than from 3 to 1,
    // so this routine builds its own flight instead of using PlaceSpecial.
    const Flight flight{"Img/candy/G", 1, 0.25f, kFlight};
    co_await FlyToCell(flight, cell->first, cell->second);
    CandyObj* piece = StillThere(cell->first, cell->second);
    if (!piece) co_return;
    UserManager::DelSkillConut(Put_SkillType::play3);
    piece->ChangeToSkill(SkillType::C_SKILL, false, false, false);
}

Routine LevelStartBoosters::AddStriped(GamePanelUI* hud) {
    if (!DataManager::bSelectPlaySkill2) co_return;
    hud->delayTime += kStripedStep;
    co_await WaitForSeconds(hud->delayTime);
    SoundController::playNow("ui_add_shill");
    DataManager::bSelectPlaySkill2 = false;
    // A lone striped candy needs no partner beside it, so any qualifying cell will do and the draw
    // is not remembered.
    const auto cell = DrawCell(SingleList(), false);
    if (!cell) co_return;
    // Draws of 0 to 499 give the horizontal kind and 500 upwards the vertical, an even chance.
    const SkillType kind = Random::Range(0, 1000) <= 499 ? SkillType::H_SKILL : SkillType::V_SKILL;
    co_await PlaceSpecial(kind, *cell, kFlight, true);
}

Routine LevelStartBoosters::AddRetrySpecial1(GamePanelUI* hud) {
    if (!DataManager::bRetrySkill1) co_return;
    hud->delayTime += kRetryStep;
    co_await WaitForSeconds(hud->delayTime);
    SoundController::playNow("ui_add_shill");
    DataManager::bRetrySkill1 = false;
    const auto cell = DrawCell(PairedList(), true);
    if (!cell) co_return;
    const SkillType kind = Random::Range(0, 1000) <= 499 ? SkillType::H_SKILL : SkillType::V_SKILL;
    co_await PlaceSpecial(kind, *cell, kRetryFlight, false);
}

Routine LevelStartBoosters::AddRetrySpecial2(GamePanelUI* hud) {
    if (!DataManager::bRetrySkill2) co_return;
    hud->delayTime += kRetryStep;
    co_await WaitForSeconds(hud->delayTime);
    SoundController::playNow("ui_add_shill");
    DataManager::bRetrySkill2 = false;
    // This draw comes 0.1 s after that of special 1, whose flight takes 0.5 s. It relies on the
    // remembered cell, not on the first special having landed.
    const auto cell = DrawCell(PairedList(), true);
    if (!cell) co_return;
    co_await PlaceSpecial(SkillType::L_SKILL, *cell, kRetryFlight, false);
}

bool LevelStartBoosters::Qualifies(int row, int col) {
    // The bounds test comes first, so PairedList may pass neighbours that lie off the board, such
    // as column -1.
    if (!BoardGrid::Contains(row, col) || BoardGrid::Top(row, col) || !BoardGrid::Cell(row, col))
        return false;
    const CandyObj* piece = BoardGrid::Piece(row, col);
    if (!piece || piece->candy.Key == "FM" || piece->candy.Key == "QP") return false;
    return piece->candy.CandyType >= 1 && piece->candy.CandyType <= 5;
}

std::vector<LevelStartBoosters::Cell> LevelStartBoosters::SingleList() {
    std::vector<Cell> cells;
    for (int row = 0; row < BoardGrid::Height(); ++row)
        for (int col = 0; col < BoardGrid::Width(); ++col)
            if (Qualifies(row, col)) cells.emplace_back(row, col);
    return cells;
}

std::vector<LevelStartBoosters::Cell> LevelStartBoosters::PairedList() {
    auto neighbours = [](int row, int col) {
        return std::vector<Cell>{{row + 1, col}, {row - 1, col}, {row, col + 1}, {row, col - 1}};
    };
    std::vector<Cell> cells;
    if (DataManager::SkillRow == -1) {
        for (const Cell& cell : SingleList())
            for (const auto& [r, c] : neighbours(cell.first, cell.second))
                if (Qualifies(r, c)) {
                    // The break lists a cell once, however many of its neighbours qualify.
                    cells.push_back(cell);
                    break;
                }
        return cells;
    }
    // For a remembered cell (3, 4) the candidates are (4, 4), (2, 4), (3, 5) and (3, 3). The
    // result can be empty even when other cells of the board qualify; the special is then not
    // placed.
    for (const auto& [r, c] : neighbours(DataManager::SkillRow, DataManager::SkillCol))
        if (Qualifies(r, c)) cells.emplace_back(r, c);
    return cells;
}

int LevelStartBoosters::DrawIndex(int count) {
    // DrawCell turns an empty list away first, so the 0 given for a count of one or less is a
    // valid index there.
    return count <= 1 ? 0 : Random::Range(0, count - 1);
}

std::optional<LevelStartBoosters::Fault> LevelStartBoosters::Choose(const std::string& list) {
    struct Choice {
        const char* name;
        int number;
        bool& chosen;
    };
    // The number is used twice: as it stands in the lock key, and less 8 as the stock index. For
    // play2 these are "DB_SkillOpen_10" and 2. The reference member makes a write to `chosen` set
    // the DataManager flag itself.
    Choice choices[] = {{"play1", 9, DataManager::bSelectPlaySkill1},
                        {"play2", 10, DataManager::bSelectPlaySkill2},
                        {"play3", 11, DataManager::bSelectPlaySkill3}};
    // Every name is read before any is chosen, so a list written wrong chooses nothing.
    std::vector<Choice*> named;
    std::istringstream names(list);
    // An empty list yields no name, so nothing is chosen and no fault is returned. A gap as in
    // "play1,,play2" gives an empty name and a usage fault, while a comma at the very end is
    // accepted.
    for (std::string name; std::getline(names, name, ',');) {
        Choice* choice = nullptr;
        for (Choice& c : choices)
            if (name == c.name) choice = &c;
        if (!choice) return Fault{true, "--boosters: '" + name + "' is not play1, play2 or play3"};
        named.push_back(choice);
    }
    for (const Choice* choice : named) {
        const std::string name = choice->name;
        // A stored 1 means locked; a key that was never stored reads as 0 and counts as open.
        if (DataManager::GetDBKey("DB_SkillOpen_" + std::to_string(choice->number), 0) == 1)
            return Fault{false, "booster " + name + " is locked"};
        if (UserManager::getSkill_play(choice->number - 8) < 1)
            return Fault{false, "booster " + name + " is out of stock"};
    }
    // Reached only when each name passed both tests, so the choice is all or nothing. A repeated
    // name just sets its flag again.
    for (Choice* choice : named) choice->chosen = true;
    return std::nullopt;
}
