/*
 * Keeps one process-wide kill counter that goes up and is never reset.
 */
#include "enemies/Kills.h"

namespace enemykills {
namespace {
int kills = 0;
}

void count() {
    ++kills;
}

int total() {
    return kills;
}

}  // namespace enemykills
