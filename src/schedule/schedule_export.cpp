#include "schedule/schedule_export.h"

#include "base/dates.h"
#include "base/numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <optional>

#include <xlsxwriter.h>

namespace schedule {
namespace {

// The built-in number format that spreadsheet programs show as the system's short
// date.
constexpr uint8_t kShortDateFormat = 14;

lxw_datetime cellDate(const QDate& d)
{
    return lxw_datetime{d.year(), d.month(), d.day(), 0, 0, 0};
}

bool folderWritable(const QString& folder)
{
    const QFileInfo info(folder);
    return !folder.isEmpty() && info.isDir() && info.isWritable();
}

// A predecessor of one activity is its number; several are a list ("50, 53").
std::optional<double> wholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,15}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

// Characters a date cell needs: the short date as this system writes it, and never
// less than "dd/mm/yyyy".
double dateChars(const QDate& date)
{
    return std::max<double>(10, base::shortDate(date).size());
}

constexpr lxw_row_t kTitleRow = 0;
constexpr lxw_row_t kHeadingRow = 1;
constexpr lxw_row_t kFirstActivityRow = 2;
constexpr int kColumns = 6;
// Wider letters of the title and the headings, and a little room on either side.
constexpr double kTitleFactor = 1.4;
constexpr double kBoldFactor = 1.1;
constexpr double kPadding = 2;
constexpr double kMostChars = 255; // the widest column a spreadsheet allows

// Writes the sheet a row at a time and keeps, for each column, the width of its
// longest content, which it gives the columns at the end.
class SheetWriter
{
public:
    explicit SheetWriter(lxw_workbook* book)
        : m_sheet(workbook_add_worksheet(book, "Schedule")), m_date(workbook_add_format(book)),
          m_title(workbook_add_format(book)), m_label(workbook_add_format(book)),
          m_titleDate(workbook_add_format(book)), m_heading(workbook_add_format(book))
    {
        format_set_num_format_index(m_date, kShortDateFormat);
        format_set_bold(m_title);
        format_set_font_size(m_title, 14);
        format_set_bold(m_label);
        format_set_align(m_label, LXW_ALIGN_RIGHT);
        format_set_bold(m_titleDate);
        format_set_num_format_index(m_titleDate, kShortDateFormat);
        format_set_align(m_titleDate, LXW_ALIGN_LEFT);
        format_set_bold(m_heading);
        format_set_bg_color(m_heading, 0xDDE5EF);
        format_set_bottom(m_heading, LXW_BORDER_THIN);
    }

    void writeTitle(const SheetTitle& title)
    {
        text(kTitleRow, 0, title.projectName.trimmed(), m_title, kTitleFactor);
        text(kTitleRow, 1, QStringLiteral("Start Date"), m_label, kBoldFactor);
        date(kTitleRow, 2, title.start, m_titleDate);
    }

    void writeHeadings()
    {
        static const char* const headings[kColumns] = {"Activity", "Duration",    "Start Date",
                                                       "End Date", "Predecessor", "Resources"};
        for (lxw_col_t c = 0; c < kColumns; ++c)
            text(kHeadingRow, c, QString::fromLatin1(headings[c]), m_heading, kBoldFactor);
        // The title and the headings stay in view while the activities scroll.
        worksheet_freeze_panes(m_sheet, kFirstActivityRow, 0);
    }

    void writeActivity(lxw_row_t r, const DetailedRow& row)
    {
        text(r, 0, row.activity);
        number(r, 1, double(row.duration));
        date(r, 2, row.start, m_date);
        date(r, 3, row.end, m_date);
        if (const auto n = wholeNumber(row.predecessor))
            number(r, 4, *n);
        else
            text(r, 4, row.predecessor);
        text(r, 5, row.resources);
    }

    void finish()
    {
        for (lxw_col_t c = 0; c < kColumns; ++c)
            worksheet_set_column(m_sheet, c, c, std::min(kMostChars, m_chars[c] + kPadding),
                                 nullptr);
    }

private:
    void fit(lxw_col_t col, double chars) { m_chars[col] = std::max(m_chars[col], chars); }

    void text(lxw_row_t row, lxw_col_t col, const QString& value, lxw_format* format = nullptr,
              double factor = 1)
    {
        if (value.isEmpty())
            return;
        worksheet_write_string(m_sheet, row, col, value.toUtf8().constData(), format);
        fit(col, double(value.size()) * factor);
    }

    void number(lxw_row_t row, lxw_col_t col, double value)
    {
        worksheet_write_number(m_sheet, row, col, value, nullptr);
        fit(col, double(base::plainText(value).size()));
    }

    void date(lxw_row_t row, lxw_col_t col, const QDate& value, lxw_format* format)
    {
        // A date before 1900 has no date cell; its text is written instead.
        if (!value.isValid() || value.year() < 1900) {
            text(row, col, value.toString(Qt::ISODate));
            return;
        }
        lxw_datetime d = cellDate(value);
        worksheet_write_datetime(m_sheet, row, col, &d, format);
        fit(col, dateChars(value));
    }

    lxw_worksheet* m_sheet;
    lxw_format* m_date;
    lxw_format* m_title;
    lxw_format* m_label;
    lxw_format* m_titleDate;
    lxw_format* m_heading;
    std::array<double, kColumns> m_chars{};
};

} // namespace

QString exportFileName(const QString& folder, const QString& projectName)
{
    // The name is the project's as typed, less what would change the path or mislead
    // about it: a slash, control characters, and the invisible format characters
    // (bidirectional overrides such as U+202E would show "xlsx.exe" as "exe.xslx").
    QString name;
    for (QChar c : projectName.trimmed()) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            continue;
        name += c == u'/' || c == u'\\' ? u'_' : c;
    }
    name = name.trimmed();
    // A file system takes names of at most 255 bytes: the name keeps what fits beside
    // the extension, whole characters only.
    constexpr qsizetype kMostBytes = 255 - 5;
    // No character takes less than a byte: a longer name is first cut to that many
    // characters (not inside a surrogate pair), then by whole characters to the bytes.
    if (name.size() > kMostBytes) {
        name.truncate(kMostBytes);
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    while (name.toUtf8().size() > kMostBytes)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("schedule");
    return QDir(folder.trimmed()).filePath(name + QStringLiteral(".xlsx"));
}

ExportResult writeSchedule(const QString& fileName, const SheetTitle& title,
                           const QList<DetailedRow>& rows)
{
    if (!folderWritable(QFileInfo(fileName).absolutePath()))
        return {ExportResult::Status::InvalidFolder, {}};

    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* book = workbook_new(path.constData());
    if (!book)
        return {ExportResult::Status::WriteFailed,
                QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED))};
    SheetWriter sheet(book);
    sheet.writeTitle(title);
    sheet.writeHeadings();
    lxw_row_t r = kFirstActivityRow;
    for (const DetailedRow& row : rows)
        sheet.writeActivity(r++, row);
    sheet.finish();
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        return {ExportResult::Status::WriteFailed, QString::fromUtf8(lxw_strerror(error))};
    return {};
}

} // namespace schedule
