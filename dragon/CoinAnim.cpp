/*
 * Each spawn resets the whole motion state, because a pooled coin still holds the values of its
 * last flight, and each frame then damps the coin towards a steering point that itself moves. The
 * phases are switched by the frame counter Liczba, so their length in seconds depends on the frame
 * rate.
 */
#include "dragon/CoinAnim.h"

#include "dragon/CoinPitch.h"
#include "engine/core/Register.h"
#include "engine/pool/Pool.h"
#include "run/Master.h"
#include "services/AudioKontener.h"
#include "services/AudioManager.h"

void CoinAnim::onSpawned() {
    trans = &transform();
    const Master* master = Master::instance.get();
    Target = master ? master->Player : sky::Ref<sky::Transform>();
    StartPoz = transform().position();
    TargetPoz1 = StartPoz + sky::Vec3{200, 100, 0};
    Speed1 = 1;
    Speed2 = 0.1f;
    Speed3 = 0.4f;
    Speed4 = 0.1f;
    Vel = Vel1 = 0;
    VelVecroe3 = {};
    meta = false;
    Liczba = 0;
}

void CoinAnim::onFrame() {
    if (!Target) return;
    const float dt = sky::Time::deltaTime();
    const sky::Vec3 goal = Target->position();
    TargetPoz1.x = sky::math::smoothDamp(TargetPoz1.x, goal.x, Vel1, Speed4, dt);
    transform().setPosition(
        sky::math::smoothDamp(transform().position(), TargetPoz1, VelVecroe3, Speed2, dt));
    Speed2 = sky::math::smoothDamp(Speed2, Speed1, Vel, Speed3, dt);

    // Tested before the increment below, so the 11th frame starts the dip: frames 11 to 19 aim 500
    // below the start, and frame 20 onwards aims at the dragon.
    if (Liczba >= 10 && !meta) {
        meta = true;
        VelVecroe3 = {};
        Speed2 = 0.8f;
        Speed4 = 0.2f;
    }
    ++Liczba;
    if (!meta) return;
    if (Liczba < 20) {
        TargetPoz1 = {TargetPoz1.x, StartPoz.y - 500, goal.z};
    } else {
        TargetPoz1 = goal;
        Speed3 = 0.1f;
        Speed4 = 0.01f;
    }
    // Speed2 is damped towards Speed1, so dropping it from 1 to 0.01 turns a growing lag into an
    // ever tighter chase.
    Speed1 = 0.01f;
    if (sky::Vec3::distance(transform().position(), goal) >= 5) return;
    coinHome(object());
}

SKY_COMPONENT(CoinAnim) {}
