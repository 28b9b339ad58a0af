#pragma once
// The app's advertising service: the banner (shown on the game screen,
// hidden on the map), the full-screen advertisement between levels and the
// rewarded videos. The first copy lives for the whole app (the app's
// services hold it); a later copy found in a newly loaded screen destroys
// itself.
//
// This build has no advertising provider yet: nothing is ever shown, no
// video is ever ready, and each request writes its log line.
#include <string>

#include "platform/Component.hpp"

class CommonLib final : public hp::ComponentOf<CommonLib> {
public:
    std::string packageName = "com.hatchpop.game";

    static CommonLib* GetInstance(hp::Engine& engine);

    void Awake() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    bool bannerShown() const { return bannerShown_; }
    void ShowInterstitial();
    void ShowRewardBasedVideo();
    bool IsVideoAvailable() const;
    int interstitialRequests() const { return interstitialRequests_; }

private:
    bool lasting_ = false;
    bool bannerShown_ = false;
    int interstitialRequests_ = 0;
};
