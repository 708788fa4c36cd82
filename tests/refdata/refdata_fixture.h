#pragma once

#include "data/connection.h"
#include "data/query.h"
#include "support/test_context.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

// A reference-data screen opened in an MDI area over fresh databases, with a second
// connection for arranging and checking rows. Each case runs on the files and on a team
// database: instantiate the suite over kEngines.
class RefdataTest : public ::testing::TestWithParam<testing_support::Engine>
{
protected:
    RefdataTest()
    {
        if (m_t.available())
            m_db.Conopen();
        m_area.resize(1000, 700);
        m_area.show();
        QApplication::setActiveWindow(&m_area);
    }

    void SetUp() override
    {
        if (!m_t.available())
            GTEST_SKIP() << m_t.whyNot().toStdString();
    }

    template <class S, class... Args> S* open(Args... args)
    {
        auto* screen = new S(m_t.context(), args...);
        testing_support::openInMdi(m_area, screen);
        return screen;
    }

    QSqlDatabase& db() { return m_db.cn(); }
    QStringList messages() { return m_t.recorder().texts(); }

    // The texts of one column of a list, top to bottom.
    static QStringList columnTexts(const QTreeWidget* list, int column)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column);
        return out;
    }

    static void doubleClick(QTreeWidget* list, int row)
    {
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    testing_support::TestContext m_t{GetParam()};
    data::Timeconnectionclass m_db{m_t.context()};
    QMdiArea m_area;
};
