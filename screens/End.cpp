#include "screens/End.h"

sky::Ref<End> End::instance;

// The results screen registers only when it starts.
void End::onStart() {
    instance = this;
}
