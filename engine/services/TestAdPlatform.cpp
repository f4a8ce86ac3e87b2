/*
 * Stands in for an advertising SDK by queuing what it is asked and answering when a test says so.
 * Initialise and Load only store their callbacks; the Complete and Fail methods take them out
 * again and run them on the calling thread. A finished load yields an Ad that the test then drives
 * through reward, close or failure. Counters, unit ids and banner records stay readable
 * afterwards.
 */
#include "engine/services/TestAdPlatform.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// The test's banner handle shares its record with the platform, which keeps it for asserts.
class BannerHandle : public PlatformBanner {
 public:
  explicit BannerHandle(std::shared_ptr<TestAdPlatform::Banner> record) : record_(std::move(record)) {}
  void Load(const AdRequest& request) override { record_->Load(request); }
  void Destroy() override { record_->Destroy(); }

 private:
  std::shared_ptr<TestAdPlatform::Banner> record_;
};

}  // namespace

void TestAdPlatform::Ad::Show(AdShowCallbacks callbacks) {
  // Counting the show makes CanShowAd false from here on, so an advertisement can be shown once.
  ++shows;
  callbacks_ = std::move(callbacks);
  showing_ = true;
}

bool TestAdPlatform::Ad::EarnReward() {
  if (!showing_ || !callbacks_.rewarded) return false;
  // The callback is taken out before it runs, so a second call, even from inside the reward
  // itself, finds none and returns false. The advertisement stays on show and can still be closed.
  auto reward = std::exchange(callbacks_.rewarded, nullptr);
  reward();
  return true;
}

bool TestAdPlatform::Ad::Close() {
  if (!showing_) return false;
  // Cleared before the callback, which therefore sees IsShowing as false; a nested Close or
  // FailShow does nothing.
  showing_ = false;
  if (callbacks_.closed) callbacks_.closed();
  return true;
}

bool TestAdPlatform::Ad::FailShow(std::string message) {
  if (!showing_) return false;
  showing_ = false;
  if (callbacks_.failed) callbacks_.failed(AdError{std::move(message)});
  return true;
}

void TestAdPlatform::CompleteInitialise() {
  // The list is emptied before any callback runs, so an Initialise made from one of them waits for
  // the next call instead of growing the list being walked.
  auto now = std::move(initialisations_);
  initialisations_.clear();
  for (auto& done : now)
    if (done) done();
}

std::optional<TestAdPlatform::PendingLoad> TestAdPlatform::TakeLoad(AdFormat format) {
  // Loads are appended as they come, so the first match is the oldest of its format.
  auto it = std::find_if(loads_.begin(), loads_.end(), [format](const PendingLoad& l) { return l.format == format; });
  if (it == loads_.end()) return std::nullopt;
  PendingLoad load = std::move(*it);
  // Removed before the caller runs its callback, which may then ask for another load without
  // disturbing this one.
  loads_.erase(it);
  return load;
}

std::shared_ptr<TestAdPlatform::Ad> TestAdPlatform::CompleteLoad(AdFormat format) {
  std::optional<PendingLoad> load = TakeLoad(format);
  if (!load) return nullptr;
  auto ad = std::make_shared<Ad>(format);
  // Stored before the answer is given, so Last already returns this advertisement inside the load
  // callback.
  last_[Index(format)] = ad;
  if (load->done) load->done(ad, std::nullopt);
  return ad;
}

bool TestAdPlatform::FailLoad(AdFormat format, std::string error) {
  std::optional<PendingLoad> load = TakeLoad(format);
  if (!load) return false;
  if (load->done) load->done(nullptr, AdError{std::move(error)});
  return true;
}

int TestAdPlatform::WaitingLoads(AdFormat format) const {
  return static_cast<int>(
      std::count_if(loads_.begin(), loads_.end(), [format](const PendingLoad& l) { return l.format == format; }));
}

int TestAdPlatform::LiveBanners() const {
  return static_cast<int>(
      std::count_if(banners.begin(), banners.end(), [](const std::shared_ptr<Banner>& b) { return !b->destroyed; }));
}

void TestAdPlatform::Initialise(std::function<void()> done) {
  ++initialiseCalls;
  initialisations_.push_back(std::move(done));
}

void TestAdPlatform::Load(AdFormat format, const std::string& unitId, const AdRequest& /*request*/, LoadCallback done) {
  ++loadCalls[Index(format)];
  unitIds.push_back(unitId);
  loads_.push_back(PendingLoad{format, unitId, std::move(done)});
}

std::unique_ptr<PlatformBanner> TestAdPlatform::CreateBanner(const std::string& unitId, BannerSize /*size*/,
                                                             BannerPosition position) {
  // The record is shared between the list and the handle, so it can still be read after the handle
  // is gone. LiveBanners goes by its destroyed flag, which Destroy sets and dropping the handle
  // does not.
  auto record = std::make_shared<Banner>();
  record->unitId = unitId;
  record->position = position;
  banners.push_back(record);
  return std::make_unique<BannerHandle>(record);
}

}  // namespace engine
