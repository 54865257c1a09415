// The platform manager's calls the results screen makes.
// stand-in: the platform manager (purchase buttons, the advert timer), whose calls are logged
#pragma once

class Android {
public:
    // Publishes the records to the platform's leaderboards: does nothing on this platform.
    static void PublikujWyniki();
    // The time since the last advert, which a rewarded advert sets back to 0 (logged).
    static void setTimeOdReklamy(float seconds);
    static float TimeOdReklamy;
};
