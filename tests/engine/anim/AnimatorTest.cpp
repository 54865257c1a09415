#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/core/Core.h"
#include "engine/core/Register.h"
#include "support/TempContent.h"

using namespace sky;

namespace {

// Receives animation events the way the princess and the face parts do.
struct EventSink : Component {
    std::vector<std::string> heard;
    Ref<Animator> switchTo;  // when set, the first Cry1 plays "Fly" on it

    void Cry1() {
        heard.push_back("Cry1");
        if (switchTo) switchTo->play("Fly");
    }
    void Stuk() { heard.push_back("Stuk"); }
    void MinaUsta(int u) { heard.push_back("MinaUsta " + std::to_string(u)); }
    void Speed(float f) { heard.push_back("Speed " + std::to_string(f).substr(0, 4)); }
    void Say(std::string s) { heard.push_back("Say " + s); }
    void Koniec() { heard.push_back("Koniec"); }
};

SKY_COMPONENT(EventSink) {
    t.method("Cry1", &EventSink::Cry1)
        .method("Stuk", &EventSink::Stuk)
        .method("MinaUsta", &EventSink::MinaUsta)
        .method("Speed", &EventSink::Speed)
        .method("Say", &EventSink::Say)
        .method("Koniec", &EventSink::Koniec);
}

// Event times sit between frames (1/60 s) so that each one falls on a known frame.
const char* kPrincess = R"({"name": "Princess", "components": [
    {"type": "EventSink"},
    {"type": "Animator", "defaultState": "Stoi",
     "states": [
        {"name": "Stoi", "length": 1, "loop": true, "events": [
            {"time": 0.26, "function": "Cry1"},
            {"time": 0.51, "function": "MinaUsta", "int": 2},
            {"time": 0.76, "function": "Speed", "float": 1.5},
            {"time": 0.9, "function": "Say", "string": "hej"}]},
        {"name": "Fly", "length": 0.5, "loop": true},
        {"name": "Deth1", "length": 0.5, "events": [{"time": 0.5, "function": "Stuk"}]},
        {"name": "Wyskok", "length": 0.2},
        {"name": "Nurek", "length": 1, "loop": true}],
     "parameters": [{"name": "Nurkuj", "type": "bool"}, {"name": "Hit", "type": "trigger"},
                    {"name": "Lives", "type": "int", "default": 3}, {"name": "Run", "type": "float"}],
     "transitions": [
        {"from": "Any", "to": "Nurek", "conditions": [{"parameter": "Nurkuj", "mode": "If"}]},
        {"from": "Nurek", "to": "Stoi", "conditions": [{"parameter": "Nurkuj", "mode": "IfNot"}]},
        {"from": "Stoi", "to": "Deth1", "conditions": [{"parameter": "Hit", "mode": "If"},
                                                       {"parameter": "Lives", "mode": "Less", "threshold": 1}]},
        {"from": "Wyskok", "to": "Fly", "duration": 0.5}]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        content.write("scenes/Main.json", R"({"objects": []})");
        content.write("Prefab/Princess.json", kPrincess);
        cfg.contentDir = content.dir();
        cfg.loadMainScene = false;
        engine = std::make_unique<Engine>(cfg);
        princess = engine->instantiate(*engine->loadTemplate("Prefab/Princess"), {0, 0, 0}, {});
        anim = princess->getComponent<Animator>();
        sink = princess->getComponent<EventSink>();
    }
    testsupport::TempContent content;
    EngineConfig cfg;
    std::unique_ptr<Engine> engine;
    SceneObject* princess = nullptr;
    Animator* anim = nullptr;
    EventSink* sink = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, ContentGivesStatesParametersAndTransitions) {
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->states.size(), 5u);
    EXPECT_EQ(anim->states[0].events.size(), 4u);
    EXPECT_EQ(anim->states[0].events[1].argument, Value(2));
    EXPECT_EQ(anim->currentStateName(), "Stoi");
    EXPECT_EQ(anim->getInteger("Lives"), 3);
    EXPECT_TRUE(anim->transitions[3].hasExitTime);  // no conditions: it waits for the state's end

    ContentLoader loader(content.dir());
    const char* bad[] = {
        R"({"name": "A", "components": [{"type": "Animator", "states": [{"name": "S", "length": 0}]}]})",
        R"({"name": "A", "components": [{"type": "Animator", "states": [{"name": "S", "lenght": 1}]}]})",
        R"({"name": "A", "components": [{"type": "Animator", "parameters": [{"name": "P", "type": "colour"}]}]})",
        R"({"name": "A", "components": [{"type": "Animator", "states": [{"name": "S", "events": [{"time": 1}]}]}]})",
        R"({"name": "A", "components": [{"type": "Animator", "states": [{"name": "S",
            "events": [{"time": 1, "function": "F", "int": 1, "string": "x"}]}]}]})",
        R"({"name": "A", "components": [{"type": "Animator", "transitions": [{"from": "S", "to": "T",
            "conditions": [{"parameter": "P", "mode": "Sometimes"}]}]}]})",
    };
    for (const char* text : bad) {
        std::vector<std::string> errors;
        EXPECT_EQ(loader.templateFromText(text, "Prefab/A", "Prefab/A.json", &errors), nullptr) << text;
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_NE(errors[0].find("Prefab/A.json"), std::string::npos) << errors[0];
    }
}

TEST_F(AnimatorTest, EventsCallTheirMethodByNameAtTheirTime) {
    engine->step(15);  // 0.25 s
    EXPECT_TRUE(sink->heard.empty());
    engine->step(1);  // 0.267 s: past 0.26
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"Cry1"}));
    engine->step(44);  // to 1.0 s
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"Cry1", "MinaUsta 2", "Speed 1.50", "Say hej"}));
    engine->step(16);  // the loop comes round again
    EXPECT_EQ(sink->heard.size(), 5u);
    EXPECT_EQ(sink->heard.back(), "Cry1");
    EXPECT_NEAR(anim->normalizedTime(), 76 / 60.0, 1e-4);

    // A clip that plays once fires its end event once, however long it then stands.
    sink->heard.clear();
    anim->play("Deth1");
    engine->step(29);
    EXPECT_TRUE(sink->heard.empty());
    engine->step(1);
    engine->step(60);
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"Stuk"}));
}

TEST_F(AnimatorTest, HandlerChangingTheStateStopsTheOldStatesEvents) {
    sink->switchTo = anim;
    anim->speed = 60;  // the whole first loop of "Stoi" passes in one frame
    engine->step(1);
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"Cry1"}));
    EXPECT_EQ(anim->currentStateName(), "Fly");
}

TEST_F(AnimatorTest, CrossFadeSwitchesStateAfterItsFade) {
    anim->play("Fly");
    anim->crossFade("Deth1", 0.5f);  // half of Fly's 0.5 s: 0.25 s
    EXPECT_EQ(anim->currentStateName(), "Fly");
    EXPECT_TRUE(anim->isInTransition());
    EXPECT_EQ(anim->nextStateName(), "Deth1");
    engine->step(14);
    EXPECT_TRUE(anim->isName("Fly"));
    engine->step(1);
    EXPECT_TRUE(anim->isName("Deth1"));
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_NEAR(anim->normalizedTime(), 0.25 / 0.5, 1e-3);  // it ran from the start of the fade

    // Entering at the end (offset 1) with a fade of zero length switches at once.
    anim->crossFade("Fly", 0, 0, 1.0f);
    EXPECT_TRUE(anim->isName("Fly"));
    EXPECT_NEAR(anim->normalizedTime(), 1.0, 1e-6);

    // Cross-fading into the state already faded into does not restart the fade.
    anim->crossFadeInFixedTime("Deth1", 0.1f);
    engine->step(3);
    anim->crossFadeInFixedTime("Deth1", 0.1f);
    engine->step(3);
    EXPECT_TRUE(anim->isName("Deth1"));
}

TEST_F(AnimatorTest, ParametersDriveTransitions) {
    anim->setBool("Nurkuj", true);
    engine->step(1);
    EXPECT_TRUE(anim->isName("Nurek"));
    anim->setBool("Nurkuj", false);
    engine->step(1);
    EXPECT_TRUE(anim->isName("Stoi"));

    // Both conditions must hold; the trigger is used up only by the transition that takes it.
    anim->setTrigger("Hit");
    engine->step(2);
    EXPECT_TRUE(anim->isName("Stoi"));
    anim->setInteger("Lives", 0);
    engine->step(1);
    EXPECT_TRUE(anim->isName("Deth1"));
    anim->play("Stoi");
    engine->step(2);
    EXPECT_TRUE(anim->isName("Stoi"));  // the trigger was spent

    // A transition without conditions waits for the end of its state, then fades.
    anim->play("Wyskok");
    engine->step(11);
    EXPECT_TRUE(anim->isName("Wyskok"));
    engine->step(1);
    EXPECT_TRUE(anim->isInTransition());
    engine->step(6);
    EXPECT_TRUE(anim->isName("Fly"));

    Log::clear();
    anim->setBool("Lata", true);
    anim->setBool("Lata", true);
    EXPECT_FALSE(anim->getBool("Lata"));
    int warnings = 0;
    for (auto& l : Log::lines()) warnings += l.text.find("parameter Lata") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, PlayKeepsARunningStateAndDisablingStartsOver) {
    engine->step(30);
    anim->play("Stoi");
    EXPECT_NEAR(anim->normalizedTime(), 0.5, 1e-3);  // already playing: carries on
    anim->play("Stoi", 0, 0.0f);
    EXPECT_NEAR(anim->normalizedTime(), 0.0, 1e-6);
    anim->play("Missing");
    EXPECT_TRUE(anim->isName("Stoi"));

    anim->play("Fly");
    anim->setInteger("Lives", 1);
    princess->setActive(false);
    princess->setActive(true);
    EXPECT_TRUE(anim->isName("Stoi"));
    EXPECT_EQ(anim->getInteger("Lives"), 3);

    // Nothing moves while the game is frozen, unless the animator runs on real time.
    Time::setTimeScale(0);
    engine->step(30);
    EXPECT_NEAR(anim->normalizedTime(), 0, 1e-6);
    anim->unscaledTime = true;
    engine->step(30);
    EXPECT_NEAR(anim->normalizedTime(), 0.5, 1e-3);
}

namespace {
const char* kSoldier = R"({"name": "Soldier", "components": [
    {"type": "EventSink"},
    {"type": "Animation", "clip": "K_Idle", "clips": [
        {"name": "K_Idle", "length": 1, "wrapMode": "Loop"},
        {"name": "K_Atak", "length": 0.5, "events": [{"time": 0.5, "function": "Koniec"}]},
        {"name": "Ground", "length": 0.5, "wrapMode": "ClampForever"}]},
    {"type": "SpriteAnimator", "clips": [{"name": "Spin", "fps": 10, "frames": 4},
                                         {"name": "Once", "fps": 10, "frames": 3, "loop": false}]}]})";
}  // namespace

TEST_F(AnimatorTest, OldStyleAnimationPlaysRewindsAndQueues) {
    content.write("Prefab/Soldier.json", kSoldier);
    SceneObject* s = engine->instantiate(*engine->loadTemplate("Prefab/Soldier"), {0, 0, 0}, {});
    auto* a = s->getComponent<Animation>();
    auto* es = s->getComponent<EventSink>();
    EXPECT_TRUE(a->isPlaying("K_Idle"));  // plays its default clip when enabled

    // Attack, then fade back to idle once the attack has ended.
    a->play("K_Atak");
    a->crossFadeQueued("K_Idle", 0.1f);
    EXPECT_FALSE(a->isPlaying("K_Idle"));
    engine->step(29);
    EXPECT_TRUE(a->isPlaying("K_Atak"));
    EXPECT_TRUE(es->heard.empty());
    engine->step(1);
    EXPECT_EQ(es->heard, (std::vector<std::string>{"Koniec"}));  // the clip-end event
    EXPECT_FALSE(a->isPlaying("K_Atak"));
    EXPECT_EQ(a->time("K_Atak"), 0);  // a clip played once goes back to its start
    EXPECT_TRUE(a->isPlaying("K_Idle"));
    engine->step(6);
    EXPECT_FLOAT_EQ(a->weight("K_Idle"), 1);

    // A cross-fade fades the others out and stops them.
    a->crossFade("Ground", 0.2f);
    engine->step(6);
    EXPECT_GT(a->weight("K_Idle"), 0);
    engine->step(7);
    EXPECT_FALSE(a->isPlaying("K_Idle"));
    engine->step(60);
    EXPECT_TRUE(a->isPlaying("Ground"));  // a clamped clip stays on its last moment
    EXPECT_FLOAT_EQ(a->time("Ground"), 0.5f);
    a->rewind();
    EXPECT_EQ(a->time("Ground"), 0);
    a->stop();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(a->play("Missing"));

    // The sprite animator: play from a time, loop, stop on the shown frame.
    auto* sa = s->getComponent<SpriteAnimator>();
    sa->play("Spin", 0.25f);
    EXPECT_EQ(sa->currentFrame(), 2);
    engine->step(12);  // + 0.2 s
    EXPECT_EQ(sa->currentFrame(), 0);
    sa->stop();
    engine->step(30);
    EXPECT_EQ(sa->currentFrame(), 0);
    sa->play("Once");
    engine->step(60);
    EXPECT_EQ(sa->currentFrame(), 2);
    EXPECT_FALSE(sa->isPlaying());
}
