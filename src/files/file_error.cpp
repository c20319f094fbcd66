// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_error.h"

#include <cerrno>

namespace vandrel {

// Turns an errno value into the short text a FileError carries, grouping codes that mean the same
// to the user and leaving unlisted ones to the default case.
std::string IoErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return VANDREL_TRANSLATABLE("vandrel::Messages", "File not found");
        case ENOTDIR:
            return VANDREL_TRANSLATABLE("vandrel::Messages", "Path not found");
        case EACCES:
        case EPERM:
        case EROFS:
        // Opening a folder for writing fails with this code, so a folder reads as denied access,
        // as atomic_file.h promises.
        case EISDIR:
            return VANDREL_TRANSLATABLE("vandrel::Messages", "File access denied");
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return VANDREL_TRANSLATABLE("vandrel::Messages", "Disk full");
        case EMFILE:
        case ENFILE:
            return VANDREL_TRANSLATABLE("vandrel::Messages", "Too many open files");
        case ENAMETOOLONG:
        case EINVAL:
            return VANDREL_TRANSLATABLE("vandrel::Messages", "Invalid filename");
        case ELOOP:
            return VANDREL_TRANSLATABLE("vandrel::Messages", "Too many levels of symbolic links");
        default:
            // The number is kept so that an unlisted failure can still be told apart: 5 gives "I/O
            // error 5".
            return "I/O error " + std::to_string(errorNumber);
    }
}

}  // namespace vandrel
