#pragma once

#include "data/connection.h"
#include "data/query.h"
#include "support/test_context.h"

#include <QApplication>
#include <QMdiArea>

#include <gtest/gtest.h>

// A screen of the register opened in an MDI area over fresh databases, with a
// second connection for arranging and checking rows.
class RegisterTest : public ::testing::Test
{
protected:
    RegisterTest()
    {
        m_db.Conopen();
        m_area.resize(1100, 800);
        m_area.show();
        QApplication::setActiveWindow(&m_area);
        m_t.context().openScreen = [this](const QString& id) { opened << id; };
    }

    template <class S>
    S* open()
    {
        auto* screen = new S(m_t.context());
        testing_support::openInMdi(m_area, screen);
        return screen;
    }

    QSqlDatabase& db() { return m_db.cn(); }

    void addProject(const QString& id, const QString& name, const QString& tech,
                    const QVariant& estime = 0, const QString& end = QStringLiteral("2026-12-31"))
    {
        data::exec(db(),
                   QStringLiteral("INSERT INTO project (foc_sz_project_id, foc_sz_project_name, "
                                  "foc_sz_project_type, foc_sz_project_start_date, "
                                  "foc_sz_project_end_date, foc_et_est_tech, foc_sz_estime) "
                                  "VALUES (?, ?, 'SDP', '2026-01-01', ?, ?, ?)"),
                   {id, name, end, tech, estime});
    }

    int count(const QString& table)
    {
        return data::scalar(db(), QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }

    QStringList messages() { return m_t.recorder().texts(); }

    testing_support::TestContext m_t;
    data::Timeconnectionclass m_db{m_t.context()};
    QMdiArea m_area;
    QStringList opened;
};
