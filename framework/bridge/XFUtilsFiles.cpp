// The files and paths of XFUtils: existence, deletion and copies, the writable folders, folder
// listings, numbered file names, the parts of a path and file-name suffixes.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "framework/bridge/XFLog.h"
#include "framework/bridge/XFUtils.h"
#include "framework/bridge/XFUtilsInternal.h"

using namespace xfutils_detail;

namespace {

// Folder entries that could name something outside the listed folder are not files of it.
bool isPlainEntryName(const std::string& name) {
    // A slash anywhere fails the name, so "a/b.png" and "../b.png" are refused, while ".hidden"
    // passes.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The extension dot: the last "." after the last "/".
size_t extensionDot(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return std::string::npos;
    const size_t slash = path.rfind('/');
    // In "a.b/c" the last dot belongs to the folder, so the path has no extension.
    if (slash != std::string::npos && slash > dot) return std::string::npos;
    return dot;
}

}  // namespace

bool XFUtils::fileExists(const std::string& path) { return engine::Files::getInstance().exists(path); }

// Passes on the result of std::remove, so 0 means success.
int XFUtils::deleteFile(const std::string& path) { return std::remove(path.c_str()); }

// Opening the target truncates it, so a copy that fails later may leave it empty or short.
bool XFUtils::copyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << in.rdbuf();
    // Pushes buffered data out first, so that a write error shows in the stream state returned
    // below.
    out.flush();
    return static_cast<bool>(out);
}

// "img" and "img/" give the same path, ending in a slash. The folder is created on the way, and
// the path is returned whether or not that succeeds.
std::string XFUtils::getWritableFolderPath(const std::string& subfolder) {
    std::string path = engine::Files::getInstance().writablePath();
    if (subfolder.empty()) return path;
    std::string sub = subfolder;
    if (sub.back() != '/') sub += '/';
    path += sub;
    engine::Files::getInstance().createDirectory(path);
    return path;
}

std::string XFUtils::getCachesFolderPath(const std::string& subfolder) { return getWritableFolderPath(subfolder); }

// Appends to the list without clearing it, and the sort modes then reorder the whole list, earlier
// entries included. Paths under /data/data/ are read directly; for others the host is asked
// through action 28.
void XFUtils::getFolderFiles(const std::string& path, std::vector<std::string>& list, const std::string& suffix,
                             int sortMode) {
    if (!startWith(path, "/data/data/")) {
        const std::string reply = callaction_retstr(28, (path + "|" + suffix).c_str());
        size_t start = 0;
        // A name counts only when a bar follows it: "a.png|b.png|" yields two names, and text
        // after the last bar is ignored.
        for (size_t bar = reply.find('|'); bar != std::string::npos; bar = reply.find('|', start)) {
            const std::string name = reply.substr(start, bar - start);
            start = bar + 1;
            if (!isPlainEntryName(name)) {
                xflog::logLine("getFolderFiles", "skipped a name that is not a plain file name");
                continue;
            }
            list.push_back(path + "/" + name);
        }
    } else {
        DIR* dir = opendir(path.c_str());
        if (!dir) return;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // Leaves out "." and ".." together with hidden entries.
            if (name.empty() || name[0] == '.') continue;
            struct stat info {};
            const std::string full = path + "/" + name;
            // Only entries known to be directories are skipped; one whose stat() fails can still
            // be listed.
            if (stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
            if (endWith(name, suffix)) list.push_back(full);
        }
        closedir(dir);
    }
    if (sortMode == 1) {
        std::sort(list.begin(), list.end());
    } else if (sortMode == 2) {
        // Turns round the order in which the entries were collected; this is not a descending
        // sort.
        std::reverse(list.begin(), list.end());
    }
}

// Numbers run upwards from first, so a count of 3 starting at 5 uses 5, 6 and 7. Each finished
// name is limited to 99 characters, extension included.
std::vector<std::string> XFUtils::createFileList(const std::string& prefix, int count, int first, int width) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) list.push_back((prefix + zeroPadded(first + i, width) + ".png").substr(0, 99));
    return list;
}

// Drops entries from the front of the list and leaves the files on disk alone. The count is
// clamped: 5 on a list of three empties it, and -1 removes nothing.
void XFUtils::deleteFileList(std::vector<std::string>& list, int count) {
    const size_t n = std::min(list.size(), static_cast<size_t>(std::max(count, 0)));
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
}

// A null ending means ".png", while an empty one adds nothing. The ending is cut to 15 characters
// and number plus ending to 29; the prefix is not limited.
std::string XFUtils::createFileName(const std::string& prefix, int number, int width, const char* ending) {
    const std::string end = ending ? std::string(ending).substr(0, 15) : std::string(".png");
    return prefix + (zeroPadded(number, width) + end).substr(0, 29);
}

std::string XFUtils::createFileNameSuffix(const std::string& prefix, int a, int b, int width) {
    return prefix + zeroPadded(a, width) + "-" + zeroPadded(b, width) + ".png";
}

std::string XFUtils::getFilePath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string XFUtils::getFileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int XFUtils::getFileNameNo(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // Only a dot after the last slash is the extension's.
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) return -1;
    // atoi reads leading digits only: "img/012.png" gives 12 and "img/a1.png" gives 0. A path
    // without a slash has already returned -1.
    return std::atoi(path.substr(slash + 1, dot - slash - 1).c_str());
}

// Cuts from the last separator up to the extension: with "_", "ui/btn_2.png" becomes "ui/btn.png".
// A path without a separator or an extension comes back unchanged.
std::string XFUtils::removeFileSuffix(const std::string& path, const std::string& separator) {
    if (separator.empty()) return path;
    const size_t mark = path.find_last_of(separator);
    const size_t dot = extensionDot(path);
    if (mark == std::string::npos || dot == std::string::npos || mark > dot) return path;
    // A separator inside a folder name starts no suffix, so "my_dir/a.png" is left as it is.
    if (path.find('/', mark) != std::string::npos) return path;
    return path.substr(0, mark) + path.substr(dot);
}

// Replaces a suffix that is already there: "ui/btn_2.png" with "_" and "3" gives "ui/btn_3.png".
// Without an extension there is no place to insert one, and the path comes back without it.
std::string XFUtils::addFileSuffix(const std::string& path, const std::string& separator, const std::string& suffix) {
    const std::string base = removeFileSuffix(path, separator);
    const size_t dot = extensionDot(base);
    if (dot == std::string::npos) return base;
    return base.substr(0, dot) + separator + suffix + base.substr(dot);
}

std::string XFUtils::addFileSuffix(const std::string& path, const std::string& separator, int number) {
    return addFileSuffix(path, separator, std::to_string(number));
}
