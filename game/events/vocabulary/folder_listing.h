#pragma once
// The directory lister's callback of the folder readers of both frames (the
// room folders, the music): each plain file, name and kind, joins `files`;
// sub-folders are no files of theirs.
#include <vector>

#include "platform/os/file_system.h"

struct DirectoryEntryCollector final : DirectoryVisitor {
    std::vector<DirectoryEntry> files;
    void visit(const DirectoryEntry& entry) override {
        if (entry.is_file != 0) files.push_back(entry);
    }
};
