// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/row_change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/sample_table.h"
#include "support/sample_rows.h"

namespace vandrel::test {
namespace {

// Exercises the step behind undo and redo: DiffRows reduces two tables to one run of changed rows,
// ExchangeRows swaps that run in and hands back the rows it took out, and UndoesChange tells
// whether a table is the one from before a change. Most tests work on plain vectors of named
// records; the last makes the same exchange on a SampleTable, where an open edit and the current
// row matter too.
std::vector<SampleRecord> Rows(std::initializer_list<const char*> names) {
    std::vector<SampleRecord> rows;
    for (const char* name : names) {
        rows.push_back(MakeSample(name));
    }
    return rows;
}

// Every change found between two tables turns the first into the second when made, and back
// when made the other way: what undo and redo rely on.
TEST(RowChange, TheFoundRunTurnsOneTableIntoTheOtherAndBack) {
    const struct {
        const char* what;
        std::vector<SampleRecord> before;
        std::vector<SampleRecord> after;
        // Position of the first differing row, after the shared start is skipped. Going from two
        // equal rows to three, the shared start uses up both old rows, so the change sits at 2
        // with nothing removed and one row inserted.
        std::size_t at;
        std::size_t removed;
        std::size_t inserted;
    } cases[] = {
        {"one field",
         {MakeSample("a"), MakeSample("b", "", 1.0), MakeSample("c")},
         {MakeSample("a"), MakeSample("b", "", 2.0), MakeSample("c")},
         1,
         1,
         1},
        {"delete in the middle", Rows({"a", "b", "c", "d"}), Rows({"a", "b", "d"}), 2, 1, 0},
        {"insert at the start", Rows({"a", "b"}), Rows({"", "a", "b"}), 0, 0, 1},
        {"append", Rows({"a"}), Rows({"a", "b", "c"}), 1, 0, 2},
        {"empty the table", Rows({"a", "b"}), {}, 0, 2, 0},
        {"fill an empty table", {}, Rows({"a", "b"}), 0, 0, 2},
        {"replace all", Rows({"a", "b"}), Rows({"x", "y", "z"}), 0, 2, 3},
        // Equal rows next to the change: the shared start and end must not overlap.
        {"insert beside its equal", Rows({"a", "a"}), Rows({"a", "a", "a"}), 2, 0, 1},
        {"delete beside its equal", Rows({"a", "a", "a"}), Rows({"a", "a"}), 2, 1, 0},
    };
    for (const auto& c : cases) {
        // For a, b, c, d against a, b, d the first two rows and the last are shared, leaving a run
        // at 2 with one row removed and none inserted.
        const std::optional<RowChange> change = DiffRows(c.before, c.after);
        ASSERT_TRUE(change) << c.what;
        EXPECT_EQ(change->at, c.at) << c.what;
        EXPECT_EQ(change->removed.size(), c.removed) << c.what;
        EXPECT_EQ(change->inserted.size(), c.inserted) << c.what;

        std::vector<SampleRecord> rows = c.before;
        const std::vector<SampleRecord> taken =
            ExchangeRows(rows, change->at, change->removed.size(), change->inserted);
        EXPECT_EQ(rows, c.after) << c.what;
        EXPECT_EQ(taken, change->removed) << c.what;
        // The way back uses the same position but removes as many rows as were inserted, and puts
        // back the rows taken out.
        ExchangeRows(rows, change->at, change->inserted.size(), taken);
        EXPECT_EQ(rows, c.before) << c.what;
        EXPECT_TRUE(UndoesChange(*change, c.after, c.before)) << c.what;
    }
    // Equal tables give no change at all, not an empty one.
    EXPECT_FALSE(DiffRows(Rows({"a", "b"}), Rows({"a", "b"})));
    EXPECT_FALSE(DiffRows({}, {}));
}

TEST(RowChange, OnlyTheTableBeforeTheChangeUndoesIt) {
    const std::vector<SampleRecord> before = Rows({"a", "b", "c"});
    const std::vector<SampleRecord> after = Rows({"a", "", "b", "c"});
    const RowChange insert = *DiffRows(before, after);
    EXPECT_TRUE(UndoesChange(insert, after, before));
    // The candidates fail in turn for still holding the inserted row, for lacking a row, for
    // differing after the change and for differing before it.
    EXPECT_FALSE(UndoesChange(insert, after, after));
    EXPECT_FALSE(UndoesChange(insert, after, Rows({"a", "c"})));
    EXPECT_FALSE(UndoesChange(insert, after, Rows({"a", "b", "x"})));
    EXPECT_FALSE(UndoesChange(insert, after, Rows({"x", "b", "c"})));
    EXPECT_FALSE(UndoesChange(insert, Rows({"a"}), before)) << "a change that is not in after";
}

TEST(RowChange, AnExchangeOutsideTheRowsIsRefusedAndChangesNothing) {
    std::vector<SampleRecord> rows = Rows({"a", "b"});
    // With two rows, position 2 would still be the end of the table, but 3 is past it. The next
    // call starts inside but would remove rows 1 and 2, and row 2 does not exist.
    EXPECT_THROW(ExchangeRows(rows, 3, 0, {}), std::out_of_range);
    EXPECT_THROW(ExchangeRows(rows, 1, 2, {}), std::out_of_range);
    EXPECT_EQ(rows, Rows({"a", "b"}));
}

TEST(RowChange, TheTableEndsItsOpenEditAndMovesToTheExchangedRows) {
    SampleTable t;
    t.ReplaceRecords(Rows({"a", "b", "c"}));
    t.MoveToRow(2);
    t.SetFieldText(SampleField::Show, "Y");  // an edit left open
    ASSERT_EQ(t.State(), TableState::Edit);
    // One row goes out and two come in, so the table grows from three rows to four and the edited
    // row moves from index 2 to 3.
    const std::vector<SampleRecord> taken = t.ExchangeRows(0, 1, Rows({"x", "y"}));
    EXPECT_EQ(taken, Rows({"a"}));
    EXPECT_EQ(t.State(), TableState::Browse);
    EXPECT_EQ(t.CurrentRow(), 0u);
    ASSERT_EQ(t.RowCount(), 4u);
    EXPECT_EQ(t.Records()[3].Show, "Y") << "the edited row stays as it stood";
    // The exchange has already closed the edit, so cancelling now must not bring back the old
    // field text.
    t.CancelRow();
    EXPECT_EQ(t.Records()[3].Show, "Y") << "nothing is left to cancel";

    // Removing rows 1 to 3 leaves no row at the exchanged position, so the current row falls back
    // to the last one left, row 0. Once that is gone too, the table is at its end.
    t.ExchangeRows(1, 3, {});  // the rows from the current one to the end
    EXPECT_EQ(t.CurrentRow(), 0u);
    t.ExchangeRows(0, 1, {});
    EXPECT_TRUE(t.AtEnd());
}

}  // namespace
}  // namespace vandrel::test
