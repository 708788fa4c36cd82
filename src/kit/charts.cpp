#include "kit/charts.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QLabel>
#include <QLayout>
#include <QLegend>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

// A chart lays its axes out in at most two fifths of the width inside its margins:
// the names get a little less than that, for the axis's own padding and ticks.
constexpr double kAxisShare = 0.36;
constexpr int kAxisPadding = 24;
constexpr int kNarrowestLine = 60;
// Room above and below each row's text (the axis's padding), and the least height of
// one bar.
constexpr int kRowPadding = 14;
constexpr int kBarHeight = 8;
// The margin around a text that a chart draws.
constexpr int kTextMargin = 4;
// The chart's title, legend, value axis and margins, in lines of text, until the
// chart has been laid out once and tells.
constexpr int kOverheadLines = 8;

// The height of a rich text as the chart draws it.
int heightOf(const QString& richText, const QFont& font)
{
    QTextDocument text;
    text.setDocumentMargin(kTextMargin);
    text.setDefaultFont(font);
    text.setHtml(richText);
    return int(std::ceil(text.size().height()));
}

} // namespace

QString wrappedRichText(const QString& name, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        // A word wider than a line goes on in the next line where it reaches the end.
        for (const QChar c : word) {
            if (!line.isEmpty() && !fits(line + c)) {
                lines << line;
                line.clear();
            }
            line += c;
        }
    }
    if (!line.isEmpty())
        lines << line;
    for (QString& each : lines)
        each = each.toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

ChartView::ChartView(QWidget* holder, const QString& name, const QString& description)
    : QChartView(new QChart)
{
    setObjectName(name);
    setAccessibleName(description);
    setFocusPolicy(Qt::NoFocus);
    setRenderHint(QPainter::Antialiasing);
    chart()->setAnimationOptions(QChart::NoAnimation);

    auto* area = new QScrollArea(holder);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(this);
    holder->layout()->addWidget(area);
    m_area = area;

    m_note = new QLabel(viewport());
    m_note->setObjectName(name + QStringLiteral("_empty"));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_note->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_note->setHidden(true);
    auto* noteLayout = new QVBoxLayout(viewport());
    noteLayout->setContentsMargins(24, 24, 24, 24);
    noteLayout->addWidget(m_note);
}

void ChartView::replaceChart(QChart* replacement)
{
    QChart* old = chart();
    replacement->setAnimationOptions(QChart::NoAnimation);
    setChart(replacement); // the view owns the new chart; the old one is ours to delete
    delete old;
    m_axis.clear();
    m_names.clear();
    m_wrappedAt = -1;
    setMinimumHeight(0);
    m_area->setMinimumWidth(0);
    showAxes(m_note->isHidden());
}

void ChartView::setEmptyReason(const QString& reason)
{
    m_note->setText(reason);
    m_note->setHidden(reason.isEmpty());
    showAxes(reason.isEmpty());
}

QString ChartView::emptyReason() const
{
    return m_note->isHidden() ? QString() : m_note->text();
}

void ChartView::showAxes(bool shown)
{
    for (QAbstractAxis* axis : chart()->axes())
        axis->setVisible(shown);
}

void ChartView::setCategoryNames(QBarCategoryAxis* axis, const QStringList& names)
{
    m_axis = axis;
    m_names = names;
    m_wrappedAt = -1;
    // Room for the longest word on a line of its own.
    const QFontMetrics metrics(axis->labelsFont());
    int longestWord = 0;
    for (const QString& name : names)
        for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
    const QMargins margins = chart()->margins();
    const int viewWidth = int(std::ceil((longestWord + kAxisPadding) / kAxisShare)) +
                          margins.left() + margins.right();
    m_area->setMinimumWidth(viewWidth + m_area->verticalScrollBar()->sizeHint().width());
    wrapNames();
}

void ChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        wrapNames();
}

void ChartView::wrapNames()
{
    if (!m_axis)
        return;
    const QMargins margins = chart()->margins();
    const int plotWidth = viewport()->width() - margins.left() - margins.right();
    const int lineWidth = std::max(kNarrowestLine, int(plotWidth * kAxisShare) - kAxisPadding);
    if (lineWidth == m_wrappedAt)
        return;
    m_wrappedAt = lineWidth;

    const QFontMetrics metrics(m_axis->labelsFont());
    QStringList wrapped;
    int textHeight = 0;
    for (const QString& name : std::as_const(m_names)) {
        wrapped << wrappedRichText(name, metrics, lineWidth);
        textHeight = std::max(textHeight, heightOf(wrapped.last(), m_axis->labelsFont()));
    }
    wrapped = bottomUp(wrapped);
    if (m_axis->categories() != wrapped)
        m_axis->setCategories(wrapped);

    // Each row takes its text, and at least a thin bar for each set.
    int bars = 1;
    for (QAbstractSeries* series : chart()->series())
        if (auto* barSeries = qobject_cast<QAbstractBarSeries*>(series))
            bars = std::max<int>(bars, int(barSeries->count()));
    const int row = std::max(textHeight + kRowPadding, bars * kBarHeight);
    const QRectF plot = chart()->plotArea();
    const int overhead = plot.height() > 0
                             ? int(std::ceil(chart()->size().height() - plot.height()))
                             : margins.top() + margins.bottom() +
                                   kOverheadLines * QFontMetrics(font()).lineSpacing();
    setMinimumHeight(int(m_names.size()) * row + overhead);
}

} // namespace kit
