/*
 * Checks that captions are turned into the text a screen reader speaks and that inputs are
 * announced by those captions. kit::spokenCaption is tested on its own with a table of captions;
 * the NamedForm fixture then builds a form of labelled inputs, and kit::nameInputs or kit::setlbls
 * must give each one its caption as accessible name, read back through announcedName. The last
 * test builds the whole main window and requires a name on every tool bar button, including the
 * overflow button.
 */
#include "app/features.h"
#include "app/main_window.h"
#include "data/query.h"
#include "kit/accessibility.h"
#include "kit/labels.h"
#include "support/screen_test.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using testing_support::TestContext;

using testing_support::announcedName;

namespace {

// The cases cover a mnemonic ampersand that is dropped, "&&" that comes back as one "&", a
// trailing blank that is trimmed, rich-text tags that are stripped and a lone ampersand at the end
// that is removed.
TEST(SpokenCaption, DropsMnemonicsAndMarkupButKeepsADoubledAmpersand)
{
    const struct
    {
        const char* caption;
        const char* spoken;
    } cases[] = {
        {"Project Id", "Project Id"},
        {"&Save", "Save"},
        {"R&&D &Costs", "R&D Costs"},
        {"Add New Project ", "Add New Project"},
        {"<b>Effort</b> in PH", "Effort in PH"},
        {"Trailing&", "Trailing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::spokenCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.spoken))
            << c.caption;
}

// A form of the kinds of input the screens use, each with its caption label.
class NamedForm : public ::testing::Test
{
protected:
    // Each addRow hands the widget to the layout, which reparents it to screen, so the raw
    // pointers below end up owned by screen and are deleted with it. The row added last has no
    // label, so nothing can name that box.
    NamedForm()
    {
        auto* form = new QFormLayout(&screen);
        editableCombo->setEditable(true);
        form->addRow(new QLabel(QStringLiteral("Project &Id")), editableCombo);
        form->addRow(new QLabel(QStringLiteral("Report Type")), plainCombo);
        form->addRow(new QLabel(QStringLiteral("Start Date")), date);
        form->addRow(new QLabel(QStringLiteral("Project Name")), edit);
        form->addRow(unlabelled);
        // Adding items to an empty, non-editable combo makes the first one current, which is why
        // the plain combo is announced as "Payroll" before any naming.
        plainCombo->addItems({QStringLiteral("Payroll"), QStringLiteral("Core")});
        editableCombo->setEditText(QStringLiteral("P1"));
    }

    // The date edit's text part is a child line edit that the style provides; the tests assert it
    // was found before they use it.
    QLineEdit* dateText() const { return date->findChild<QLineEdit*>(); }

    // Declared before the inputs so that it exists when they are placed in its form, and so that
    // its destruction deletes them.
    QWidget screen;
    QComboBox* editableCombo = new QComboBox;
    QComboBox* plainCombo = new QComboBox;
    QDateEdit* date = new QDateEdit;
    QLineEdit* edit = new QLineEdit;
    QLineEdit* unlabelled = new QLineEdit;
};

TEST_F(NamedForm, EveryLabelledInputIsReadByItsCaptionNotItsValue)
{
    EXPECT_EQ(announcedName(plainCombo), QStringLiteral("Payroll")) << "read by its value before";
    // Naming must replace the value-based name: the plain combo stops being read as "Payroll", and
    // an editable combo's line edit gets the same name as the combo, without the mnemonic.
    kit::nameInputs(&screen);
    EXPECT_EQ(announcedName(plainCombo), QStringLiteral("Report Type"));
    EXPECT_EQ(announcedName(editableCombo), QStringLiteral("Project Id"));
    EXPECT_EQ(announcedName(editableCombo->lineEdit()), QStringLiteral("Project Id"));
    EXPECT_EQ(announcedName(date), QStringLiteral("Start Date"));
    ASSERT_NE(dateText(), nullptr);
    EXPECT_EQ(announcedName(dateText()), QStringLiteral("Start Date"));
    EXPECT_EQ(announcedName(edit), QStringLiteral("Project Name"));
    EXPECT_TRUE(unlabelled->accessibleName().isEmpty()) << "nothing to name it by";
}

TEST_F(NamedForm, AnInputNamedInTheFormPassesItsNameToItsTextPart)
{
    // This combo sits outside the form and has no label; the name it was given directly must still
    // reach its line edit.
    auto* list = new QComboBox(&screen);
    list->setEditable(true);
    list->setAccessibleName(QStringLiteral("Module name"));
    kit::nameInputs(&screen);
    EXPECT_EQ(announcedName(list->lineEdit()), QStringLiteral("Module name"));
}

TEST_F(NamedForm, ANameFollowsACustomisedCaption)
{
    TestContext t;
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    // Each inserted row pairs a caption as designed with its replacement; the Start Date caption
    // gets no row.
    data::exec(cn.cn(), "INSERT INTO drk_labels VALUES ('Report Type', 'Kind of Report')");
    data::exec(cn.cn(), "INSERT INTO drk_labels VALUES ('Project &Id', 'Project &Code')");
    // The customised captions must flow into the accessible names, with the mnemonic of "Project
    // &Code" dropped from what is spoken.
    kit::setlbls(t.context(), &screen, QStringLiteral("estimation reps"));
    EXPECT_EQ(announcedName(plainCombo), QStringLiteral("Kind of Report"));
    EXPECT_EQ(announcedName(editableCombo->lineEdit()), QStringLiteral("Project Code"));
    EXPECT_EQ(announcedName(date), QStringLiteral("Start Date"))
        << "without a row it keeps its caption";
}

TEST(MainWindowToolBar, EveryButtonOfTheToolBarHasAName)
{
    TestContext t;
    kit::ScreenRegistry registry;
    app::registerFeatures(registry);
    app::MainWindow window(t.context(), registry);
    // At 200 pixels wide not all buttons fit, so the check covers the extension button as well as
    // the ten ordinary ones.
    window.resize(200, 300); // too narrow: the overflow button shows
    window.show();
    window.load();
    auto* bar = window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    ASSERT_NE(bar, nullptr);
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
    ASSERT_GT(buttons.size(), 10) << "ten buttons and the overflow button";
    for (QToolButton* button : buttons)
        EXPECT_FALSE(announcedName(button).isEmpty())
            << (button->isCheckable() ? "checkable " : "") << button->objectName().toStdString();
}

} // namespace
