#pragma once
// The store's in-app review service as the engine sees it: request a review flow (an error code
// and, on success, a ticket), then launch the flow with the ticket (it completes when the store
// is done; whether it showed a rating dialog is the store's business). A phone build wraps the
// store's library in this; the desktop has DesktopReviewPlatform, tests TestReviewPlatform.
// An implementation may answer on any thread; the game goes through ReviewService, which hands
// every answer to the main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class ReviewErrorCode { NoError, StoreNotFound, InvalidRequest, NetworkError, InternalError };

inline std::string_view ReviewErrorName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::NetworkError: return "NetworkError";
    case ReviewErrorCode::InternalError: return "InternalError";
  }
  return "?";
}

// The ticket a successful request gives, to launch the flow with.
struct ReviewInfo {
  int ticket = 0;
};

class ReviewPlatform {
 public:
  // NoError with a ticket, or an error code and no ticket.
  using RequestDone = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;

  virtual ~ReviewPlatform() = default;
  virtual void RequestReviewFlow(RequestDone done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;
  // The thanks a platform that answers with a panel of its own shows, in the game's language;
  // a store's dialog ignores it.
  virtual void SetThanksText(std::string /*text*/) {}
};

}  // namespace engine
