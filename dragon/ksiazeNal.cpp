/*
 * Starts the animator's "NaKoniec1" state on start, if Anim is set.
 */
#include "dragon/ksiazeNal.h"

#include "engine/anim/Animator.h"
#include "engine/core/Register.h"

void ksiazeNal::onStart() {
    if (sky::Animator* a = Anim.get()) a->play("NaKoniec1", 0);
}

SKY_COMPONENT(ksiazeNal) {
    t.field("Anim", &ksiazeNal::Anim);
}
