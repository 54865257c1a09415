/*
 * Opens web links through the desktop's launcher, works out the system language's name from the
 * locale variables and passes on the request to quit. openURL checks an address, records it and,
 * in a windowed run, starts xdg-open without waiting for it. The process id goes into a list that
 * LinkModule goes through at the end of each frame and at shutdown, to collect launchers that have
 * exited. The list of links and the list of processes belong to the whole program, not to one
 * engine.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"

extern char** environ;

namespace sky {

namespace {

// Created on first use, so it does not depend on the order in which static objects are set up.
std::vector<std::string>& links() {
    static std::vector<std::string> l;
    return l;
}

std::vector<pid_t>& children() {
    static std::vector<pid_t> c;
    return c;
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes of UTF-8 text can be where char is signed.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Collects the browser launchers that have finished, so that none is left as a zombie.
class LinkModule final : public Module {
public:
    explicit LinkModule(Engine&) {}
    void onFrameEnd() override { reap(); }
    void onShutdown() override { reap(); }
    // WNOHANG keeps this from blocking a frame. waitpid gives 0 while the launcher still runs, so
    // it stays in the list; its id once it has exited, or -1 on an error, removes it.
    static void reap() {
        auto& c = children();
        std::erase_if(c, [](pid_t pid) {
            int status = 0;
            return waitpid(pid, &status, WNOHANG) != 0;
        });
    }
};
SKY_MODULE(LinkModule, 900);

// Language codes (ISO 639-1) to the names the game maps; Chinese is decided by region or script.
constexpr std::pair<const char*, const char*> kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},       {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},         {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},        {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},
    {"he", "Hebrew"},        {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},       {"ja", "Japanese"},   {"ko", "Korean"},     {"lt", "Lithuanian"},
    {"lv", "Latvian"},       {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"},     {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},       {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
};

}  // namespace

bool Application::openURL(std::string_view url) {
    const std::string u(url);
    const std::string l = lower(u);
    bool ok = l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
    // Turns down spaces, control characters and DEL; bytes from 0x80 up pass.
    for (unsigned char c : u) ok = ok && c > 0x20 && c != 0x7f;
    if (!ok) {
        logWarning("open link refused (only http and https): ", u);
        return false;
    }
    // Recorded before the launch, so the address stays listed even if xdg-open cannot be started.
    links().push_back(u);
    // With no engine running the call behaves as in a headless run.
    Engine* e = Engine::tryCurrent();
    if (!e || e->config().headless) {
        log("open link (headless, not opened): ", u);
        return true;
    }
    // The address goes to the launcher as one argument; no shell ever reads it.
    char prog[] = "xdg-open";
    std::string arg = u;
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    // The result is the error number itself, not -1 with errno. Success only means that the
    // launcher started, not that a page opened.
    const int rc = posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logWarning("could not start xdg-open for ", u, " (error ", rc, ")");
        return false;
    }
    children().push_back(pid);
    log("open link: ", u);
    return true;
}

const std::vector<std::string>& Application::openedLinks() {
    return links();
}
void Application::clearOpenedLinks() {
    links().clear();
}

// "pl_PL.UTF-8" loses its codeset, becomes "pl_pl" and splits into "pl" and the rest "pl", which
// gives "Polish". Case and the kind of separator do not matter.
std::string Application::languageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; a script may sit between: zh_Hant_TW, zh-Hans.
    std::string s = lower(locale.substr(0, locale.find_first_of(".@")));
    for (char& c : s)
        if (c == '-') c = '_';
    if (s.empty() || s == "c" || s == "posix") return "Unknown";
    const std::string lang = s.substr(0, s.find('_'));
    const std::string rest = s.size() > lang.size() ? s.substr(lang.size() + 1) : std::string();
    if (lang == "zh") {
        auto has = [&](std::string_view part) {
            // Compares whole parts between underscores, so a code is not found inside a longer
            // one. For "zh_Hant_TW" the rest is "hant_tw", tried as "hant" and then "tw". After
            // the last part p is one past the size, which ends the loop.
            size_t p = 0;
            while (p <= rest.size()) {
                size_t q = rest.find('_', p);
                if (q == std::string::npos) q = rest.size();
                if (rest.compare(p, q - p, part) == 0) return true;
                p = q + 1;
            }
            return false;
        };
        if (has("hant") || has("tw") || has("hk") || has("mo")) return "ChineseTraditional";
        if (has("hans") || has("cn") || has("sg")) return "ChineseSimplified";
        return "Chinese";
    }
    for (auto& [code, name] : kLanguages)
        if (lang == code) return name;
    return "Unknown";
}

std::string Application::systemLanguage() {
    // The first variable that is set and not empty decides, even when it names no known language:
    // LC_ALL=C gives "Unknown" whatever LANG holds.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return languageOfLocale(v);
    }
    return "Unknown";
}

void Application::quit() {
    log("quit");
    if (Engine* e = Engine::tryCurrent()) e->quit();
}

}  // namespace sky
