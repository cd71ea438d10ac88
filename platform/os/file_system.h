#pragma once
// Files and folders on a POSIX file system, reached through the game's own
// paths: those use backslashes ("data\settings") and were made on a file
// system that ignores case, so every path is translated before use.
#include <cstdio>
#include <string>
#include <string_view>

// The host path for a game path: backslashes become slashes; when that path
// does not exist, each component is matched ignoring ASCII case against its
// folder. Components that match nothing are kept as given, so the result
// also names files that are about to be created.
std::string host_path(std::string_view game_path);

// True when the path names an existing entry that is not a directory.
bool path_is_file(const std::string& path);

// The regular file at the game path, opened for binary reading; null when it
// is missing or is anything else (a folder, a pipe, a device): such a path
// reads as unreadable, never as a file of made-up size, nor waits for a writer.
std::FILE* open_file_for_reading(const std::string& path);

struct DirectoryEntry {
    std::string name;
    int is_file = 0;  // 1 for anything that is not a directory
};

class DirectoryVisitor {
public:
    virtual ~DirectoryVisitor() = default;
    virtual void visit(const DirectoryEntry& entry) = 0;
};

// One visit per entry of the folder, in no particular order; names that begin
// with "." are skipped. An empty path or a missing folder visits nothing.
void list_directory(const std::string& path, DirectoryVisitor& visitor);

// Replaces the file at path with bytes, or leaves it untouched: the bytes go
// to a temporary file in the same folder, which is synced, closed and renamed
// over the target only when every step succeeded.
bool replace_file(const std::string& path, std::string_view bytes);
