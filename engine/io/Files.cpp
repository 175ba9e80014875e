/*
 * Resolves resource names to paths on disk and does whole-file reads and small writes with POSIX
 * calls. The read methods go through fullPath, which tries each search folder in order and
 * remembers what it found; the write methods take their path as given. Changing the root or the
 * search folders empties that memory and raises a generation number, both under the exclusive
 * lock, so that a look-up already under way cannot store an outdated answer. Failures come back as
 * empty results or false, some with a log line.
 */
#include "engine/io/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

const char* const kTag = "Files";

// An empty path fails here without a system call. fullPath answers "" for a miss, so its result
// can be passed straight in and reads as not found. Symbolic links are followed, so a link counts
// as what it points to.
bool statPath(const std::string& path, struct stat* st) { return !path.empty() && ::stat(path.c_str(), st) == 0; }

bool pathExists(const std::string& path) {
    struct stat st;
    return statPath(path, &st);
}

bool pathIsDirectory(const std::string& path) {
    struct stat st;
    return statPath(path, &st) && S_ISDIR(st.st_mode);
}

// Writes all of `size` bytes, retrying short writes and interruptions.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    // write may take fewer bytes than asked, so the pointer and the remaining size advance by what
    // was taken. With 100 bytes and a first write of 60, the second call gets the last 40. On
    // false, errno still holds the reason, which writeFileAtomic reads.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

Files& Files::getInstance() {
    static Files instance;
    return instance;
}

// The one empty search folder stands for the root itself, so plain names resolve before any setter
// is called. If getcwd fails, the writable path stays empty.
Files::Files() : m_searchPaths{""} {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer)) m_writablePath = withTrailingSlash(buffer);
}

std::string Files::withTrailingSlash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + '/';
}

// --- Resolution -------------------------------------------------------------------------

void Files::setResourceRoot(const std::string& root) {
    // The new root, the emptied cache and the raised generation must appear together under one
    // exclusive lock. Otherwise another thread could pair the new root with paths found under the
    // old one.
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_root = withTrailingSlash(root);
    m_cache.clear();
    ++m_generation;
}

std::string Files::resourceRoot() const {
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_root;
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> normalized;
    for (const std::string& path : paths) {
        const std::string folder = withTrailingSlash(path);
        // Duplicates are compared after the slash is added, so {"ui", "ui/"} becomes the single
        // folder "ui/", and the first occurrence keeps its place. An empty input list leaves
        // relative names with nowhere to be found.
        if (std::find(normalized.begin(), normalized.end(), folder) == normalized.end()) normalized.push_back(folder);
    }
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_searchPaths = std::move(normalized);
    m_cache.clear();
    ++m_generation;
}

void Files::addSearchPath(const std::string& path, bool front) {
    const std::string folder = withTrailingSlash(path);
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    // A folder already listed keeps its position even when front is set, and the cache stays valid
    // because nothing changed.
    if (std::find(m_searchPaths.begin(), m_searchPaths.end(), folder) != m_searchPaths.end()) return;
    m_searchPaths.insert(front ? m_searchPaths.begin() : m_searchPaths.end(), folder);
    m_cache.clear();
    ++m_generation;
}

std::vector<std::string> Files::getSearchPaths() const {
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_searchPaths;
}

std::string Files::fullPath(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolutePath(name)) return pathExists(name) ? name : "";

    std::string root;
    std::vector<std::string> folders;
    // The root, folders and generation are copied under one shared lock, so the probing below
    // works on a consistent snapshot even if a setter runs meanwhile.
    uint64_t generation;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        const auto hit = m_cache.find(name);
        // A hit is returned without another stat, so the answer is the path as it was when first
        // found.
        if (hit != m_cache.end()) return hit->second;
        root = m_root;
        folders = m_searchPaths;
        generation = m_generation;
    }

    // Probe without the lock: stat calls may be slow and other threads keep resolving.
    for (const std::string& folder : folders) {
        // With root "pack/" and folder "zh-cn/", the name "a.png" becomes "pack/zh-cn/a.png"; an
        // absolute folder ignores the root. Plain joining works because both are stored with their
        // trailing slash.
        const std::string candidate = (isAbsolutePath(folder) ? folder : root + folder) + name;
        if (!pathExists(candidate)) continue;
        std::unique_lock<std::shared_mutex> lock(m_mutex);
        // If a setter ran since the snapshot, the generations differ and the path is returned but
        // not stored. When two threads resolve the same name, emplace keeps the first entry.
        if (generation == m_generation) m_cache.emplace(name, candidate);
        return candidate;
    }
    return "";
}

bool Files::exists(const std::string& name) const { return !fullPath(name).empty(); }

bool Files::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool Files::isDirectory(const std::string& name) const { return pathIsDirectory(fullPath(name)); }

// --- Reads ------------------------------------------------------------------------------

std::vector<uint8_t> Files::readBytes(const std::string& name) const {
    std::vector<uint8_t> bytes;
    const std::string path = fullPath(name);
    if (path.empty()) return bytes;

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        logf(kLogWarn, kTag, "cannot open %s: %s", path.c_str(), std::strerror(errno));
        return bytes;
    }
    m_readCount.fetch_add(1, std::memory_order_relaxed);
    struct stat st;
    // Opening a folder read-only succeeds, so the kind is checked here. Asking the descriptor
    // rather than the path describes the very file that was opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return bytes;
    }
    // The size is only a hint to avoid regrowth. The loop reads until end of file, so a file whose
    // length changes meanwhile is still read to its end.
    bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            logf(kLogWarn, kTag, "cannot read %s: %s", path.c_str(), std::strerror(errno));
            // Drops what was read so far, so a caller never takes part of a file for the whole.
            bytes.clear();
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

std::string Files::readText(const std::string& name) const {
    const std::vector<uint8_t> bytes = readBytes(name);
    return std::string(bytes.begin(), bytes.end());
}

// --- Writes -----------------------------------------------------------------------------

std::string Files::writablePath() const {
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return m_writablePath;
}

void Files::setWritablePath(const std::string& path) {
    // The cache and generation stay untouched because name resolution does not use the writable
    // path.
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    m_writablePath = withTrailingSlash(path);
}

bool Files::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    // Create each level in turn; a level that already exists is fine.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        // For "a/b" the levels are "a" and then "a/b", as substr with npos takes the whole string.
        // The search starts at index 1, so the leading slash of an absolute path gives no empty
        // level.
        const std::string level = path.substr(0, slash);
        if (!level.empty() && ::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) {
            logf(kLogWarn, kTag, "cannot create folder %s: %s", level.c_str(), std::strerror(errno));
            return false;
        }
        if (slash == std::string::npos) break;
    }
    // mkdir also reports EEXIST when a plain file has that name, so the final check decides.
    return pathIsDirectory(path);
}

bool Files::removeFile(const std::string& path) const { return !path.empty() && ::unlink(path.c_str()) == 0; }

bool Files::renameFile(const std::string& from, const std::string& to) const {
    return !from.empty() && !to.empty() && ::rename(from.c_str(), to.c_str()) == 0;
}

std::vector<std::string> Files::listFiles(const std::string& folder) const {
    std::vector<std::string> names;
    const std::string path = isAbsolutePath(folder) ? folder : fullPath(folder);
    if (path.empty()) return names;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName != "." && entryName != "..") names.push_back(entryName);
    }
    ::closedir(dir);
    // readdir gives entries in no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) const {
    if (path.empty() || path.back() == '/') return false;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));

    // The temporary sits beside the target because rename cannot cross file systems. mkstemp
    // replaces the six X characters in place, so the string then holds the real name.
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        logf(kLogWarn, kTag, "cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    int error = 0;
    // mkstemp creates the file readable by its owner only, hence the fchmod. The data is flushed
    // before the rename, so that the new name does not reach the disk ahead of its contents. errno
    // is saved at once because close may change it.
    if (::fchmod(fd, 0644) != 0 || !writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) error = errno;
    // close can report a late write error, so it counts as a failure too, but it does not replace
    // an earlier reason.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        logf(kLogWarn, kTag, "cannot write %s: %s", path.c_str(), std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; the file is in place either way.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace engine
