// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a start must be able to read after a kill, whatever the operation: settings files of
// whole lines and a database that opens and passes SQLite's integrity check.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace quarnel::crash {

// Every line is a whole "[section]" or "key=value" line ending in CRLF (GoogleTest failures).
void ExpectWholeLines(const std::filesystem::path& file);

// The first column of the first row of the query's result; empty when there is none.
std::string SqlValue(sqlite3* db, const char* sql);

// Opens the database as a start does (a hot journal beside it is rolled back) and runs the
// integrity check: true when it says "ok".
bool DatabaseIsWhole(const std::filesystem::path& database);

}  // namespace quarnel::crash
