#pragma once

#include <string>
#include <vector>

// The game's seven text sets, one per language index (0 English, 1 Polish, 2 German, 3 Spanish,
// 4 French, 5 Traditional Chinese, 6 Simplified Chinese), kept as content in content/text/<name>.json:
//
//   {"language": "Simplified Chinese", "rows": {"0": "收集到的金币", "1": "Quorvane", ...}}
//
// Every row has one fixed meaning across the sets; rows a set leaves out stay empty.
namespace textsets {

constexpr int kRows = 200;
constexpr int kLanguages = 7;

// The content file's name for a language index ("zh-Hans" for 6), or "" outside 0..6.
const char* fileName(int lang);
// The font texture of a language index ("Fonty/Ch_S_0" for 6), or "" outside 0..6.
const char* fontTexture(int lang);

// Writes the rows of set `lang` into `rows` (which holds kRows entries). A file that is missing or
// broken, or rows outside 0..199 or not text, are logged naming the file; what is good is kept.
void fill(int lang, std::vector<std::string>& rows);

}  // namespace textsets

// The rows the code reads by number.
namespace textrows {

constexpr int kLevel = 5;              // "level"
constexpr int kTotalCoins = 9;         // "total coins"
constexpr int kBossBanner = 54;        // the boss banner's first line
constexpr int kBossBannerSecond = 55;  // the boss banner's second line
constexpr int kCloudDiffers = 149;     // the server holds a save that differs from the local one
constexpr int kLocal = 150;            // "local", the local save's side of the cloud prompt
constexpr int kCloud = 151;            // "cloud", the cloud save's side

}  // namespace textrows
