// The engine's debug log: plain, warning and error lines. Lines go to standard error (unless muted)
// and to an in-memory capture that tests read.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void write(LogLevel level, std::string text);
    // Lines written since the last clear.
    static const std::vector<LogLine>& lines();
    static void clear();
    // True if some captured line contains `fragment`.
    static bool contains(std::string_view fragment);
    static void setEcho(bool echo);
    // Lowest level echoed to standard error.
    static void setEchoLevel(LogLevel level);
};

namespace detail {
template <class... A>
std::string concat(const A&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}
}  // namespace detail

// log("Kulka>>>>", speed): the parts are written one after another, as the game's lines are.
template <class... A>
void log(const A&... parts) {
    Log::write(LogLevel::Info, detail::concat(parts...));
}
template <class... A>
void logWarning(const A&... parts) {
    Log::write(LogLevel::Warning, detail::concat(parts...));
}
template <class... A>
void logError(const A&... parts) {
    Log::write(LogLevel::Error, detail::concat(parts...));
}

}  // namespace sky
