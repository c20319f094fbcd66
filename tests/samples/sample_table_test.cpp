// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/sample_table.h"

#include <gtest/gtest.h>

#include <limits>

namespace vandrel::test {
namespace {

using F = SampleField;

// Rows stay in the order in which they were appended, with no sorting and no merging of equal
// names. The second half walks the table with FirstRow, NextRow and AtEnd, the loop other code
// uses to read it.
TEST(SampleTable, AppendSetPostKeepsRowsInOrder) {
    SampleTable t;
    EXPECT_EQ(t.RowCount(), 0u);
    EXPECT_TRUE(t.AtEnd());
    for (const char* name : {"B-2", "A-1", "B-2"}) {  // no key: repeats are kept
        t.AppendRow();
        t.SetFieldText(F::Sample_No, name);
        t.SaveRow();
    }
    ASSERT_EQ(t.RowCount(), 3u);
    EXPECT_EQ(t.Records()[0].Sample_No, "B-2");
    EXPECT_EQ(t.Records()[1].Sample_No, "A-1");
    EXPECT_EQ(t.Records()[2].Sample_No, "B-2");
    // Posting leaves the table on the row just saved, here the last of three, counted from 0.
    EXPECT_EQ(t.CurrentRow(), 2u);
    t.FirstRow();
    EXPECT_EQ(t.FieldText(F::Sample_No), "B-2");
    t.NextRow();
    t.NextRow();
    // From row 0 the first two steps reach rows 1 and 2. This third one passes the last row, which
    // is what sets AtEnd.
    t.NextRow();
    EXPECT_TRUE(t.AtEnd());
}

TEST(SampleTable, TextFieldsAreCutToTheirWidth) {
    SampleTable t;
    t.AppendRow();
    t.SetFieldText(F::Sample_No, "ABCDEFGHIJKLMNOPQRST");
    t.SetFieldText(F::Show, "Yes");
    EXPECT_EQ(t.FieldText(F::Sample_No), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(t.FieldText(F::Show), "Y");
    // Sixteen characters of two bytes each. The width counts characters, not bytes, so 15 of them
    // stay and take 30 bytes.
    t.SetFieldText(F::Sample_No,
                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(t.FieldText(F::Sample_No).size(), 30u);  // 15 characters, none split
}

TEST(SampleTable, RatioFieldsFromText) {
    SampleTable t;
    t.AppendRow();
    EXPECT_TRUE(t.FieldIsEmpty(F::Pb206Pb204));
    EXPECT_EQ(t.FieldNumber(F::Pb206Pb204), 0.0);  // empty reads as 0 ...
    EXPECT_EQ(t.FieldText(F::Pb206Pb204), "");     // ... and as empty text
    const struct {
        const char* text;
        double value;
    } good[] = {{"18.1717", 18.1717}, {" -2.5e3 ", -2500}, {"+.5", 0.5}, {"7.", 7}, {"1E-5", 1e-5}};
    for (const auto& g : good) {
        t.SetFieldText(F::Pb206Pb204, g.text);
        EXPECT_EQ(t.FieldNumber(F::Pb206Pb204), g.value) << g.text;
    }
    // The value that each refused text below must leave in place.
    t.SetFieldText(F::Pb206Pb204, "18.1717");
    for (const char* bad : {"abc", "1,5", "18.1x", "1e", "nan", "inf", "1e999", "--1", "."}) {
        try {
            t.SetFieldText(F::Pb206Pb204, bad);
            ADD_FAILURE() << bad << " was taken";
        } catch (const SampleFieldError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + bad + "' is not a valid floating point value");
        }
        EXPECT_EQ(t.FieldNumber(F::Pb206Pb204), 18.1717) << "unchanged after " << bad;
    }
    // Empty text is no error: it clears the field.
    t.SetFieldText(F::Pb206Pb204, "");
    EXPECT_TRUE(t.FieldIsEmpty(F::Pb206Pb204));

    // The separator applies both ways, to text being read and to text being given out. The point
    // is then refused, as the comma was before.
    t.SetDecimalSeparator(',');
    t.SetFieldText(F::Pb207Pb206, "0,9876543");
    EXPECT_EQ(t.FieldNumber(F::Pb207Pb206), 0.9876543);
    EXPECT_EQ(t.FieldText(F::Pb207Pb206), "0,9876543");
    EXPECT_EQ(t.DisplayText(F::Pb207Pb206), "0,98765");
    EXPECT_THROW(t.SetFieldText(F::Pb207Pb206, "0.5"), SampleFieldError);
    // NaN is refused on the numeric path too, so it cannot get round the check on typed text.
    EXPECT_THROW(t.SetFieldNumber(F::Pb207Pb206, std::numeric_limits<double>::quiet_NaN()),
                 SampleFieldError);
}

TEST(SampleTable, DisplayTextUsesThreeOrFiveDecimals) {
    SampleTable t;
    t.AppendRow();
    t.SetFieldNumber(F::U238Pb204, 9.5);
    t.SetFieldNumber(F::Pb207Pb206, 0.912345678);
    // Rounded to three decimals, without a separator for thousands.
    t.SetFieldNumber(F::Pb208Pb204, 12345.6789);
    EXPECT_EQ(t.DisplayText(F::U238Pb204), "9.500");
    EXPECT_EQ(t.DisplayText(F::Pb207Pb206), "0.91235");
    EXPECT_EQ(t.DisplayText(F::Pb208Pb204), "12345.679");
    EXPECT_EQ(t.DisplayText(F::Th232U238), "");
}

TEST(SampleTable, OpenEditsAreCommittedOrDropped) {
    SampleTable t;
    t.AppendRow();
    t.AppendRow();  // the first new row had no field set: dropped
    EXPECT_EQ(t.RowCount(), 1u);
    t.SetFieldText(F::Show, "y");
    t.AppendRow();  // a row with a field set is kept
    EXPECT_EQ(t.RowCount(), 2u);
    // Also removes the row that is still open from the append above.
    t.DeleteAllRows();
    EXPECT_EQ(t.RowCount(), 0u);

    t.AppendRow();
    t.SetFieldText(F::Sample_No, "kept");
    t.SaveRow();
    t.SetFieldText(F::Sample_No, "changed");  // opens an edit of the current row
    EXPECT_EQ(t.State(), TableState::Edit);
    t.CancelRow();
    EXPECT_EQ(t.FieldText(F::Sample_No), "kept");
    t.InsertRow();
    // Cancelling a row that was just inserted removes it again, so only "kept" remains.
    t.CancelRow();
    EXPECT_EQ(t.RowCount(), 1u);
    t.AppendRow();
    t.SaveRow();  // an explicit post keeps even an empty row
    EXPECT_EQ(t.RowCount(), 2u);
    t.FirstRow();
    // Deletes "kept". The row left over is the empty one that was posted explicitly.
    t.DeleteRow();
    EXPECT_EQ(t.RowCount(), 1u);
    EXPECT_EQ(t.Records()[0].Sample_No, "");
}

TEST(SampleTable, ChartsReadRowsWithEmptyAsZero) {
    SampleTable t;
    t.AppendRow();
    t.SetFieldText(F::Show, "Y");
    t.SetFieldText(F::Pb206Pb204, "18.5");
    t.AppendRow();
    t.SetFieldText(F::Sample_No, "second");
    // The walk of the charts: the open row is committed, the table ends on its first row.
    SampleRows& rows = t;
    // Commits the open second row, which is why two rows are counted next. Views stay held until
    // EndScan, so the two calls belong together.
    rows.BeginScan();
    EXPECT_TRUE(t.ViewsHeld());
    ASSERT_EQ(rows.RowCount(), 2u);
    EXPECT_EQ(rows.Row(0).show, "Y");
    EXPECT_EQ(rows.Row(0).pb206Pb204, 18.5);
    // This ratio was never set. Charts get 0 for it, although the table itself still tells empty
    // from 0.
    EXPECT_EQ(rows.Row(0).pb207Pb204, 0.0);
    EXPECT_EQ(rows.Row(1).show, "");
    rows.EndScan();
    EXPECT_FALSE(t.ViewsHeld());
    EXPECT_EQ(t.CurrentRow(), 0u);
    EXPECT_EQ(t.State(), TableState::Browse);
}

}  // namespace
}  // namespace vandrel::test
