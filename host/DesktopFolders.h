// Where the desktop program keeps what lasts from one run to the next, as a desktop program of
// the user does: the user's own data folder for the game ($XDG_DATA_HOME/petsalon/, or
// ~/.local/share/petsalon/ when XDG_DATA_HOME is unset, empty or not an absolute path). The
// saved-settings store lives in it, and the game's photo files (the folder the game asks for as
// its temporary folder keeps the pets' pictures and the album's photos the store refers to) in
// its "files/" folder. Both are private to the user (mode 0700). No GL; any thread.
#pragma once

#include <string>

namespace desktop_folders {

// The name of the photo-file folder inside the data folder.
constexpr const char* kFilesFolder = "files/";

// The data folder (with a trailing slash) for these values of XDG_DATA_HOME and HOME (either
// may be null); "" when neither gives an absolute path.
std::string dataFolder(const char* xdgDataHome, const char* home);

// Makes the folder and its missing parents (each made 0700) and makes sure the folder itself is
// a real folder (not a link) owned by this user and open to nobody else (a wider mode is narrowed
// to 0700). False with the reason in `error` when it cannot be made so.
bool makePrivateFolder(const std::string& path, std::string* error);

}  // namespace desktop_folders
