#include "run/Master.h"

sky::Ref<Master> Master::instance;

void Master::setPauza(bool value) {
    PauzaT = value;
}

void Master::onCreate() {
    instance = this;
}
