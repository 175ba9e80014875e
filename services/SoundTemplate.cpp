/*
 * Builds the sound table in code, without reading a file. InitData walks the groups in order;
 * ruleRow derives each row's type, file path and loop flag from the group and the sound's name,
 * and applyDifference then overwrites what the list of exceptions gives for that key. The finished
 * row goes into the shared table, where isSoundExist and the sound controller look it up. A new
 * sound needs a name in groups(), and an entry in differences() when the naming rules do not fit
 * it.
 */
#include "services/SoundTemplate.h"
#include "framework/reset/GameReset.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// One group of sounds. The table key joins both parts: name "Tool" with the sound "comb" gives
// "Tool:comb".
struct Group {
    const char* name;
    std::vector<const char*> sounds;
};

// Every key, group by group, in table order.
const std::vector<Group>& groups() {
    // Built on the first call and kept for the whole run, so a refill after a reset reuses it. The
    // spellings serve as keys and as parts of file names: changing one, however odd it looks, also
    // changes the path ruleRow builds, unless differences() names the file.
    static const std::vector<Group> s_groups = {
        {"Common", {"button",     "camera", "close", "popup",  "popIn", "itemIn",     "move",       "itemGrab",
                    "itemReturn", "UI1",    "UI2",   "UI3",    "UI4",   "UI5",        "22222",      "loading1",
                    "loading2",   "star",   "show",  "movein", "000",   "homepage01", "homepage02", "fly"}},
        {"BGM", {"001", "002", "003", "004"}},
        {"Effect", {"step04", "vary02", "bling", "cloth", "correct01", "flashing01"}},
        {"Tool", {"scissors",  "razor_idle",   "razor_action", "brush",       "woodenbrush", "bubble",   "water01",
                  "wind",      "comb",         "water02",      "eyeshaow",    "eyelash",     "spray",    "nailfile",
                  "nailbrush", "nailclippers", "nipper_catch", "nipper_drop", "curler",      "pepper01", "pepper02",
                  "perm",      "open",         "pen",          "111",         "222",         "333"}},
        {"show", {"001"}},
        {"p051", {"001", "002", "003", "005"}},
        {"p024", {"001", "002", "003"}},
        {"p022", {"001", "002", "003", "004", "005", "006"}},
        {"narrator", {"girl",         "girl_01",      "girl_02",      "girl_03",       "girl_04",
                      "girl_cloth00", "girl_cloth",   "girl_tittle",  "girl_delphoto", "girl_ablum01",
                      "girl_ablum02", "girl_ablum03", "girl_gift01",  "girl_scene01",  "girl_scene02",
                      "girl_scene03", "girl_scene04", "girl_scene05", "girl_leave",    "girl_game01",
                      "girl_game02",  "girl_game03",  "girl_game04",  "girl_game05",   "girl_game06"}},
        {"dog", {"dog_01", "dog_02", "dog_03", "dog_04", "dog_05"}},
        {"cat", {"cat_01", "cat_02", "cat_03", "cat_04", "cat_05"}},
        {"panda", {"panda_01", "panda_02", "panda_03", "panda_04", "panda_05"}},
        {"rabbit", {"rabbit_01", "rabbit_02", "rabbit_03", "rabbit_04", "rabbit_05", "rabbit_06"}},
        {"poddle", {"poddle_01", "poddle_02", "poddle_03", "poddle_04", "poddle_05", "poddle_06"}},
        {"parrot", {"parrot_01", "parrot_02", "parrot_03", "parrot_04", "parrot_05"}},
    };
    return s_groups;
}

// The names must be spelled as in groups(). A new animal group missing here would fall through to
// the last rules of ruleRow: type "sfx", and a path that keeps the underscore of the sound's name.
bool isAnimalGroup(const std::string& group) {
    for (const char* animal : {"dog", "cat", "panda", "rabbit", "poddle", "parrot"}) {
        if (group == animal) return true;
    }
    return false;
}

// The row as the naming rules give it.
std::unique_ptr<SoundTemplate> ruleRow(const std::string& group, const std::string& name) {
    auto row = std::make_unique<SoundTemplate>();
    row->key = group + ":" + name;
    // Each row gets this mode and no exception changes it. With a single file the controller
    // always answers that file, so the mode matters only for rows with several.
    row->playMode = "NoRepetitionRandom";
    row->volume = 1.0f;
    if (group == "BGM") {
        row->type = "bgm";
    } else if (group == "narrator" || isAnimalGroup(group)) {
        row->type = "vo";
    } else {
        row->type = "sfx";
    }
    // snprintf cuts a path that would pass 255 characters; the names listed above stay far below
    // that.
    char file[256];
    if (group == "Common" || group == "Effect" || group == "Tool") {
        // The group does not enter the path: "Tool:water01" gives "sound/water01.mp3". The same
        // name in two of these groups would therefore mean the same file.
        std::snprintf(file, sizeof file, "sound/%s.mp3", name.c_str());
    } else if (group == "BGM") {
        std::snprintf(file, sizeof file, "sound/bgm%s.mp3", name.c_str());
        row->loop = true;
    } else if (group == "narrator") {
        std::snprintf(file, sizeof file, "sound/narrator_%s.mp3", name.c_str());
    } else if (isAnimalGroup(group)) {
        // The underscore is dropped from the name but the group is put in front: "dog:dog_01"
        // becomes "sound/dog_dog01.mp3".
        std::string plain;
        for (char c : name) {
            if (c != '_') plain += c;
        }
        std::snprintf(file, sizeof file, "sound/%s_%s.mp3", group.c_str(), plain.c_str());
    } else {
        // "show", "p051", "p024", "p022": a leading 'p' of the group is written upper case.
        std::string folder = group;
        // "p051:001" gives "sound/P051_001.mp3", while "show:001" stays "sound/show_001.mp3". Only
        // the path changes; the key keeps the lower case.
        if (folder[0] == 'p') folder[0] = 'P';
        std::snprintf(file, sizeof file, "sound/%s_%s.mp3", folder.c_str(), name.c_str());
    }
    row->files = file;
    return row;
}

// What one key has different from ruleRow's result. Type, play mode and volume cannot be changed
// here.
struct Difference {
    const char* key;
    std::vector<const char*> files;  // empty: as the rules give
    // Seconds. Written to the row even when 0, which is also the value a rule-made row starts
    // with.
    float stopAfter;
    float delay;
    // Can only switch looping on; false keeps what the rule set.
    bool loop;
    const char* blockedBy;  // null: empty; "self": the row's own key
};

// The six lines exclude one another, and each also blocks itself, because its own key is in the
// list. The controller splits at "," and compares the parts exactly, so a space after a comma, or
// a comma missing where two literals join, would give a key that matches no record.
const char* const kSceneLines =
    "narrator:girl_scene01,narrator:girl_scene02,narrator:girl_scene03,narrator:girl_scene04,"
    "narrator:girl_scene05,narrator:girl_gift01";
// Only the second voice of each animal is held back while another second voice sounds; the other
// voices of these groups have no blocking list.
const char* const kSecondLines =
    "dog:dog_02,cat:cat_02,panda:panda_02,rabbit:rabbit_02,poddle:poddle_02,parrot:parrot_02";

// An entry takes effect only if its key is also made by groups(); by itself it adds no row.
const std::vector<Difference>& differences() {
    static const std::vector<Difference> s_differences = {
        {"Common:popIn", {"sound/popin.mp3"}, 0, 0, false, nullptr},
        {"Common:itemIn", {"sound/itemin.mp3"}, 0, 0, false, nullptr},
        {"Common:move", {"sound/movein.mp3"}, 0, 0, false, nullptr},
        {"Common:itemGrab", {"sound/001.mp3"}, 0, 0, false, nullptr},
        {"Common:itemReturn", {"sound/002.mp3"}, 0, 0, false, nullptr},
        {"Common:loading2", {"sound/movein.mp3"}, 0, 0, false, nullptr},
        {"Common:show", {"sound/Common_show.mp3"}, 0, 0, false, nullptr},
        {"Common:movein", {"sound/Common_movein.mp3"}, 0, 0, false, nullptr},
        {"Common:000", {}, 0, 0.5f, false, nullptr},
        {"Common:homepage02", {"sound/Homepage_button.mp3"}, 0, 0, false, nullptr},
        {"Effect:bling", {"sound/bing.mp3"}, 0, 0, false, nullptr},
        {"Effect:flashing01", {"sound/flashing.mp3"}, 0, 0, false, nullptr},
        {"Tool:scissors", {"sound/scissor.mp3"}, 0, 0, false, nullptr},
        {"Tool:razor_idle", {}, 0, 0, true, nullptr},
        {"Tool:razor_action",
         {"sound/razor_action_1.mp3", "sound/razor_action_2.mp3", "sound/razor_action_3.mp3"},
         0.6f,
         0,
         false,
         "self"},
        {"Tool:brush", {}, 0.4f, 0, false, "self"},
        {"Tool:woodenbrush", {}, 0.7f, 0, false, "self"},
        {"Tool:bubble", {}, 0, 0, false, "self"},
        {"Tool:water01", {}, 0, 0, true, nullptr},
        {"Tool:wind", {}, 0, 0, true, nullptr},
        {"Tool:comb", {}, 0.7f, 0, false, "self"},
        {"Tool:water02", {}, 0, 0, false, "self"},
        {"Tool:eyeshaow", {"sound/eyelash.mp3"}, 0.6f, 0, false, "self"},
        {"Tool:eyelash", {}, 0.6f, 0, false, "self"},
        {"Tool:nailfile", {"sound/polish.mp3"}, 0.6f, 0, false, "self"},
        {"Tool:nailbrush", {"sound/nailbrush_1.mp3", "sound/nailbrush_2.mp3"}, 0.7f, 0, false, "self"},
        {"Tool:curler", {}, 0, 0, true, nullptr},
        {"Tool:pepper01", {}, 0, 0.4f, false, nullptr},
        {"Tool:perm", {}, 0, 0, true, nullptr},
        {"p051:005", {"sound/camera.mp3"}, 0, 0, false, nullptr},
        {"p024:001", {"sound/001.mp3"}, 0, 0, false, nullptr},
        {"p022:001", {"sound/nipper_drop.mp3"}, 0, 0, false, nullptr},
        {"p022:002", {"sound/001.mp3"}, 0, 0, false, nullptr},
        {"p022:003", {"sound/pepper01.mp3"}, 0, 0, false, "self"},
        {"narrator:girl",
         {"sound/narrator_girl_01.mp3", "sound/narrator_girl_02.mp3", "sound/narrator_girl_03.mp3",
          "sound/narrator_girl_04.mp3"},
         0,
         0,
         false,
         nullptr},
        {"narrator:girl_cloth",
         {"sound/narrator_girl_cloth01.mp3", "sound/narrator_girl_cloth02.mp3", "sound/narrator_girl_cloth03.mp3"},
         0,
         0,
         false,
         "self"},
        {"narrator:girl_gift01", {}, 0, 0, false, kSceneLines},
        {"narrator:girl_scene01", {}, 0, 0, false, kSceneLines},
        {"narrator:girl_scene02", {}, 0, 0, false, kSceneLines},
        {"narrator:girl_scene03", {}, 0, 0, false, kSceneLines},
        {"narrator:girl_scene04", {}, 0, 0, false, kSceneLines},
        {"narrator:girl_scene05", {}, 0, 0, false, kSceneLines},
        {"dog:dog_02", {}, 0, 0, false, kSecondLines},
        {"cat:cat_02", {}, 0, 0, false, kSecondLines},
        {"panda:panda_02", {}, 0, 0, false, kSecondLines},
        {"rabbit:rabbit_02", {}, 0, 0, false, kSecondLines},
        {"poddle:poddle_02", {}, 0, 0, false, kSecondLines},
        {"parrot:parrot_02", {}, 0, 0, false, kSecondLines},
    };
    return s_differences;
}

void applyDifference(SoundTemplate& row) {
    for (const Difference& d : differences()) {
        // The first entry with the row's key is applied and ends the search, so a second entry for
        // the same key would have no effect.
        if (row.key != d.key) continue;
        if (!d.files.empty()) {
            // The listed files replace the rule's path and are joined with ':', as the controller
            // expects: "Tool:nailbrush" ends as "sound/nailbrush_1.mp3:sound/nailbrush_2.mp3".
            row.files.clear();
            for (const char* file : d.files) row.files += (row.files.empty() ? "" : ":") + std::string(file);
        }
        row.stopAfter = d.stopAfter;
        row.delay = d.delay;
        if (d.loop) row.loop = true;
        // "self" is compared as a string, since comparing the pointers would compare addresses.
        // For "Tool:comb" the list becomes "Tool:comb", so a new play is refused while the
        // previous one sounds.
        if (d.blockedBy) row.blockedBy = std::string(d.blockedBy) == "self" ? row.key : d.blockedBy;
        return;
    }
}

// The variable exists only for its initialiser, which registers the reset before the game asks for
// a sound.
const bool s_reset =
    game_reset::add(game_reset::kServices, "SoundTemplate", [] { ConfigDataTemplate<SoundTemplate>::reset(); });

}  // namespace

void SoundTemplate::InitData() {
    using Table = ConfigDataTemplate<SoundTemplate>;
    if (!Table::beginFill()) return;
    for (const Group& group : groups()) {
        for (const char* sound : group.sounds) {
            std::unique_ptr<SoundTemplate> row = ruleRow(group.name, sound);
            // Must come before the insertion, which gives the row away.
            applyDifference(*row);
            // Copied first, because the row may already be moved out when the call's other
            // argument is read.
            const std::string key = row->key;
            Table::insertRow(key, std::move(row));
        }
    }
}

// Tells only that a row exists: rows are made from names, and no step of the filling looks for the
// file itself.
bool isSoundExist(const std::string& key) { return ConfigDataTemplate<SoundTemplate>::Tem(key) != nullptr; }
