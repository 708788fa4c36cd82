// The keyboard every screen shares: Enter presses the focused button, Escape the
// screen's cancel button, and dates can be typed into date boxes.
#include "kit/keyboard.h"
#include "kit/screen.h"
#include "support/test_context.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A screen with a line, a list, a date, two buttons, a tool button and Cancel.
class KeyboardTest : public ::testing::Test
{
protected:
    KeyboardTest()
    {
        auto* layout = new QVBoxLayout(&screen);
        for (QWidget* w :
             std::initializer_list<QWidget*>{line, combo, date, first, second, tool, cancel})
            layout->addWidget(w);
        combo->addItems({"One", "Two"});
        date->setDate(QDate(2026, 1, 1));
        for (auto [button, count] :
             {std::pair{first, &firstClicks}, std::pair{second, &secondClicks},
              std::pair{cancel, &cancelClicks}})
            QObject::connect(button, &QPushButton::clicked, [count] { ++*count; });
        QObject::connect(tool, &QToolButton::clicked, [this] { ++toolClicks; });
        screen.show();
        QApplication::setActiveWindow(&screen);
    }

    // A click on the character at `position` of the box's text.
    static void clickAt(QLineEdit* edit, int position)
    {
        const QString before = edit->text().left(position);
        const int x = edit->fontMetrics().horizontalAdvance(before) + 4;
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    }

    void press(QWidget* focus, int key)
    {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key(key));
    }

    testing_support::TestContext t;
    kit::Screen screen{t.context()};
    QLineEdit* line = new QLineEdit;
    QComboBox* combo = new QComboBox;
    QDateEdit* date = new QDateEdit;
    QPushButton* first = new QPushButton("First");
    QPushButton* second = new QPushButton("Second");
    QToolButton* tool = new QToolButton;
    QPushButton* cancel = new QPushButton("Cancel");
    int firstClicks = 0;
    int secondClicks = 0;
    int toolClicks = 0;
    int cancelClicks = 0;
};

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonAndEscapeTheCancelButton)
{
    press(second, Qt::Key_Return);
    press(tool, Qt::Key_Enter);
    EXPECT_EQ(secondClicks, 1) << "the focused push button";
    EXPECT_EQ(toolClicks, 1) << "and a tool button";
    EXPECT_EQ(firstClicks, 0);

    press(line, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 0) << "a screen without a cancel button ignores Escape";
    kit::setCancelButton(&screen, cancel);
    press(line, Qt::Key_Escape);
    press(second, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 2) << "from a box and from another button";
    cancel->setEnabled(false);
    press(line, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks, 2) << "not while disabled";
}

// The cursor may stand anywhere when the user starts typing a date: the part it
// stands in (or the first, over a whole selection) takes the digits, and a separator
// moves on to the next part.
TEST_F(KeyboardTest, ADateTypedIntoADateBoxChangesIt)
{
    kit::makeDateTypable(date);
    auto* edit = date->findChild<QLineEdit*>();
    const struct
    {
        const char* format;
        const char* how;
        std::function<void()> place;
        const char* typed;
        QDate expected;
    } cases[] = {
        {"dd/MM/yyyy", "over the whole text", [&] { date->selectAll(); }, "15/03/2026",
         QDate(2026, 3, 15)},
        {"dd/MM/yyyy", "clicked at the start", [&] { clickAt(edit, 0); }, "20/11/2027",
         QDate(2027, 11, 20)},
        {"dd/MM/yyyy", "clicked in the month", [&] { clickAt(edit, 4); }, "07/2030",
         QDate(2030, 7, 1)},
        {"dd/MM/yyyy", "clicked in the year", [&] { clickAt(edit, 8); }, "1999", QDate(1999, 1, 1)},
        // The application's own short form names the month.
        {"d MMM yyyy", "numbers with slashes", [&] { date->selectAll(); }, "15/03/2026",
         QDate(2026, 3, 15)},
        {"d MMM yyyy", "numbers with spaces", [&] { date->selectAll(); }, "9 12 2028",
         QDate(2028, 12, 9)},
        {"d MMM yyyy", "a month of two digits", [&] { date->selectAll(); }, "30 11 2026",
         QDate(2026, 11, 30)},
        {"d MMM yyyy", "the month's name", [&] { date->selectAll(); }, "15 Mar 2026",
         QDate(2026, 3, 15)},
    };
    for (const auto& c : cases) {
        date->setDisplayFormat(QString::fromLatin1(c.format));
        date->setFocus();
        date->setDate(QDate(2026, 1, 1));
        c.place();
        QTest::keyClicks(date, QString::fromLatin1(c.typed));
        EXPECT_EQ(date->date(), c.expected) << c.format << ", " << c.how << ": " << c.typed
                                            << " shows " << date->text().toStdString();
    }
}

// A shown screen sets up its own buttons and date boxes.
TEST_F(KeyboardTest, AShownScreenSetsUpItsButtonsAndDates)
{
    EXPECT_TRUE(first->autoDefault());
    EXPECT_TRUE(cancel->autoDefault());
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("9/5/2026"));
    EXPECT_EQ(date->date(), QDate(2026, 5, 9));
}

} // namespace
