/*
 * Checks how a running score turns into stars and a progress value, and how the combo scales a
 * match's score. The score, thresholds, combo and HUD callback are static, so each test starts
 * from a reset and sets its thresholds before it awards anything. Awards go through LevelManager
 * or CalcScore, and results are read back from the statics or from what the callback was given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/GameStatics.h"
#include "level/CalcScore.h"
#include "level/LevelManager.h"
#include "profile/SoundController.h"

namespace {

class ScoreTest : public ::testing::Test {
  protected:
    void SetUp() override { GameStatics::Reset(); }
    void TearDown() override { GameStatics::Reset(); }

    static void Thresholds(int m1, int m2, int m3) {
        LevelManager::levelMasteryScore1 = m1;
        LevelManager::levelMasteryScore2 = m2;
        LevelManager::levelMasteryScore3 = m3;
    }
};

// Progress covers only the band the score is in: 2500 between 2000 and 3000 gives 0.5. Above the
// third threshold the band is 5000 wide, so 3001 gives 1 / 5000 = 0.0002 and 8000 gives 1.
struct StarCase {
    int m1, m2, m3;
    int score;
    int stars;
    float progress;
};

TEST_F(ScoreTest, AThresholdIsPassedOnlyAboveIt) {
    const StarCase cases[] = {
        {1000, 2000, 3000, 0, 0, 0.0f},    {1000, 2000, 3000, 500, 0, 0.5f},
        {1000, 2000, 3000, 1000, 0, 1.0f}, {1000, 2000, 3000, 1001, 1, 0.001f},
        {1000, 2000, 3000, 2000, 1, 1.0f}, {1000, 2000, 3000, 2500, 2, 0.5f},
        {1000, 2000, 3000, 3000, 2, 1.0f}, {1000, 2000, 3000, 3001, 3, 0.0002f},
        {1000, 2000, 3000, 8000, 3, 1.0f},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.score);
        // AddScore accumulates: without this reset the third row would read 1500, not 1000.
        GameStatics::Reset();
        Thresholds(c.m1, c.m2, c.m3);
        LevelManager::AddScore(c.score);
        EXPECT_EQ(LevelManager::GetScore(), c.score);
        EXPECT_EQ(LevelManager::iStarResult, c.stars);
        EXPECT_NEAR(LevelManager::ScoreProgress(c.score), c.progress, 1e-6);
    }
}

// Thresholds of 0 or equal ones leave the progress finite; the star count follows the rule.
TEST_F(ScoreTest, ProgressStaysFiniteWhenThresholdsAreZeroOrEqual) {
    // One score can pass equal thresholds together: 1001 over 1000, 1000, 3000 earns two stars,
    // and progress is 1 / 2000 = 0.0005.
    const StarCase cases[] = {
        {0, 0, 0, 0, 0, 0.0f},
        {0, 0, 0, 20, 3, 0.004f},
        {0, 1000, 2000, 0, 0, 0.0f},
        {1000, 1000, 3000, 1000, 0, 1.0f},
        {1000, 1000, 3000, 1001, 2, 0.0005f},
        {1000, 3000, 3000, 3000, 1, 1.0f},
        {1000, 3000, 3000, 3001, 3, 0.0002f},
        {-100, -100, -100, 0, 3, 0.02f},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m1 << " " << c.m2 << " " << c.m3 << " " << c.score);
        GameStatics::Reset();
        Thresholds(c.m1, c.m2, c.m3);
        // Neither start value can pass the checks below, so a callback that never runs fails the
        // row.
        int shownStars = -1;
        float shownProgress = NAN;
        LevelManager::ScoreView = [&](int star, float progress, int) {
            shownStars = star;
            shownProgress = progress;
        };
        LevelManager::AddScore(c.score);
        EXPECT_EQ(shownStars, c.stars);
        ASSERT_TRUE(std::isfinite(shownProgress));
        EXPECT_NEAR(shownProgress, c.progress, 1e-6);
    }
}

TEST_F(ScoreTest, TheHudSeesEveryAward) {
    Thresholds(100, 200, 300);
    int calls = 0, lastScore = 0;
    // The callback receives the running total, not the single award; 440 is above all three
    // thresholds.
    LevelManager::ScoreView = [&](int, float, int score) {
        ++calls;
        lastScore = score;
    };
    CalcScore::KillOneCandy();
    CalcScore::SkillKillOneCandy();
    CalcScore::KillCandyCombo(CalcScore::iSkillKillCandy);
    CalcScore::KillCandyCombo(CalcScore::iCandyCombo);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(lastScore, 20 + 200 + 200 + 20);
    EXPECT_EQ(LevelManager::iStarResult, 3);
}

// Each productive match pass raises the combo by one, up to 13: a line never scores above 780.
TEST_F(ScoreTest, TheComboStopsAtThirteen) {
    const int expected[] = {60,  120, 180, 240, 300, 360, 420, 480,
                            540, 600, 660, 720, 780, 780, 780};
    for (int k = 0; k < 15; ++k) {
        SCOPED_TRACE(k);
        // Scored before the combo is raised, so the first pass expects a plain 60 and the
        // thirteenth 13 * 60 = 780.
        EXPECT_EQ(CalcScore::MatchScore(CalcScore::iMergeScore), expected[k]);
        SoundController::playRemove(true);
        EXPECT_LE(CalcScore::_iCombo, 13);
    }
    // A pass that removes nothing leaves the combo standing.
    SoundController::playRemove(false);
    EXPECT_EQ(CalcScore::_iCombo, 13);
    // With a base of 0 only the combo's share remains, 12 * 60.
    EXPECT_EQ(CalcScore::GetComboScore(0), 720);
}

}  // namespace
