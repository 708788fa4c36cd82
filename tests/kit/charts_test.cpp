/*
 * Checks how chart category names are laid out and how a chart with no data shows it.
 * kit::wrappedRichText is tested first with font metrics and a room in pixels, reading its rich
 * text back as plain lines. The ChartViewTest fixture then places a kit::ChartView in a shown
 * window, and showBars gives it a new horizontal bar chart plus its category names each time it is
 * called. On that view the tests check that every name is drawn whole at several window sizes,
 * that the minimum height grows with rows and wrapped lines, and that an empty reason shows a
 * centred note and hides the axes until it is cleared.
 */
#include "kit/charts.h"
#include "support/screen_test.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using kit::ChartView;
using kit::wrappedRichText;

// The rich text is turned back into plain text, so entities such as &amp; read as the characters
// they stand for and each line break becomes its own list entry.
QStringList linesOf(const QString& richText)
{
    return QTextDocumentFragment::fromHtml(richText).toPlainText().split(QLatin1Char('\n'));
}

// The lines of a wrapped name are no wider than the room, and read together (a space
// between words, nothing between the parts of a broken word) they give the name.
TEST(WrappedRichText, BreaksBetweenWordsIntoLinesThatFit)
{
    // The test measures with the same metrics it passes to wrappedRichText, so the room and the
    // line widths agree.
    const QFontMetrics metrics(QApplication::font());
    struct Case
    {
        QString name;
        QString widest; // the room is the width of the widest of these, split at "|"
        QStringList lines;
    };
    // A room as wide as the whole name keeps one line; the width of "Sample Library" pushes
    // "Loans" down; the widest single word forces one word per line; runs of blanks shrink to one
    // space; "&", "<" and quotes come back unchanged; an empty name gives one empty line.
    const QList<Case> cases = {
        {"Billing", "Billing", {"Billing"}},
        {"Sample Library Loans", "Sample Library Loans", {"Sample Library Loans"}},
        {"Sample Library Loans", "Sample Library", {"Sample Library", "Loans"}},
        {"Sample Library Loans", "Sample|Library|Loans", {"Sample", "Library", "Loans"}},
        {"  Design   and  Build ", "Design and Build", {"Design and Build"}},
        {"R&D <new> O'Brien's", "R&D <new> O'Brien's", {"R&D <new> O'Brien's"}},
        {"", "Billing", {""}},
    };
    for (const Case& c : cases) {
        // For "Sample|Library|Loans" the room is the width of the widest of the three words, so no
        // two words fit together on one line.
        int room = 0;
        for (const QString& part : c.widest.split(QLatin1Char('|')))
            room = std::max(room, metrics.horizontalAdvance(part));
        EXPECT_EQ(linesOf(wrappedRichText(c.name, metrics, room)), c.lines)
            << c.name.toStdString() << " in the width of " << c.widest.toStdString();
    }
}

TEST(WrappedRichText, BreaksAWordWiderThanALineWhereTheLineEnds)
{
    const QFontMetrics metrics(QApplication::font());
    const QString word = QStringLiteral("Administrationsverwaltungsprojekt");
    // The room is narrower than the word, so the word must be split inside itself; joined with
    // nothing between them the lines give the word back, and each line fits.
    const int room = metrics.horizontalAdvance(QStringLiteral("Administration"));
    const QStringList lines = linesOf(wrappedRichText(word, metrics, room));
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QString()), word);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
}

// A view with horizontal bars over one category axis, in a window of its own.
class ChartViewTest : public ::testing::Test
{
protected:
    ChartViewTest()
    {
        // The view is created as a child of the window and laid out by it; its object name
        // "cht_test" is also the stem of the empty note's name that a later test looks up.
        m_window.setLayout(new QVBoxLayout);
        m_view = new ChartView(&m_window, QStringLiteral("cht_test"), QStringLiteral("Test chart"));
        m_window.resize(500, 400);
        // The window is shown so that the resizes and the layout done by the tests take real
        // effect.
        m_window.show();
    }

    // Two bars a name, as estimated and actual effort.
    void showBars(const QStringList& names)
    {
        auto* chart = new QChart;
        auto* estimated = new QBarSet(QStringLiteral("Estimated"));
        auto* actual = new QBarSet(QStringLiteral("Actual"));
        // Each name gets an estimated value of i + 1 and an actual value of 2 * i, so the first
        // actual bar is zero.
        for (int i = 0; i < names.size(); ++i) {
            *estimated << i + 1;
            *actual << 2 * i;
        }
        auto* series = new QHorizontalBarSeries;
        series->append(estimated);
        series->append(actual);
        chart->addSeries(series);
        m_axis = new QBarCategoryAxis;
        chart->addAxis(m_axis, Qt::AlignLeft);
        series->attachAxis(m_axis);
        auto* values = new QValueAxis;
        chart->addAxis(values, Qt::AlignBottom);
        series->attachAxis(values);
        // The category names go through the view, not straight onto the axis, once the new chart
        // is in place, so the view can lay them out for its width.
        m_view->replaceChart(chart);
        m_view->setCategoryNames(m_axis, names);
        // Lets the layout and painting that the new chart causes happen before a test looks at the
        // view.
        QApplication::processEvents();
    }

    QWidget m_window;
    ChartView* m_view = nullptr;
    QBarCategoryAxis* m_axis = nullptr;
};

TEST_F(ChartViewTest, ShowsEveryLongNameWholeAtAnyWidth)
{
    const QStringList names = {"Sample Library Loans (Function Points)",
                               "Sample Clinic Appointments (Use Case Points)",
                               "Sample Order Entry (LOC)",
                               "Sample Pump Controller (COCOMO-I)",
                               "Sample Payroll Interface (SSU)",
                               "Sample Room Booking (FPAII)",
                               "Sample Web Shop (Task Based)",
                               "R&D Tools"};
    showBars(names);
    // The sizes include a narrow window (360 wide) and a short one (300 high), where the names
    // have the least room.
    for (const QSize size : {QSize(360, 400), QSize(480, 600), QSize(500, 300), QSize(900, 400)}) {
        m_window.resize(size);
        QApplication::processEvents();
        const QStringList drawn = testing_support::drawnTexts(m_view);
        for (const QString& name : names)
            EXPECT_TRUE(drawn.contains(name))
                << name.toStdString() << " at " << size.width() << "x" << size.height() << " in "
                << drawn.join(" | ").toStdString();
        // However a name was broken for drawing, the view still reports the names exactly as it
        // was given them.
        EXPECT_EQ(m_view->categoryNames(), names);
    }
}

TEST_F(ChartViewTest, AsksForTheHeightItsRowsNeed)
{
    showBars({"One", "Two"});
    // The minimum height is read after each chart; more rows must ask for more height.
    const int twoRows = m_view->minimumHeight();
    showBars({"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"});
    const int eightRows = m_view->minimumHeight();
    EXPECT_GT(eightRows, twoRows);
    // Names broken over more lines need taller rows.
    showBars({"A name long enough to take several lines in a narrow chart", "Two", "Three", "Four",
              "Five", "Six", "Seven", "Eight"});
    // At 360 pixels the long first name has to wrap, so its row needs more than one line of
    // height.
    m_window.resize(360, 400);
    QApplication::processEvents();
    EXPECT_GT(m_view->minimumHeight(), eightRows);
}

TEST_F(ChartViewTest, AnEmptyChartSaysWhyAndHidesItsAxes)
{
    showBars({"One", "Two"});
    // The note is found by the view's object name plus "_empty"; with no reason set it is hidden
    // and the reason reads back empty.
    QLabel* note = m_window.findChild<QLabel*>(QStringLiteral("cht_test_empty"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(m_view->emptyReason().isEmpty());

    m_view->setEmptyReason(QStringLiteral("Nothing has been recorded yet"));
    QApplication::processEvents();
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "Nothing has been recorded yet");
    EXPECT_EQ(m_view->emptyReason(), "Nothing has been recorded yet");
    for (QAbstractAxis* axis : m_view->chart()->axes())
        EXPECT_FALSE(axis->isVisible());
    // The note sits in the middle of the chart.
    const QPoint noteCentre = note->mapTo(m_view, note->rect().center());
    // The centre of the note, mapped into the view's coordinates, must lie within two pixels of
    // the view's centre on each axis.
    EXPECT_NEAR(noteCentre.x(), m_view->width() / 2, 2);
    EXPECT_NEAR(noteCentre.y(), m_view->height() / 2, 2);

    // A new chart keeps the note until it is taken away.
    showBars({"Three"});
    // A new chart does not clear the reason: the note stays and the new chart's axes are hidden
    // too.
    EXPECT_TRUE(note->isVisible());
    for (QAbstractAxis* axis : m_view->chart()->axes())
        EXPECT_FALSE(axis->isVisible());
    // An empty reason takes the note away and shows the axes again.
    m_view->setEmptyReason({});
    EXPECT_FALSE(note->isVisible());
    for (QAbstractAxis* axis : m_view->chart()->axes())
        EXPECT_TRUE(axis->isVisible());
}

} // namespace
