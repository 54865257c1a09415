// The log: debug, warning and error lines. Every line goes to an in-memory capture that tests read
// and, once a file is open, to the log file; standard error shows warnings and errors (every line
// with setEchoLevel(Debug), which --verbose asks for), unless echo is off.
//
// Debug lines are the game's own diagnostics (`log(...)`, the lines the game prints as it plays);
// warnings and errors are for real problems: damaged content, a save that fails, a missing file.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sky {

enum class LogLevel { Debug, Warning, Error };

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
    // Lowest level echoed to standard error (Warning unless set).
    static void setEchoLevel(LogLevel level);
    // Writes every line from now on to `file` as well, the previous file of that name kept as
    // `<file>.1`; a file that cannot be opened is said once on standard error. A file stops growing
    // at 16 MiB, with a last line that says so.
    static void openFile(const std::filesystem::path& file);
    static void closeFile();
};

namespace detail {
template <class... A>
std::string concat(const A&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}
}  // namespace detail

// log("Kulka>>>>", speed): a debug line, the parts written one after another, as the game's lines are.
template <class... A>
void log(const A&... parts) {
    Log::write(LogLevel::Debug, detail::concat(parts...));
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
