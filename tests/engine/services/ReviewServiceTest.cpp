/*
 * Follows a review request from the service through a platform and back to the caller. The
 * platform is shared by every ReviewService, so each test sets it before making its requests. An
 * answer goes through the main-thread queue, so a Step stands between a request and its result.
 * The ticket a request gives is then passed to LaunchReviewFlow, either on the desktop platform
 * with its thanks panel or on a scripted store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/services/DesktopReviewPlatform.h"
#include "engine/services/ReviewService.h"
#include "engine/services/ReviewThanksPanel.h"
#include "engine/services/TestReviewPlatform.h"
#include "engine/ui/Label.h"
#include "tests/engine/services/ServicesFixture.h"

namespace engine {
namespace {

struct RequestResult {
  int answers = 0;
  ReviewErrorCode code = ReviewErrorCode::NoError;
  std::optional<ReviewInfo> info;
};

class ReviewServiceTest : public testing::ServicesTest {
 protected:
  // The callback keeps a reference to out, so the result must outlive the queued answer. Answers
  // are counted as well as stored, so that a missing or doubled answer shows.
  static void Request(ReviewService& service, RequestResult& out) {
    service.RequestReviewFlow([&out](ReviewErrorCode code, std::optional<ReviewInfo> info) {
      ++out.answers;
      out.code = code;
      out.info = info;
    });
  }
};

TEST_F(ReviewServiceTest, TheDesktopFlowGivesATicketThenThanksThePlayerAndCompletesWhenThePanelGoes) {
  ReviewService::SetPlatform(std::make_shared<DesktopReviewPlatform>());
  ReviewService service;
  RequestResult result;
  Request(service, result);
  EXPECT_EQ(result.answers, 0) << "answers come through the main-thread queue";
  Step();
  ASSERT_EQ(result.answers, 1);
  EXPECT_EQ(result.code, ReviewErrorCode::NoError);
  ASSERT_TRUE(result.info);
  int launched = 0;
  service.LaunchReviewFlow(*result.info, [&] { ++launched; });
  Step();
  ASSERT_TRUE(W().FindObjectOfType<ReviewThanksPanel>());
  EXPECT_EQ(W().Find("Text")->GetComponent<Label>()->text, "Thanks for rating");
  Time::SetTimeScale(0.0f);  // the panel goes on real time
  // The panel is still up 1.5 s after it appeared and gone by 2.5 s, with the time scale at 0
  // throughout. The launch callback must wait for that moment.
  StepSeconds(1.5f);
  EXPECT_EQ(launched, 0);
  StepSeconds(1.0f);
  EXPECT_EQ(W().FindObjectOfType<ReviewThanksPanel>(), nullptr);
  EXPECT_EQ(launched, 1);

  service.SetThanksText("Puan verdiğin için teşekkürler");  // the game's words, in its language
  service.LaunchReviewFlow(*result.info, [] {});
  Step();
  EXPECT_EQ(W().Find("Text")->GetComponent<Label>()->text, "Puan verdiğin için teşekkürler");
}

TEST_F(ReviewServiceTest, AFailingRequestGivesItsCodeAndNoTicket) {
  for (const ReviewErrorCode code : {ReviewErrorCode::StoreNotFound, ReviewErrorCode::NetworkError}) {
    SCOPED_TRACE(ReviewErrorName(code));
    auto desktop = std::make_shared<DesktopReviewPlatform>();
    desktop->failWith = code;
    // The platform is replaced on each pass, so one code's failure cannot carry over to the next.
    ReviewService::SetPlatform(desktop);
    ReviewService service;
    RequestResult result;
    Request(service, result);
    Step();
    EXPECT_EQ(result.code, code);
    EXPECT_FALSE(result.info);
  }
  EXPECT_EQ(ReviewErrorName(ReviewErrorCode::NetworkError), "NetworkError");
}

TEST_F(ReviewServiceTest, AnAnswerFromAnotherThreadActsOnTheMainThreadAndOnlyWhileTheHandleLives) {
  auto store = std::make_shared<TestReviewPlatform>();
  // Holds the requests back until Answer is called, which leaves time for one service to be
  // destroyed while its request is open.
  store->answerAtOnce = false;
  ReviewService::SetPlatform(store);
  RequestResult kept, dropped;
  ReviewService service;
  Request(service, kept);
  {
    ReviewService gone;
    Request(gone, dropped);
  }
  // The store still answers both requests; the one whose service has gone is dropped on the way to
  // its callback, not by the store.
  OnOtherThread([&] { EXPECT_EQ(store->Answer(), 2); });
  EXPECT_EQ(kept.answers, 0);
  Step();
  EXPECT_EQ(kept.answers, 1);
  EXPECT_EQ(dropped.answers, 0) << "its handle is gone";
  ASSERT_TRUE(kept.info);
  // A launch with no completion callback is allowed, and the ticket must still reach the store.
  service.LaunchReviewFlow(*kept.info, nullptr);
  EXPECT_EQ(store->launchedTickets, (std::vector<int>{kept.info->ticket}));
}

}  // namespace
}  // namespace engine
