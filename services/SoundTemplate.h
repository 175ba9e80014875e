// The sound table: every sound of the game by its key (group, ':', name) with its files and the
// parameters the sound controller plays it with. 132 rows, the same in every language.
// Relies on ConfigDataTemplate. Threads: GL thread only.
#pragma once

#include <string>

#include "services/ConfigDataTemplate.h"

class SoundTemplate {
public:
    std::string key;
    // "sfx", "vo" or "bgm"; descriptive only.
    std::string type;
    // One or more file paths joined by ':'.
    std::string files;
    // "Order", "NoRepetitionRandom", anything else: uniform random.
    std::string playMode;
    float volume = 0;
    // Seconds after the start at which the controller stops the sound; 0: to the end.
    float stopAfter = 0;
    // Seconds between the play call and the start; 0: at once.
    float delay = 0;
    bool loop = false;
    // Keys joined by ','; a play is refused while one of them sounds.
    std::string blockedBy;

    // Fills the table when it is empty or was filled under another language name.
    static void InitData();
};

// True when the sound table has a row for the key (fills the table if needed, adds nothing).
bool isSoundExist(const std::string& key);
