/*
 * Loads one language's rows from its JSON file into the caller's table. The language index picks
 * the file and font names, and the file is read anew at each fill. A fault in the file as a whole
 * ends the fill, while a faulty row is skipped and the others are still written.
 */
#include "services/TextSets.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Core.h"
#include "engine/platform/Storage.h"

namespace textsets {

namespace {

struct Language {
    const char* file;
    const char* fontTexture;
};

// The position in this table is the language index, so the order must match the numbering in the
// header.
const Language kSets[kLanguages] = {
    {"en", "Fonty/PL_F"}, {"pl", "Fonty/PL_F"},           {"de", "Fonty/PL_F"},        {"es", "Fonty/PL_F"},
    {"fr", "Fonty/PL_F"}, {"zh-Hant", "Fonty/CH_Trad_0"}, {"zh-Hans", "Fonty/Ch_S_0"},
};

// A broken text set is read again at each rebuild of the table; its faults are said once a run.
template <class... A>
void complain(const A&... parts) {
    static std::set<std::string> said;
    std::string line = sky::detail::concat(parts...);
    // The insert succeeds only for a new line, so a repeated fault goes to the plain log instead
    // of the error log.
    if (said.insert(line).second)
        sky::logError(line);
    else
        sky::log(line);
}

bool known(int lang) {
    return lang >= 0 && lang < kLanguages;
}

// "12" -> 12; nothing for anything that is not a plain row number.
bool rowNumber(const std::string& key, int& row) {
    // The number must use up the whole key: "12a" and " 12" fail. A minus sign does parse, so the
    // caller checks the range.
    const char* end = key.data() + key.size();
    auto [ptr, ec] = std::from_chars(key.data(), end, row);
    return ec == std::errc() && ptr == end && !key.empty();
}

}  // namespace

const char* fileName(int lang) {
    return known(lang) ? kSets[lang].file : "";
}

const char* fontTexture(int lang) {
    return known(lang) ? kSets[lang].fontTexture : "";
}

// Rows the set leaves out are not touched, so the caller must pass them in empty.
void fill(int lang, std::vector<std::string>& rows) {
    if (!known(lang)) return;
    const auto file =
        sky::Engine::current().content().dir() / "text" / (std::string(kSets[lang].file) + ".json");
    const auto text = sky::readWholeFile(file);
    if (!text) {
        complain("text set ", lang, ": ", file.string(), " cannot be read; its rows stay empty");
        return;
    }
    nlohmann::json doc;
    std::string error;
    if (!sky::parseJsonText(*text, doc, error)) {
        complain("text set ", lang, ": ", file.string(), " is not valid JSON (", error,
                 "); its rows stay empty");
        return;
    }
    if (!doc.is_object() || !doc.contains("rows") || !doc["rows"].is_object()) {
        complain("text set ", lang, ": ", file.string(), " is not {\"rows\": {...}}; its rows stay empty");
        return;
    }
    for (const auto& [key, value] : doc["rows"].items()) {
        int row = -1;
        // The last test keeps a table shorter than kRows from being written past its end.
        if (!rowNumber(key, row) || row < 0 || row >= kRows || row >= static_cast<int>(rows.size())) {
            complain(file.string(), ": rows.", key, " is not a row from 0 to ", kRows - 1, "; skipped");
            continue;
        }
        if (!value.is_string()) {
            complain(file.string(), ": rows.", key, " is not text; the row stays empty");
            continue;
        }
        rows[row] = value.get<std::string>();
    }
}

}  // namespace textsets
