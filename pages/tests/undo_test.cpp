/*
 * Checks the undo list and the record that puts a page's field back. The list owns what it accepts
 * and works from the newest record down; a record keeps the old value together with a pointer to
 * the field, and after restoring it has the host reload the page and focus the control. Records
 * and host write to a log, so the tests can compare the order of events.
 */
#include "pages/undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A record that notes its undo and its deletion.
struct Noted : UNDO_ {
    Noted(std::string name, std::vector<std::string>& log, bool valid = true) : name(std::move(name)), log(log), valid(valid) {}
    ~Noted() override { log.push_back("delete " + name); }
    bool IsValid() const override { return valid; }
    void Undo() override { log.push_back("undo " + name); }
    std::string name;
    std::vector<std::string>& log;
    bool valid;
};

struct Host : UndoPageHost {
    bool ApplyPage(bool save) override {
        log.push_back(save ? "apply" : "reload");
        return true;
    }
    void FocusControl(int id, bool selectAll) override { log.push_back("focus " + std::to_string(id) + (selectAll ? " all" : "")); }
    std::vector<std::string> log;
};

TEST(UndoList, UndoesNewestFirstAndDeletesWhatItRemoves) {
    // Declared outside the block because the list's destructor still writes to it.
    std::vector<std::string> log;
    {
        UNDO_LIST list;
        EXPECT_FALSE(list.HasUndo());
        list.Push(new Noted("a", log));
        list.Push(new Noted("b", log));
        list.Push(new Noted("c", log));
        EXPECT_TRUE(list.HasUndo());
        // Undo restores and then deletes c; DropTop deletes b without undoing it.
        list.Undo();
        list.DropTop();
        EXPECT_EQ(log, (std::vector<std::string>{"undo c", "delete c", "delete b"}));
        log.clear();
    }
    // The list's destructor deletes what is left.
    EXPECT_EQ(log, (std::vector<std::string>{"delete a"}));
}

TEST(UndoList, RefusesNullAndInvalidRecordsAndIgnoresUndoWhenEmpty) {
    std::vector<std::string> log;
    UNDO_LIST list;
    list.Push(nullptr);
    // This record is on the stack, so the list must leave what it refuses to the caller and not
    // delete it.
    Noted refused("x", log, false);
    list.Push(&refused);
    EXPECT_FALSE(list.HasUndo());
    list.Undo();
    list.DropTop();
    list.Clear();
    EXPECT_TRUE(log.empty());
}

TEST(UndoList, ClearDeletesNewestFirstWithoutUndoing) {
    std::vector<std::string> log;
    UNDO_LIST list;
    list.Push(new Noted("a", log));
    list.Push(new Noted("b", log));
    list.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"delete b", "delete a"}));
    EXPECT_FALSE(list.HasUndo());
}

TEST(UndoPageObj, SavesTheValueAndPutsItBackOnceThenRefreshesAndFocuses) {
    CString name = "Inspect";
    Host host;
    // The value is saved on construction. The last argument asks for the text to be selected along
    // with the focus.
    UNDO_PAGEOBJ<CString> record(&name, 1001, 1);
    record.page = &host;
    EXPECT_TRUE(record.IsValid());
    EXPECT_FALSE(record.Changed());
    name = "inspect";  // case counts
    EXPECT_TRUE(record.Changed());
    // Undo clears the field pointer, so a record works once and then counts as neither valid nor
    // changed.
    record.Undo();
    EXPECT_EQ(name, "Inspect");
    EXPECT_EQ(record.field, nullptr);
    EXPECT_FALSE(record.IsValid());
    EXPECT_FALSE(record.Changed());
    EXPECT_EQ(host.log, (std::vector<std::string>{"reload", "focus 1001 all"}));
    name = "later";
    record.Undo();  // forgotten field: nothing
    EXPECT_EQ(name, "later");
    EXPECT_EQ(host.log.size(), 2u);
}

TEST(UndoPageObj, AnIntegerRecordFocusesWithoutSelectingAndANullFieldIsNotValid) {
    int stats = 1;
    Host host;
    UNDO_PAGEOBJ<int> record(&stats, 1051, 0);
    record.page = &host;
    stats = 0;
    record.Undo();
    EXPECT_EQ(stats, 1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"reload", "focus 1051"}));
    UNDO_PAGEOBJ<int> none(nullptr, 1051, 0);
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.Changed());
}

}  // namespace
