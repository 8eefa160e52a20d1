/*
 * Drives edit, labeled edit, memo and label widgets with synthetic key and mouse input, then
 * checks the text, state and handler calls that result. Each test builds its own widgets, so
 * nothing carries over between tests. Handlers are lambdas that record into the test's locals; the
 * key handlers take the key by reference, and setting it to 0 drops it.
 */
#include "WidgetInput.h"
#include "platform/widgets/Widgets.h"
#include <gtest/gtest.h>

using namespace WidgetInput;

namespace {

TEST(Edit, MaxLengthLimitsTypingButNotCode)
{
    TEdit ed(nullptr, "ed_prestName");
    ed.SetMaxLength(8);
    ed.setFocus();
    Type(&ed, "ABCDEFGHIJ");
    EXPECT_EQ(ed.Text(), "ABCDEFGH");
    // A name set by code shows whole, 9 characters in an 8-character edit.
    ed.SetText("LONGNAME9");
    EXPECT_EQ(ed.Text(), "LONGNAME9");
    // Deleting from an over-long text is still possible; adding to it is not.
    Key(&ed, Qt::Key_Backspace);
    // Nine characters less one is eight, which is the cap again, so the X that follows finds no
    // room.
    EXPECT_EQ(ed.Text(), "LONGNAME");
    Type(&ed, "X");
    EXPECT_EQ(ed.Text(), "LONGNAME");
}

TEST(Edit, KeyPressHandlerSeesEachCharacterAndMayDropIt)
{
    TEdit ed(nullptr, "ed_prestName");
    QList<int> seen;
    // The name edit's filter: digits, letters and Backspace only.
    ed.OnKeyPress = [&](QObject*, char& key) {
        // Recorded before the filter runs, so dropped characters show up in seen too.
        seen << int(key);
        const bool keep = (key >= '0' && key <= '9') || (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || key == 8;
        if (!keep)
            key = 0;
    };
    Type(&ed, "a-b c");
    Key(&ed, Qt::Key_Return);
    Key(&ed, Qt::Key_Backspace);
    Key(&ed, Qt::Key_Left);   // no character: not a key press
    // The filter leaves "abc", Return adds nothing, and Backspace passes as 8 and takes the c.
    EXPECT_EQ(ed.Text(), "ab");
    EXPECT_EQ(seen, (QList<int>{'a', '-', 'b', ' ', 'c', 13, 8}));
}

TEST(Edit, KeyDownHandlerSeesEveryKeyFirstAndMayDropIt)
{
    TEdit ed(nullptr, "ed_delay");
    ed.SetText("12");
    QList<int> seen;
    QList<char> typed;
    TShiftState lastShift = 0;
    // Drops Delete; lets everything else through to the edit and its key press.
    ed.OnKeyDown = [&](QObject*, unsigned short& key, TShiftState shift) {
        seen << int(key);
        lastShift = shift;
        if (key == 46)
            key = 0;
    };
    ed.OnKeyPress = [&](QObject*, char& key) { typed << key; };
    // With the cursor at the start, Delete has the 1 to remove. At the end of the text it would
    // change nothing, and the check would pass even without the drop.
    ed.home(false);
    Key(&ed, Qt::Key_Delete);
    EXPECT_EQ(ed.Text(), "12") << "dropped";
    QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    ed.selectAll();
    QApplication::sendEvent(&ed, &cut);
    EXPECT_EQ(ed.Text(), "");
    // Checked before the next key, since the handler overwrites lastShift each time.
    EXPECT_EQ(lastShift, ssCtrl);
    Type(&ed, "a");
    Key(&ed, Qt::Key_Return);
    Key(&ed, Qt::Key_Left);
    // Key codes, not characters: a typed 'a' arrives here as 'A', but as 'a' in the key press.
    // Delete, Ctrl+X and Left reach only this handler.
    EXPECT_EQ(seen, (QList<int>{46, 'X', 'A', 13, 37}));
    EXPECT_EQ(typed, (QList<char>{'a', 13}));
}

TEST(Edit, ReadOnlyColourAndClick)
{
    TEdit ed(nullptr, "sEdit1");
    ed.SetReadOnly(true);
    ed.SetColor(clYellow);
    ed.SetTag(0);
    int clicks = 0;
    ed.OnClick = [&](QObject*) { ++clicks; };
    ed.resize(60, 20);
    Type(&ed, "x");
    EXPECT_EQ(ed.Text(), "");
    Click(&ed);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ed.Color(), clYellow);
}

TEST(LabeledEdit, LabelRidesWithTheEdit)
{
    QWidget page;
    TLabeledEdit ed(&page, "ed_up1_type0_par0");
    ed.EditLabel()->SetCaption("Pre Delay");
    ed.SetBounds(40, 60, 50, 20);
    page.show();
    EXPECT_EQ(ed.EditLabel()->Left(), 40);
    EXPECT_LT(ed.EditLabel()->Top() + ed.EditLabel()->Height(), 60);
    EXPECT_EQ(ed.EditLabel()->parentWidget(), &page);
    // The label is the page's child, not the edit's, so Qt does not hide or disable it along with
    // the edit; the edit has to pass both on.
    ed.SetVisible(false);
    EXPECT_FALSE(ed.EditLabel()->Visible());
    ed.SetVisible(true);
    EXPECT_TRUE(ed.EditLabel()->Visible());
    ed.SetEnabled(false);
    EXPECT_FALSE(ed.EditLabel()->isEnabled());
}

TEST(Memo, EmptiesWhenAChangePassesItsCap)
{
    struct Case { int cap; int lines; int left; };
    // Reaching the cap keeps every line; one more empties the memo, the new line included. A cap
    // of 0 sets no limit.
    const Case cases[] = {{100, 100, 100}, {100, 101, 0}, {500, 500, 500}, {500, 501, 0}, {0, 700, 700}};
    for (const Case& c : cases) {
        TMemo memo(nullptr, "mcb");
        memo.SetMaxLines(c.cap);
        for (int i = 0; i < c.lines; ++i)
            memo.Add("line " + QString::number(i));
        EXPECT_EQ(memo.Count(), c.left) << "cap " << c.cap << ", " << c.lines << " lines";
    }
}

TEST(Memo, TheLineAfterAnEmptyingStartsAfresh)
{
    TMemo memo(nullptr, "mo");
    memo.SetMaxLines(100);
    for (int i = 0; i < 101; ++i)
        memo.Add("ACK receive");
    memo.Add("after");
    EXPECT_EQ(memo.Lines(), QStringList{"after"});
    // A text with line breaks counts as its lines.
    for (int i = 0; i < 49; ++i)
        memo.Add("a\r\nb");
    // "after" plus 49 times two lines; "\r\n" is one break.
    EXPECT_EQ(memo.Count(), 99);
    // Three lines at once take 99 to 102, past the cap of 100, and none of the three stays.
    memo.Add("c\nd\ne");
    EXPECT_EQ(memo.Count(), 0);
    memo.Clear();
    EXPECT_TRUE(memo.Lines().isEmpty());
}

TEST(Label, ClickRaisesOnClickAndCaptionIsPlainText)
{
    TLabel lb(nullptr, "lbfxtype");
    lb.SetCaption("<b>Hall</b>");
    lb.resize(80, 20);
    int clicks = 0;
    lb.OnClick = [&](QObject*) { ++clicks; };
    Click(&lb);
    Press(&lb, {2, 2});
    Release(&lb, {200, 2});   // released away: no click
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lb.Caption(), "<b>Hall</b>");
    EXPECT_EQ(lb.textFormat(), Qt::PlainText);
    lb.SetFontColor(clRed);
    EXPECT_EQ(lb.FontColor(), clRed);
}

}
