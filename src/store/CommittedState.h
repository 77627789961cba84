// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The committed state of a database file beside which a write left its journal (a hot journal:
// the writer was killed before it committed or put the file back), read without changing a byte
// of the file or the journal. SQLite completes such a write only by rolling the journal back into
// the file, which a reader must not do; here the file and its journal are copied, under the
// file's shared lock, into a private folder, SQLite rolls the copy back there, and the result is
// kept in memory, the folder removed.
#include <sqlite3.h>

#include <filesystem>

namespace quarnel {

// A read-only connection to an in-memory database holding the state before the write whose
// journal lies beside database; nullptr when it cannot be made (the file or the journal cannot
// be read, no private folder can be made, or no memory). The caller closes it.
sqlite3* OpenCommittedState(const std::filesystem::path& database);

}  // namespace quarnel
