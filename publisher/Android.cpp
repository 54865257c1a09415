/*
 * Logs both calls; the setter also stores its seconds in the shared static.
 */
#include "publisher/Android.h"

#include "engine/core/Log.h"

float Android::TimeOdReklamy = 0;

void Android::PublikujWyniki() {
    sky::log("Android: PublikujWyniki");
}

void Android::setTimeOdReklamy(float seconds) {
    TimeOdReklamy = seconds;
    sky::log("Android: TimeOdReklamy ", seconds);
}
