#pragma once
// The one wrapper through which the runtime reads and writes files, and the
// path and folder helpers beside it. Paths are the game's own (relative to
// the working directory, backslashes allowed); platform/os maps them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/file_system.h"

class File {
public:
    static constexpr std::uint32_t kClosed = 1;   // no stream: never opened, closed, or the open failed
    static constexpr std::uint32_t kWriting = 2;

    File() = default;
    // Test is_closed() afterwards to learn whether the open succeeded.
    File(const std::string& path, const char* mode) { open(path, mode); }
    ~File() { close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // mode "r" reads a regular file (a folder or a pipe does not open), "w"
    // creates or truncates; always binary.
    void open(const std::string& path, const char* mode);
    void close();
    bool is_closed() const { return (flags_ & kClosed) != 0; }
    std::uint32_t flags() const { return flags_; }

    size_t read(void* buffer, size_t n);
    size_t write(const void* buffer, size_t n);
    // origin: 0 start, 1 current position, 2 end.
    bool seek(std::int32_t offset, int origin);
    std::int64_t tell();
    // Leaves the position where it was.
    std::int64_t get_size();
    // Every byte of the file, from the start, into out (which it replaces),
    // when the file holds at most max_bytes. A larger file is refused by its
    // size, before a byte is read, with the one line "File too large, not
    // read: " + path; a file that grows past the bound while it is read (or
    // says it is smaller than it is) is refused the same way once one byte
    // past the bound has been read, never more. On a refusal out is left
    // empty.
    bool read_all(std::string& out, std::uint64_t max_bytes);

private:
    std::FILE* stream_ = nullptr;
    std::uint32_t flags_ = kClosed;
    std::string path_;  // as opened, for the refusal's line
};

// The whole file into out; on failure logs "Could not load file " + path and
// leaves out as it was. Files are always read as bytes. A file above
// max_bytes is refused as File::read_all refuses it, and out is left as it was.
bool read_file(const std::string& path, std::string& out, bool binary, std::uint64_t max_bytes);

// "./\" at the start becomes "./", then every '/' a backslash.
std::string normalize_path(const std::string& path);

bool file_exists(const std::string& path);
// The entries of the folder that are not directories.
int count_files(const std::string& directory);
// By name, byte by byte; a name that is the start of another comes first.
void sort_file_list(std::vector<DirectoryEntry>& entries);
