// SPDX-License-Identifier: GPL-3.0-or-later
#include "corpus/table_file.h"

#include <gtest/gtest.h>

namespace velmora::corpus_gen {
namespace {

// Checks that lines are joined by CR LF with none after the last, that Utf8WithMark puts a
// byte-order mark in front, and that an empty list stays empty.
TEST(TableFile, StoredFormUsesCrLfBetweenLinesAndAMarkForText) {
    EXPECT_EQ(StoredForm({"1", "2", "3"}, Encoding::Ascii), "1\r\n2\r\n3");
    EXPECT_EQ(StoredForm({"بِسْمِ"}, Encoding::Utf8WithMark),
              "\xEF\xBB\xBF"
              "بِسْمِ");
    EXPECT_EQ(StoredForm({}, Encoding::Ascii), "");
}

}  // namespace
}  // namespace velmora::corpus_gen
