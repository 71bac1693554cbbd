/*
 * Drives the panel stack through UI's static calls while the engine's clock is stepped by hand,
 * then reads the stack, the top panel and the mask. Most cases open or close panels, let whole
 * frames pass and compare positions and fades with fixed times, so the waits between calls are
 * part of what is tested. Others cover the path resource, the number and name tables, the template
 * paths of dialogs, the back key and a self-removing notice. The last one mixes opens, closes and
 * waits pseudo-randomly and checks that nothing is left over.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/runtime/Button.h"
#include "platform/runtime/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Time.h"
#include "tests/ui/PanelFixture.h"
#include "ui/DelayDisablePopup.h"
#include "ui/DeviceBackKey.h"
#include "ui/UI.h"
#include "ui/UIManager.h"

namespace {

using UIStackTest = PanelTest;

// A panel waits at +H before it drops in, rests at -H while another covers it, and leaves for -2 *
// H when the last one closes.
constexpr float H = 1280;

// Frames are 1/60 s: the panel's moves are checked at whole frames around their ends.
void AdvanceTo(double seconds) {
    // The target is an absolute time, not a span. The 1e-9 lets a clock whose summed frames end a
    // hair below the target count as there; without it the wait could run one frame too long.
    Engine::AdvanceUntil([seconds] { return Time::time >= seconds - 1e-9; }, seconds + 1);
}

// Bottom of the stack first: Play opened before Setting gives {Play, Setting}.
std::vector<UIPanelType> Open() {
    return UI::OpenPanelTypes();
}

// The moves are checked on the frames' samples: one frame (1/60 s) of slack in time, and a
// few pixels at the turns, which fall between frames.
constexpr double kFrame = 1.0 / 60;

// Timeline from opening at 0 s: wait to 0.1, fall past the place to -30 by 0.33, bounce up to 13,
// rest at 0 by 0.56.
TEST_F(UIStackTest, APanelDropsInOverTheFadingMask) {
    UI::OpenPanel(UIPanelType::Play);
    TestPanel* panel = Top();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UI::GetUICount(), 1);
    EXPECT_EQ(panel->gameObject->localPosition.y, H) << "made above the screen";
    EXPECT_TRUE(Mask()->activeSelf());
    EXPECT_EQ(Mask()->sprite->color.a, 0);

    // 0.1 s is six frames, so this stops at the fifth, the last one on which the panel must not
    // have moved.
    AdvanceTo(0.1 - kFrame);
    EXPECT_EQ(panel->gameObject->localPosition.y, H) << "it waits a tenth of a second";
    AdvanceTo(0.1);
    // A sine ease-in half way through gives 1 - cos(45°) = 0.293, so the whole fade takes 0.2 s.
    EXPECT_NEAR(Mask()->sprite->color.a, 0.29f, 0.01f) << "half way in, sine";
    // Recording lets the time pass: the mask, at 0.29 before this call, is at 1 after it with no
    // other wait between. The track's times are on the same clock as Time::time.
    Track drop = Track::Of(panel->gameObject, 1);
    EXPECT_NEAR(drop.Min(), -30, 4) << "past its place";
    EXPECT_NEAR(drop.TimeOfMin(), 0.1 + 0.23, 2 * kFrame);
    EXPECT_NEAR(drop.MaxAfterMin(), 13, 3) << "a bounce up";
    // The panel crosses 0 twice before this, on the way to -30 and again up to 13. The time
    // expected is the one at which it comes to rest, 0.56 s.
    EXPECT_NEAR(drop.FirstAt(0), 0.1 + 0.23 + 0.12 + 0.11, 2 * kFrame);
    EXPECT_EQ(Mask()->sprite->color.a, 1);
    EXPECT_TRUE(panel->gameObject->Find("S_Button")->GetComponent<Button>()->interactable);
}

TEST_F(UIStackTest, AStaticPanelJumpsIntoPlace) {
    UI::OpenPanel(UIPanelType::TipWin);
    // At this moment a panel that drops in has only just finished its wait, so being in place
    // already shows that no move was played.
    AdvanceTo(0.1);
    EXPECT_EQ(Top()->gameObject->localPosition, (Vector3{0, 0, 0}));
}

TEST_F(UIStackTest, OpeningThePanelOnTopAgainDoesNothing) {
    UI::OpenPanel(UIPanelType::Play);
    TestPanel* first = Top();
    // A second outlasts the 0.56 s drop. A repeated open that dropped the panel again would put it
    // back at H, which the position check below would see.
    Engine::Advance(1);
    UI::OpenPanel(UIPanelType::Play);
    EXPECT_EQ(UI::GetUICount(), 1);
    EXPECT_EQ(Top(), first);
    EXPECT_TRUE(first->calls.empty()) << "not paused";
    EXPECT_EQ(first->gameObject->localPosition.y, 0) << "not dropped again";
}

// The panel below is kept, not destroyed: it is paused, moved to -H and made transparent, then
// placed above the screen and dropped in again once the top one closes.
TEST_F(UIStackTest, APanelOpenedAboveSendsTheOneBelowAwayAndClosingItBringsItBack) {
    UI::OpenPanel(UIPanelType::Play);
    TestPanel* below = Top();
    Engine::Advance(1);
    UI::OpenPanel(UIPanelType::Setting);
    EXPECT_EQ(Open(), (std::vector<UIPanelType>{UIPanelType::Play, UIPanelType::Setting}));
    EXPECT_EQ(below->calls, std::vector<std::string>{"pause"});
    EXPECT_FALSE(below->gameObject->Find("S_Button")->GetComponent<Button>()->interactable)
        << "only the top panel takes input";
    Track away = Track::Of(below->gameObject, 1);
    EXPECT_NEAR(away.Max(), 30, 4);
    // The second panel was opened at 1 s, so the one below must have reached -H at 1.37 s.
    EXPECT_NEAR(away.FirstAt(-H), 1 + 0.12 + 0.25, kFrame);
    EXPECT_EQ(below->canvasGroup.alpha, 0);

    Engine::Advance(1);
    // Taken before the close, since the times below count from that moment.
    const double closed = Time::time;
    // The first flag asks for the exit move, the second for closing without resuming the panel
    // below.
    UI::ClosePanel(true, false);
    EXPECT_EQ(Open(), std::vector<UIPanelType>{UIPanelType::Play});
    // It was left at -H and is set to +H at once, so it comes back from above, like a new panel,
    // and not from where it went.
    EXPECT_EQ(below->gameObject->localPosition.y, H);
    EXPECT_TRUE(below->gameObject->Find("S_Button")->GetComponent<Button>()->interactable);
    AdvanceTo(closed + 0.46 - kFrame);
    EXPECT_EQ(below->gameObject->localPosition.y, H) << "the drop waits 0.46 s";
    Track back = Track::Of(below->gameObject, 1);
    EXPECT_NEAR(back.Min(), -30, 4);
    // After the wait the drop takes 0.23 + 0.12 + 0.11 = 0.46 s as on opening, so the panel rests
    // 0.92 s after the close.
    EXPECT_NEAR(back.FirstAt(0), closed + 0.46 + 0.46, 2 * kFrame);
    EXPECT_EQ(below->calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_TRUE(Mask()->activeSelf()) << "the mask stays up";
    EXPECT_EQ(Mask()->sprite->color.a, 1);
}

TEST_F(UIStackTest, ClosingTheLastPanelLeavesDownwardsAndFadesTheMaskOut) {
    UI::OpenPanel(UIPanelType::Play);
    // A Ref turns false once its object is destroyed, which the end of this test asks about; a
    // plain pointer could not tell.
    Ref<TestPanel> panel = Top();
    Engine::Advance(1);
    const double closed = Time::time;
    UI::ClosePanel(true, false);
    EXPECT_EQ(UI::GetUICount(), 0);
    // Recorded for just the length of the move: a longer track would run into the fade, and the
    // mask could not be caught still active.
    Track away = Track::Of(panel->gameObject, 0.35);
    EXPECT_NEAR(away.Max(), 30, 4);
    EXPECT_NEAR(away.FirstAt(-2 * H), closed + 0.35, kFrame);
    EXPECT_TRUE(Mask()->activeSelf()) << "the mask fades out after the move";
    // With the move's 0.35 s this makes 0.51 s after the close, by which the panel must be gone
    // and the mask switched off.
    AdvanceTo(closed + 0.35 + 0.16);
    EXPECT_FALSE(panel) << "destroyed";
    EXPECT_FALSE(Mask()->activeSelf());
}

TEST_F(UIStackTest, ClosingWithoutTheExitMoveGoesAtOnce) {
    UI::OpenPanel(UIPanelType::Play);
    UI::OpenPanel(UIPanelType::Setting);
    Ref<TestPanel> top = Top();
    Engine::Advance(1);
    UI::ClosePanel(false, false);
    // One frame is enough here, where the exit move would have kept the panel for 0.35 s.
    Engine::Step(1);
    EXPECT_FALSE(top);
    EXPECT_TRUE(Mask()->activeSelf()) << "a panel is still open";
}

TEST_F(UIStackTest, ThePendingQueueOpensWhenTheStackEmpties) {
    const std::vector<UIPanelType> next{UIPanelType::Lives, UIPanelType::Notice};
    // The queue is handed over with the first panel but stays untouched until the stack is empty.
    // Then its front entry opens and leaves the list.
    UI::OpenPanel(UIPanelType::Play, &next);
    EXPECT_EQ(UI::GetListUIType(), next);
    Engine::Advance(1);
    UI::ClosePanel(true, false);
    EXPECT_EQ(Open(), std::vector<UIPanelType>{UIPanelType::Lives});
    EXPECT_EQ(UI::GetListUIType(), std::vector<UIPanelType>{UIPanelType::Notice});
    Engine::Advance(1);
    EXPECT_TRUE(Mask()->activeSelf()) << "the mask stays while panels follow";
    EXPECT_EQ(Mask()->sprite->color.a, 1);
    // Two closes in the same frame: the first closes Lives, which opens Notice from the queue at
    // once, and the second closes Notice. Only then are both the stack and the queue empty.
    UI::ClosePanel(true, false);
    UI::ClosePanel(true, false);
    EXPECT_TRUE(UI::GetListUIType().empty());
    Engine::Advance(1);
    EXPECT_FALSE(Mask()->activeSelf());
}

TEST_F(UIStackTest, ClearAllClosesTheTopAndResumesNothing) {
    UI::OpenPanel(UIPanelType::Play);
    TestPanel* below = Top();
    UI::OpenPanel(UIPanelType::Setting);
    Engine::Advance(1);
    UI::ClosePanel(true, true);
    // Twice as long as a return needs (0.92 s), so a late resume would show up in the calls and in
    // the position.
    Engine::Advance(2);
    EXPECT_EQ(Open(), std::vector<UIPanelType>{UIPanelType::Play});
    EXPECT_EQ(below->calls, std::vector<std::string>{"pause"});
    EXPECT_EQ(below->gameObject->localPosition.y, -H) << "still away";
}

TEST_F(UIStackTest, APanelOpenedWhileTheMaskFadesOutKeepsIt) {
    UI::OpenPanel(UIPanelType::Play);
    Engine::Advance(1);
    UI::ClosePanel(true, false);
    // 0.4 s lies between the end of the move at 0.35 and the end of the fade at 0.51.
    AdvanceTo(Time::time + 0.4);  // the exit move is over, the mask is fading
    ASSERT_TRUE(Mask()->activeSelf());
    // The running fade has to be dropped here. If it went on, its end would switch off the mask
    // that the new panel stands on.
    UI::OpenPanel(UIPanelType::Setting);
    Engine::Advance(1);
    EXPECT_TRUE(Mask()->activeSelf());
    EXPECT_EQ(Mask()->sprite->color.a, 1);
}

TEST_F(UIStackTest, APanelOpenedDuringTheExitMoveKeepsTheMask) {
    UI::OpenPanel(UIPanelType::Play);
    Engine::Advance(1);
    UI::ClosePanel(true, false);
    // Unlike in the test above, the fade has not begun yet at 0.1 s. The old panel's move still
    // ends later, at 0.35 s, and must not start one then.
    AdvanceTo(Time::time + 0.1);  // the closed panel is still on its way out
    UI::OpenPanel(UIPanelType::Setting);
    Engine::Advance(1);
    EXPECT_TRUE(Mask()->activeSelf());
    EXPECT_EQ(Mask()->sprite->color.a, 1) << "the way out does not fade the new panel's mask";
}

TEST_F(UIStackTest, APanelThatCannotBeMadeUnwindsTheStackAndSaysWhy) {
    struct Case {
        UIPanelType type;
        const char* why;
    };
    // One panel type fails for want of a class, the other for want of a template path; each has
    // its own message.
    const Case cases[] = {
        {UIPanelType::Shop, "OpenPanel error :the panel Shop has no class"},
        {UIPanelType::Win, "OpenPanel error :the panel Win has no template path in UIPanelType"},
    };
    for (const Case& c : cases) {
        UI::OpenPanel(UIPanelType::Play);
        Engine::Advance(1);
        // A fresh capture for each case, so that the first case's message cannot satisfy the
        // second.
        LogCapture log;
        UI::OpenPanel(c.type);
        EXPECT_TRUE(log.Contains(c.why)) << c.why;
        // The failed open also takes down Play, which was open and healthy, so the next case
        // starts from an empty stack.
        EXPECT_EQ(UI::GetUICount(), 0) << "the panel below went with it";
        Engine::Advance(1);
        EXPECT_FALSE(Mask()->activeSelf());
    }
}

TEST_F(UIStackTest, AnErrorInAPanelsFrameIsLoggedAndTheGameGoesOn) {
    UI::OpenPanel(UIPanelType::Play);
    Top()->throwOnUpdate = true;
    LogCapture log;
    // Two frames, so the panel throws again after its first error was caught. It stays on the
    // stack nevertheless.
    Engine::Step(2);
    EXPECT_TRUE(log.Contains("UI Update error :broken panel"));
    EXPECT_EQ(UI::GetUICount(), 1);
}

TEST_F(UIStackTest, TheMaskKeepsTouchesFromWhatLiesBeneath) {
    GameObject* beneath = GameObject::Create("Beneath");
    beneath->touch = TouchArea{{7, 12}, {0, 0}, true};
    int clicks = 0;
    beneath->AddComponent<Button>()->onClick = [&clicks] { ++clicks; };
    UI::OpenPanel(UIPanelType::Play);
    // Lets the drop end, so that the panel's button is at its resting place when it is tapped.
    Engine::Advance(1);
    Tap(beneath);
    EXPECT_EQ(clicks, 0);
    Ref<GameObject> button = Top()->gameObject->Find("S_Button");
    int panelClicks = 0;
    // Replaces the handler the button may have had, so the tap is only counted and does not act on
    // the panel.
    button->GetComponent<Button>()->onClick = [&panelClicks] { ++panelClicks; };
    Tap(button.get());
    EXPECT_EQ(panelClicks, 1);
}

TEST_F(UIStackTest, ASceneChangeLeavesNoStalePanel) {
    UI::OpenPanel(UIPanelType::Play);
    Engine::Advance(1);
    UI::ClearUI();
    Engine::Reset();  // every object goes, as on a scene load
    EXPECT_EQ(UI::GetUICount(), 0);
    UI::OpenPanel(UIPanelType::Play);
    ASSERT_NE(Top(), nullptr) << "a new panel under a new canvas";
    EXPECT_EQ(Top()->gameObject->parent(), UI::CanvasTransform());
    // The canvas found by name must be the one UI uses, so no reference to the destroyed canvas
    // was kept.
    EXPECT_EQ(GameObject::FindPath("Canvas"), UI::CanvasTransform());
}

TEST_F(UIStackTest, ThePanelResourceNamesATemplateForEveryPanelClass) {
    auto text = Resources::LoadText("UIPanelType");
    ASSERT_TRUE(text);
    LogCapture log;
    const auto paths = UI::ReadPanelPaths(*text);
    EXPECT_TRUE(log.lines.empty());
    // 58 is the highest panel number. The check works both ways: a class without a path fails, and
    // so does a path without a class.
    for (int i = 0; i <= 58; ++i) {
        const auto type = static_cast<UIPanelType>(i);
        EXPECT_EQ(paths.count(type), HasPanelClass(type) ? 1u : 0u) << UIPanelTypeName(type);
    }
    EXPECT_EQ(paths.at(UIPanelType::Message), "Prefabs/UI/MessagePanel");
}

TEST_F(UIStackTest, ABrokenPanelResourceIsLoggedAndItsGoodEntriesKept) {
    // `kept` counts the entries that survive: with the unknown "Nope" first and "Win" second, one
    // is left, and the log names the bad one by its index.
    struct Case {
        const char* text;
        size_t kept;
        const char* log;
    };
    const Case cases[] = {
        {"not json", 0, "UIPanelType: not valid JSON: "},
        {"", 0, "UIPanelType: not valid JSON: "},
        {"[1]", 0, "UIPanelType: not a JSON object with an \"infoList\" array"},
        {R"({"infoList":[)", 0, "UIPanelType: not valid JSON: "},
        {R"({"list":[]})", 0, "UIPanelType: not a JSON object with an \"infoList\" array"},
        {R"({"infoList":[{"panelTypeString":"Nope","path":"a"},{"panelTypeString":"Win","path":"b"}]})",
         1, "UIPanelType: infoList[0]: unknown panel type \"Nope\""},
        {R"({"infoList":[{"panelTypeString":"Win"},{"panelTypeString":"Lose","path":"c"}]})", 1,
         "UIPanelType: infoList[0]: needs the texts \"panelTypeString\" and \"path\""},
    };
    // This text is also badly closed, yet the depth is what must be reported: the limit of 64 has
    // to stop the reading long before the 200000 brackets are through.
    const std::string deep = "{\"infoList\":" + std::string(200000, '[') + "]}";
    LogCapture deepLog;
    EXPECT_TRUE(UI::ReadPanelPaths(deep).empty());
    EXPECT_TRUE(deepLog.Contains("UIPanelType: the JSON is nested deeper than 64 levels"));
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(UI::ReadPanelPaths(c.text).size(), c.kept) << c.text;
        EXPECT_TRUE(log.Contains(c.log)) << c.text;
    }
}

TEST(PanelIdTest, NamesAndValuesMatchTheGamesTables) {
    for (int i = 0; i <= 58; ++i) {
        const auto type = static_cast<UIPanelType>(i);
        EXPECT_EQ(ParseUIPanelType(UIPanelTypeName(type)), type);
    }
    // Fixed numbers catch an entry inserted or removed in the middle of the enum, which the round
    // trip above would not notice.
    EXPECT_EQ(static_cast<int>(*ParseUIPanelType("Notice")), 58);
    EXPECT_EQ(static_cast<int>(*ParseUIPanelType("GameQuit")), 55);
    EXPECT_EQ(static_cast<int>(*ParseUIPanelType("play7")), 45);
    // Parsing respects case: "play7" is a name, "Play7" is none.
    EXPECT_FALSE(ParseUIPanelType("Play7"));
    EXPECT_FALSE(ParseUIPanelType(""));
    EXPECT_EQ(UIPanelTypeName(static_cast<UIPanelType>(59)), "");
    EXPECT_FALSE(HasPanelClass(UIPanelType::Play2));
    EXPECT_FALSE(HasPanelClass(UIPanelType::play7));
    EXPECT_TRUE(HasPanelClass(UIPanelType::Play));
}

TEST(DialogIdTest, TemplatePathsFollowTheEnumNamesWithTheirExceptions) {
    // GamePanelUI shows the plain rule, folder plus enum name. BuyDaojuLbUI1 is an exception that
    // loses its "UI", and None or a number outside the enum gives an empty path.
    const std::pair<EnumUIType, const char*> cases[] = {
        {EnumUIType::TestOne, "Prefabs/UI/TestUIOne"},
        {EnumUIType::TestTwo, "Prefabs/UI/TestUITwo"},
        {EnumUIType::LoadingbyIn, "Prefabs/UI/LoadingUIByIn"},
        {EnumUIType::LoadingbyOut, "Prefabs/UI/LoadingUIByOut"},
        {EnumUIType::BuyDaojuLbUI1, "Prefabs/UI/BuyDaojuLb1"},
        {EnumUIType::BuyDaojuLbUI2, "Prefabs/UI/BuyDaojuLb2"},
        {EnumUIType::GamePanelUI, "Prefabs/UI/GamePanelUI"},
        {EnumUIType::BuyGoldActivityUI, "Prefabs/UI/BuyGoldActivityUI"},
        {EnumUIType::None, ""},
        {static_cast<EnumUIType>(57), ""},
    };
    for (const auto& [type, path] : cases)
        EXPECT_EQ(UIPathDefines::GetPrefabPathByType(type), path) << static_cast<int>(type);
    EXPECT_EQ(static_cast<int>(EnumUIType::GamePanelUI), 40);
    EXPECT_EQ(static_cast<int>(EnumUIType::GoodRepuationUI), 55);
}

TEST_F(UIStackTest, TheBackKeyClosesTheReminderOrTheTopPanelOrAsksToQuit) {
    GameObject::Create("Screen")->AddComponent<DeviceBackKey>();
    Input::BackKey();
    // The key press is acted on during a frame, so each one needs a step before its effect can be
    // checked.
    Engine::Step(1);
    EXPECT_EQ(Open(), std::vector<UIPanelType>{UIPanelType::GameQuit}) << "nothing open: quit?";

    Engine::Advance(1);
    Input::BackKey();
    Engine::Step(1);
    EXPECT_EQ(UI::GetUICount(), 0) << "GameQuit open: closed";

    UI::OpenPanel(UIPanelType::Lives);
    Engine::Advance(1);
    Input::BackKey();
    Engine::Step(1);
    EXPECT_EQ(Open(), (std::vector<UIPanelType>{UIPanelType::Lives, UIPanelType::GameQuit}))
        << "a panel outside the main flow: quit is asked over it";

    RegisterDialog(EnumUIType::ReadBuy);
    UIManager::OpenUI(EnumUIType::ReadBuy);
    Engine::Step(1);
    ASSERT_EQ(UIManager::OpenUITypes(), std::vector<EnumUIType>{EnumUIType::ReadBuy});
    Input::BackKey();
    Engine::Step(1);
    EXPECT_TRUE(UIManager::OpenUITypes().empty()) << "the reminder goes first";
    // One press does one thing: the reminder is gone, while Lives and GameQuit are both still
    // open.
    EXPECT_EQ(UI::GetUICount(), 2);
}

TEST_F(UIStackTest, ASelfRemovingNoticeGoesTwoAndAHalfSecondsAfterItShows) {
    GameObject* notice = GameObject::Create("Notice");
    // Switched off before the component is added, so that its time cannot start until the notice
    // is first shown.
    notice->SetActive(false);
    notice->AddComponent<DelayDisablePopup>();
    Ref<GameObject> ref = notice;
    Engine::Advance(5);
    EXPECT_TRUE(ref) << "never shown";
    notice->SetActive(true);
    // 2.4 s and then 2.6 s after showing, on either side of the 2.5 s limit.
    Engine::Advance(2.4);
    EXPECT_TRUE(ref);
    Engine::Advance(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(UIStackTest, TheQuitQuestionQuitsOrStays) {
    UI::panelPathDict.clear();  // the game's own resource and templates
    struct Case {
        const char* path;
        bool quits;
    };
    // The quitting case stays last: a quit request that remains set would spoil the checks of the
    // two that must not quit.
    for (const Case c : {Case{"S_StayButton", false}, Case{"Board/S_CloseButton", false},
                         Case{"S_QuitButton", true}}) {
        DeviceBackKey::Press();
        ASSERT_EQ(Open(), std::vector<UIPanelType>{UIPanelType::GameQuit});
        Engine::Advance(1);
        Tap(UI::TopPanel()->gameObject->Find(c.path));
        EXPECT_EQ(Engine::quitRequested(), c.quits) << c.path;
        if (!c.quits) {
            EXPECT_EQ(UI::GetUICount(), 0) << c.path;
        }
        Engine::Advance(1);
    }
}

TEST_F(UIStackTest, PanelsDestroyedWithoutClearingTheStackAreNotCounted) {
    UI::OpenPanel(UIPanelType::Play);
    UI::OpenPanel(UIPanelType::Setting);
    // Destroys the panels behind UI's back, so the count has to notice dead panels by itself.
    GameObject::Destroy(UI::CanvasTransform());
    Engine::Step(1);
    EXPECT_EQ(UI::GetUICount(), 0) << "the board takes input again";
    EXPECT_TRUE(UI::OpenPanelTypes().empty());
}

TEST_F(UIStackTest, QuickOpensAndClosesLeaveNoPanelOrMaskBehind) {
    // Every mix of opening, closing and waiting mid-move: once all is closed and still, no panel
    // object is left and the mask is down.
    const UIPanelType types[] = {UIPanelType::Play, UIPanelType::Setting, UIPanelType::Lives};
    // A fixed seed, so that a failing round can be run again.
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper bits, because the low bits of such a generator repeat after a short
        // period.
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 40; ++round) {
        for (int step = 0; step < 12; ++step) {
            // One draw in four opens, one closes and two wait. An open may name a panel already in
            // the stack, and a close may find the stack empty.
            switch (next(4)) {
                case 0:
                    UI::OpenPanel(types[next(3)]);
                    break;
                case 1:
                    UI::ClosePanel(next(2) == 0, next(4) == 0);
                    break;
                default:
                    // 0 to 39 frames, at most 0.65 s, so many waits end in the middle of a 0.56 s
                    // drop or a 0.35 s exit.
                    Engine::Step(static_cast<int>(next(40)));
            }
        }
        while (UI::GetUICount() > 0) UI::ClosePanel(true, false);
        Engine::Advance(2);
        // The one child left is the mask, which is switched off between uses and not destroyed.
        EXPECT_TRUE(UI::CanvasTransform()->children().size() == 1) << "round " << round;
        EXPECT_FALSE(Mask()->activeSelf()) << "round " << round;
    }
}

}  // namespace
