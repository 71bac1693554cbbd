/*
 * Puts the game's static fields back to their starting values, so that several games can run one
 * after another in a process. While the program starts, groups of fields are captured in two
 * tuples of Snapshot objects, one for the data tables and one for the rest; a reset then copies
 * the saved values back over the fields. Reset restores both tuples, ResetKeepingTables the second
 * alone. A field that is in neither list and not covered by another call here keeps what the last
 * game left in it, so each new static that play changes has to be added by hand.
 */
#include "board/GameStatics.h"

#include <tuple>

#include "board/BoardTables.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/SkillLevel.h"
#include "level/CalcScore.h"
#include "level/DataManager.h"
#include "level/Guide.h"
#include "level/LevelManager.h"
#include "platform/runtime/Ads.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Store.h"
#include "play/PassLevel.h"
#include "play/WolfUI.h"
#include "profile/InitGame.h"
#include "profile/SoundController.h"
#include "profile/UserManager.h"
#include "ui/MessagePanel.h"
#include "ui/PayManager.h"
#include "ui/ProfileSaveNotice.h"
#include "ui/SceneManager.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

// References to a group of static fields and a copy of the values they started with.
template <class... T>
class Snapshot {
  public:
    // The template arguments are deduced from the fields, so a group is written as a plain list of
    // names and may mix types. Each field is taken by reference and used twice: fields_ binds to
    // the field itself, start_ copies its value at this moment. A field must be copyable and
    // assignable, so a const static cannot join a group. A raw pointer is saved as an address
    // only; what it points to is neither copied nor restored.
    explicit Snapshot(T&... fields) : fields_(fields...), start_(fields...) {}
    // Assigning one tuple to the other works element by element, and since the elements of fields_
    // are references, the values land in the static fields themselves. start_ is only read, so the
    // same snapshot can be restored any number of times. Whatever a container gained during play
    // is dropped, as its whole value is replaced.
    void Restore() { fields_ = start_; }

  private:
    // References, not copies: the fields must exist whenever Restore runs, which holds for
    // statics. Copying a Snapshot into the tuples below copies the references too, and they still
    // name the same fields.
    std::tuple<T&...> fields_;
    // The values from program start, in the order of fields_. Position alone pairs a value with
    // its field, so both tuples have to be built from the same parameter pack.
    std::tuple<T...> start_;
};

// Taken while the program starts, after the fields' own initialisation (their headers come
// first in this file). Add new statics here, in the group of their class or in a new group.
// The tables and what reading them sets come first, apart, for the reset that keeps them.
auto tables = std::tuple{
    Snapshot{DataManager::dDataBuyGold,
             DataManager::dDataLevel1,
             DataManager::dDataLevel1_1,
             DataManager::dDataLevel2,
             DataManager::dDataLevel2_1,
             DataManager::dDataBuyDaojuChina,
             DataManager::dDataBuyDaoJuGoogle,
             DataManager::dDatalevelSelect,
             DataManager::dDataGameSub,
             DataManager::dDataLanguage,
             DataManager::dDataGameObj,
             DataManager::dDataAudio,
             DataManager::dDataGameTop,
             DataManager::dDataGameBarrier,
             DataManager::dDataGamePush,
             DataManager::dDataPayGold,
             DataManager::dDataPayGoldChina,
             DataManager::dDataGameActivity,
             DataManager::dDataGameTransfer,
             DataManager::dDataIce,
             DataManager::dDataSkill,
             DataManager::dDataMapBtnConf,
             DataManager::dDatazhuanpan,
             DataManager::dDataWinStartReward,
             DataManager::dDatazhuanpanMoney,
             DataManager::dDataChallenge,
             DataManager::dDataSign,
             DataManager::dDataSignchina,
             DataManager::dDataVipDay,
             DataManager::dDataGameGuide,
             DataManager::dDataTreasureBox,
             DataManager::dDataAwardCatalogue,
             DataManager::dConfig,
             DataManager::htDataCache,
             DataManager::isLoad,
             DataManager::RunSystem,
             DataManager::isLocalPackage},
};

// State that play changes, restored by both kinds of reset. It includes switches that other board
// code reads: with isPanda or isPlayDebug left on, RemoveControlle::MatchPassDue would report no
// match pass as due in the next game. It also includes Guide::board, the hooks that
// GuideBoard::Connect fills, so after a reset they are as they were at program start until the
// game scene is built again.
auto statics = std::tuple{
    Snapshot{DataManager::level1,
             DataManager::level2,
             DataManager::level3,
             DataManager::level4,
             DataManager::level5,
             DataManager::level6,
             DataManager::level7,
             DataManager::level8,
             DataManager::level9,
             DataManager::CandySzie,
             DataManager::iSelectNowLv,
             DataManager::ChangeSceneType,
             DataManager::bSkillIng,
             DataManager::bClick,
             DataManager::btnAnimationTime,
             DataManager::bplayGameSkill,
             DataManager::bGameingOpenUI,
             DataManager::isPlayDebug,
             DataManager::bRemindSwitch,
             DataManager::isShowAD,
             DataManager::bLevelMoveing,
             DataManager::bLevelMoveing2,
             DataManager::OpenUILive_Money,
             DataManager::isPanda,
             DataManager::NowPanda,
             DataManager::iPandaCount,
             DataManager::bSelectPlaySkill1,
             DataManager::bSelectPlaySkill2,
             DataManager::bSelectPlaySkill3,
             DataManager::bRetrySkill1,
             DataManager::bRetrySkill2,
             DataManager::bRetryAdd2Skill,
             DataManager::SkillRow,
             DataManager::SkillCol,
             DataManager::bRetry,
             DataManager::isreplay,
             DataManager::bFreeBoosterReplay,
             DataManager::OpenBuySkillSwitchIconType,
             DataManager::bLoseTip,
             DataManager::iLoseTipCount1,
             DataManager::iLoseTipCount2,
             DataManager::bReplay,
             DataManager::iReplay,
             DataManager::bOpenExitUI,
             DataManager::bOpenReplay,
             DataManager::isBuyStep,
             DataManager::LoseBuyStepCount,
             DataManager::b_openGoolgeVideo,
             DataManager::bHaoPin,
             DataManager::isLook,
             DataManager::iLoveMaxAll,
             DataManager::iLevelMax,
             DataManager::iMapSize,
             DataManager::iPowerTime,
             DataManager::lastLoginTime,
             DataManager::IsSignTan,
             DataManager::isOpenSign,
             DataManager::bOpenSign,
             DataManager::bOpenChallenge,
             DataManager::bOpenChallengeOpen,
             DataManager::bBuyLivesUI,
             DataManager::FreeDropsID,
             DataManager::FreeDropsCount,
             DataManager::iSaleKey,
             DataManager::iSelectBuyChinaType,
             DataManager::iClickRewardBtnLVID,
             DataManager::LoadingSceneImageIndex,
             DataManager::Language,
             DataManager::LanguageTp,
             DataManager::MyTMP_FontAsset,
             DataManager::LanguageColor,
             DataManager::MusicSwitch,
             DataManager::SoundSwitch,
             DataManager::bloadSoundSetting},
    Snapshot{LevelManager::dJsonData,
             LevelManager::LevelName,
             LevelManager::isOpenGuide,
             LevelManager::iConfigMove,
             LevelManager::iNowMove,
             LevelManager::ilevelMove,
             LevelManager::levelTpye,
             LevelManager::bDIBAN,
             LevelManager::wolfHp,
             LevelManager::wolfbout,
             LevelManager::ObjWolfSkill,
             LevelManager::ObjWolfTarget,
             LevelManager::ObjTarget,
             LevelManager::iAllTarget,
             LevelManager::isSingleRoom,
             LevelManager::ObjTargetPeople,
             LevelManager::RemainMoveChangeSkill,
             LevelManager::levelMasteryScore1,
             LevelManager::levelMasteryScore2,
             LevelManager::levelMasteryScore3,
             LevelManager::iPandaScore,
             LevelManager::gemSpawnChance,
             LevelManager::gemSpawnChanceAll,
             LevelManager::GribVisibleSize,
             LevelManager::sub,
             LevelManager::top,
             LevelManager::obj,
             LevelManager::ice,
             LevelManager::transfer,
             LevelManager::barrier,
             LevelManager::isNetLoadOver,
             LevelManager::iLevelIndex,
             LevelManager::iStarResult,
             LevelManager::isPlayTipWinUI,
             LevelManager::bBuySetup,
             LevelManager::bBuySetupOne,
             LevelManager::videoSetup,
             LevelManager::bLose,
             LevelManager::bPowerFlag,
             LevelManager::bPower,
             LevelManager::LevelScore,
             LevelManager::bOpenNewLevel,
             LevelManager::ResTime,
             LevelManager::ifiveadd,
             LevelManager::addnum,
             LevelManager::AllTargetNum,
             LevelManager::RemoveTargetNum,
             LevelManager::LoseTargetNum1,
             LevelManager::LoseTargetNum2,
             LevelManager::LoseTargetNum3,
             LevelManager::LoseTargetNum4,
             LevelManager::ScoreView,
             LevelManager::ScoreCharge},
    Snapshot{CalcScore::_iCombo},
    Snapshot{Guide::isOpenGuide, Guide::iSetp, Guide::isguideCandyContr, Guide::BtnText,
             Guide::sText, Guide::sTextX, Guide::sTextY, Guide::SpecialUI, Guide::GuideObj,
             Guide::ClickPanda, Guide::_PANDASKILL, Guide::iAdvancing, Guide::bHeldByPanel,
             Guide::board},
    Snapshot{SceneManager::dicSceneInfos, SceneManager::bReturnToEditor},
    Snapshot{SoundController::iSonudLv, SoundController::iCombonTime, SoundController::ShowPraise},
    Snapshot{PassLevel::isLevelStart, PassLevel::isStartGame, PassLevel::isLevelSwitch,
             PassLevel::isWinFlag, PassLevel::isLoseFlag, PassLevel::isRestChange,
             PassLevel::isWolfSkill, PassLevel::iMoveCount, PassLevel::iNowbCheckTipTime,
             PassLevel::bShuffleLose},
    Snapshot{WolfUI::static_fBlood},
    Snapshot{SkillLevel::bskill_spoon_Switch},
    Snapshot{CandySpawner::isSwitch},
    Snapshot{GameLogic::sGivenLevelText},
    Snapshot{UserManager::iNowPassLevelID, UserManager::bFirstDay, UserManager::OpenNewLevel,
             UserManager::iCutLove, UserManager::iAttemptLove, UserManager::NowOverLevelOpenUI},
    Snapshot{InitGame::sTime, InitGame::iDB_FirstLogin},
    Snapshot{UI::listType, UI::canvasTransform, UI::maskTransform, UI::panelPathDict, UI::panelDict,
             UI::panelStack},
    Snapshot{UIManager::dicOpenUIs, UIManager::stackOpenUIs},
    Snapshot{MessagePanel::content},
    Snapshot{ProfileSaveNotice::told},
    Snapshot{Ads::rewardedReady, Ads::bannerShown, Ads::rewardHandlers, Ads::overlay},
    Snapshot{BaseUIAnimation::flyCount},
    Snapshot{Analytics::recorded},
    Snapshot{Store::testStore, Store::purchased, PayManager::ready},
};

}  // namespace

// The tables go back first and the shared part is left to ResetKeepingTables, so a static added to
// the second tuple is covered by both entry points.
void GameStatics::Reset() {
    // The fold calls Restore on one group after another, from left to right. The lambda takes the
    // groups by reference; taken by value, each would first be copied together with its saved
    // tables.
    std::apply([](auto&... group) { (group.Restore(), ...); }, tables);
    // Belongs to the full reset alone: ResetKeepingTables leaves BoardTables as it is, just as it
    // leaves the tables themselves.
    BoardTables::Forget();
    ResetKeepingTables();
}

void GameStatics::ResetKeepingTables() {
    // DataManager::isLoad is in the other tuple, so it keeps its value here along with the tables
    // it was captured with.
    std::apply([](auto&... group) { (group.Restore(), ...); }, statics);
    // The snapshot covers three fields of SoundController; its guards are reset by its own
    // function, and Reset gets this through the call to ResetKeepingTables.
    SoundController::ResetGuards();
}
