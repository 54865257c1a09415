#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "engine/core/Core.h"
#include "engine/core/Register.h"
#include "engine/platform/Download.h"

using namespace sky;

namespace {

// Waits for one download in a routine, as the about page does.
struct Reader : Component {
    std::string url;
    std::string text = "(not yet)";
    bool finished = false;
    Routine fetch() {
        auto d = Downloads::fetchText(url, {}, 2);
        // A named awaiter: g++ 12 destroys a braced temporary with a non-trivial member twice.
        WaitAsync wait{d};
        co_await wait;
        text = d->text;
        finished = true;
    }
};
SKY_COMPONENT(Reader) {}

// The about page's texts, a long one and a late one, from the loopback interface.
struct Texts : testsupport::LoopbackServer {
    Texts() {
        answer("/apk/raw/vorq/yhxy.txt", {200, "\xEF\xBB\xBF用户协议", 0});
        answer("/big.txt", {200, std::string(5000, 'x'), 0});
        answer("/slow.txt", {200, "late", 600});
    }
};

class DownloadTest : public ::testing::Test {
protected:
    DownloadTest() : engine(config()) {}
    static EngineConfig config() {
        EngineConfig c;
        c.loadMainScene = false;
        return c;
    }
    // Lets the workers finish, then one frame hands the results over.
    void settle() {
        ASSERT_TRUE(Downloads::waitForWorkers(10));
        engine.step(1);
    }
    Texts server;
    Engine engine;
};

}  // namespace

TEST_F(DownloadTest, RoutineGetsTheTextOnTheMainThread) {
    auto* r = engine.createObject("About")->addComponent<Reader>();
    r->url = server.url("/apk/raw/vorq/yhxy.txt");
    r->startRoutine(r->fetch());
    EXPECT_FALSE(r->finished);  // nothing is handed over inside the call

    const auto mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    int calls = 0;
    auto d = Downloads::fetchText(server.url("/apk/raw/vorq/yhxy.txt"), [&](const TextDownload& t) {
        ++calls;
        calledOn = std::this_thread::get_id();
        EXPECT_TRUE(t.done);
    });
    settle();
    EXPECT_TRUE(r->finished);
    EXPECT_EQ(r->text, "用户协议");  // without its byte-order mark
    EXPECT_TRUE(d->ok);
    EXPECT_EQ(d->status, 200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(Downloads::pending(), 0);
    engine.step(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(DownloadTest, FailuresGiveEmptyTextAndALogLine) {
    Log::clear();
    const size_t keep = Downloads::maxBytes;
    Downloads::maxBytes = 1000;
    struct Case {
        std::string url;
        float timeout;
        const char* reason;
    } cases[] = {
        {server.url("/missing.txt"), 2, "HTTP 404"},
        {server.url("/slow.txt"), 0.1f, "download failed"},       // timed out
        {"http://127.0.0.1:1/nobody.txt", 2, "download failed"},  // refused
        {server.url("/big.txt"), 2, "longer than 1000 bytes"},
        {"file:///etc/passwd", 2, "only http and https"},
        {"ftp://127.0.0.1/x.txt", 2, "only http and https"},
        {"http://127.0.0.1/a b.txt", 2, "spaces or control characters"},
    };
    std::vector<TextDownloadPtr> downloads;
    for (const Case& c : cases) downloads.push_back(Downloads::fetchText(c.url, {}, c.timeout));
    settle();
    Downloads::maxBytes = keep;
    for (size_t i = 0; i < downloads.size(); ++i) {
        const auto& d = downloads[i];
        EXPECT_TRUE(d->done) << cases[i].url;
        EXPECT_FALSE(d->ok) << cases[i].url;
        EXPECT_TRUE(d->text.empty()) << cases[i].url;
        EXPECT_TRUE(Log::contains(cases[i].reason)) << cases[i].reason;
        EXPECT_TRUE(Log::contains("download failed: " + cases[i].url)) << cases[i].url;
    }
}

TEST(DownloadShutdownTest, EngineEndsWhileADownloadIsStillRunning) {
    Texts server;
    EngineConfig c;
    c.loadMainScene = false;
    TextDownloadPtr d;
    {
        Engine engine(c);
        d = Downloads::fetchText(server.url("/slow.txt"),
                                 [](const TextDownload&) { FAIL() << "no hand-over"; });
        engine.step(1);
    }  // the worker is stopped and joined; nothing is handed over
    EXPECT_FALSE(d->done);
}
