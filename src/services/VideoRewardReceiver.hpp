#pragma once
// Who asked for the rewarded video that has just ended: the shop of the
// current screen. It registers itself with the advertising service while
// it lives; when a video ends, the service hands it the end (rewarded or
// not), and the shop grants to the popup that asked and closes it.
class VideoRewardReceiver {
public:
    virtual ~VideoRewardReceiver() = default;
    // Each is true when its popup was open and took the end of the video:
    // the extra-shots popup adds ten shots when rewarded and closes either
    // way; the not-enough-coins popup adds 15 coins when rewarded and
    // closes either way; the free-coin popup likewise.
    virtual bool FinishExtraShotsVideo(bool rewarded) = 0;
    virtual bool FinishNotEnoughVideo(bool rewarded) = 0;
    virtual bool FinishFreeCoinVideo(bool rewarded) = 0;
    // Shows a number of coins on every wallet text of the shop (the
    // count-up of a reward).
    virtual void ShowWallet(int coins) = 0;
};
