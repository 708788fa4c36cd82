/*
 * Fixture for the defect and change manager screen tests. The constructor routes the tracking
 * report callback into requests, adds the project and two modules, and opens the report database.
 * The helpers find the screen's widgets by name, read combo entries and list rows and columns as
 * text, drive the mouse, and read back the lines staged for printing.
 */
#pragma once

#include "base/dates.h"
#include "data/connection.h"
#include "data/query.h"
#include "kit/tracking_reports.h"
#include "support/screen_test.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

// A defect or change manager screen over fresh databases with the project "Billing"
// (type SDP, allocated to employee 0 by the database), its work breakdown modules,
// and the tracking report requests recorded instead of shown.
class ResolutionScreenTest : public testing_support::ScreenTest
{
protected:
    ResolutionScreenTest()
    {
        // Set first, so that any report a screen asks for is appended to requests instead of being
        // shown.
        m_t.context().shared<kit::TrackingReports>().show =
            [this](const kit::TrackingReportRequest& request) { requests << request; };
        addProject("P1", "Billing", "Function Points");
        addModule("P1", "Core");
        // A module name with an apostrophe, which addModule passes as a bound value rather than in
        // the SQL text.
        addModule("P1", "Cust'mer");
        m_reports.Conopen();
    }

    void addModule(const QString& project, const QString& module)
    {
        data::exec(db(),
                   "INSERT INTO tocsz_pro_component (foc_wbs_id, foc_wbs_module, "
                   "foc_wbs_com_name) VALUES (?, ?, 'Screen')",
                   {project, module});
    }

    QTreeWidget* list(const QString& name) { return child<QTreeWidget>(name); }
    QComboBox* combo(const QString& name) { return child<QComboBox>(name); }
    QLineEdit* edit(const QString& name) { return child<QLineEdit>(name); }

    static QStringList entries(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    static QStringList row(const QTreeWidget* list, int index)
    {
        QStringList out;
        const QTreeWidgetItem* item = list->topLevelItem(index);
        // An index past the end gives an empty list rather than a crash.
        if (item)
            for (int c = 0; c < list->columnCount(); ++c)
                out << item->text(c);
        return out;
    }
    static QStringList column(const QTreeWidget* list, int c)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    // Double-clicks a row of a list with the mouse.
    static void doubleClick(QTreeWidget* list, int index)
    {
        QTreeWidgetItem* item = list->topLevelItem(index);
        // ASSERT_NE here only returns from this helper; the caller carries on after a missing row.
        ASSERT_NE(item, nullptr);
        // Scrolled into view first so the row's rectangle lies inside the viewport; a single click
        // comes before the double click, as it would with a real mouse.
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The staged lines of the last print, each as ten texts ("<null>" for Null).
    QList<QStringList> staged()
    {
        // Ordered by seq, so the lines come back in the order they were staged.
        QSqlQuery q = data::exec(m_reports.acn(),
                                 "SELECT field1, field2, field3, field4, field5, field6, field7, "
                                 "field8, field9, field10 FROM tbl_prj_status ORDER BY seq");
        QList<QStringList> out;
        while (q.next()) {
            QStringList line;
            for (int i = 0; i < 10; ++i)
                line << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << line;
        }
        return out;
    }
    // Formats a date with base::shortDate, for comparison with what a screen shows.
    static QString shown(int y, int m, int d) { return base::shortDate(QDate(y, m, d)); }

    data::AccessClass m_reports{m_t.context()};
    QList<kit::TrackingReportRequest> requests;
};
