/*
 * Chooses the data folder from the environment values and creates it, walking the path from the
 * root and then checking what the last component really is. Parents that already exist keep their
 * mode and owner.
 */
#include "DesktopFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace desktop_folders {

namespace {
bool absolute(const char* path) { return path && path[0] == '/'; }

// Needs a non-empty path because of back(); both callers have passed absolute() first.
std::string withSlash(std::string path) {
    if (path.back() != '/') path += '/';
    return path;
}
}  // namespace

std::string dataFolder(const char* xdgDataHome, const char* home) {
    if (absolute(xdgDataHome)) return withSlash(xdgDataHome) + "petsalon/";
    if (absolute(home)) return withSlash(home) + ".local/share/petsalon/";
    return "";
}

bool makePrivateFolder(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = path + ": " + what;
        return false;
    };
    if (path.empty() || path[0] != '/') return fail("not an absolute path");
    // For "/a/b/" this tries /a, /a/b and /a/b/ in turn.
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i != path.size() && path[i] != '/') continue;
        const std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return fail(std::strerror(errno));
    }
    // Without the trailing slash, which would make lstat follow a link.
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    struct stat st;
    if (::lstat(folder.c_str(), &st) != 0) return fail(std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return fail("not a folder");
    if (st.st_uid != ::geteuid()) return fail("owned by another user");
    // Mode 0755 has 055 in these bits and is narrowed; 0700 has none and is left.
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return fail(std::strerror(errno));
    return true;
}

}  // namespace desktop_folders
