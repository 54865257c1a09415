/*
 * Checks three services that Application offers the game: opening links, naming the system
 * language and quitting. The link and quit tests build an Engine first and then use static calls;
 * accepted links go to a shared list, and a quit shows up as a flag on the engine. The language
 * test needs no engine, but it changes the process environment and has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/platform/Application.h"

using namespace sky;

TEST(ApplicationTest, LinksAreHttpOnlyAndOnlyRecordedHeadless) {
    EngineConfig c;
    c.loadMainScene = false;
    c.headless = true;
    Engine engine(c);
    // The list is static, so it is emptied before the test and again at its end.
    Application::clearOpenedLinks();
    EXPECT_TRUE(Application::openURL("https://example.com/store?id=1&x=2"));
    EXPECT_TRUE(Application::openURL("HTTP://example.com/"));
    const char* refused[] = {
        "file:///etc/passwd",  "javascript:alert(1)",    "--help",         "ftp://example.com",
        " http://example.com", "http://example.com/a b", "http://x/\n-rm", ""};
    for (const char* url : refused) EXPECT_FALSE(Application::openURL(url)) << url;
    // Comparing the whole list also proves that no refused link was recorded and that accepted
    // ones keep their spelling and order.
    EXPECT_EQ(Application::openedLinks(),
              (std::vector<std::string>{"https://example.com/store?id=1&x=2", "HTTP://example.com/"}));
    Application::clearOpenedLinks();
}

TEST(ApplicationTest, LanguageNameFromTheLocale) {
    // The region or script matters just for zh; elsewhere the language code decides, and what
    // follows a dot or @ is ignored.
    struct Case {
        const char* locale;
        const char* name;
    } cases[] = {
        {"en_US.UTF-8", "English"},
        {"pl_PL.UTF-8", "Polish"},
        {"de_DE@euro", "German"},
        {"es_ES", "Spanish"},
        {"fr_CA.utf8", "French"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh_Hant_TW", "ChineseTraditional"},
        {"zh_CN.GB2312", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh", "Chinese"},
        {"it_IT", "Italian"},
        {"C", "Unknown"},
        {"POSIX", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"", "Unknown"},
        {"xx_YY", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(Application::languageOfLocale(c.locale), c.name) << c.locale;

    // LC_ALL wins over LANG.
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // had tells an unset variable from one set to an empty string, and the values are copied
    // because later setenv calls may invalidate getenv's pointers.
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(vars[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::unsetenv("LC_MESSAGES");
    ::setenv("LC_ALL", "pl_PL.UTF-8", 1);
    // EXPECT rather than ASSERT: a failure must not skip the loop that restores the variables.
    EXPECT_EQ(Application::systemLanguage(), "Polish");
    ::unsetenv("LC_ALL");
    EXPECT_EQ(Application::systemLanguage(), "German");
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            ::setenv(vars[i], saved[i].c_str(), 1);
        else
            ::unsetenv(vars[i]);
    }
}

TEST(ApplicationTest, QuitAsksTheEngineToStop) {
    EngineConfig c;
    c.loadMainScene = false;
    Engine engine(c);
    EXPECT_FALSE(engine.quitRequested());
    Application::quit();
    EXPECT_TRUE(engine.quitRequested());
}
