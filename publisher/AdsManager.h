// The advert queue: placements waiting for their turn.
// stand-in: the advert queue, which logs what is queued
#pragma once

#include <string>

class AdsManager {
public:
    // Queues the placement `id` (logged).
    static void AddAds(const std::string& id);
};
