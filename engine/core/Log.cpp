#include "engine/core/Log.h"

#include <cstdio>

namespace sky {
namespace {
// Tests can write a great many lines; the capture keeps the newest ones.
constexpr size_t kMaxCaptured = 20000;

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};

LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::write(LogLevel level, std::string text) {
    auto& s = state();
    if (s.echo && level >= s.echoLevel) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
    if (s.lines.size() >= kMaxCaptured) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCaptured / 2);
    s.lines.push_back({level, std::move(text)});
}

const std::vector<LogLine>& Log::lines() {
    return state().lines;
}
void Log::clear() {
    state().lines.clear();
}
void Log::setEcho(bool echo) {
    state().echo = echo;
}
void Log::setEchoLevel(LogLevel level) {
    state().echoLevel = level;
}

bool Log::contains(std::string_view fragment) {
    for (const auto& l : state().lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace sky
