// Lists fit their columns to their contents when filled, the last column taking what
// is left, and show a text cut short whole in its tool tip.
#include "kit/list_views.h"
#include "kit/screen.h"
#include "support/test_context.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Fixture with two lists on one screen: one left to the kit's fitting, and one that sets a
// stretched column of its own.
class ListViewsTest : public ::testing::Test
{
protected:
    ListViewsTest()
    {
        // Putting the lists in a layout on the screen parents them to it, so the screen owns both
        // lists created with new below.
        auto* layout = new QVBoxLayout(&screen);
        for (QTreeWidget* list : {fitted, stretched}) {
            list->setColumnCount(3);
            list->setHeaderLabels({"Id", "Description", "Status"});
            layout->addWidget(list);
        }
        // A screen that stretches a column of its own keeps its layout.
        stretched->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        screen.resize(800, 600);
        screen.show();
        // The screen is laid out before any row is added, so later widths show the fitting done on
        // filling and not the first show.
        QApplication::processEvents();
    }

    void add(QTreeWidget* list, const QStringList& row)
    {
        new QTreeWidgetItem(list, row);
        QApplication::processEvents(); // the columns are fitted once the rows are in
    }

    // Sends the ToolTip help event that hovering would send, at the cell's centre, and returns the
    // shown tip text or an empty string; the cell must be on screen for visualRect to give its
    // place.
    QString tipAt(QTreeWidget* list, int row, int column)
    {
        const QRect cell = list->visualRect(list->model()->index(row, column));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        list->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    testing_support::TestContext t;
    // Members are built in declaration order, so t must come before screen, which is built from
    // its context.
    kit::Screen screen{t.context()};
    QTreeWidget* fitted = new QTreeWidget;
    QTreeWidget* stretched = new QTreeWidget;
};

TEST_F(ListViewsTest, ColumnsFitTheirContentsAndCutTextShowsWholeInItsTip)
{
    // Eight repeats give a 336-character text, meant to be wider than half the viewport.
    const QString longText = QString("A defect description that goes on and on ").repeated(8);
    add(fitted, {"D-000001", "Short", "Open"});
    QHeaderView* header = fitted->header();
    const int idWidth = fitted->fontMetrics().horizontalAdvance("D-000001");
    EXPECT_GE(header->sectionSize(0), idWidth) << "the identifier shows whole";
    EXPECT_GE(header->sectionSize(1), header->sectionSizeHint(1)) << "and the heading";
    EXPECT_TRUE(header->stretchLastSection());

    add(fitted, {"D-000002", longText, "Closed"});
    // The +1 allows for the halving: a 781-pixel viewport gives 781 / 2 = 390, so 391 is still
    // accepted.
    EXPECT_LE(header->sectionSize(1), fitted->viewport()->width() / 2 + 1)
        << "a very long text is cut at half the width";
    EXPECT_GT(header->sectionSize(1), fitted->fontMetrics().horizontalAdvance("Short"));
    EXPECT_EQ(tipAt(fitted, 0, 0), QString()) << "a text that fits has no tip";
    EXPECT_EQ(tipAt(fitted, 1, 1), longText) << "the cut text shows whole in its tip";
    // A tip set on the item itself is expected to replace the automatic one.
    fitted->topLevelItem(0)->setToolTip(0, "its own tip");
    EXPECT_EQ(tipAt(fitted, 0, 0), QString("its own tip"));

    // The width is taken before adding a row whose identifier is longer than the column, so any
    // fitting would change it.
    const int before = stretched->header()->sectionSize(0);
    add(stretched, {"D-000003-WITH-A-LONG-IDENTIFIER", longText, "Open"});
    EXPECT_EQ(stretched->header()->sectionSize(0), before) << "a screen's own layout stays";
    EXPECT_EQ(stretched->header()->sectionResizeMode(1), QHeaderView::Stretch);
}

} // namespace
