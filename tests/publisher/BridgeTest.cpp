// The bridge to the publisher's SDK: what each placement sends and when it goes ahead, the rewards it
// stores and the messages that grant them (once, and only while their screen is there), the music
// muted while an advert may show, the input mask, the answer of a failed query, the argument rule, and
// the desktop plug-in with and without its simulated adverts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/testing/HeadlessGame.h"
#include "publisher/DialogMgr.h"
#include "publisher/NativeCallSDK.h"
#include "publisher/SystemManager.h"
#include "publisher/sdk/DesktopSdk.h"
#include "publisher/sdk/SdkDouble.h"
#include "services/AudioManager.h"

namespace {

using publisher::SdkDouble;

// The bridge is driven directly while the double records its commands and plays the SDK's part in
// answering and delivering. A test sets the answer, asks for a placement, delivers a message and
// steps the game before looking for its effect. Members are destroyed in reverse order, so the
// game shuts down while the double still exists.
class BridgeTest : public testing::Test {
protected:
    // The accessors below dereference singletons without a check, so one frame runs before any
    // test body uses them.
    BridgeTest() { game.step(); }

    NativeCallSDK& bridge() { return *NativeCallSDK::Instance(); }
    bool muted() { return AudioManager::instance->MusicSource->mute; }
    bool masked() { return SystemManager::_Instance->mask->activeSelf(); }
    bool toasted() { return DialogMgr::shownText() == "暂无广告"; }
    // A reward that counts its grants.
    NativeCallSDK::Action counter() {
        return [this] { ++granted; };
    }

    SdkDouble sdk;  // before the game, so that the bridge finds it from the first call
    sky::test::HeadlessGame game;
    int granted = 0;
};

TEST_F(BridgeTest, EachPlacementGoesAheadOnlyOnTheAnswerItsRuleTakes) {
    struct Case {
        const char* name;
        const char* id;
        // Placements that take no reward ignore the Action, so one signature serves every row.
        std::function<void(NativeCallSDK&, NativeCallSDK::Action)> ask;
        const char* answer;
        bool sent, toast, mask;
    };
    const auto doubleCoins = [](NativeCallSDK& b, NativeCallSDK::Action a) { b.DoubleCions(std::move(a)); };
    const auto revive = [](NativeCallSDK& b, NativeCallSDK::Action a) { b.ResurgenceAds(std::move(a)); };
    const auto health = [](NativeCallSDK& b, NativeCallSDK::Action a) { b.ResumHealthPackage(std::move(a)); };
    const auto award = [](NativeCallSDK& b, NativeCallSDK::Action a) {
        b.UniversaAdslEvent("70", std::move(a));
    };
    const auto purchase = [](NativeCallSDK& b, NativeCallSDK::Action) { b.BuyCions_6000(); };
    const auto levelEnd = [](NativeCallSDK& b, NativeCallSDK::Action) { b.GameSuccessed(); };
    const auto dialog = [](NativeCallSDK& b, NativeCallSDK::Action) { b.DialogAds(); };
    const auto main = [](NativeCallSDK& b, NativeCallSDK::Action) { b.ShowMain(); };
    const Case cases[] = {
        {"a rewarded advert on 1", "55", doubleCoins, "1", true, false, false},
        {"a rewarded advert refused", "55", doubleCoins, "0", false, true, false},
        {"a rewarded advert on 3", "55", doubleCoins, "3", false, true, false},
        {"the shared slot on 1", "70", award, "1", true, false, false},
        {"the revive whatever the answer", "54", revive, "0", true, false, false},
        {"a silent rewarded advert refused", "65", health, "0", false, false, false},
        {"a purchase on 0", "1", purchase, "0", true, false, false},
        {"a purchase on 1", "1", purchase, "1", false, false, false},
        {"an interstitial on 3", "114", levelEnd, "3", true, false, true},
        {"an interstitial on 1", "114", levelEnd, "1", true, false, true},
        {"an interstitial refused", "114", levelEnd, "0", false, false, false},
        {"a dialog advert on 3", "120", dialog, "3", false, false, false},
        {"a dialog advert on 1", "120", dialog, "1", true, false, false},
        {"a command that is always sent", "200", main, "0", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows repeat ids, so without this the last command of an earlier row could pass for this
        // one's.
        sdk.clear();
        sdk.answerAll(c.answer);
        // No message is delivered in this test, so a mask raised by an interstitial row would
        // still be up in the next row.
        SystemManager::_Instance->ShowMask(false);
        // The wait has to come before the request, because the toast is read straight after it
        // with no frame between.
        game.step(130);  // any earlier toast has gone
        c.ask(bridge(), counter());
        const std::vector<std::string> sent = sdk.sent();
        // Frames have run since the clear, so only the last command is compared. A row that
        // expects nothing sent passes with an empty list or with another id at its end.
        EXPECT_EQ(!sent.empty() && sent.back() == c.id, c.sent);
        EXPECT_EQ(toasted(), c.toast);
        EXPECT_EQ(masked(), c.mask);
        // Besides checking the unused arguments' filler, the condition keeps back() off a list
        // that may be empty.
        if (c.sent)
            EXPECT_EQ(sdk.calls().back().args, (std::vector<std::string>{c.id, "strNull", "strNull"}));
    }
    EXPECT_EQ(granted, 0) << "no reward without its message";
}

TEST_F(BridgeTest, ARewardIsGrantedOnceWhenItsMessageComesAndOnlyWhileItsScreenIsThere) {
    sdk.answerAll("1");
    bridge().DoubleCions(counter());
    game.step();
    EXPECT_EQ(granted, 0);
    // Only the field before the first bar is the code, so this counts as 55.
    sdk.deliver("55|extra|fields");
    game.step();
    EXPECT_EQ(granted, 1);
    // The first message emptied the slot, so this one finds no reward to run.
    sdk.deliver("55");
    game.step();
    EXPECT_EQ(granted, 1) << "a second message grants nothing more";

    // Two requests before the message: only the later one's reward runs.
    int first = 0;
    bridge().DoubleCions([&] { ++first; });
    // This replaces the reward stored just above, so the one message leaves first at 0 and takes
    // granted from 1 to 2.
    bridge().DoubleCions(counter());
    sdk.deliver("55");
    game.step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(granted, 2);

    // Ids 70 to 78 share one slot: any of their codes runs the last one stored.
    bridge().UniversaAdslEvent("70", counter());
    // The reward was stored under 70 and the message says 72, yet granted goes from 2 to 3.
    sdk.deliver("72|0");
    game.step();
    EXPECT_EQ(granted, 3);

    // A reward for a screen that has gone does nothing.
    sky::SceneObject* screen = game.engine().createObject("Screen");
    sky::Component* owner = screen->addComponent<SystemManager>();
    // The owner is a component of the screen object, so it goes with that object while the reward
    // is still stored.
    bridge().DoubleCions(counter(), owner);
    sky::destroy(screen);
    game.step();
    sdk.deliver("55");
    game.step();
    EXPECT_EQ(granted, 3);
    EXPECT_TRUE(game.logContains("the reward's screen has gone"));

    // Codes that are not whole numbers, and an empty message, are ignored.
    for (const char* text : {"", "x55", "55x|1"}) {
        // A reward is stored afresh on each pass, so a text wrongly read as 55 would have
        // something to grant. In "55x|1" the leading digits are not enough: the whole first field
        // must be a number.
        bridge().DoubleCions(counter());
        sdk.deliver(text);
        game.step();
    }
    EXPECT_EQ(granted, 3);
}

TEST_F(BridgeTest, TheMusicIsMutedOnlyWhileAnAdvertMayShowAndItsMessageUnmutesIt) {
    struct Case {
        const char* name;
        std::function<void(NativeCallSDK&)> ask;
        const char* answer;
        bool failQuery;
        // Muting follows the answer, not the sending: the revive on 0 is sent all the same but
        // leaves the music on. A failed query counts as "1" for sending, yet does not mute either.
        bool muted;
        // Null where the music was never muted. The code need not be the id asked for: the advert
        // asked for as 75 is ended by 115.
        const char* message;  // unmutes
    };
    const Case cases[] = {
        {"a rewarded advert that may show", [](NativeCallSDK& b) { b.DoubleCions([] {}); }, "1", false, true,
         "55"},
        {"a refused rewarded advert", [](NativeCallSDK& b) { b.DoubleCions([] {}); }, "0", false, false,
         nullptr},
        {"a failed query", [](NativeCallSDK& b) { b.DoubleCions([] {}); }, "1", true, false, nullptr},
        {"the revive on 1", [](NativeCallSDK& b) { b.ResurgenceAds([] {}); }, "1", false, true, "54|0"},
        {"the revive on 0", [](NativeCallSDK& b) { b.ResurgenceAds([] {}); }, "0", false, false, nullptr},
        {"a shared-slot advert", [](NativeCallSDK& b) { b.UniversaAdslEvent("75", [] {}); }, "1", false, true,
         "115"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // While it lives, this double takes the bridge's calls in place of the fixture's. A new
        // one for each row keeps a failure set in one row out of the next.
        SdkDouble local;
        local.answerAll(c.answer);
        if (c.failQuery) local.fail("NatCallIOSBackString");
        // Set by hand so that a row expecting no muting does not depend on how the row before it
        // ended.
        AudioManager::instance->MusicSource->mute = false;
        c.ask(bridge());
        EXPECT_EQ(muted(), c.muted);
        if (!c.message) continue;
        local.deliver(c.message);
        game.step();
        EXPECT_FALSE(muted());
    }
}

TEST_F(BridgeTest, AFailedQueryAnswersOneAndTheMaskShowsOnlyWhenItsCommandReachedTheSdk) {
    sdk.fail("NatCallIOSBackString");
    EXPECT_EQ(NativeCallSDK::NatCallSDKReturnString("55"), std::vector<std::string>{"1"});
    EXPECT_TRUE(game.logContains("not find func"));
    // Taken as "1": the rewarded advert is stored and sent (no reward follows without a message).
    sdk.clear();
    bridge().DoubleCions(counter());
    // The comparison is exact, so it also shows that the query itself is not listed among the sent
    // commands.
    EXPECT_EQ(sdk.sent(), std::vector<std::string>{"55"});

    // The query still fails and so still answers "1", which lets the interstitial go ahead; it is
    // the command alone that now keeps the mask down.
    sdk.fail("NatCallIOS");
    bridge().GameSuccessed();
    EXPECT_FALSE(masked()) << "a command that never reached the SDK holds no mask up";

    // A later double with no failures set takes over, so the same request now raises the mask.
    SdkDouble working;
    working.answerAll("1");
    bridge().GameSuccessed();
    EXPECT_TRUE(masked());
    working.deliver("114|0");
    game.step();
    EXPECT_FALSE(masked()) << "the interstitial closed";

    // The answer is split on commas; only its first field is read.
    working.answer("118", "3,7,x");
    EXPECT_EQ(NativeCallSDK::NatCallSDKReturnString("118"), (std::vector<std::string>{"3", "7", "x"}));
}

TEST_F(BridgeTest, CommandsTakeTheirArgumentsByTheRuleAndEventsSendEmptyStrings) {
    // Up to two arguments fill the places after the id and "strNull" fills the rest. Three are not
    // cut down to two: they are dropped altogether, as if none were given.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {"9", "strNull", "strNull"}},
        {{"a"}, {"9", "a", "strNull"}},
        {{"a", "b"}, {"9", "a", "b"}},
        {{"a", "b", "c"}, {"9", "strNull", "strNull"}},
    };
    for (const auto& c : cases) {
        sdk.clear();
        EXPECT_TRUE(NativeCallSDK::NatCallSDK("9", c.args));
        ASSERT_EQ(sdk.calls().size(), 1u);
        EXPECT_EQ(sdk.calls()[0].args, c.expected);
    }
    sdk.clear();
    NativeCallSDK::NatCallSDKGameProgress("ReachDistance", "3");
    ASSERT_EQ(sdk.events().size(), 1u);
    // Events are recorded apart from commands, and their three unused fields are empty rather than
    // "strNull".
    EXPECT_EQ(sdk.events()[0], (std::vector<std::string>{"ReachDistance", "3", "", "", ""}));
}

TEST_F(BridgeTest, ABridgeThatWasDestroyedYieldsNothingAndItsCallsDoNothing) {
    // The object is fetched first because bridge() dereferences Instance(), which is null once the
    // object has gone.
    sky::SceneObject& holder = bridge().object();
    sky::destroy(&holder);
    game.step();
    EXPECT_EQ(NativeCallSDK::Instance(), nullptr);
    EXPECT_TRUE(game.logContains("already destroyed on application quit"));
    // What the screens and buttons call through it now only logs.
    sdk.clear();
    // The game runs on for 30 frames without its bridge, and nothing may reach the SDK.
    game.step(30);
    EXPECT_TRUE(sdk.sent().empty());
}

TEST(DesktopSdk, HasNoAdvertsOrPurchasesAndSimulatesAdvertsOnRequest) {
    using publisher::DesktopSdk;
    const struct {
        const char* id;
        const char* plain;
        const char* simulated;
    } answers[] = {{"0", "1", "1"}, {"3", "1", "1"}, {"55", "0", "1"}, {"114", "0", "1"}, {"4", "0", "1"}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.id);
        EXPECT_EQ(DesktopSdk::availability(a.id, false), a.plain);
        EXPECT_EQ(DesktopSdk::availability(a.id, true), a.simulated);
    }
    // One flag is reused on purpose: 55 sets it and 114 must set it back to false, although both
    // send a message.
    bool advert = false;
    EXPECT_TRUE(DesktopSdk::answers("55", false, &advert).empty());
    EXPECT_EQ(DesktopSdk::answers("55", true, &advert), std::vector<std::string>{"55|0"});
    EXPECT_TRUE(advert);
    EXPECT_EQ(DesktopSdk::answers("114", true, &advert), std::vector<std::string>{"114|0"});
    EXPECT_FALSE(advert);
    EXPECT_TRUE(DesktopSdk::answers("200", true, &advert).empty());
}

TEST(DesktopSdk, ASimulatedAdvertHoldsTheGameTwoRealSecondsThenSendsItsReward) {
    sky::test::GameOptions options;
    options.simulateSdk = true;
    sky::test::HeadlessGame game(options);
    game.step();
    int granted = 0;
    NativeCallSDK::Instance()->DoubleCions([&] { ++granted; });
    // The advert is up as soon as the request returns, before any frame has run.
    EXPECT_TRUE(publisher::DesktopSdk::advertShowing());
    const double start = game.engine().time().time;
    // At sixty frames a second this is about 1.83 seconds, just short of the advert's two.
    game.step(110);
    EXPECT_EQ(granted, 0);
    EXPECT_NEAR(game.engine().time().time, start, 1e-6) << "the game stands still";
    // Up to half a second more reaches about 2.33 seconds, past the end of the advert.
    EXPECT_TRUE(game.stepUntil([&] { return granted == 1; }, 0.5));
    EXPECT_FALSE(publisher::DesktopSdk::advertShowing());
    // A few more frames show that game time moves again and that the reward does not run twice.
    game.step(5);
    EXPECT_GT(game.engine().time().time, start);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(game.logContains("error"));
}

}  // namespace
