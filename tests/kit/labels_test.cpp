/*
 * Checks how kit::setlbls rewrites the captions and tool tips of a widget tree from the rows of
 * drk_labels, each row pairing an old label with its replacement. The fixture opens a test
 * database through a Timeconnectionclass and lays eleven controls onto a plain QWidget, with the
 * window, the tabs and one box given texts of their own. Each test inserts rows with addLabel,
 * calls setlbls with a screen key and reads the texts back. Together they pin down
 * case-insensitive whole-text matching, which kinds of control are touched, which row wins, and
 * what a second call does.
 */
#include "data/query.h"
#include "kit/labels.h"
#include "support/test_context.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

class LabelsTest : public ::testing::Test
{
protected:
    // Conopen runs first so that addLabel can write rows before any test calls setlbls; addWidget
    // reparents every control to screen, which then owns and deletes them.
    LabelsTest()
    {
        m_cn.Conopen();
        auto* layout = new QVBoxLayout(&screen);
        for (QWidget* w : std::initializer_list<QWidget*>{label, button, radio, check, frame, tabs,
                                                          edit, combo, list, tipped, date})
            layout->addWidget(w);
        // Only the first tab carries Save; the second keeps Details, so tabs are checked one by
        // one.
        tabs->addTab(new QWidget, QStringLiteral("Save"));
        tabs->addTab(new QWidget, QStringLiteral("Details"));
        // The one box with a tip of its own, which a row with an empty old label must pass over.
        tipped->setToolTip(QStringLiteral("Own tip"));
        // Contains Save but is not equal to it, so only a row naming the whole title can change
        // it.
        screen.setWindowTitle(QStringLiteral("Save Project"));
    }

    // Inserts one positional row, old label first then new label; passing QString() as the old
    // label gives the row that fills in tool tips.
    void addLabel(const QString& oldLabel, const QString& newLabel)
    {
        data::exec(m_cn.cn(), QStringLiteral("INSERT INTO drk_labels VALUES (?, ?)"),
                   {oldLabel, newLabel});
    }

    // Declared before m_cn, which is built from its context; members are initialised in
    // declaration order.
    TestContext m_t;
    data::Timeconnectionclass m_cn{m_t.context()};
    QWidget screen;
    QLabel* label = new QLabel(QStringLiteral("Save"));
    // Upper case, so it only changes if matching ignores case.
    QPushButton* button = new QPushButton(QStringLiteral("SAVE"));
    QRadioButton* radio = new QRadioButton(QStringLiteral("Save"));
    QCheckBox* check = new QCheckBox(QStringLiteral("Save"));
    // Lower case, for the same reason as the button.
    QGroupBox* frame = new QGroupBox(QStringLiteral("save"));
    QTabWidget* tabs = new QTabWidget;
    QLineEdit* edit = new QLineEdit;
    QComboBox* combo = new QComboBox;
    QTreeWidget* list = new QTreeWidget;
    QLineEdit* tipped = new QLineEdit;
    QDateEdit* date = new QDateEdit;
};

TEST_F(LabelsTest, ReplacesWholeCaptionsIgnoringCaseAndLeavesOptionButtonsAlone)
{
    addLabel(QStringLiteral("save"), QStringLiteral("Store"));
    kit::setlbls(m_t.context(), &screen, QStringLiteral("admin"));
    EXPECT_EQ(label->text(), QStringLiteral("Store"));
    EXPECT_EQ(button->text(), QStringLiteral("Store"));
    EXPECT_EQ(frame->title(), QStringLiteral("Store"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Store"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Details"));
    EXPECT_EQ(radio->text(), QStringLiteral("Save"));
    EXPECT_EQ(check->text(), QStringLiteral("Save"));
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Save Project")) << "whole-text match only";
}

TEST_F(LabelsTest, AnEmptyOldLabelGivesToolTipsToBoxesWithoutOne)
{
    addLabel(QString(), QStringLiteral("Type here"));
    kit::setlbls(m_t.context(), &screen, QStringLiteral("admin"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Type here"));
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Type here"));
    EXPECT_EQ(list->toolTip(), QStringLiteral("Type here"));
    EXPECT_EQ(tipped->toolTip(), QStringLiteral("Own tip"));
    EXPECT_TRUE(radio->toolTip().isEmpty());
}

TEST_F(LabelsTest, TheScreenCaptionComesLastAndTheFirstRowWins)
{
    addLabel(QStringLiteral("Save Project"), QStringLiteral("Keep Project"));
    // Differs from the first row only in case, so both match the title; the first inserted row is
    // the one applied.
    addLabel(QStringLiteral("SAVE PROJECT"), QStringLiteral("Ignored"));
    kit::setlbls(m_t.context(), &screen, QStringLiteral("admin"));
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Keep Project"));
}

TEST_F(LabelsTest, AnUnknownKeyOrAnEmptyTableChangesNothing)
{
    kit::setlbls(m_t.context(), &screen, QStringLiteral("admin"));
    EXPECT_EQ(label->text(), QStringLiteral("Save"));
    addLabel(QStringLiteral("Save"), QStringLiteral("Store"));
    kit::setlbls(m_t.context(), &screen, QStringLiteral("no such screen"));
    kit::setlbls(m_t.context(), &screen, QStringLiteral("ADMIN")); // keys compare exactly
    EXPECT_EQ(label->text(), QStringLiteral("Save"));
}

TEST_F(LabelsTest, ASecondCallLooksUpTheCaptionsAlreadyReplaced)
{
    addLabel(QStringLiteral("Save"), QStringLiteral("Store"));
    addLabel(QStringLiteral("Store"), QStringLiteral("Keep"));
    kit::setlbls(m_t.context(), &screen, QStringLiteral("admin"));
    EXPECT_EQ(label->text(), QStringLiteral("Store")) << "each control is looked up once a call";
    // The second pass sees Store and finds the Store row, giving Keep, so a chain of rows advances
    // one step per call.
    kit::setlbls(m_t.context(), &screen, QStringLiteral("admin"));
    EXPECT_EQ(label->text(), QStringLiteral("Keep"));
}

// A date edit is the text box of a date: its tool tip is looked up like any text box's,
// once, and the text part inside it is no control of its own.
TEST_F(LabelsTest, ADateEditIsLookedUpAsATextBox)
{
    date->setToolTip(QStringLiteral("Start"));
    addLabel(QStringLiteral("start"), QStringLiteral("Begin"));
    addLabel(QStringLiteral("Begin"), QStringLiteral("Twice"));
    addLabel(QString(), QStringLiteral("Type here"));
    // Start matches start and becomes Begin; the Begin row is not applied in the same call, and
    // the empty-old-label row is not used because the box already has a tip.
    kit::setlbls(m_t.context(), &screen, QStringLiteral("admin"));
    EXPECT_EQ(date->toolTip(), QStringLiteral("Begin"));
    QLineEdit* text = date->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toolTip().isEmpty()) << "the date edit's own tip shows over its text";

    // With its tip cleared the date edit counts as a box without one and takes the empty-old-label
    // row.
    date->setToolTip(QString());
    kit::setlbls(m_t.context(), &screen, QStringLiteral("admin"));
    EXPECT_EQ(date->toolTip(), QStringLiteral("Type here"));
}

TEST_F(LabelsTest, ALargeScreenIsCustomisedWhole)
{
    // All 200 inserts share one transaction, committed before setlbls reads the table.
    data::Transaction rows(m_cn.cn());
    for (int i = 0; i < 200; ++i)
        addLabel(QStringLiteral("Caption %1").arg(i), QStringLiteral("New %1").arg(i));
    rows.commit();
    QWidget big;
    auto* layout = new QVBoxLayout(&big);
    QList<QLabel*> labels;
    // Twice as many labels as rows: labels 0 to 199 have a matching row and 200 to 399 do not, so
    // the checks at 199 and 200 sit on either side of that edge.
    for (int i = 0; i < 400; ++i) {
        labels << new QLabel(QStringLiteral("Caption %1").arg(i));
        layout->addWidget(labels.back());
    }
    kit::setlbls(m_t.context(), &big, QStringLiteral("fpa"));
    EXPECT_EQ(labels[0]->text(), QStringLiteral("New 0"));
    EXPECT_EQ(labels[150]->text(), QStringLiteral("New 150"));
    EXPECT_EQ(labels[199]->text(), QStringLiteral("New 199"));
    EXPECT_EQ(labels[200]->text(), QStringLiteral("Caption 200"));
    EXPECT_EQ(labels[350]->text(), QStringLiteral("Caption 350"));
}

} // namespace
