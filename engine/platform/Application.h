// What the game asks of the machine it runs on: open a link in the browser, the system language's
// name, and quitting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sky {

class Application {
public:
    // Opens an http or https address in the desktop's browser, started directly (no shell) through
    // xdg-open. Any other address is refused (false, logged). Headless runs open nothing: they only
    // record the address, as windowed runs do too.
    static bool openURL(std::string_view url);
    // Every address opened (or recorded) since the last clear, oldest first.
    static const std::vector<std::string>& openedLinks();
    static void clearOpenedLinks();

    // The system language's name from the locale (LC_ALL, then LC_MESSAGES, then LANG): "English",
    // "Polish", "German", "Spanish", "French", "ChineseTraditional", "ChineseSimplified", "Chinese",
    // "Italian", ... and "Unknown" for the C locale or one not known.
    static std::string systemLanguage();
    // The same for one locale string such as "pl_PL.UTF-8" or "zh_TW".
    static std::string languageOfLocale(std::string_view locale);

    // Ends the program after the current frame.
    static void quit();
};

}  // namespace sky
