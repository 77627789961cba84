// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A roster as an older version or another program leaves it: only the table 基本情况, written by
// plain SQL, without the class index or the summary the program's writers keep.
#include <filesystem>

namespace quarnel::test {

// Writes the database file at `database` again with its table 基本情况 alone (its own CREATE
// TABLE text, its records in row-id order, numbered afresh from 1), through SQLite's plain API.
void RewriteAsPlainRoster(const std::filesystem::path& database);

}  // namespace quarnel::test
