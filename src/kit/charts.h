#pragma once

#include <QChartView>
#include <QPointer>
#include <QStringList>

#include <algorithm>

class QAbstractScrollArea;
class QBarCategoryAxis;
class QLabel;

namespace kit {

// A chart beside a list that holds the same figures: the Tab key passes it by (the
// list serves the keyboard and screen readers) and its accessible name says what it
// draws.
// - While it has nothing to draw it says why, in a note at its centre, and leaves its
//   empty axes out.
// - The names of a bar chart's categories show whole: each is broken between words
//   onto lines as wide as the room the chart gives its axis at the view's width, and
//   the view asks for the height its rows of bars then need, and for the width in
//   which its longest word fits a line. It sits in a scroll area of its own, so a long
//   list of bars scrolls instead of squeezing the names.
class ChartView : public QChartView
{
    Q_OBJECT

public:
    // The view named `name`, in a scroll area added to `holder`'s layout.
    ChartView(QWidget* holder, const QString& name, const QString& description);

    // Puts `chart` in place of the chart shown, which is deleted.
    void replaceChart(QChart* chart);

    // Shows `reason` at the centre of the chart and hides its axes; an empty reason
    // takes the note away and shows the axes again.
    void setEmptyReason(const QString& reason);
    QString emptyReason() const;
    QLabel* emptyNote() const { return m_note; }

    // Shows `names`, in reading order, as the categories of `axis`, an axis at the left
    // of horizontal bars, each as a whole, wrapped as the width requires. A chart draws
    // its first category at the bottom: the axis holds the names bottom up, the first
    // name at the top, and the bar sets take their values bottomUp() to match.
    void setCategoryNames(QBarCategoryAxis* axis, const QStringList& names);
    const QStringList& categoryNames() const { return m_names; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void wrapNames();
    void showAxes(bool shown);

    QAbstractScrollArea* m_area = nullptr;
    QLabel* m_note = nullptr;
    QPointer<QBarCategoryAxis> m_axis;
    QStringList m_names;
    int m_wrappedAt = -1; // the line width the names were last wrapped to
};

// Values in reading order as a horizontal bar chart takes them: the last first.
template <class T> QList<T> bottomUp(QList<T> values)
{
    std::reverse(values.begin(), values.end());
    return values;
}

// `name` broken between words into lines no wider than `width` for `metrics`, a word
// wider than a line broken where the line ends; the lines as rich text, so that a
// chart's axis shows them as they are.
QString wrappedRichText(const QString& name, const QFontMetrics& metrics, int width);

} // namespace kit
