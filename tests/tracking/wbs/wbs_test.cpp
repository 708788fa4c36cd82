/*
 * Checks two WBS helpers without a database. wbs::checkEntry returns the first failing box with
 * its message, or nothing when the entry passes. wbs::registerLine turns an element's per-kind
 * employee ids and end dates into a ten-field register line through an EmployeeNames lookup.
 */
#include "tracking/wbs/wbs.h"

#include <gtest/gtest.h>

namespace {

using wbs::Box;

TEST(Wbs, AnElementIsCheckedInOrderWithTheFocusOnTheFirstBadBox)
{
    // Exactly at the module limit, so entries using it pass that check and fail on a later box.
    const QString fifty(50, 'm');
    const struct
    {
        wbs::Entry entry;
        std::optional<Box> box;
        const char* message;
    } cases[] = {
        {{"Billing", "Invoice", "10", "2.5", "LOC"}, std::nullopt, ""},
        {{"  ", "", "", "", ""}, Box::Module, "Module Name is blank"},
        {{fifty + "x", "", "", "", ""},
         Box::Module,
         "Module Name can not have more than 50 characters"},
        {{fifty, " ", "", "", ""}, Box::Component, "Component Name is blank"},
        {{"O'Brien", "Cust'mer", "", "1", "LOC"}, Box::Size, "Estimated Size is blank"},
        {{"M", "C", ".", " ", "LOC"}, Box::Effort, "Estimated Effort is blank"},
        {{"M", "C", "1", "1", "  "}, Box::Attribute, "Component Atribute is blank"},
        {{"M", "C", "1", "1", QString(16, 'a')},
         Box::Attribute,
         "Component Atribute can not be more than 15 characters"},
        {{"M", "C", "1", "1", QString(15, 'a')}, std::nullopt, ""},
        {{"M", "C", "12abc", "999999", "Test Cases"}, std::nullopt, ""},
    };
    // Cases fail one box later than the one before. "." and "12abc" pass as sizes, so only blank
    // text fails the size and effort checks, and 15 attribute characters pass while 16 fail.
    for (const auto& c : cases) {
        const auto refusal = wbs::checkEntry(c.entry);
        // ASSERT ends the test on a mismatch so a missing refusal is never dereferenced below.
        ASSERT_EQ(refusal.has_value(), c.box.has_value()) << c.entry.module.toStdString();
        if (refusal) {
            EXPECT_EQ(refusal->box, *c.box);
            EXPECT_EQ(refusal->message, QString::fromLatin1(c.message));
        }
    }
}

TEST(Wbs, TheRegisterLineHasANameAndAnEndForEachKindOfWork)
{
    const tracking::EmployeeNames names({{4, QStringLiteral("Asha")}, {9, QStringLiteral("Ravi")}});
    wbs::ElementProgress e;
    e.module = QStringLiteral("O'Brien");
    e.component = QStringLiteral("Invoice");
    // The slot order is construction, review, unit testing, integration. Id 77 has no name in the
    // lookup and must print as Not Allocated, the same as a null id.
    e.empids = {QStringLiteral("4"), QVariant(), QStringLiteral("9"), QStringLiteral("77")};
    // End dates must come back as dd-MMM-yy and null ends stay null.
    e.ends = {QStringLiteral("1999-12-31"), QVariant(), QVariant(), QStringLiteral("2000-01-01")};
    const tracking::RegisterLine line = wbs::registerLine(e, names);
    const QVariantList expected{"O'Brien",  "Invoice", "Asha",     "31-Dec-99",     "Not Allocated",
                                QVariant(), "Ravi",    QVariant(), "Not Allocated", "01-Jan-00"};
    // Nullness is compared as well as text because a null QVariant and an empty string give the
    // same toString().
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(line[i].isNull(), expected[i].isNull()) << "field" << i + 1;
        EXPECT_EQ(line[i].toString(), expected[i].toString()) << "field" << i + 1;
    }
    EXPECT_EQ(wbs::workName(wbs::Work::UnitTesting), QStringLiteral("Unit Testing"));
}

} // namespace
