// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_store_keeper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <new>
#include <system_error>

#include "files/file_error.h"
#include "files/private_folder.h"
#include "sample_store.h"
#include "sample_table.h"

namespace vandrel {
namespace {

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name next to the store that is not taken yet: "<stem><tag><stamp>[-n]<extension>".
std::filesystem::path FreeNameNextTo(const std::filesystem::path& store, const std::string& tag) {
    const std::string stem = store.stem().string();
    const std::string extension = store.extension().string();
    const std::string stamp = TimeStamp();
    for (int n = 0;; ++n) {
        std::filesystem::path candidate =
            store.parent_path() /
            (stem + tag + stamp + (n ? "-" + std::to_string(n) : "") + extension);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
            return candidate;
        }
    }
}

// Renames without ever replacing a file that is already there.
bool MoveAsideWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        return ::unlink(from.c_str()) == 0 || (::unlink(to.c_str()), false);
    }
    // Some file systems have no hard links; the name was free a moment ago.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, error))) {
        return false;
    }
    std::filesystem::rename(from, to, error);
    return !error;
}

}  // namespace

SampleStoreKeeper::SampleStoreKeeper(std::filesystem::path storePath)
    : m_storePath(std::move(storePath)) {}

std::optional<std::string> SampleStoreKeeper::Load(SampleTable& table) {
    table.ReplaceRecords({});
    m_storedRecords.clear();
    std::error_code error;
    const auto status = std::filesystem::symlink_status(m_storePath, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return std::nullopt;  // no samples yet; the save at the close creates the store
    }
    const std::filesystem::path original = m_storePath;
    try {
        // Stamped before reading, so that a write during the read shows as a change later.
        const FileStamp stamp = StampNow();
        table.LoadFromFile(m_storePath);
        m_stamp = stamp;
        m_storedRecords = table.Records();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // A store too large for the memory at hand: the file is the user's data and stays
        // exactly as it is, and this run saves its samples next to it.
        table.ReplaceRecords({});
        m_storePath = FreeNameNextTo(m_storePath, "-");
        return "The sample store \"" + original.string() +
               "\" could not be read: there is not enough memory to hold it." +
               "\nThe program starts with an empty sample table. The file is left as it is; "
               "samples will be saved to \"" +
               m_storePath.string() + "\".";
    } catch (const SampleStoreError& e) {
        table.ReplaceRecords({});
        std::string message = "The sample store \"" + m_storePath.string() +
                              "\" could not be read: " + e.what() +
                              "\nThe program starts with an empty sample table. ";
        const std::filesystem::path aside = FreeNameNextTo(m_storePath, "-unreadable-");
        if (MoveAsideWithoutReplacing(m_storePath, aside)) {
            message += "The unreadable file has been kept as \"" + aside.string() + "\".";
        } else {
            m_storePath = FreeNameNextTo(m_storePath, "-");
            message += "The unreadable file is left as it is; samples will be saved to \"" +
                       m_storePath.string() + "\".";
        }
        return message;
    }
}

void SampleStoreKeeper::Save(SampleTable& table) {
    if (!m_storePath.parent_path().empty()) {
        CreatePrivateFolders(m_storePath.parent_path());
    }
    try {
        table.SaveToFile(m_storePath);
    } catch (const SampleStoreError& e) {
        throw SampleStoreError(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                    "The samples could not be saved to \"%1\": %2"),
                               {m_storePath.string(), e.what()});
    }
    m_stamp = StampNow();
    m_storedRecords = table.Records();
}

SampleStoreKeeper::FileStamp SampleStoreKeeper::StampNow() const {
    struct stat info {};
    FileStamp stamp;
    if (::stat(m_storePath.c_str(), &info) != 0) {
        return stamp;
    }
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = static_cast<unsigned long long>(info.st_size);
    stamp.seconds = info.st_mtim.tv_sec;
    stamp.nanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

bool SampleStoreKeeper::ChangedOnDisk() const {
    const FileStamp now = StampNow();
    return now.exists && now != m_stamp;
}

}  // namespace vandrel
