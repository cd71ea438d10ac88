/*
 * Opens, lists, tests and replaces files named by game paths. Each public function passes its path
 * through host_path, which returns an existing path at once and otherwise walks it component by
 * component, looking up the names that are missing with find_ignoring_case. The result is worked
 * out anew on each call, with nothing cached, so it follows changes on disk. Failures come back as
 * false, null or no visits.
 */
#include "platform/os/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace file_system_detail {

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Folds A to Z only; bytes of UTF-8 letters must match exactly. The sizes are compared first
// because std::equal reads as many characters of b as a has.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The entry of folder whose name equals name ignoring case; the smallest such
// name when several do, so that the choice never depends on listing order.
std::string find_ignoring_case(const std::string& folder, std::string_view name) {
    std::string found;
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        return found;
    }
    while (const dirent* entry = readdir(dir)) {
        std::string_view candidate(entry->d_name);
        if (same_ignoring_case(candidate, name) && (found.empty() || candidate < found)) {
            found = candidate;
        }
    }
    closedir(dir);
    return found;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; a result of 0
// counts as failure, which rules out an endless loop.
bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace file_system_detail

// With a folder Data/settings on disk, "data\Settings\new.txt" turns into Data/settings/new.txt:
// the first two components are found by the lookup that ignores case, the last has no match and
// stays as given.
std::string host_path(std::string_view game_path) {
    using namespace file_system_detail;
    std::string path(game_path);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || exists(path)) {
        return path;
    }
    std::string resolved;
    size_t start = 0;
    if (path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string_view part(path.data() + start, end - start);
        std::string next = resolved;
        next += part;
        if (!part.empty() && part != "." && part != ".." && !exists(next)) {
            const std::string match = find_ignoring_case(resolved.empty() ? "." : resolved, part);
            if (match.empty()) {
                // Nothing below a missing component can exist, so the rest is appended without
                // further lookups.
                return resolved + path.substr(start);
            }
            next = resolved + match;
        }
        resolved = std::move(next);
        if (end < path.size()) {
            resolved += '/';
        }
        start = end + 1;
    }
    return resolved;
}

bool path_is_file(const std::string& path) {
    struct stat info;
    return stat(host_path(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::FILE* open_file_for_reading(const std::string& path) {
    // Non-blocking, so that opening a pipe does not wait for its writer; the
    // type is then checked on what was opened, not on a name that may change.
    const int fd = open(host_path(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info;
    // Setting the flags to 0 drops O_NONBLOCK, which was wanted for the open alone.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* stream = fdopen(fd, "rb");
    if (stream == nullptr) {
        close(fd);
    }
    return stream;
}

void list_directory(const std::string& path, DirectoryVisitor& visitor) {
    if (path.empty()) {
        return;
    }
    std::string folder = host_path(path);
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        return;
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    DirectoryEntry entry;
    while (const dirent* item = readdir(dir)) {
        if (item->d_name[0] == '.') {
            continue;
        }
        entry.name = item->d_name;
        struct stat info;
        // stat follows links, so a link to a folder counts as a folder; an entry that cannot be
        // examined counts as a file.
        const bool is_directory = stat((folder + entry.name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        entry.is_file = is_directory ? 0 : 1;
        visitor.visit(entry);
    }
    closedir(dir);
}

bool replace_file(const std::string& path, std::string_view bytes) {
    using namespace file_system_detail;
    const std::string target = host_path(path);
    // A fixed name: a temporary file left by a crash is reused, not piled up.
    const std::string temporary = target + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    // Synced before the rename, so that the target's name does not come to refer to data that
    // never reached the disk.
    bool ok = write_all(fd, bytes) && fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
    }
    return ok;
}
