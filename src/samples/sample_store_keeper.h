// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sample_record.h"

// The sample store over one run of the program: loaded at the start, saved at the close.
// Measured samples are the user's own data, so a store that exists but cannot be read is
// never overwritten: the table starts empty, the user is told once, and the damaged file is
// kept under a new name (or, if it cannot be renamed, the samples are saved next to it).
namespace vandrel {

class SampleTable;

class SampleStoreKeeper {
  public:
    explicit SampleStoreKeeper(std::filesystem::path storePath);

    // Loads the table from the store. A missing store gives an empty table and no message.
    // A store that cannot be read gives an empty table and returns the message for the user,
    // naming the file, the reason and where the file and the samples now go. A store too large
    // for the memory at hand is left exactly where it is, and the samples go next to it.
    std::optional<std::string> Load(SampleTable& table);

    // Saves the table (committing an open edit), creating the store's folder if needed. On
    // failure throws SampleStoreError naming the file and the reason.
    void Save(SampleTable& table);

    // Where the samples are saved and loaded from now: the store, or the file next to it that
    // took its place when a damaged store could not be moved aside.
    const std::filesystem::path& StorePath() const { return m_storePath; }

    // Whether another program (the runner, a second window) replaced or rewrote the store since
    // this keeper last loaded or saved it: its file is another one, or of another size or time.
    // A store that is gone has not changed in that sense: saving loses nothing of it.
    bool ChangedOnDisk() const;
    // The rows as this keeper last loaded or saved them: a table equal to them has nothing to
    // save.
    const std::vector<SampleRecord>& StoredRecords() const { return m_storedRecords; }

  private:
    // What tells one version of the store's file from another without reading it.
    struct FileStamp {
        bool exists = false;
        unsigned long long device = 0, inode = 0, size = 0;
        long long seconds = 0, nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp StampNow() const;

    std::filesystem::path m_storePath;
    FileStamp m_stamp;  // the store as this keeper last loaded or saved it
    std::vector<SampleRecord> m_storedRecords;
};

}  // namespace vandrel
