#include "schedule/schedule_export.h"

#include <QDir>
#include <QFileInfo>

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

void writeText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QString& text)
{
    if (!text.isEmpty())
        worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
}

void writeDate(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QDate& date,
               lxw_format* format)
{
    // A date before 1900 has no date cell; its text is written instead.
    if (!date.isValid() || date.year() < 1900) {
        writeText(sheet, row, col, date.toString(Qt::ISODate));
        return;
    }
    lxw_datetime d = cellDate(date);
    worksheet_write_datetime(sheet, row, col, &d, format);
}

} // namespace

QString exportFileName(const QString& folder, const QString& projectName)
{
    QString name = projectName.trimmed();
    name.replace(u'/', u'_');
    return QDir(folder.trimmed()).filePath(name + QStringLiteral(".xlsx"));
}

ExportResult writeSchedule(const QString& fileName, const QList<DetailedRow>& rows)
{
    if (!folderWritable(QFileInfo(fileName).absolutePath()))
        return {ExportResult::Status::InvalidFolder, {}};

    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* book = workbook_new(path.constData());
    if (!book)
        return {ExportResult::Status::WriteFailed,
                QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED))};
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Schedule");
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format_index(dateFormat, kShortDateFormat);
    lxw_format* heading = workbook_add_format(book);
    format_set_bold(heading);

    const char* const headings[] = {"Activity", "Duration",    "Start Date",
                                    "End Date", "Predecessor", "Resources"};
    for (lxw_col_t c = 0; c < 6; ++c)
        worksheet_write_string(sheet, 0, c, headings[c], heading);
    worksheet_set_column(sheet, 0, 0, 40, nullptr);
    worksheet_set_column(sheet, 2, 3, 12, nullptr);
    worksheet_set_column(sheet, 5, 5, 18, nullptr);

    lxw_row_t r = 1;
    for (const DetailedRow& row : rows) {
        writeText(sheet, r, 0, row.activity);
        worksheet_write_number(sheet, r, 1, double(row.duration), nullptr);
        writeDate(sheet, r, 2, row.start, dateFormat);
        writeDate(sheet, r, 3, row.end, dateFormat);
        writeText(sheet, r, 4, row.predecessor);
        writeText(sheet, r, 5, row.resources);
        ++r;
    }
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        return {ExportResult::Status::WriteFailed, QString::fromUtf8(lxw_strerror(error))};
    return {};
}

} // namespace schedule
