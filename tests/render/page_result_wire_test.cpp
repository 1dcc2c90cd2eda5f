// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/page_result_wire.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::render {
namespace {

// Builds a filled result whose ayahs and breach carry the page number, so that a record read back
// under the wrong page shows. The tests write results with PageRecord, join the records as a
// worker's output would be, and read them with ReadPageRecords. One test compares the fields after
// the round trip, the other cuts or spoils a record and expects the reader to throw.
PageResult Sample(int page) {
    PageResult result;
    result.ayahs = {{2, 5, page, 3, 4, 510, 120}, {2, 6, page, 4, 4, 120, 0}};
    // The line feed inside the message is there on purpose: records are made of lines, so a
    // message must not break one.
    result.breaches = {"page " + std::to_string(page) + ": ink of 2:5\noutside its band"};
    result.unfilledLines = {7, 12};
    result.tatweels = 11;
    result.strokes = 3;
    // This value is 1 and 13/16, which a double holds exactly, so the trip through text has no
    // rounding to hide behind.
    result.widestSpace = 1.8125;
    result.fullLines = 15;
    result.widenedLines = 0;
    result.narrowedLines = 2;
    result.inkHeights = {41, 39, 44};
    // A picture's bytes include line ends and what looks like field names.
    result.gif = {'G', 'I', 'F', '8', '9', 'a', '\n', 'e', 'n', 'd', '\n', 0, 255, '\n'};
    return result;
}

TEST(PageResultWire, CarriesEveryPageOfAWorkerWhole) {
    // The last record is written from an empty result, which shows that a page with no ayahs and
    // no picture still gives a record of its own.
    const std::string output = PageRecord(3, Sample(3)) + PageRecord(604, Sample(604)) + PageRecord(9, {});
    const std::vector<PageRecordRead> records = ReadPageRecords(output);
    ASSERT_EQ(records.size(), 3u);
    for (const int i : {0, 1}) {
        const PageRecordRead& record = records[static_cast<size_t>(i)];
        const PageResult expected = Sample(record.page);
        EXPECT_EQ(record.page, i == 0 ? 3 : 604);
        ASSERT_EQ(record.result.ayahs.size(), 2u);
        EXPECT_EQ(record.result.ayahs[1].page, record.page);
        EXPECT_EQ(record.result.ayahs[0].firstX, 510);
        EXPECT_EQ(record.result.ayahs[1].lastX, 0);
        ASSERT_EQ(record.result.breaches.size(), 1u);
        // The line feed of the sample comes back as a space, so the text is spelled out here and
        // not compared with expected.breaches.
        EXPECT_EQ(record.result.breaches[0],
                  "page " + std::to_string(record.page) + ": ink of 2:5 outside its band");
        EXPECT_EQ(record.result.unfilledLines, expected.unfilledLines);
        EXPECT_EQ(record.result.tatweels, 11);
        EXPECT_EQ(record.result.strokes, 3);
        EXPECT_DOUBLE_EQ(record.result.widestSpace, 1.8125);
        EXPECT_EQ(record.result.fullLines, 15);
        EXPECT_EQ(record.result.narrowedLines, 2);
        EXPECT_EQ(record.result.inkHeights, expected.inkHeights);
        // The picture contains a line feed, the word end and another line feed, like the close of
        // a record, and a zero byte. It comes back whole only if the reader goes by the length
        // written before it.
        EXPECT_EQ(record.result.gif, expected.gif);
    }
    EXPECT_EQ(records[2].page, 9);
    EXPECT_TRUE(records[2].result.gif.empty());
    EXPECT_TRUE(records[2].result.ayahs.empty());
}

TEST(PageResultWire, RefusesOutputCutShortOrMalformed) {
    const std::string whole = PageRecord(3, Sample(3));
    // The third case relies on the field name: if "figures" were not found, substr would return
    // the whole record, which reads without error, and the test would fail.
    const std::string bad[] = {
        whole.substr(0, whole.size() - 1),         // cut in its last line
        whole.substr(0, whole.size() - 8),         // cut in the picture
        whole.substr(0, whole.find("figures")),    // cut before the figures
        "page x\n",                                // no page number
        "page 3\nsomething 1\n",                   // a field of no record
        "page 3\nfigures 1 2\nink\ngif 0\nend\n",  // figures missing
    };
    for (const std::string& output : bad) {
        // Only the first 40 bytes are shown on failure, enough to tell the cases apart without
        // printing the rest of a picture.
        EXPECT_THROW(ReadPageRecords(output), std::runtime_error) << output.substr(0, 40);
    }
}

}  // namespace
}  // namespace velmora::render
