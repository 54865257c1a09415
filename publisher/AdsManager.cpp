/*
 * Writes the requested placement id to the log and keeps nothing.
 */
#include "publisher/AdsManager.h"

#include "engine/core/Log.h"

void AdsManager::AddAds(const std::string& id) {
    sky::log("AdsManager: AddAds ", id);
}
