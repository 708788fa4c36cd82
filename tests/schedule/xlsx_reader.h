#pragma once

// Reads back what the spreadsheet export wrote: an .xlsx file is a zip of XML parts;
// the parts are taken out with unzip and the cells of the first sheet read with their
// values, shared strings resolved, and the number format of their style; besides
// them the sheet's frozen pane and the widths of its columns.
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace testing_support {

// The part of the sheet that stays in view: the rows above and columns left of the
// split, when its state is "frozen".
struct XlsxPane
{
    int rows = 0;
    int columns = 0;
    QString state;
};

struct XlsxCell
{
    QString text; // a string cell's text, or a number cell's value as written
    bool isNumber = false;
    int numberFormat = 0; // the built-in number format of its style (14: short date)
};

class XlsxSheet
{
public:
    explicit XlsxSheet(const QString& file)
    {
        const QStringList strings = sharedStrings(part(file, "xl/sharedStrings.xml"));
        const QList<int> formats = styleFormats(part(file, "xl/styles.xml"));
        QXmlStreamReader xml(part(file, "xl/worksheets/sheet1.xml"));
        QString ref;
        XlsxCell cell;
        bool shared = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"c") {
                ref = xml.attributes().value("r").toString();
                shared = xml.attributes().value("t") == u"s";
                const int style = xml.attributes().value("s").toInt();
                cell = {};
                cell.isNumber = !shared && xml.attributes().value("t").isEmpty();
                cell.numberFormat = style < formats.size() ? formats[style] : 0;
            } else if (xml.isStartElement() && xml.name() == u"pane") {
                pane = {xml.attributes().value("ySplit").toInt(),
                        xml.attributes().value("xSplit").toInt(),
                        xml.attributes().value("state").toString()};
            } else if (xml.isStartElement() && xml.name() == u"col") {
                const int min = xml.attributes().value("min").toInt();
                const int max = xml.attributes().value("max").toInt();
                for (int c = min; c <= max; ++c)
                    m_widths.insert(c, xml.attributes().value("width").toDouble());
            } else if (xml.isStartElement() && xml.name() == u"v") {
                const QString v = xml.readElementText();
                cell.text = shared ? strings.value(v.toInt()) : v;
            } else if (xml.isEndElement() && xml.name() == u"c") {
                m_cells.insert(ref, cell);
            }
        }
        ok = !xml.hasError() && !m_cells.isEmpty();
    }

    XlsxCell cell(const QString& ref) const { return m_cells.value(ref); }
    QString text(const QString& ref) const { return m_cells.value(ref).text; }
    bool has(const QString& ref) const { return m_cells.contains(ref); }
    // Every cell, by reference ("A1", ...).
    const QHash<QString, XlsxCell>& cells() const { return m_cells; }
    // The width of column `column` (1 for A) in characters; 0 when the sheet does not
    // set it.
    double columnWidth(int column) const { return m_widths.value(column); }
    XlsxPane pane;
    bool ok = false;

private:
    static QByteArray part(const QString& file, const char* name)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QLatin1String(name)});
        unzip.waitForFinished();
        return unzip.readAllStandardOutput();
    }
    static QStringList sharedStrings(const QByteArray& data)
    {
        QStringList out;
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"t")
                out << xml.readElementText();
        }
        return out;
    }
    static QList<int> styleFormats(const QByteArray& data)
    {
        QList<int> out;
        QXmlStreamReader xml(data);
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.name() == u"cellXfs")
                inCellXfs = xml.isStartElement();
            else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf")
                out << xml.attributes().value("numFmtId").toInt();
        }
        return out;
    }

    QHash<QString, XlsxCell> m_cells;
    QHash<int, double> m_widths;
};

} // namespace testing_support
