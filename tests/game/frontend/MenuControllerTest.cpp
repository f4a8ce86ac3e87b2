/*
 * Checks the main menu from its start to the loading of the level: which panel is shown, the start
 * counter and rating prompt, the run times, the interstitial before play and the store's review
 * flow. Stored preferences are set first, then the menu scene is loaded and stepped, and button
 * handlers are called directly on the controller. Each load builds a new controller, so state
 * passes from one start to the next through the preferences. The advertising and review platforms
 * answer on command, which lets a test look at the menu while it waits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Prefs.h"
#include "engine/device/FramePacing.h"
#include "engine/services/ReviewService.h"
#include "engine/services/TestReviewPlatform.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelGroup.h"
#include "game/frontend/LoadingSpinner.h"
#include "game/frontend/MenuController.h"
#include "game/status/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::Prefs;
namespace Keys = PrefKeys;

// A marker the controller would not write itself, so finding it unchanged proves that the time
// text was left alone.
constexpr const char* kSceneText = "set by the scene";

// The menu scene (its five panels, the trophy, the time text and the advertising) and an empty
// level, over the scriptable advertising and review platforms.
class MenuTest : public testing::AdsTest {
 protected:
  MenuTest() {
    engine::ReviewService::SetPlatform(review_);
    engine::Scenes::Clear();
    engine::Scenes::Register(0, "Menu", [this](engine::World& w) { BuildMenu(w); });
    engine::Scenes::Register(1, "Level", [](engine::World&) {});
  }
  // The review platform is set for the whole process, so it is taken out again before the next
  // test.
  ~MenuTest() override { engine::ReviewService::SetPlatform(nullptr); }

  // Runs on each load of scene 0 and moves menu_ to the new controller. A reference taken before a
  // reload belongs to the earlier menu, so tests fetch it again.
  void BuildMenu(engine::World& w) {
    w.CreateObject("AdManager").AddComponent<AdManager>();
    MenuController& m = w.CreateObject("Menu").AddComponent<MenuController>();
    // Walks over the addresses of the controller's five panel references and gives each a group of
    // its own.
    for (auto* group : {&m.menuGroup, &m.creditsGroup, &m.loadingGroup, &m.congratulationsGroup, &m.rateUsGroup})
      *group = &w.CreateObject("Group").AddComponent<engine::PanelGroup>();
    m.rateUsGroup->Hide();
    engine::SceneObject& trophy = w.CreateObject("GoldenBazu");
    trophy.SetActive(false);
    m.GoldenBazu = &trophy;
    m.timeText = &w.CreateObject("TimeText").AddComponent<engine::Label>();
    m.timeText->text = kSceneText;
    menu_ = &m;
  }
  // A start of the menu, as a launch or a return from the level makes one.
  MenuController& OpenMenu() {
    W().LoadSceneNow(0);
    Step();
    return *menu_;
  }
  // Past the first loading panel.
  MenuController& OpenMenuAndWait() {
    // The loading panel stays for half a second, so 0.6 s is just past it.
    OpenMenu();
    StepSeconds(0.6f);
    return *menu_;
  }
  // A panel counts as shown when it is opaque and also takes and blocks input; a faded or
  // unresponsive one does not. An unset reference gives false.
  static bool Shown(const engine::Ref<engine::PanelGroup>& g) {
    return g && g->alpha == 1.0f && g->interactable && g->blocksInput;
  }
  // The panels shown now, as the report lists them.
  std::string Panels() const { return menu_->ShownPanels(); }
  int SceneNumber() const { return world_->ActiveScene().number; }

  std::shared_ptr<engine::TestReviewPlatform> review_ = std::make_shared<engine::TestReviewPlatform>();
  MenuController* menu_ = nullptr;
};

// The start adds 1 to the stored count before the prompt is decided: a stored 1 becomes 2 and
// shows it, while a stored 0 becomes 1 and behaves like the first start. A stored answer of 1
// keeps it hidden whatever the count.
TEST_F(MenuTest, EachStartCountsAndTheRatingPromptShowsFromTheSecondUntilAnswered) {
  struct Case {
    const char* what;
    int storedOpenCount;  // -1: none stored
    int ratedOrClosed;    // -1: none stored
    int openCount;
    bool prompt;
  };
  const Case cases[] = {
      {"first start ever", -1, -1, 1, false}, {"second start", 1, -1, 2, true}, {"tenth start", 9, 0, 10, true},
      {"answered before", 4, 1, 5, false},    {"stored 0 starts", 0, -1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case a fresh store, which the -1 entries rely on to mean an absent key.
    Prefs::UseMemoryOnly();
    if (c.storedOpenCount >= 0) Prefs::SetInt(Keys::kOpenCount, c.storedOpenCount);
    if (c.ratedOrClosed >= 0) Prefs::SetInt(Keys::kRatedOrClosed, c.ratedOrClosed);
    MenuController& m = OpenMenu();
    EXPECT_EQ(Prefs::GetInt(Keys::kOpenCount), c.openCount);
    EXPECT_EQ(m.OpenCount(), c.openCount);
    EXPECT_EQ(Shown(m.rateUsGroup), c.prompt);
  }
}

TEST_F(MenuTest, TheStartShowsLoadingForHalfASecondThenTheMenuAtNormalSpeedAndAHundredTwentyFps) {
  // This and the frame rate below are deliberately set to values the start has to change, so the
  // checks cannot pass by default.
  engine::Time::SetTimeScale(0.0f);  // as a paused level leaves it
  engine::FramePacing::SetTargetFrameRate(60);
  OpenMenu();
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(engine::FramePacing::TargetFrameRate(), 120);
  EXPECT_EQ(Panels(), "loading");
  StepSeconds(0.4f);
  EXPECT_EQ(Panels(), "loading");
  StepSeconds(0.2f);
  EXPECT_EQ(Panels(), "menu");
  EXPECT_FALSE(menu_->GoldenBazu->ActiveSelf()) << "no win yet";
  EXPECT_EQ(menu_->timeText->text, kSceneText) << "the text is written only once the player has won";
}

TEST_F(MenuTest, AfterAWinTheCongratulationsShowOnceWithTheTrophyAndTheTimes) {
  Prefs::SetInt(Keys::kGameWon, 1);
  Prefs::SetInt(Keys::kAllWons, 1);
  Prefs::SetFloat(Keys::kBestRunTime, 65.5f);
  Prefs::SetFloat(Keys::kLastRunTime, 65.5f);
  MenuController& m = OpenMenuAndWait();
  EXPECT_EQ(Panels(), "congratulations");
  // The fallback of 1 makes a deleted key fail the check: the controller has to store a 0. This
  // flag brings the congratulations once, while kAllWons keeps the trophy and the times.
  EXPECT_EQ(Prefs::GetInt(Keys::kGameWon, 1), 0);
  EXPECT_TRUE(m.GoldenBazu->ActiveSelf());
  EXPECT_EQ(m.timeText->text, MenuController::RunTimesText(65.5f, 65.5f));
  m.OnBackToMenu();
  EXPECT_EQ(Panels(), "menu");

  MenuController& again = OpenMenuAndWait();
  // The second start also brings the rating prompt.
  EXPECT_EQ(Panels(), "menu,rateUs") << "the congratulations come once per won run";
  EXPECT_TRUE(again.GoldenBazu->ActiveSelf()) << "the trophy stays for every later start";
  EXPECT_EQ(again.timeText->text, MenuController::RunTimesText(65.5f, 65.5f));
}

TEST_F(MenuTest, ShowOnlyLeavesTheRatingPromptOverWhicheverPanelItShows) {
  // The start raises the count to 2, which is what brings the prompt up.
  Prefs::SetInt(Keys::kOpenCount, 1);
  MenuController& m = OpenMenuAndWait();
  EXPECT_EQ(Panels(), "menu,rateUs");
  m.OnCreditsClicked();
  EXPECT_EQ(Panels(), "credits,rateUs");
  m.OnCongratulationsClicked();
  EXPECT_EQ(Panels(), "congratulations,rateUs");
}

TEST_F(MenuTest, TheRunTimesBehindAreHiddenOnlyWhileTheSettingsAreOpen) {
  MenuController& m = OpenMenuAndWait();
  EXPECT_TRUE(m.timeText->Enabled());
  m.OnCreditsClicked();
  EXPECT_FALSE(m.timeText->Enabled()) << "they would read through the settings panel";
  m.OnBackToMenu();
  EXPECT_TRUE(m.timeText->Enabled());
  m.OnCongratulationsClicked();
  EXPECT_TRUE(m.timeText->Enabled()) << "the congratulations show the times";
}

TEST_F(MenuTest, TheRunTimeTextShowsAQuestionMarkForAnAbsentOrZeroTime) {
  // 65.5 s is 1 min 5 s and 500 ms. 61.0625 s leaves 62.5 ms, cut to 62, and the third field is
  // padded to two digits only, so it reads 62 and not 062.
  EXPECT_EQ(MenuController::RunTimesText(65.5f, 61.0625f),
            "<color=#FFF928><size=30>Best Time:</size> 01:05:500</color>\n"
            "<color=#FFFFFF><size=30>Last Time:</size> 01:01:62</color>");
  // A negative time reads "?" just as 0 does.
  EXPECT_EQ(MenuController::RunTimesText(0.0f, -3.0f),
            "<color=#FFF928><size=30>Best Time:</size> ?</color>\n"
            "<color=#FFFFFF><size=30>Last Time:</size> ?</color>");
  // A win on record with no times stored (an older store): both read 0 and show "?".
  Prefs::SetInt(Keys::kAllWons, 2);
  MenuController& m = OpenMenuAndWait();
  EXPECT_EQ(m.timeText->text, MenuController::RunTimesText(0.0f, 0.0f));
}

TEST(MenuFormatTime, WholeMillisecondsInMinutesSecondsAndAThirdFieldOfAtLeastTwoDigits) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions of a millisecond are cut, not rounded: 59.9999 s stays at 999 ms and does not become
  // a minute. Minutes are not folded into hours, so 6000.25 s gives 100, and a negative time
  // counts as 0.
  const Case cases[] = {
      {0.0f, "00:00:00"},      {0.001f, "00:00:01"},      {0.0999f, "00:00:99"},    {65.5f, "01:05:500"},
      {61.0625f, "01:01:62"},  {59.9999f, "00:59:999"},   {60.0f, "01:00:00"},      {3599.5f, "59:59:500"},
      {6000.25f, "100:00:250"}, {-1.0f, "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(MenuController::FormatTime(c.seconds), c.text) << c.seconds;
  // So many milliseconds fit no integer type, so the test asks for some text and not for a
  // particular one.
  EXPECT_FALSE(MenuController::FormatTime(3.4028235e38f).empty()) << "the largest float still formats";
}

TEST_F(MenuTest, PlayWithNoInterstitialReadyShowsLoadingAtOnceAndLoadsTheLevelAfterTheDelay) {
  MenuController& m = OpenMenuAndWait();
  m.OnPlayClicked();
  EXPECT_EQ(Panels(), "loading");
  // The two waits bracket the one-second delay: the menu is still loaded at 0.9 s and the level at
  // 1.1 s.
  StepSeconds(0.9f);
  EXPECT_EQ(SceneNumber(), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(SceneNumber(), 1);
}

TEST_F(MenuTest, PlayWithAnInterstitialReadyLoadsTheLevelOnlyOnceTheAdvertisementHasClosed) {
  Launch();
  Fill(AdFormat::Interstitial);
  StepSeconds(0.6f);
  MenuController& m = *menu_;
  AdManager& ads = *AdManager::Instance();
  m.OnPlayClicked();
  m.OnPlayClicked();  // a second press meanwhile asks for nothing more
  EXPECT_EQ(ads.ShownCount(AdFormat::Interstitial), 1);
  EXPECT_EQ(Panels(), "menu") << "the menu stays under the advertisement";
  // Three seconds is well beyond the one-second loading delay, so the delay cannot have started
  // when the advertisement opened.
  StepSeconds(3.0f);
  EXPECT_EQ(SceneNumber(), 0);
  ASSERT_TRUE(Side(AdFormat::Interstitial).Close());
  // Gives the menu a frame to act on the closing; the delay before the level runs from here.
  Step();
  EXPECT_EQ(Panels(), "loading");
  StepSeconds(1.1f);
  EXPECT_EQ(SceneNumber(), 1);
}

TEST_F(MenuTest, ClosingThePromptStoresTheAnswerSoLaterStartsDoNotAsk) {
  Prefs::SetInt(Keys::kOpenCount, 1);
  OpenMenuAndWait().OnRateUsClosed();
  EXPECT_FALSE(Shown(menu_->rateUsGroup));
  EXPECT_EQ(Prefs::GetInt(Keys::kRatedOrClosed), 1);
  EXPECT_EQ(review_->requests, 0);
  // The next start would be the third and would show the prompt if the answer had not been stored.
  EXPECT_FALSE(Shown(OpenMenu().rateUsGroup));
}

TEST_F(MenuTest, TheReviewFlowLaunchesWithTheTicketAndThePromptHidesOnceItIsDone) {
  Prefs::SetInt(Keys::kOpenCount, 1);
  // Holds back both store answers, so that Answer() releases first the request and then the
  // launch, and the prompt can be checked between them.
  review_->answerAtOnce = false;
  MenuController& m = OpenMenuAndWait();
  m.OnRateUsConfirm();
  Step(3);
  EXPECT_EQ(review_->requests, 1);
  EXPECT_TRUE(Shown(m.rateUsGroup)) << "the prompt waits for the store";
  review_->Answer();  // the request
  Step(2);
  ASSERT_TRUE(m.playReviewInfo.has_value());
  // Exactly one launch is expected, carrying the ticket that the request returned.
  EXPECT_EQ(review_->launchedTickets, std::vector<int>{m.playReviewInfo->ticket});
  EXPECT_TRUE(Shown(m.rateUsGroup));
  review_->Answer();  // the launch
  Step(2);
  EXPECT_FALSE(Shown(m.rateUsGroup));
  EXPECT_EQ(Prefs::GetInt(Keys::kRatedOrClosed), 1);
  EXPECT_FALSE(log_.Contains("Review Flow Request Error"));
}

TEST_F(MenuTest, AFailedReviewRequestIsLoggedHidesThePromptAndAsksAgainNextStart) {
  Prefs::SetInt(Keys::kOpenCount, 1);
  review_->requestResult = engine::ReviewErrorCode::NetworkError;
  MenuController& m = OpenMenuAndWait();
  m.OnRateUsConfirm();
  Step(3);
  EXPECT_TRUE(log_.Contains("Review Flow Request Error: NetworkError", engine::LogLevel::Warning));
  EXPECT_FALSE(Shown(m.rateUsGroup));
  // A failed request ends the flow before any launch. The prompt goes away for now, but no answer
  // is stored, so the next start asks again.
  EXPECT_TRUE(review_->launchedTickets.empty());
  EXPECT_EQ(Prefs::GetInt(Keys::kRatedOrClosed), 0);
  EXPECT_TRUE(Shown(OpenMenu().rateUsGroup));
}

TEST_F(MenuTest, TheSpinnerTurnsOnceASecondInTheNegativeSenseAboutItsForwardAxis) {
  engine::SceneObject& o = Make("Spinner");
  LoadingSpinner& spinner = o.AddComponent<LoadingSpinner>();
  StepSeconds(0.25f);
  // A quarter turn in the negative sense is -90 degrees, read back as 270. At 90 degrees a second,
  // one more second takes it to 180.
  EXPECT_NEAR(o.GetTransform().EulerAngles().z, 270.0f, 0.5f);
  spinner.rotationSpeed = 90.0f;
  StepSeconds(1.0f);
  EXPECT_NEAR(o.GetTransform().EulerAngles().z, 180.0f, 0.5f);
  EXPECT_NEAR(o.GetTransform().EulerAngles().x, 0.0f, 0.01f);
}

}  // namespace
}  // namespace game
