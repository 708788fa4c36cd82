/*
 * Checks a screen as a user would see it at its present size and reports each problem as one
 * readable line. layoutFaults visits every visible label, button and input under the screen,
 * skipping the inner widgets of compound controls. It looks for three things: text that does not
 * fit the room the style gives it (labels, buttons and combo boxes, all reported through shortOf),
 * a control cut off by a holding widget below the nearest scroll viewport or window (cutOffFault),
 * and controls of one parent that overlap. Sizes come from size hints, font metrics and style
 * rectangles, so results depend on the current style and fonts; nothing is changed.
 */
#include "support/layout_check.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

namespace testing_support {
namespace {

// Widgets that belong to a compound control (the text part of a combo box, the arrows
// of a tab strip, a calendar's buttons) are that control's business.
bool isPartOfCompound(const QWidget* w, const QWidget* screen)
{
    // The walk stops at `screen`, so a compound control that is the screen itself, or holds it,
    // does not turn the screen's controls into parts.
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
            qobject_cast<const QScrollBar*>(p) || qobject_cast<const QHeaderView*>(p))
            return true;
    return false;
}

bool isInput(const QWidget* w)
{
    // Item views count as inputs, but header views, which are item views too, do not.
    if (auto* view = qobject_cast<const QAbstractItemView*>(w))
        return !qobject_cast<const QHeaderView*>(view);
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

bool isCaption(const QWidget* w)
{
    auto* label = qobject_cast<const QLabel*>(w);
    // A label with no text is not a caption, so it is not checked at all.
    return label && !label->text().isEmpty();
}

// A label, a button or an input: what the user reads or works with.
bool isControl(const QWidget* w)
{
    return isCaption(w) || qobject_cast<const QAbstractButton*>(w) || isInput(w);
}

QString nameOf(const QWidget* w)
{
    // A scroll area's viewport has no useful name of its own, so it is named after its area, e.g.
    // "the inside of QScrollArea" for an area without an object name.
    auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    if (area && area->viewport() == w)
        return QStringLiteral("the inside of ") + nameOf(area);
    // The object name wins over the class name; labels and buttons also get their quoted text, so
    // two unnamed QLabels can still be told apart.
    QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                             : w->objectName();
    if (auto* label = qobject_cast<const QLabel*>(w))
        name += QStringLiteral(" \"%1\"").arg(label->text());
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        name += QStringLiteral(" \"%1\"").arg(button->text());
    return name;
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString shortOf(const QWidget* w, const QSize& needed, const QSize& has)
{
    // An empty string means the text fits; both width and height must fit. For example, needed
    // 120x18 in a room of 100x24 reports "needs 120x18 and has 100x24".
    if (needed.width() <= has.width() && needed.height() <= has.height())
        return {};
    return QStringLiteral("%1: the text needs %2 and has %3")
        .arg(nameOf(w), sizeText(needed), sizeText(has));
}

QString labelFault(const QLabel* label)
{
    if (label->wordWrap()) {
        // A wrapped caption needs room for its longest word and for all its lines.
        const QSize needed(label->minimumSizeHint().width(), label->heightForWidth(label->width()));
        return shortOf(label, needed, label->size());
    }
    // An unwrapped label keeps its text on one line, so it needs its full size hint.
    return shortOf(label, label->sizeHint(), label->size());
}

// The text and icon of a button, as the style draws them in the button's contents.
QSize contentOf(const QAbstractButton* button)
{
    // TextShowMnemonic keeps the & marker from being measured as a character.
    QSize size = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull()) {
        // The icon adds its width plus a 4-pixel gap, and the height is the larger of the two;
        // e.g. 60x16 text with a 16x16 icon needs 80x16.
        size.rwidth() += button->iconSize().width() + 4;
        size.setHeight(std::max(size.height(), button->iconSize().height()));
    }
    return size;
}

QString buttonFault(const QAbstractButton* button)
{
    // A button without text has no text to cut off.
    if (button->text().isEmpty())
        return {};
    if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return {};
        // Tool buttons are compared by size hint, not by a style contents rectangle.
        return shortOf(button, tool->sizeHint(), tool->size());
    }
    // The option is filled as the button fills it for painting, so subElementRect returns the room
    // the text is really drawn in.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (auto* push = qobject_cast<const QPushButton*>(button)) {
        // Flat, default and auto-default change how the style frames a push button, so they are
        // copied into the option before it is measured.
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    return shortOf(button, contentOf(button), room.size());
}

// The chosen entry of a combo box, in the box's text field.
QString comboFault(const QComboBox* combo)
{
    // An editable combo box scrolls its text, and an empty entry has nothing to cut off.
    if (combo->isEditable() || combo->currentText().isEmpty())
        return {};
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // Only the width is compared below; the height of the edit field is not checked.
    QSize needed = combo->fontMetrics().size(Qt::TextSingleLine, combo->currentText());
    if (!option.currentIcon.isNull())
        needed.rwidth() += option.iconSize.width() + 4;
    if (needed.width() <= field.width())
        return {};
    return QStringLiteral("%1: the entry \"%2\" needs %3 and has %4")
        .arg(nameOf(combo), combo->currentText(), sizeText(needed), sizeText(field.size()));
}

// The viewport of a scroll area brings what it holds into sight; the MDI area does not
// scroll a maximized child window.
const QAbstractScrollArea* scrollingAreaOf(const QWidget* viewport)
{
    auto* area = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
    // Only the viewport of a scroll area counts; the area's other children, such as its scroll
    // bars, are checked like any other widget.
    if (!area || area->viewport() != viewport || qobject_cast<const QMdiArea*>(area))
        return nullptr;
    return area;
}

// The first widget holding `w` that cuts it off, up to its window.
QString cutOffFault(const QWidget* w)
{
    // `place` is w's rectangle, moved at each step into the coordinates of the holding widget `p`.
    QRect place = w->rect();
    const QWidget* inner = w;
    // The loop moves on from `inner`, not from `p`, so that after a scroll area the walk goes on
    // above that area and not above its viewport.
    for (const QWidget* p = w->parentWidget(); p; p = inner->parentWidget()) {
        // For example, an 80x24 button at (10,5) in a group becomes (10,5 80x24) in the group's
        // coordinates.
        place.translate(inner->pos());
        if (const QAbstractScrollArea* area = scrollingAreaOf(p)) {
            // In sight once scrolled to, if the scroll area itself is.
            inner = area;
            // From here on the whole scroll area stands for the control: it must itself be in
            // sight.
            place = area->rect();
            continue;
        }
        // The control must lie wholly inside; a single pixel outside counts as cut off.
        if (!p->rect().contains(place))
            return QStringLiteral("%1 is cut off by %2 (placed at %3,%4 %5 within %6)")
                .arg(nameOf(w), nameOf(p))
                .arg(place.x())
                .arg(place.y())
                .arg(sizeText(place.size()), sizeText(p->size()));
        // The window is the last holder checked; its own position on screen is not tested.
        if (p->isWindow())
            break;
        inner = p;
    }
    return {};
}

} // namespace

QStringList layoutFaults(QWidget* screen)
{
    QStringList faults;
    QHash<QWidget*, QList<QWidget*>> siblings;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // isVisible is false for a widget on a hidden page or inside a hidden frame too, so such
        // controls are left out.
        if (!w->isVisible() || !isControl(w) || isPartOfCompound(w, screen))
            continue;
        QString fault;
        // Other inputs have no text check; they are only checked for being cut off and for
        // overlap.
        if (auto* label = qobject_cast<QLabel*>(w))
            fault = labelFault(label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            fault = buttonFault(button);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            fault = comboFault(combo);
        if (!fault.isEmpty())
            faults << fault;
        if (const QString cut = cutOffFault(w); !cut.isEmpty())
            faults << cut;
        // Controls are grouped by parent, since their geometries share those coordinates.
        siblings[w->parentWidget()] << w;
    }
    // Each pair is compared once; rectangles that only touch edge to edge do not intersect.
    for (const QList<QWidget*>& group : std::as_const(siblings))
        for (qsizetype i = 0; i < group.size(); ++i)
            for (qsizetype j = i + 1; j < group.size(); ++j)
                if (group[i]->geometry().intersects(group[j]->geometry()))
                    faults << QStringLiteral("%1 and %2 lie on each other")
                                  .arg(nameOf(group[i]), nameOf(group[j]));
    return faults;
}

} // namespace testing_support
