// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/WriteResult.h"

#include <cerrno>

namespace quarnel {

std::string_view WriteCauseText(const WriteResult& result) {
    if (result.written) return {};
    switch (result.error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:  // the file size limit, which a full quota or a test's full disk sets
            return "磁盘已满";
        case EROFS:
        case EACCES:
        case EPERM:  // an immutable file or folder
            return "文件只读";
        default:
            return {};
    }
}

}  // namespace quarnel
