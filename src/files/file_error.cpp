// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_error.h"

#include <cerrno>

namespace vandrel {

std::string IoErrorText(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "File not found";
        case ENOTDIR:
            return "Path not found";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return "File access denied";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "Disk full";
        case EMFILE:
        case ENFILE:
            return "Too many open files";
        case ENAMETOOLONG:
        case EINVAL:
            return "Invalid filename";
        case ELOOP:
            return "Too many levels of symbolic links";
        default:
            return "I/O error " + std::to_string(errorNumber);
    }
}

}  // namespace vandrel
