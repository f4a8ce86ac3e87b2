#pragma once
// Where a service finds its platform: the one set last, else the default that the service's
// own source makes on first use (the desktop's). Setting null goes back to the default.
//   class AdService : public PlatformSlot<AdPlatform> { ... };
//   template <> std::shared_ptr<AdPlatform> PlatformSlot<AdPlatform>::MakeDefault();  // in its header
#include <memory>

namespace engine {

template <typename Interface>
class PlatformSlot {
 public:
  static Interface& Platform() { return *Shared(); }
  static void SetPlatform(std::shared_ptr<Interface> platform) { Held() = std::move(platform); }

 protected:
  static const std::shared_ptr<Interface>& Shared() {
    std::shared_ptr<Interface>& held = Held();
    if (!held) held = MakeDefault();
    return held;
  }

 private:
  static std::shared_ptr<Interface> MakeDefault();
  static std::shared_ptr<Interface>& Held() {
    static std::shared_ptr<Interface> held;
    return held;
  }
};

}  // namespace engine
