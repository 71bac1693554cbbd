/*
 * Loads the game's data tables and config into static storage once, then answers lookups for text,
 * fonts, board positions, saved values and challenge progress. LocalStaticLoadData fills the
 * tables listed by Tables() and then builds the key cache from four of them, so it has to run
 * before lookups that read a table. LoadLanguage or ChangeLanguage picks the current language and
 * font, which LanguageText and SetLanguageFont then use. Saved values bypass the tables and go
 * straight to the key-value store.
 */
#include "level/DataManager.h"

#include <optional>
#include <utility>

#include "level/DataError.h"
#include "level/Decimal.h"
#include "level/JsonText.h"
#include "level/TableReader.h"
#include "level/TextAdjustment.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"

namespace {

struct TableSlot {
    const char* name;
    DataTable* table;
};

// Start-up reads the tables in this order.
const std::vector<TableSlot>& Tables() {
    // Each entry points at the static table itself, so assigning through the pointer replaces what
    // the rest of the game reads.
    static const std::vector<TableSlot> tables = {
        {"BuyGold", &DataManager::dDataBuyGold},
        {"Level1", &DataManager::dDataLevel1},
        {"Level1_1", &DataManager::dDataLevel1_1},
        {"Level2", &DataManager::dDataLevel2},
        {"Level2_1", &DataManager::dDataLevel2_1},
        {"BuyDaojuChina", &DataManager::dDataBuyDaojuChina},
        {"BuyDaoJuGoogle", &DataManager::dDataBuyDaoJuGoogle},
        {"levelSelect", &DataManager::dDatalevelSelect},
        {"GameSub", &DataManager::dDataGameSub},
        {"Language", &DataManager::dDataLanguage},
        {"GameObj", &DataManager::dDataGameObj},
        {"Audio", &DataManager::dDataAudio},
        {"GameTop", &DataManager::dDataGameTop},
        {"GameBarrier", &DataManager::dDataGameBarrier},
        {"GamePush", &DataManager::dDataGamePush},
        {"PayGold", &DataManager::dDataPayGold},
        {"PayGoldChina", &DataManager::dDataPayGoldChina},
        {"GameActivity", &DataManager::dDataGameActivity},
        {"GameTransfer", &DataManager::dDataGameTransfer},
        {"Ice", &DataManager::dDataIce},
        {"skill", &DataManager::dDataSkill},
        {"MapBtnConf", &DataManager::dDataMapBtnConf},
        {"zhuanpan", &DataManager::dDatazhuanpan},
        {"WinStartReward", &DataManager::dDataWinStartReward},
        {"zhuanpanMoney", &DataManager::dDatazhuanpanMoney},
        {"Challenge", &DataManager::dDataChallenge},
        {"Sign", &DataManager::dDataSign},
        {"Signchina", &DataManager::dDataSignchina},
        {"VipDay", &DataManager::dDataVipDay},
        {"GameGuide", &DataManager::dDataGameGuide},
        {"TreasureBox", &DataManager::dDataTreasureBox},
        {"AwardCatalogue", &DataManager::dDataAwardCatalogue},
    };
    return tables;
}

// Files each key under the table it came from. The first table to claim a key keeps it; an empty
// key or one already filed is logged and skipped, so the order of the calls decides who wins.
void IndexKeys(const DataTable& table, dDataType type, const std::string& message) {
    for (const auto& [key, row] : table) {
        if (key.empty() || DataManager::htDataCache.count(key)) {
            Log::Write(message + key);
            continue;
        }
        DataManager::htDataCache.emplace(key, type);
    }
}

// The shift that the text adjustments last added to a text object, so that setting the text
// again (another language, the same panel reopened) moves it from where its screen put it.
class AppliedTextShift final : public Behaviour {
  public:
    // Held in the units of localPosition, already scaled from pixels, so it can be subtracted
    // exactly as it was added.
    Vector3 shift;
};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement is never scanned again. `from`
    // must not be empty: it would match at every position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

Color Palette(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// A saved choice wins over the device locale; a saved name that matches no language is logged and
// then treated like no choice.
LanguageType ChosenLanguage() {
    const std::string saved = DataManager::GetDBKey("DB_language", std::string());
    if (!saved.empty()) {
        if (std::optional<LanguageType> type = FindLanguageType(saved)) return *type;
        Log::Write("DB_language holds no language of the game: \"" + saved +
                   "\"; the device language is used");
    }
    return LanguageOfLocale(Device::Locale());
}

// Takes the previous shift off before adding the new one, so repeated calls do not add up. With
// 0.5 units per pixel, a shift of 10 pixels moves the object by 5; the next call first takes those
// 5 back. The object must have a text, which SetLanguageFont checks.
void ApplyAdjustment(GameObject* object, const std::string& key, const std::string& FontIndex) {
    auto* applied = object->GetComponent<AppliedTextShift>();
    if (applied) object->localPosition = object->localPosition - applied->shift;
    std::optional<TextAdjustment> adjust =
        TextAdjustment::For(DataManager::LanguageTp, key, FontIndex);
    if (!adjust) {
        // The old shift has just been taken off; left in place, it would be subtracted a second
        // time by the next call.
        if (applied) applied->shift = {};
        return;
    }
    TextVisual& text = *object->text;
    if (adjust->fontSize) text.fontSize = *adjust->fontSize;
    if (adjust->outlineWidth) text.outlineWidth = *adjust->outlineWidth;
    if (adjust->characterSpacing) text.characterSpacing = *adjust->characterSpacing;
    if (adjust->lineSpacing) text.lineSpacing = *adjust->lineSpacing;
    if (!applied) applied = object->AddComponent<AppliedTextShift>();
    applied->shift = {adjust->shift.x * text.unitsPerPixel, adjust->shift.y * text.unitsPerPixel,
                      0};
    object->localPosition = object->localPosition + applied->shift;
}

}  // namespace

std::vector<std::string> DataManager::TableNames() {
    std::vector<std::string> names;
    for (const TableSlot& slot : Tables()) names.push_back(slot.name);
    return names;
}

// isLoad is cleared only after everything is read and stored, so a call that throws a DataError
// can be repeated, while a call after a success returns at once.
void DataManager::LocalStaticLoadData() {
    if (!isLoad) return;
    RunSystem = 1;
    isLocalPackage = false;
    // Read everything before storing anything, so a broken table leaves no table half replaced.
    std::vector<DataTable> loaded;
    for (const TableSlot& slot : Tables()) loaded.push_back(LoadData("", slot.name, false, ""));
    std::optional<std::string> config = Resources::LoadText("Data/Config");
    if (!config) throw DataError("Data/Config: the JSON resource is missing");
    nlohmann::ordered_json settings = ParseConfig(*config);
    // loaded was filled by walking Tables() in order, so index i means the same table in both.
    for (size_t i = 0; i < loaded.size(); ++i) *Tables()[i].table = std::move(loaded[i]);
    dConfig = std::move(settings);
    isLoad = false;
    // The key cache and the volumes read the stored tables, so both have to come after the moves
    // above.
    initKeyCache();
    Audio::SetVolumes(dDataAudio);
}

nlohmann::ordered_json DataManager::ParseConfig(const std::string& text) {
    nlohmann::ordered_json doc = JsonText::Parse(text, "Data/Config");
    if (!doc.is_object()) throw DataError("Data/Config: the JSON is not an object");
    return doc;
}

// With bwww set, the table is parsed from wwwStr and no resource is opened; the name then only
// tells the parser what it is reading. tablesRead also counts attempts that fail.
DataTable DataManager::LoadData(const std::string&, const std::string& sName, bool bwww,
                                const std::string& wwwStr) {
    const std::string name = "Data/" + sName;
    ++tablesRead;
    if (bwww) return TableReader::Parse(wwwStr, name);
    std::optional<std::string> text = Resources::LoadText(name);
    if (!text) throw DataError(name + ": table file is missing");
    return TableReader::Parse(*text, name);
}

void DataManager::initKeyCache() {
    // Without this, a second run would find its own keys from the first and log them all as
    // errors.
    htDataCache.clear();
    // GameObj goes first, so a key found in both GameObj and GameTop is filed as GameObj.
    IndexKeys(dDataGameObj, dDataType::dDataGameObj, "ERROR   dDataGameObj key error for ");
    IndexKeys(dDataGameBarrier, dDataType::dDataGameBarrier,
              "ERROR   dDataGameBarrier key error for");
    IndexKeys(dDataIce, dDataType::dDataIce, "ERROR   dDataIce key error for");
    IndexKeys(dDataGameTop, dDataType::dDataGameTop, "ERROR   dDataGameTop key error for");
}

void DataManager::LoadLanguage(const std::vector<std::string>& lLanguage) {
    LanguageTp = ChosenLanguage();
    Language = LanguageTypeName(LanguageTp);
    const auto index = static_cast<size_t>(LanguageTp);
    // Fonts are listed by the numeric value of the language: with three fonts, a language of value
    // 3 gets an empty font name.
    MyTMP_FontAsset = index < lLanguage.size() ? lLanguage[index] : std::string();
    LanguageColor = {
        Palette(255, 255, 255), Palette(42, 108, 175), Palette(5, 120, 60),  Palette(119, 59, 19),
        Palette(238, 165, 81),  Palette(94, 207, 64),  Palette(143, 95, 36), Palette(93, 39, 22),
        Palette(147, 70, 19),   Palette(162, 82, 23),
    };
}

void DataManager::ChangeLanguage(LanguageType type, const std::string& font) {
    LanguageTp = type;
    Language = LanguageTypeName(type);
    MyTMP_FontAsset = font;
    // ChosenLanguage reads this name back on a later LoadLanguage.
    SaveDBKey("DB_language", Language);
}

// Falls back to the key itself, logged, when the row is missing or its cell for the current
// language is absent or empty.
std::string DataManager::LanguageText(const std::string& key) {
    auto row = dDataLanguage.find(key);
    if (row == dDataLanguage.end()) {
        Log::Write("Data/Language: no text key \"" + key + "\"");
        return key;
    }
    auto cell = row->second.find(Language);
    if (cell == row->second.end() || cell->second.empty()) {
        Log::Write("Data/Language: text key \"" + key + "\" has no " + Language + " text");
        return key;
    }
    std::string text = cell->second;
    // Table text writes a line break as <BR> and a comma as a bar: "Hi|you<BR>there" becomes
    // "Hi,you" and "there" on two lines. A literal bar can therefore not be shown.
    ReplaceAll(text, "<BR>", "\n");
    ReplaceAll(text, "|", ",");
    return text;
}

void DataManager::SetLanguageFont(GameObject* text, const Color& face, const Color& outline,
                                  float outlineWidth, const std::string& key,
                                  const std::string& FontIndex) {
    if (!text || !text->text) {
        Log::Write("   err SetLanguageFont key=" + key);
        return;
    }
    text->text->font = MyTMP_FontAsset;
    text->text->color = face;
    text->text->outlineColor = outline;
    text->text->outlineWidth = outlineWidth;
    if (!key.empty()) text->text->text = LanguageText(key);
    // Runs last because an adjustment may override the outline width set above. An empty key
    // leaves the text unchanged but still gets here.
    ApplyAdjustment(text, key, FontIndex);
}

// The column gives x and the row gives y: row 2, column 3 lies at 3 cell sizes across and 2 up,
// with cell (0, 0) at the origin.
Vector3 DataManager::GetPositionByRowCol(int row, int col) {
    return {CandySzie * static_cast<float>(col), CandySzie * static_cast<float>(row), 0};
}

// The type of def picks the overload and with it the store's getter, so callers pass a default of
// exactly the type they want back.
int DataManager::GetDBKey(const std::string& key, int def) {
    return KeyValueStore::GetInt(key, def);
}

int64_t DataManager::GetDBKey(const std::string& key, int64_t def) {
    return KeyValueStore::GetInt64(key, def);
}

float DataManager::GetDBKey(const std::string& key, float def) {
    return KeyValueStore::GetFloat(key, def);
}

std::string DataManager::GetDBKey(const std::string& key, const std::string& def) {
    return KeyValueStore::GetString(key, def);
}

void DataManager::SaveDBKey(const std::string& key, int value) {
    KeyValueStore::SetInt(key, value);
}

void DataManager::SaveDBKey(const std::string& key, int64_t value) {
    KeyValueStore::SetInt64(key, value);
}

void DataManager::SaveDBKey(const std::string& key, float value) {
    KeyValueStore::SetFloat(key, value);
}

void DataManager::SaveDBKey(const std::string& key, const std::string& value) {
    KeyValueStore::SetString(key, value);
}

// Adds _icount to the active challenges with this title, filling the three slots in turn; what is
// left after the third is dropped. _id matters only with bclear, which resets that one challenge's
// progress to 0.
void DataManager::SetChallenge(const std::string& stitlekey, int _icount, bool bclear,
                               const std::string& _id) {
    if (bclear) {
        SaveDBKey(_id + "Challenge" + stitlekey, 0);
        return;
    }
    int remaining = _icount;
    for (int slot = 1; slot <= 3; ++slot) {
        const int cid = GetDBKey("DB_ChallengeID" + std::to_string(slot), 0);
        if (cid < 1) continue;
        auto row = dDataChallenge.find(std::to_string(cid));
        if (row == dDataChallenge.end()) continue;
        auto title = row->second.find("titlekey");
        if (title == row->second.end() || title->second != stitlekey) continue;
        auto number = row->second.find("number");
        // A missing or unreadable number counts as a need of 0.
        const int need =
            number == row->second.end() ? 0 : Decimal::Parse(number->second).value_or(0);
        const std::string progressKey = std::to_string(cid) + "Challenge" + stitlekey;
        const int value = GetDBKey(progressKey, 0) + remaining;
        // Exactly reaching the need also ends here, as nothing is left to pass on.
        if (value <= need) {
            SaveDBKey(progressKey, value);
            return;
        }
        // The progress stops at the need and the rest moves to the next slot: 8 of 10 plus 5 makes
        // 13, so 10 is saved and 3 go on.
        SaveDBKey(progressKey, need);
        remaining = value - need;
    }
}
