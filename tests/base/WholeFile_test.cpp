// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/WholeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "support/FullDisk.h"
#include "support/ImmutableFile.h"
#include "support/TempFolder.h"

namespace quarnel {
namespace {

using test::TempFolder;

std::size_t EntryCount(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(WholeFile, ReplacesContentAndKeepsPermissions) {
    TempFolder folder;
    const auto file = folder / "f.ini";
    ASSERT_TRUE(ReplaceWholeFile(file, "one"));
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(ReplaceWholeFile(file, "two"));
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("two"));
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
    EXPECT_EQ(EntryCount(folder.path()), 1u);
}

TEST(WholeFile, FailedReplaceLeavesNoTemporaryFile) {
    TempFolder folder;
    const auto inTheWay = folder / "f.ini";
    std::filesystem::create_directories(inTheWay / "inside");
    EXPECT_FALSE(ReplaceWholeFile(inTheWay, "bytes"));
    EXPECT_FALSE(ReplaceWholeFile(folder / "missing" / "f.ini", "bytes"));
    EXPECT_EQ(EntryCount(folder.path()), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(inTheWay / "inside"));
}

// A file written in pieces appears whole at Commit; a writer given up before, or one whose
// pieces failed, leaves the earlier file and nothing beside it.
TEST(WholeFile, WriterReplacesTheFileOnlyWhenCommitted) {
    TempFolder folder;
    const auto file = folder / "pack.pdf";
    ASSERT_TRUE(ReplaceWholeFile(file, "earlier"));
    {
        WholeFileWriter abandoned(file);
        ASSERT_TRUE(abandoned.Write("half"));
        EXPECT_EQ(EntryCount(folder.path()), 2u);  // the temporary file beside it
    }
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("earlier"));
    EXPECT_EQ(EntryCount(folder.path()), 1u);
    {
        WholeFileWriter failing(file);
        {
            const test::FullDisk full;
            EXPECT_FALSE(failing.Write(std::string(4096, 'x')));
        }
        EXPECT_FALSE(failing.Write("more"));  // a failed writer stays failed
        EXPECT_FALSE(failing.Commit());
    }
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("earlier"));
    EXPECT_EQ(EntryCount(folder.path()), 1u);

    WholeFileWriter writer(file);
    ASSERT_TRUE(writer.Write("one, "));
    ASSERT_TRUE(writer.Write("two"));
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("earlier"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("one, two"));
    EXPECT_EQ(EntryCount(folder.path()), 1u);

    WholeFileWriter nowhere(folder / "missing" / "pack.pdf");
    EXPECT_FALSE(nowhere.Write("bytes"));
    EXPECT_FALSE(nowhere.Commit());
}

// A failed write keeps the errno of the call that failed, whichever step it was, and tells the
// operator's causes apart: a full disk, a file that refuses to be replaced, anything else.
TEST(WholeFile, FailedWritesKeepTheirCause) {
    TempFolder folder;
    const auto file = folder / "f.ini";
    ASSERT_TRUE(ReplaceWholeFile(file, "earlier"));
    const std::string big(4096, 'x');
    struct Case {
        const char* title;
        std::function<WriteResult()> write;
        std::string_view cause;
    };
    const Case cases[] = {
        {"replace on a full disk",
         [&] {
             const test::FullDisk full;
             return ReplaceWholeFile(file, big);
         },
         "磁盘已满"},
        {"a piece on a full disk, committed later",
         [&] {
             WholeFileWriter writer(file);
             {
                 const test::FullDisk full;
                 EXPECT_FALSE(writer.Write(big));
             }
             EXPECT_FALSE(writer.Write("more"));
             return writer.Commit();
         },
         "磁盘已满"},
        {"restore on a full disk",
         [&] {
             const test::FullDisk full;
             return RestoreFile(file, {true, big});
         },
         "磁盘已满"},
        {"a folder in the way", [&] { return ReplaceWholeFile(folder / "sub", "bytes"); }, ""},
        {"a missing folder", [&] { return ReplaceWholeFile(folder / "no" / "f.ini", "x"); }, ""},
    };
    std::filesystem::create_directories(folder / "sub" / "inside");
    for (const Case& c : cases) {
        const WriteResult result = c.write();
        EXPECT_FALSE(result.written) << c.title;
        EXPECT_NE(result.error, 0) << c.title;
        EXPECT_EQ(WriteCauseText(result), c.cause) << c.title;
        EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("earlier")) << c.title;
    }
    EXPECT_EQ(EntryCount(folder.path()), 2u);  // f.ini and sub: no temporary file stays
    EXPECT_EQ(WriteCauseText(ReplaceWholeFile(file, "later")), "");
}

TEST(WholeFile, AnImmutableFileIsReadOnlyToItsWriter) {
    TempFolder folder;
    const auto file = folder / "f.ini";
    ASSERT_TRUE(ReplaceWholeFile(file, "earlier"));
    const test::ImmutableFile locked(file);
    if (!locked.Set()) GTEST_SKIP() << "the immutable flag cannot be set here";
    const WriteResult replaced = ReplaceWholeFile(file, "later");
    EXPECT_FALSE(replaced.written);
    EXPECT_EQ(WriteCauseText(replaced), "文件只读");
    const WriteResult restored = RestoreFile(file, {false, {}});
    EXPECT_FALSE(restored.written);
    EXPECT_EQ(WriteCauseText(restored), "文件只读");
    EXPECT_EQ(ReadWholeFile(file), std::optional<std::string>("earlier"));
    EXPECT_EQ(EntryCount(folder.path()), 1u);
}

TEST(WholeFile, ReadTellsAbsentFromUnreadable) {
    TempFolder folder;
    EXPECT_EQ(ReadWholeFile(folder / "absent"), std::optional<std::string>(""));
    EXPECT_EQ(ReadWholeFile(folder.path()), std::nullopt);
}

// The names a killed replacement leaves, and near misses that are someone else's files.
TEST(WholeFile, TellsItsTemporaryFilesByName) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {".set.ini.tmp-1234-0", true},
        {".mingce.mdb.tmp-7-15", true},
        {".a.tmp-.tmp-1-2", true},
        {"set.ini.tmp-1234-0", false},   // no leading dot
        {"..tmp-1234-0", false},         // no target name
        {".set.ini.tmp-1234", false},    // no counter
        {".set.ini.tmp-1234-", false},   // empty counter
        {".set.ini.tmp--0", false},      // empty process id
        {".set.ini.tmp-12a4-0", false},  // not a number
        {".set.ini.tmp-1-2-3", false},
        {".set.ini", false},
        {"set.ini", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsReplacementTemporaryName(c.name), c.temporary) << c.name;
}

}  // namespace
}  // namespace quarnel
