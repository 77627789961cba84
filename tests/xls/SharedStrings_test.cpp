// SPDX-License-Identifier: GPL-3.0-or-later
// The shared string table over SST and CONTINUE records: every split case of the record limit.
#include "xls/SharedStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf16Text.h"
#include "xls/BiffBytes.h"
#include "xls/BiffScan.h"
#include "xls/TextPool.h"

namespace quarnel::test {
namespace {

std::string Repeat(std::string_view piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// Reads the table back by the continuation rules: a string's header starts wherever the
// previous string ended (a new record when the old one is full); a record that continues a
// string's characters starts with one flags byte.
std::vector<std::u16string> DecodeSst(const std::vector<BiffRecord>& records) {
    std::vector<std::u16string> strings;
    std::size_t rec = 0;
    std::size_t pos = 8;  // cstTotal, cstUnique
    const std::uint32_t unique = U32At(records[0].body, 4);
    const auto body = [&] { return records[rec].body; };
    for (std::uint32_t i = 0; i < unique; ++i) {
        if (pos == body().size()) ++rec, pos = 0;
        EXPECT_EQ(rec == 0 ? 0x00FC : 0x003C, records[rec].id);
        const std::uint16_t cch = U16At(body(), pos);
        bool wide = body()[pos + 2] & 1;
        pos += 3;
        std::u16string s;
        while (s.size() < cch) {
            if (pos == body().size()) {
                ++rec;
                wide = body()[0] & 1;
                pos = 1;
            }
            s.push_back(wide ? U16At(body(), pos) : static_cast<unsigned char>(body()[pos]));
            pos += wide ? 2 : 1;
        }
        strings.push_back(s);
    }
    return strings;
}

struct Written {
    std::string stream;
    std::vector<BiffRecord> records;  // SST and its CONTINUE records
    BiffRecord extsst;
};

Written WriteTable(const std::vector<std::string>& texts) {
    TextPool pool;
    biff::SharedStrings table(pool);
    for (const std::string& t : texts) {
        table.Add(pool.Intern(t).value());
        table.CountUse();
    }
    Written w;
    table.Write(w.stream);
    for (const BiffRecord& r : ScanRecords(w.stream)) {
        if (r.id == 0x00FF) {
            w.extsst = r;
        } else {
            w.records.push_back(r);
        }
    }
    return w;
}

void ExpectRoundTrip(const std::vector<std::string>& texts, const Written& w) {
    for (const BiffRecord& r : w.records) EXPECT_LE(r.body.size(), biff::kMaxRecordBody);
    std::vector<std::u16string> expected;
    for (const std::string& t : texts) expected.push_back(ToUtf16(t));
    EXPECT_EQ(expected, DecodeSst(w.records));
}

TEST(SharedStrings, CountsEveryUseAndNumbersTheTextsInOrderAdded) {
    TextPool pool;
    biff::SharedStrings table(pool);
    EXPECT_EQ(0u, table.Add(pool.Intern("一(1)班").value()));
    EXPECT_EQ(1u, table.Add(pool.Intern("张三").value()));
    for (int use = 0; use < 3; ++use) table.CountUse();
    EXPECT_EQ(2u, table.UniqueCount());
    EXPECT_EQ(3u, table.TotalCount());
    EXPECT_EQ(std::string_view("一(1)班张三").size(), table.TextBytes());
    std::string out;
    table.Write(out);
    EXPECT_EQ(3u, U32At(out, 4));
    EXPECT_EQ(2u, U32At(out, 8));
}

TEST(SharedStrings, StringEndingExactlyAtTheRecordLimitLeavesTheNextForAFreshContinue) {
    // 8 bytes of counts + "ab" (3 + 2) + 4104 CJK characters (3 + 8208) = 8224 bytes.
    const std::vector<std::string> texts = {"ab", Repeat("考", 4104), "x"};
    const Written w = WriteTable(texts);
    ASSERT_EQ(2u, w.records.size());
    EXPECT_EQ(biff::kMaxRecordBody, w.records[0].body.size());
    // The CONTINUE begins with the next string's character count, no flags byte before it.
    EXPECT_EQ(std::string_view("\x01\x00\x00x", 4), w.records[1].body);
    ExpectRoundTrip(texts, w);
}

TEST(SharedStrings, CjkStringCrossingTheLimitContinuesBehindAFlagsByte) {
    const std::vector<std::string> texts = {"a", Repeat("名", 5000)};
    const Written w = WriteTable(texts);
    ASSERT_EQ(2u, w.records.size());
    // 8 + 4 + 3 = 15 bytes before the characters: 8209 bytes left, 4104 whole characters fit.
    EXPECT_EQ(8223u, w.records[0].body.size());
    EXPECT_EQ('\x01', w.records[1].body[0]);
    EXPECT_EQ(1 + 2 * (5000 - 4104), static_cast<int>(w.records[1].body.size()));
    ExpectRoundTrip(texts, w);
}

TEST(SharedStrings, HeaderWithoutRoomForTheFirstCharacterMovesToTheNextRecord) {
    // Leave 0..5 bytes at the end of the first record, then a UTF-16 and a compressed string.
    for (int left = 0; left <= 5; ++left) {
        SCOPED_TRACE(left);
        const std::vector<std::string> texts = {std::string(8224 - 8 - 3 - left, 'a'), "班级",
                                                "abc"};
        const Written w = WriteTable(texts);
        const bool headerFits = left >= 3 + 2;
        EXPECT_EQ(headerFits ? 8224u : 8224u - left, w.records[0].body.size());
        if (!headerFits) {
            EXPECT_EQ(2, U16At(w.records[1].body, 0));  // "班级" starts there
        }
        ExpectRoundTrip(texts, w);
    }
}

TEST(SharedStrings, ManyDistinctCjkStringsSpanManyRecordsAndIndexEveryBucket) {
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        texts.push_back("学生" + std::to_string(i) + Repeat("名", i % 40) + (i % 3 ? "" : "abc"));
    }
    const Written w = WriteTable(texts);
    EXPECT_GT(w.records.size(), 10u);
    ExpectRoundTrip(texts, w);

    // EXTSST: 3000 / 128 + 1 = 24 strings per bucket; each entry points at its string's count.
    const std::uint16_t perBucket = U16At(w.extsst.body, 0);
    EXPECT_EQ(24, perBucket);
    const std::size_t buckets = (w.extsst.body.size() - 2) / 8;
    EXPECT_EQ((3000u + 23) / 24, buckets);
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::uint32_t streamOffset = U32At(w.extsst.body, 2 + 8 * b);
        const std::uint16_t inRecord = U16At(w.extsst.body, 2 + 8 * b + 4);
        const std::u16string expected = ToUtf16(texts[b * perBucket]);
        EXPECT_EQ(expected.size(), U16At(w.stream, streamOffset)) << b;
        const BiffRecord* holder = nullptr;
        for (const BiffRecord& r : w.records) {
            if (r.offset < streamOffset) holder = &r;
        }
        ASSERT_NE(nullptr, holder);
        EXPECT_EQ(streamOffset - holder->offset, inRecord) << b;
    }
}

TEST(SharedStrings, CharacterOutsideTheBmpIsNeverSplitBetweenRecords) {
    // 8 + 3 + 8206 'a' leaves 7 bytes: the header and 名 take 5, and the 2 left cannot hold
    // the surrogate pair that follows.
    const std::vector<std::string> texts = {std::string(8206, 'a'), "名𠀀𠀀", "\xF0\xA0\x80\x80z"};
    const Written w = WriteTable(texts);
    ExpectRoundTrip(texts, w);
    EXPECT_EQ(8222u, w.records[0].body.size());
    for (std::size_t r = 1; r < w.records.size(); ++r) {
        const std::string_view body = w.records[r].body;
        // No record may begin with a low surrogate after its flags byte.
        if (body.size() >= 3 && body[0] == 1) {
            const std::uint16_t unit = U16At(body, 1);
            EXPECT_FALSE(unit >= 0xDC00 && unit <= 0xDFFF);
        }
    }
}

}  // namespace
}  // namespace quarnel::test
