#include "services/CommonLib.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "services/AppServices.hpp"

CommonLib* CommonLib::GetInstance(hp::Engine& engine) {
    return AppServices::Of(engine).ads;
}

void CommonLib::Awake() {
    AppServices& app = AppServices::Of(engine());
    if (app.ads && app.ads != this) {
        scene().Destroy(gameObject());  // the lasting service already runs
        return;
    }
    app.ads = this;
    lasting_ = true;
    scene().DontDestroyOnLoad(gameObject());
}

void CommonLib::OnDestroy() {
    if (!lasting_) return;
    AppServices& app = AppServices::Of(engine());
    if (app.ads == this) app.ads = nullptr;
}

void CommonLib::ShowBanner() {
    bannerShown_ = true;
}

void CommonLib::HideBanner() {
    bannerShown_ = false;
}

void CommonLib::ShowInterstitial() {
    ++interstitialRequests_;
    hp::Log("No full-screen advertisement is ready");
}

void CommonLib::ShowRewardBasedVideo() {
    hp::Log("Reward based video ad is not ready yet");
}

bool CommonLib::IsVideoAvailable() const {
    return false;
}
