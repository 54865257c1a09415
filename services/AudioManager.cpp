#include "services/AudioManager.h"

sky::Ref<AudioManager> AudioManager::instance;

void AudioManager::onCreate() {
    instance = this;
}
