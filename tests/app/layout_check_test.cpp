// The layout check that the walk over every screen runs, tried on small forms built
// to be right or wrong in one way each: it must name what is wrong and nothing else.
#include "support/layout_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testing_support::layoutFaults;

namespace {

const QString kLong = QStringLiteral("Person Days per Function Point");

struct FormCase
{
    const char* what;
    // Each builder is called with the test's window as parent, so every control it makes is owned
    // and deleted by that window.
    std::function<void(QWidget*)> build; // places controls on a 400x300 form
    // The object name that the single fault must contain; an empty string means the check must
    // report nothing.
    const char* faultyControl;           // empty when the form is right
};

// The object name given here is the one a fault message is expected to carry.
QLabel* labelOn(QWidget* form, const QString& text, const char* name)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Most wrong forms have a right twin with the same control at its own size, so a fault can come
// only from the one thing that differs.
const FormCase kCases[] = {
    {"a label with the room its text needs",
     [](QWidget* form) { labelOn(form, kLong, "lbl_whole")->adjustSize(); }, ""},
    {"a label narrower than its text",
     [](QWidget* form) { labelOn(form, kLong, "lbl_cut")->setGeometry(0, 0, 60, 20); }, "lbl_cut"},
    {"a label lower than its text",
     [](QWidget* form) {
         QLabel* label = labelOn(form, kLong, "lbl_flat");
         // The width fits the whole text but a height of 4 pixels holds no line, so only the
         // height is wrong.
         label->setGeometry(0, 0, label->sizeHint().width(), 4);
     },
     "lbl_flat"},
    {"a wrapped label with room for every line",
     [](QWidget* form) {
         QLabel* label = labelOn(form, kLong + QStringLiteral(" and more words"), "lbl_wrapped");
         label->setWordWrap(true);
         // heightForWidth(120) is the height all wrapped lines need at that width, so this label
         // has exactly enough room.
         label->setGeometry(0, 0, 120, label->heightForWidth(120));
     },
     ""},
    {"a wrapped label with room for one line of three",
     [](QWidget* form) {
         QLabel* label = labelOn(form, kLong + QStringLiteral(" and more words"), "lbl_short");
         label->setWordWrap(true);
         // One line's height plus 2 pixels holds the first wrapped line but not the rest.
         label->setGeometry(0, 0, 120, label->fontMetrics().height() + 2);
     },
     "lbl_short"},
    {"a button at its own size",
     [](QWidget* form) {
         auto* button = new QPushButton(QStringLiteral("Save Effort Distribution"), form);
         button->setObjectName(QStringLiteral("cmd_whole"));
         button->adjustSize();
     },
     ""},
    {"a button narrower than its text",
     [](QWidget* form) {
         auto* button = new QPushButton(QStringLiteral("Save Effort Distribution"), form);
         button->setObjectName(QStringLiteral("cmd_cut"));
         // The height is the button's own, so only the 50-pixel width can be at fault.
         button->setGeometry(0, 0, 50, button->sizeHint().height());
     },
     "cmd_cut"},
    {"a check box narrower than its text",
     [](QWidget* form) {
         auto* box = new QCheckBox(kLong, form);
         box->setObjectName(QStringLiteral("chk_cut"));
         box->setGeometry(0, 0, 70, box->sizeHint().height());
     },
     "chk_cut"},
    {"a drop-down list narrower than its entry",
     [](QWidget* form) {
         auto* list = new QComboBox(form);
         list->setObjectName(QStringLiteral("cmb_cut"));
         list->addItems({QStringLiteral("PD per FP"), QStringLiteral("PH per FP")});
         // 50 pixels is too narrow to show the entry "PD per FP" whole.
         list->setGeometry(0, 0, 50, list->sizeHint().height());
     },
     "cmb_cut"},
    {"a drop-down list at its own size",
     [](QWidget* form) {
         auto* list = new QComboBox(form);
         list->setObjectName(QStringLiteral("cmb_whole"));
         list->addItems({QStringLiteral("PD per FP"), QStringLiteral("PH per FP")});
         list->adjustSize();
     },
     ""},
    {"two inputs on each other",
     [](QWidget* form) {
         auto* first = new QLineEdit(form);
         first->setObjectName(QStringLiteral("txt_first"));
         first->setGeometry(0, 0, 100, 24);
         auto* second = new QLineEdit(form);
         second->setObjectName(QStringLiteral("txt_second"));
         // The two boxes share the area from (50,10) to (99,23), so they overlap; the expected
         // fault names the second box, not the first.
         second->setGeometry(50, 10, 100, 24);
     },
     "txt_second"},
    {"two inputs side by side",
     [](QWidget* form) {
         auto* first = new QLineEdit(form);
         first->setObjectName(QStringLiteral("txt_left"));
         first->setGeometry(0, 0, 100, 24);
         auto* second = new QLineEdit(form);
         second->setObjectName(QStringLiteral("txt_right"));
         // The first box spans x 0 to 99 and this one starts at 100, so their edges touch without
         // overlapping.
         second->setGeometry(100, 0, 100, 24);
     },
     ""},
    {"an input reaching past the bottom of its group",
     [](QWidget* form) {
         auto* group = new QGroupBox(QStringLiteral("Summary"), form);
         group->setObjectName(QStringLiteral("fra_group"));
         group->setGeometry(0, 0, 300, 80);
         auto* box = new QLineEdit(group);
         box->setObjectName(QStringLiteral("txt_below"));
         // The box ends at 70 + 24 = 94, below the group's height of 80.
         box->setGeometry(10, 70, 100, 24);
     },
     "txt_below"},
    {"an input reaching past the edge of the window",
     [](QWidget* form) {
         auto* box = new QLineEdit(form);
         box->setObjectName(QStringLiteral("txt_outside"));
         // The box ends at 350 + 100 = 450, past the window's width of 400.
         box->setGeometry(350, 10, 100, 24);
     },
     "txt_outside"},
    {"an input far down in a scroll area",
     [](QWidget* form) {
         auto* area = new QScrollArea(form);
         area->setGeometry(0, 0, 300, 100);
         // The inner widget has no parent until setWidget hands it to the scroll area.
         auto* inner = new QWidget;
         inner->resize(280, 600);
         auto* box = new QLineEdit(inner);
         box->setObjectName(QStringLiteral("txt_scrolled"));
         // The box lies at y 500, far below the area's 100-pixel height; it is reached by
         // scrolling, so no fault is expected.
         box->setGeometry(10, 500, 100, 24);
         area->setWidget(inner);
     },
     ""},
    {"a scroll area itself reaching past the window",
     [](QWidget* form) {
         auto* area = new QScrollArea(form);
         area->setObjectName(QStringLiteral("scr_outside"));
         // The area ends at 250 + 100 = 350, past the window's height of 300; the one expected
         // fault names the input inside it, not the area.
         area->setGeometry(0, 250, 300, 100);
         auto* inner = new QWidget;
         inner->resize(280, 600);
         auto* box = new QLineEdit(inner);
         box->setObjectName(QStringLiteral("txt_in_cut_area"));
         box->setGeometry(10, 10, 100, 24);
         area->setWidget(inner);
     },
     "txt_in_cut_area"},
    {"a hidden input on a visible one",
     [](QWidget* form) {
         auto* first = new QLineEdit(form);
         first->setGeometry(0, 0, 100, 24);
         auto* hidden = new QLineEdit(form);
         hidden->setObjectName(QStringLiteral("txt_hidden"));
         hidden->setGeometry(0, 0, 100, 24);
         // The box is hidden before the window is shown, so it stays hidden and its overlap with
         // the first box must not be reported.
         hidden->hide();
     },
     ""},
};

class LayoutCheck : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(LayoutCheck, NamesWhatIsWrongAndNothingElse)
{
    const FormCase& form = GetParam();
    QWidget window;
    window.resize(400, 300);
    // The controls are built before the window is shown, so show() sees them all.
    form.build(&window);
    window.show();
    // Lets the show and layout events run, so the check measures the geometry the user would see.
    QApplication::processEvents();
    const QStringList faults = layoutFaults(&window);
    // The const char* is wrapped in a QString so that an empty name reads as "no fault".
    if (QString(form.faultyControl).isEmpty()) {
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    } else {
        // ASSERT rather than EXPECT, so faults[0] is never read from an empty list.
        ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
        EXPECT_TRUE(faults[0].contains(QString::fromLatin1(form.faultyControl)))
            << faults[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, LayoutCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                             // Each test is named after its case description, e.g. "a drop-down
                             // list at its own size" becomes "a_drop_down_list_at_its_own_size".
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
