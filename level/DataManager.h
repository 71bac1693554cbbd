#pragma once

#include <cstdint>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "level/DataTable.h"
#include "level/EnumSceneType.h"
#include "level/LanguageType.h"
#include "platform/runtime/Vector.h"

class GameObject;

// Which table a key of the shared key index belongs to.
enum class dDataType {
    dDataGameObj = 0,
    dDataGameBarrier = 1,
    dDataIce = 2,
    dDataGameTop = 3,
};

// The process-wide store of the game's data tables, the flags that the board, the level play and
// the screens share, and the typed front of the profile store. Everything is static: there is one
// game per process.
class DataManager {
  public:
    // The tables, each read once from "Data/" + its name.
    static inline DataTable dDataBuyGold;
    static inline DataTable dDataLevel1;
    static inline DataTable dDataLevel1_1;
    static inline DataTable dDataLevel2;
    static inline DataTable dDataLevel2_1;
    static inline DataTable dDataBuyDaojuChina;
    static inline DataTable dDataBuyDaoJuGoogle;
    static inline DataTable dDatalevelSelect;
    static inline DataTable dDataGameSub;
    static inline DataTable dDataLanguage;
    static inline DataTable dDataGameObj;
    static inline DataTable dDataAudio;
    static inline DataTable dDataGameTop;
    static inline DataTable dDataGameBarrier;
    static inline DataTable dDataGamePush;
    static inline DataTable dDataPayGold;
    static inline DataTable dDataPayGoldChina;
    static inline DataTable dDataGameActivity;
    static inline DataTable dDataGameTransfer;
    static inline DataTable dDataIce;
    static inline DataTable dDataSkill;
    static inline DataTable dDataMapBtnConf;
    static inline DataTable dDatazhuanpan;
    static inline DataTable dDataWinStartReward;
    static inline DataTable dDatazhuanpanMoney;
    static inline DataTable dDataChallenge;
    static inline DataTable dDataSign;
    static inline DataTable dDataSignchina;
    static inline DataTable dDataVipDay;
    static inline DataTable dDataGameGuide;
    static inline DataTable dDataTreasureBox;
    static inline DataTable dDataAwardCatalogue;
    // The JSON resource "Data/Config", read with the tables: the game's own settings ("version").
    static inline nlohmann::ordered_json dConfig;

    // Key of GameObj, GameBarrier, Ice or GameTop to the table that holds it; the first wins.
    static inline std::unordered_map<std::string, dDataType> htDataCache;

    // Set until the tables have been loaded.
    static inline bool isLoad = true;
    // Counts the tables read, so that a memo of their rows knows when a table may have been
    // replaced. Never reset: a count that went back could meet an old memo again.
    static inline uint64_t tablesRead = 0;
    static inline int RunSystem = 0;
    static inline bool isLocalPackage = false;

    // Scripted drop queues of board columns 1 to 9 (levels 1 and 2).
    static inline std::vector<std::string> level1;
    static inline std::vector<std::string> level2;
    static inline std::vector<std::string> level3;
    static inline std::vector<std::string> level4;
    static inline std::vector<std::string> level5;
    static inline std::vector<std::string> level6;
    static inline std::vector<std::string> level7;
    static inline std::vector<std::string> level8;
    static inline std::vector<std::string> level9;

    // Distance between two neighbouring cell centres in board space.
    static inline float CandySzie = 0.76f;

    // Level chosen for the next start.
    static inline int iSelectNowLv = 1;
    // The scene being entered, and afterwards the current one.
    static inline EnumSceneType ChangeSceneType = EnumSceneType::None;

    // Input and effects in progress.
    static inline bool bSkillIng = false;
    static inline bool bClick = true;
    static inline float btnAnimationTime = 0.2f;
    static inline bool bplayGameSkill = false;
    static inline bool bGameingOpenUI = false;
    static inline bool isPlayDebug = false;
    static inline bool bRemindSwitch = true;
    static inline bool isShowAD = false;
    static inline bool bLevelMoveing = false;
    static inline bool bLevelMoveing2 = false;
    static inline bool OpenUILive_Money = false;

    // Panda skill of the attempt.
    static inline bool isPanda = false;
    static inline bool NowPanda = false;
    static inline int iPandaCount = 0;

    // Boosters chosen for the attempt and the retry help.
    static inline bool bSelectPlaySkill1 = false;
    static inline bool bSelectPlaySkill2 = false;
    static inline bool bSelectPlaySkill3 = false;
    static inline bool bRetrySkill1 = false;
    static inline bool bRetrySkill2 = false;
    static inline bool bRetryAdd2Skill = false;
    static inline int SkillRow = -1;
    static inline int SkillCol = -1;
    static inline bool bRetry = false;
    static inline bool isreplay = false;
    // The next load is the lose panel's free-booster replay, which hands out a booster even where
    // the retry help gives none.
    static inline bool bFreeBoosterReplay = false;
    static inline int OpenBuySkillSwitchIconType = 0;

    // Result and lose panels.
    static inline bool bLoseTip = false;
    static inline int iLoseTipCount1 = 0;
    static inline std::string iLoseTipCount2;
    static inline bool bReplay = false;
    static inline int iReplay = 0;
    // The player left a level through the pause panel's quit; the map reads it.
    static inline bool bOpenExitUI = false;
    // On leaving a level, reopen its play panel on the map.
    static inline bool bOpenReplay = false;
    static inline bool isBuyStep = false;
    static inline int LoseBuyStepCount = 0;
    static inline bool b_openGoolgeVideo = false;
    static inline bool bHaoPin = false;
    static inline bool isLook = false;

    // Map, lives and daily rewards.
    static inline int iLoveMaxAll = 30;
    static inline int iLevelMax = 900;
    static inline int iMapSize = 91;
    static inline int iPowerTime = 0;
    static inline int lastLoginTime = 0;
    static inline bool IsSignTan = false;
    static inline bool isOpenSign = false;
    static inline bool bOpenSign = false;
    static inline bool bOpenChallenge = false;
    static inline bool bOpenChallengeOpen = false;
    static inline bool bBuyLivesUI = false;
    static inline int FreeDropsID = 0;
    static inline int FreeDropsCount = 1;
    static inline int iSaleKey = 0;
    static inline int iSelectBuyChinaType = 0;
    static inline int iClickRewardBtnLVID = 0;
    static inline int LoadingSceneImageIndex = 0;

    // Texts: the column of dDataLanguage shown, the language that picks the font and the
    // typographic adjustments, the font of every text set through SetLanguageFont, and the
    // palette whose entries callers pass as face and outline colours.
    static inline std::string Language = "English";
    static inline LanguageType LanguageTp = LanguageType::English;
    static inline std::string MyTMP_FontAsset;
    static inline std::vector<Color> LanguageColor;
    // Settings read from the profile once per process; both on until then.
    static inline bool MusicSwitch = true;
    static inline bool SoundSwitch = true;
    static inline bool bloadSoundSetting = false;

    // Loads every table once per process, then the "Config" resource, then builds the key index.
    // Throws DataError when a table or Config is missing or broken.
    static void LocalStaticLoadData();
    // One table: the data file "Data/" + sName, or wwwStr when bwww is set. sPath is not used.
    static DataTable LoadData(const std::string& sPath, const std::string& sName, bool bwww,
                              const std::string& wwwStr);
    static void initKeyCache();
    // Names of the tables LocalStaticLoadData reads, in its order.
    static std::vector<std::string> TableNames();
    // The "Config" resource's text as a JSON object; throws DataError naming what is wrong.
    static nlohmann::ordered_json ParseConfig(const std::string& text);

    // Chooses the language at start: the saved "DB_language", else the device language (not
    // saved). The font becomes lLanguage's entry for that language (one font per LanguageType),
    // and the colour palette is built.
    static void LoadLanguage(const std::vector<std::string>& lLanguage);
    // The player's choice: shown from now on and saved for the next starts.
    static void ChangeLanguage(LanguageType type, const std::string& font);
    // The text of key in the current language, "<BR>" a line break and "|" a comma. A key
    // without a row, or without a text in that language, is logged and shown as the key itself.
    static std::string LanguageText(const std::string& key);
    // Gives the text object the font, colours and outline width and, when key is not empty, the
    // text of key; then the adjustments of key for LanguageTp and the style tag FontIndex
    // ("Public", or "Down" for a lower button face). Setting a text again replaces its earlier
    // shift instead of adding to it.
    static void SetLanguageFont(GameObject* text, const Color& face, const Color& outline,
                                float outlineWidth, const std::string& key,
                                const std::string& FontIndex);

    // Centre of a cell in board space.
    static Vector3 GetPositionByRowCol(int row, int col);

    // The profile store; an absent entry reads as the default.
    static int GetDBKey(const std::string& key, int def);
    static int64_t GetDBKey(const std::string& key, int64_t def);
    static float GetDBKey(const std::string& key, float def);
    static std::string GetDBKey(const std::string& key, const std::string& def);
    static void SaveDBKey(const std::string& key, int value);
    static void SaveDBKey(const std::string& key, int64_t value);
    static void SaveDBKey(const std::string& key, float value);
    static void SaveDBKey(const std::string& key, const std::string& value);

    // Daily challenge progress: adds _icount to the challenges in the three slots whose title
    // key is stitlekey; with bclear, resets challenge _id's progress of that key instead.
    static void SetChallenge(const std::string& stitlekey, int _icount, bool bclear = false,
                             const std::string& _id = "");
    static int getChallenge(const std::string& stitlekey, const std::string& _id);

    // The settings switches are stored inverted: 1 means switched off.
    static void SaveSoundSetting(bool Music, bool Sound);
    static void loadSoundSetting();
    static void LoadPowerTime();

    // The same values as Util::GetTimeStamp and Util::GetNowTime.
    static std::string GetTimeStamp();
    static int64_t GetAudioNowTime();
    // Seconds from local 1970-01-01 00:00 to the local date and time t.
    static int64_t DateTimeToStamp(const std::tm& t);
};
