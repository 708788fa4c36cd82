/*
 * Checks the helpers that govern what a user can type or paste into input boxes and how boxes and
 * lists behave on focus, Enter and filling. The filter functions take a key code by reference and
 * set it to zero to discard it; attachKeyFilter, attachSinglePointFilter and limitTyping apply
 * filters and limits to typing and pasting, but never to text set by code. selectAllOnFocus,
 * onLeave with returnFocus, and setDefaultButton cover focus and Enter handling, with fixtures
 * that show an active window so that focus really moves. fillCombo, fillComboInParts and
 * fillKeyedCombo fill lists without running selection handlers, and a long list becomes editable
 * and findable by typing.
 */
#include "kit/input_helpers.h"
#include "support/test_context.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// One key code and, for each of the three filters, whether it keeps that key.
struct FilterCase
{
    int key;
    bool digits;
    bool decimal;
    bool name;
};

TEST(KeyFilters, KeepOrDiscardEachKeyAsTheirTablesSay)
{
    // Digits keep only Backspace and 0 to 9; the decimal filter also keeps "."; the name filter
    // also keeps "-", space, letters, "/" and "_", but not quotes, "+", "%", ":", "@", "[",
    // control keys such as 13 and 22, or a non-ASCII letter such as 0xE9.
    const FilterCase cases[] = {
        {8, true, true, true}, // Backspace
        {'0', true, true, true},    {'5', true, true, true},
        {'9', true, true, true},    {'.', false, true, true},
        {'-', false, false, true},  {'+', false, false, false},
        {' ', false, false, true},  {'a', false, false, true},
        {'Z', false, false, true},  {'/', false, false, true},
        {'_', false, false, true},  {'\'', false, false, false},
        {'"', false, false, false}, {'%', false, false, false},
        {22, false, false, false},                               // Ctrl+V
        {13, false, false, false},  {0xE9, false, false, false}, // é
        {':', false, false, false}, {'@', false, false, false},
        {'[', false, false, false},
    };
    for (const FilterCase& c : cases) {
        // Each filter gets its own copy of the key, because a filter changes the key it is given
        // to zero when it discards it.
        int d = c.key, m = c.key, n = c.key;
        kit::filter_digits(d);
        kit::filter_decimal(m);
        kit::filter_name_chars(n);
        EXPECT_EQ(d != 0, c.digits) << "digits " << c.key;
        EXPECT_EQ(m != 0, c.decimal) << "decimal " << c.key;
        EXPECT_EQ(n != 0, c.name) << "name " << c.key;
        // A kept key must come back as it went in, not replaced by another key; the test checks
        // this on the digit filter's result.
        if (d != 0) {
            EXPECT_EQ(d, c.key) << "a kept key is unchanged";
        }
    }
}

TEST(KeyFilters, ApplyToWhatIsTypedButNotToTextSetByCode)
{
    QLineEdit digits;
    QLineEdit decimal;
    QComboBox names;
    names.setEditable(true);
    kit::attachKeyFilter(&digits, kit::filter_digits);
    kit::attachKeyFilter(&decimal, kit::filter_decimal);
    kit::attachKeyFilter(&names, kit::filter_name_chars);
    // Typed key by key, "-1a.2+3" keeps only its digits, "123"; the decimal filter judges each key
    // alone, so all three points of "1.2.3x" stay; the name filter drops the apostrophe and "%".
    QTest::keyClicks(&digits, QStringLiteral("-1a.2+3"));
    QTest::keyClicks(&decimal, QStringLiteral("1.2.3x"));
    QTest::keyClicks(names.lineEdit(), QStringLiteral("O'Brien 50%"));
    EXPECT_EQ(digits.text(), QStringLiteral("123"));
    EXPECT_EQ(decimal.text(), QStringLiteral("1.2.3"));
    EXPECT_EQ(names.currentText(), QStringLiteral("OBrien 50"));
    // Backspace removes the "3", Left moves before the "2" and Delete removes it, leaving "1":
    // editing keys pass every filter.
    QTest::keyClick(&digits, Qt::Key_Backspace);
    QTest::keyClick(&digits, Qt::Key_Left);
    QTest::keyClick(&digits, Qt::Key_Delete);
    EXPECT_EQ(digits.text(), QStringLiteral("1"));
    // Text set by code is not filtered: the point stays in a digits-only box.
    digits.setText(QStringLiteral("12.5"));
    EXPECT_EQ(digits.text(), QStringLiteral("12.5"));
}

// Size and effort boxes take digits, Backspace and one decimal point: a second point
// is discarded, unless the first one is being typed over.
TEST(KeyFilters, TheSinglePointFilterKeepsOneDecimalPoint)
{
    // Each case gives the text already in the box, an optional selection, the keys typed and the
    // text that must result.
    const struct
    {
        const char* before;
        int selectFrom;
        int selectLength;
        const char* typed;
        const char* after;
    } cases[] = {
        {"", 0, 0, "1.2.3", "1.23"}, {"", 0, 0, "..5", ".5"},   {"12", 0, 0, "a-b.5x", "12.5"},
        {"1.5", 1, 1, ".", "1.5"},   {"1.5", 0, 3, "2.", "2."}, {"3.", 0, 0, ".", "3."},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        kit::attachSinglePointFilter(&box);
        box.setText(QString::fromLatin1(c.before));
        // The selection is made after setText, so the typed text replaces it; without one the
        // cursor stays at the end and typing appends.
        if (c.selectLength > 0)
            box.setSelection(c.selectFrom, c.selectLength);
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after)) << c.before << " + " << c.typed;
    }
    QLineEdit box;
    kit::attachSinglePointFilter(&box);
    box.setText(QStringLiteral("1.2.3"));
    EXPECT_EQ(box.text(), QStringLiteral("1.2.3")) << "text set by code is not filtered";
}

TEST(LimitTyping, StopsTypingAtTheLimitWithoutCuttingStoredText)
{
    QLineEdit box;
    // With a limit of 6, the seventh and eighth keys of "12345678" are refused.
    kit::limitTyping(&box, 6);
    QTest::keyClicks(&box, QStringLiteral("12345678"));
    EXPECT_EQ(box.text(), QStringLiteral("123456"));
    // A stored value longer than the limit is kept whole: the limit only restricts typing.
    box.setText(QStringLiteral("a stored value longer than six"));
    EXPECT_EQ(box.text(), QStringLiteral("a stored value longer than six"));
    box.setText(QStringLiteral("123456"));
    // Typing over the two selected characters of a full box is allowed, because it frees room:
    // "123456" becomes "93456"; Backspace then removes the "9" just typed, leaving "3456".
    box.setSelection(0, 2);
    QTest::keyClicks(&box, QStringLiteral("9"));
    EXPECT_EQ(box.text(), QStringLiteral("93456"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("3456"));
}

// Pasting once passed every filter and limit (a 10,000-character name reached the
// reports). Ctrl+V, Shift+Insert and the context menu's Paste now bring only what
// typing could: the filter's characters, as many as the limit leaves room for.
TEST(Paste, BringsOnlyWhatTypingCould)
{
    // Picks the filter or limit set up on the box for a case; Plain6 uses the multi-line box
    // instead of the line edit.
    enum class Kind
    {
        Limit6,
        Digits,
        Decimal,
        SinglePoint,
        Names,
        Plain6
    };
    const struct
    {
        const char* what;
        Kind kind;
        const char* before;
        const char* clipboard;
        const char* after;
    } cases[] = {
        {"a long text is cut at the limit", Kind::Limit6, "", "abcdefghij", "abcdef"},
        {"only the room left", Kind::Limit6, "1234", "abcdef", "1234ab"},
        {"a full box takes nothing", Kind::Limit6, "123456", "x", "123456"},
        {"digits keep digits", Kind::Digits, "", "-1a2.3", "123"},
        {"a decimal comma is the point", Kind::Decimal, "", "12,5", "12.5"},
        {"a grouping comma is dropped", Kind::Decimal, "", "1,234.5", "1234.5"},
        {"one point only", Kind::SinglePoint, "1.5", "2.5", "1.525"},
        {"comma after a point", Kind::SinglePoint, "7", "0,25", "70.25"},
        {"names keep their characters", Kind::Names, "", "O'Brien <b>50%</b>", "OBrien b50/b"},
        {"lines of a multi-line box", Kind::Plain6, "ab", "cd\nefgh", "abcd\ne"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit line;
        QPlainTextEdit plain;
        // Both boxes are created each round, but only the one box points at gets a filter or limit
        // and receives the keys.
        QWidget* box = &line;
        switch (c.kind) {
        case Kind::Limit6:
            kit::limitTyping(&line, 6);
            break;
        case Kind::Digits:
            kit::attachKeyFilter(&line, kit::filter_digits);
            break;
        case Kind::Decimal:
            kit::attachKeyFilter(&line, kit::filter_decimal);
            break;
        case Kind::SinglePoint:
            kit::attachSinglePointFilter(&line);
            break;
        case Kind::Names:
            kit::attachKeyFilter(&line, kit::filter_name_chars);
            kit::limitTyping(&line, 50);
            break;
        case Kind::Plain6:
            kit::limitTyping(&plain, 6);
            box = &plain;
            break;
        }
        line.setText(QString::fromUtf8(c.before));
        plain.setPlainText(QString::fromUtf8(c.before));
        // The cursor is put at the end so the paste appends to the text already there.
        line.end(false);
        plain.moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        const QString text = box == &plain ? plain.toPlainText() : line.text();
        EXPECT_EQ(text, QString::fromUtf8(c.after));
        // Shift+Insert is tested on the line edit only, after the text is set back and the cursor
        // moved to the end again.
        if (box == &line) {
            // Shift+Insert is the same paste.
            line.setText(QString::fromUtf8(c.before));
            line.end(false);
            QTest::keyClick(&line, Qt::Key_Insert, Qt::ShiftModifier);
            EXPECT_EQ(line.text(), QString::fromUtf8(c.after)) << "Shift+Insert";
        }
    }
}

// The context menu's Paste goes through the same guard.
TEST(Paste, TheContextMenuPasteIsGuardedToo)
{
    QLineEdit box;
    // The box is shown so that its context menu can open; the menu is then looked for among the
    // visible top-level widgets.
    kit::limitTyping(&box, 4);
    box.show();
    QApplication::clipboard()->setText(QStringLiteral("123456789"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &menuEvent);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QLatin1String("&Paste")))
            paste = a;
    ASSERT_NE(paste, nullptr);
    // Triggering the menu's Paste with nine digits in the clipboard must bring no more than the
    // limit of 4 allows.
    paste->trigger();
    menu->close();
    EXPECT_EQ(box.text(), QStringLiteral("1234"));
}

// A decimal-comma keyboard types a comma for the point: the box takes it as the point
// (never "125" or 12).
TEST(KeyFilters, ATypedCommaIsTheDecimalPoint)
{
    QLineEdit decimal;
    QLineEdit single;
    QLineEdit digits;
    kit::attachKeyFilter(&decimal, kit::filter_decimal);
    kit::attachSinglePointFilter(&single);
    kit::attachKeyFilter(&digits, kit::filter_digits);
    // A typed comma counts as the decimal point: "12,5" becomes "12.5"; in "0,2,5" the second
    // comma is a second point and is dropped, giving "0.25"; the digits box drops the comma,
    // giving "15".
    QTest::keyClicks(&decimal, QStringLiteral("12,5"));
    QTest::keyClicks(&single, QStringLiteral("0,2,5"));
    QTest::keyClicks(&digits, QStringLiteral("1,5"));
    EXPECT_EQ(decimal.text(), QStringLiteral("12.5"));
    EXPECT_EQ(single.text(), QStringLiteral("0.25"));
    EXPECT_EQ(digits.text(), QStringLiteral("15")) << "a box of whole numbers has no point";
}

TEST(SelectAllOnFocus, SelectsTheWholeTextOrItsTrimmedLength)
{
    QLineEdit whole;
    QLineEdit trimmed;
    kit::selectAllOnFocus(&whole);
    // Passing true selects as many characters as the trimmed text has, counted from the start of
    // the untrimmed text.
    kit::selectAllOnFocus(&trimmed, true);
    whole.setText(QStringLiteral("  42  "));
    trimmed.setText(QStringLiteral("  42  "));
    // The focus event is sent straight to each box, so no window has to be shown or active.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&whole, &in);
    QApplication::sendEvent(&trimmed, &in);
    EXPECT_EQ(whole.selectedText(), QStringLiteral("  42  "));
    // Two characters without the blanks, taken from the start: the end stays unselected.
    EXPECT_EQ(trimmed.selectedText(), QStringLiteral("  "));
    // Without leading blanks the trimmed length covers the value itself: "42  " selects "42".
    trimmed.setText(QStringLiteral("42  "));
    QApplication::sendEvent(&trimmed, &in);
    EXPECT_EQ(trimmed.selectedText(), QStringLiteral("42"));
}

TEST(SelectAllOnFocus, SelectsTheWholeTextOfAMultiLineBox)
{
    QPlainTextEdit box;
    kit::selectAllOnFocus(&box);
    box.setPlainText(QStringLiteral("two\nlines"));
    EXPECT_TRUE(box.textCursor().selectedText().isEmpty());
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &in);
    EXPECT_EQ(box.textCursor().selectionStart(), 0);
    // "two\nlines" is nine characters, so the whole text runs from position 0 to 9.
    EXPECT_EQ(box.textCursor().selectionEnd(), 9);
}

class OnLeaveTest : public ::testing::Test
{
protected:
    OnLeaveTest()
    {
        window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        for (QLineEdit* box : {a, b, c})
            layout->addWidget(box);
        window->show();
        // The window is shown and made active so that setFocus really moves the focus and the
        // focus-out that onLeave watches happens.
        QApplication::setActiveWindow(window);
    }
    // A test may delete the window itself and set the pointer to null, which this delete then
    // ignores.
    ~OnLeaveTest() override { delete window; }

    QWidget* window;
    QLineEdit* a = new QLineEdit;
    QLineEdit* b = new QLineEdit;
    QLineEdit* c = new QLineEdit;
};

TEST_F(OnLeaveTest, RunsWhenTheFocusMovesToAnotherControl)
{
    int runs = 0;
    kit::onLeave(a, [&] { ++runs; });
    a->setFocus();
    // Moving from a to b leaves a and runs its handler once; the later move from b to c leaves a
    // box without a handler.
    b->setFocus();
    EXPECT_EQ(runs, 1);
    c->setFocus(); // leaving another box
    EXPECT_EQ(runs, 1);
}

TEST_F(OnLeaveTest, AHandlerPuttingTheFocusBackRunsOnceAndWakesNoOtherHandler)
{
    int runsA = 0;
    int runsB = 0;
    kit::onLeave(a, [&] {
        ++runsA;
        // The handler sends the focus back to a even though b was about to receive it.
        kit::returnFocus(a);
    });
    kit::onLeave(b, [&] { ++runsB; });
    a->setText("too long");
    a->setFocus();
    b->setFocus();
    // The event loop is turned before checking, so that focus put back on a by the handler has
    // taken effect; b's handler must not run, a has the focus again and its whole text is
    // selected.
    QCoreApplication::processEvents();
    EXPECT_EQ(runsA, 1);
    EXPECT_EQ(runsB, 0) << "the user never left b";
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(a->selectedText(), QStringLiteral("too long"));
}

TEST_F(OnLeaveTest, NotForMessageBoxesPopupsOrClosingTheWindow)
{
    int runs = 0;
    kit::onLeave(a, [&] { ++runs; });
    a->setFocus();
    // Window activation, pop-ups and the menu bar take the focus without the user moving to
    // another control, so none of these runs the handler.
    for (Qt::FocusReason reason :
         {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(a, &out);
    }
    EXPECT_EQ(runs, 0);
    // Deleting the window while a still has the focus is closing, not leaving, and must not run
    // the handler either.
    delete window; // the box still has the focus
    window = nullptr;
    EXPECT_EQ(runs, 0);
}

TEST(KeyFilters, LetTabAndEnterThrough)
{
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* digits = new QLineEdit;
    auto* next = new QLineEdit;
    auto* save = new QPushButton(QStringLiteral("Save"));
    for (QWidget* w : std::initializer_list<QWidget*>{digits, next, save})
        layout->addWidget(w);
    kit::attachKeyFilter(digits, kit::filter_digits);
    kit::setDefaultButton(&screen, save);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    screen.show();
    QApplication::setActiveWindow(&screen);
    digits->setFocus();
    QTest::keyClicks(digits, QStringLiteral("12"));
    // The digits filter lets Return through to press the default button, and Tab through to move
    // the focus, without changing the typed "12".
    QTest::keyClick(digits, Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    QTest::keyClick(digits, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(digits->text(), QStringLiteral("12"));
}

class DefaultButtonTest : public ::testing::Test
{
protected:
    DefaultButtonTest()
    {
        auto* layout = new QVBoxLayout(&screen);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, notes, save, other})
            layout->addWidget(w);
        // Each button counts its own clicks, so a test can tell which one Enter pressed.
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++others; });
        screen.show();
        QApplication::setActiveWindow(&screen);
    }
    QWidget screen;
    QLineEdit* edit = new QLineEdit;
    QPlainTextEdit* notes = new QPlainTextEdit;
    QPushButton* save = new QPushButton(QStringLiteral("&Save"));
    QPushButton* other = new QPushButton(QStringLiteral("&Other"));
    int saves = 0;
    int others = 0;
};

TEST_F(DefaultButtonTest, EnterInABoxPressesTheDefaultButton)
{
    kit::setDefaultButton(&screen, save);
    edit->setFocus();
    // Both Return and the keypad's Enter press the default button from a one-line box.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(kit::defaultButton(&screen), save);
}

TEST_F(DefaultButtonTest, MultiLineBoxesKeepEnterAndTheDefaultCanMove)
{
    kit::setDefaultButton(&screen, save);
    notes->setFocus();
    // In a multi-line box Return types a line break and presses nothing.
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("\n"));

    kit::setDefaultButton(&screen, other);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(others, 1);

    // A disabled default button is not pressed: the count stays at 1.
    other->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(others, 1);
}

TEST(FillCombo, StartsWithNothingSelectedAndKeepsTypedText)
{
    QComboBox fixed;
    kit::fillCombo(&fixed, {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(fixed.count(), 2);
    // Filling leaves nothing selected, with index -1, rather than the first entry.
    EXPECT_EQ(fixed.currentIndex(), -1);
    QComboBox editable;
    editable.setEditable(true);
    editable.setEditText(QStringLiteral("typed"));
    kit::fillCombo(&editable, {QStringLiteral("x")});
    // In an editable box the text already typed survives the fill.
    EXPECT_EQ(editable.currentText(), QStringLiteral("typed"));
    EXPECT_EQ(editable.currentIndex(), -1);
}

// A list of every project fills at once and keeps working as a list: filled again,
// it holds the new entries only; entries added later and a search by text work; a
// long list no longer sizes the box to its longest entry; no selection handler runs.
TEST(FillCombo, ALongListFillsAsOneModelAndStaysAnOrdinaryList)
{
    QComboBox box;
    int changes = 0;
    QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++changes; });
    QStringList names;
    for (int i = 0; i < 5000; ++i)
        names << QStringLiteral("Project %1").arg(i);
    names << QStringLiteral("A project with a very long name that nobody should measure");
    kit::fillCombo(&box, {QStringLiteral("old")});
    // After a short fill the box keeps the size policy that adjusts to its contents when first
    // shown.
    EXPECT_EQ(box.sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow) << "a short list";
    kit::fillCombo(&box, names);
    EXPECT_EQ(box.count(), 5001);
    EXPECT_EQ(box.currentIndex(), -1);
    // The 5001 names replace the old entry, and a search finds an entry at its place in the list:
    // "Project 4321" at 4321.
    EXPECT_EQ(box.findText(QStringLiteral("old")), -1);
    EXPECT_EQ(box.findText(QStringLiteral("Project 4321")), 4321);
    // A long list switches to a minimum-length policy, so the box is not sized to the long last
    // name.
    EXPECT_EQ(box.sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.addItem(QStringLiteral("Added"));
    EXPECT_EQ(box.itemText(5001), QStringLiteral("Added"));
    box.setCurrentIndex(2);
    EXPECT_EQ(box.currentText(), QStringLiteral("Project 2"));
    // Neither fill emitted currentIndexChanged; only the setCurrentIndex call did.
    EXPECT_EQ(changes, 1) << "filling is quiet; choosing is not";
}

} // namespace

namespace {

// A source of numbered names that records how much was asked of it.
struct NameSource
{
    // total is how many names exist, given how many were handed out so far, and asked records each
    // count that was requested.
    int total;
    int given = 0;
    QList<qsizetype> asked;
    QStringList next(qsizetype count)
    {
        asked << count;
        QStringList out;
        // Hands out names in order until either the count asked for or the total is reached: with
        // a total of 150, a request for 200 returns Project 0 to Project 149.
        while (given < total && out.size() < count)
            out << QStringLiteral("Project %1").arg(given++);
        return out;
    }
};

// A long list shows its first part at once and completes on the event loop without a
// selection handler running; the user reaching for the box (a click, a key, the
// focus) reads the rest at once, so that nothing is missing when they pick or type;
// past a screenful the box becomes findable by typing; a refill drops what was to come.
TEST(FillComboInParts, ShowsTheFirstPartAtOnceAndTheRestBeforeTheUserReachesIt)
{
    struct Case
    {
        const char* reach; // how the rest is asked for
        int total;
    };
    // 2345 names are completed in each of five ways; 200 and 150 names fit in the first part, and
    // 0 names gives an empty box.
    for (const Case c : {Case{"event loop", 2345}, Case{"click", 2345}, Case{"key", 2345},
                         Case{"focus", 2345}, Case{"finish", 2345}, Case{"event loop", 200},
                         Case{"event loop", 150}, Case{"event loop", 0}}) {
        SCOPED_TRACE(testing::Message() << c.reach << ", " << c.total << " names");
        QWidget screen;
        auto* box = new QComboBox(&screen);
        auto* other = new QLineEdit(&screen);
        screen.show();
        QApplication::setActiveWindow(&screen);
        other->setFocus();
        int changes = 0;
        QObject::connect(box, &QComboBox::currentIndexChanged, [&] { ++changes; });
        auto source = std::make_shared<NameSource>(NameSource{c.total});
        kit::fillComboInParts(
            box, [source](qsizetype n) { return source->next(n); }, 200, 1000);
        // Right after the call the box holds the first part only: 200 names, or all of them when
        // there are fewer.
        EXPECT_EQ(box->count(), std::min(c.total, 200));
        const QString reach = QString::fromLatin1(c.reach);
        if (reach == QLatin1String("event loop"))
            QCoreApplication::processEvents();
        else if (reach == QLatin1String("click"))
            QTest::mouseClick(box, Qt::LeftButton);
        else if (reach == QLatin1String("key"))
            QTest::keyClick(box, Qt::Key_Down);
        else if (reach == QLatin1String("focus"))
            box->setFocus();
        else
            kit::finishFilling(box);
        // With more than 1200 names the one turn above leaves some unread, so up to ten more turns
        // are allowed before the full count is checked.
        if (reach == QLatin1String("event loop") && c.total > 1200) {
            EXPECT_LT(box->count(), c.total) << "one part per turn of the event loop";
            for (int turn = 0; turn < 10 && box->count() < c.total; ++turn)
                QCoreApplication::processEvents();
        }
        EXPECT_EQ(box->count(), c.total);
        if (c.total > 0)
            EXPECT_EQ(box->itemText(c.total - 1), QStringLiteral("Project %1").arg(c.total - 1));
        // Only a list of more than 1000 names becomes editable: 2345 does, 200, 150 and 0 do not.
        EXPECT_EQ(box->isEditable(), c.total > 1000) << "findable by typing when long";
        // A click or the Down key can change the current entry as the user's own act, so the count
        // of changes is checked only for the other ways.
        if (reach != QLatin1String("key") && reach != QLatin1String("click"))
            EXPECT_EQ(changes, 0);
        // Nothing more is read once the list is complete.
        const qsizetype calls = source->asked.size();
        QCoreApplication::processEvents();
        // A further turn of the event loop must not ask the source for more names.
        EXPECT_EQ(source->asked.size(), calls);
    }

    // A refill before the end drops the rest of the first list.
    QComboBox box;
    auto first = std::make_shared<NameSource>(NameSource{5000});
    kit::fillComboInParts(
        &box, [first](qsizetype n) { return first->next(n); }, 10, 10);
    // A plain fill before the second part replaces the list, so only the first 10 names were ever
    // read and the box holds just "only".
    kit::fillCombo(&box, {QStringLiteral("only")});
    QCoreApplication::processEvents();
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(first->given, 10);
}

} // namespace

namespace {

// Entries that carry keys: two of one text keep their own keys, a refill replaces the
// whole list, and filling runs no selection handler.
TEST(FillKeyedCombo, EachEntryKeepsItsKeyAndARefillReplacesTheList)
{
    QComboBox box;
    int changes = 0;
    QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++changes; });
    // Two entries share the text "Twin" but keep their own keys, in the order the keys were given.
    kit::fillKeyedCombo(&box, {"Twin", "Twin", "Solo"}, {"P2", "P1", "P3"});
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.itemText(1), QStringLiteral("Twin"));
    EXPECT_EQ(box.itemData(0).toString(), QStringLiteral("P2"));
    EXPECT_EQ(box.itemData(1).toString(), QStringLiteral("P1"));
    // findData finds an entry by its key, here "P3" at index 2.
    EXPECT_EQ(box.findData(QStringLiteral("P3")), 2);
    kit::fillKeyedCombo(&box, {"Other"}, {"Q1"});
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemData(0).toString(), QStringLiteral("Q1"));
    // Neither fill emitted currentIndexChanged; the setCurrentIndex call below does.
    EXPECT_EQ(changes, 0);
    box.setCurrentIndex(0);
    EXPECT_EQ(changes, 1);
}

} // namespace

namespace {

// A long list is found by typing part of an entry: the pop-up offers the entries that
// contain it, whatever the letter case, and choosing one selects it; text that names
// no entry is put back to the chosen entry when the box is left; a refill leaves no
// typed text behind. A short list stays as it was.
TEST(FindByTyping, ALongListFindsEntriesContainingWhatIsTyped)
{
    QWidget screen;
    auto* box = new QComboBox(&screen);
    box->setAccessibleName(QStringLiteral("Project"));
    auto* other = new QLineEdit(&screen);
    screen.show();
    QApplication::setActiveWindow(&screen); // so that focus moves, and leaving is seen
    QStringList names;
    QStringList ids;
    for (int i = 0; i < 3000; ++i) {
        // Padding to four digits makes names such as "Project 0042", and 3000 entries are enough
        // to make the box editable.
        names << QStringLiteral("Project %1").arg(i, 4, 10, QLatin1Char('0'));
        ids << QStringLiteral("P%1").arg(i);
    }
    kit::fillKeyedCombo(box, {"Short", "List"}, {"S", "L"});
    EXPECT_FALSE(box->isEditable()) << "a short list takes no typing";

    kit::fillKeyedCombo(box, names, ids);
    ASSERT_TRUE(box->isEditable());
    // Becoming editable passes the box's accessible name on to its new line edit.
    EXPECT_EQ(box->lineEdit()->accessibleName(), QStringLiteral("Project"));
    EXPECT_TRUE(box->currentText().isEmpty());
    int changes = 0;
    QObject::connect(box, &QComboBox::currentIndexChanged, [&] { ++changes; });
    // Screens that act on the user's choice alone listen to activated().
    QList<int> chosen;
    QObject::connect(box, &QComboBox::activated, [&](int index) { chosen << index; });

    box->setFocus();
    // "ject 271" is found inside Project 2710 to Project 2719, so ten entries are offered.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("ject 271"));
    QCompleter* completer = box->completer();
    EXPECT_EQ(completer->completionCount(), 10) << "Project 2710 to Project 2719";
    // Emitting the completer's activated signal stands for the user choosing the fourth offer,
    // Project 2713, which sits at index 2713 of the list.
    completer->setCurrentRow(3);
    Q_EMIT completer->activated(completer->currentIndex());
    EXPECT_EQ(box->currentText(), QStringLiteral("Project 2713"));
    EXPECT_EQ(box->currentData().toString(), QStringLiteral("P2713"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(chosen, QList<int>{2713});

    box->lineEdit()->selectAll();
    // Text that names no entry is put back to Project 2713 when the box is left, and this emits no
    // activated signal.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("no such project"));
    other->setFocus();
    EXPECT_EQ(box->currentText(), QStringLiteral("Project 2713")) << "put back on leaving";
    EXPECT_EQ(box->currentIndex(), 2713);
    EXPECT_EQ(chosen, QList<int>{2713}) << "putting back is no choice";

    box->setFocus();
    box->lineEdit()->selectAll();
    // The lower-case "project 0042" must still match "Project 0042"; after the offer is closed,
    // leaving the box selects entry 42, counted both as a change and as a choice.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("project 0042"));
    if (completer->popup()->isVisible()) // the user closes the offer and moves on
        QTest::keyClick(completer->popup(), Qt::Key_Escape);
    other->setFocus();
    EXPECT_EQ(box->currentIndex(), 42) << "a whole name typed selects its entry";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(chosen, QList<int>({2713, 42}));

    // Filling again with the same list clears the typed text and the selection.
    kit::fillKeyedCombo(box, names, ids);
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_EQ(box->currentIndex(), -1);
}

} // namespace
