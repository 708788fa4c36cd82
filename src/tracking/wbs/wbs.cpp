/*
 * Turns kinds of work into display names, element progress into register lines, and typed element
 * definitions into either acceptance or the first refusal.
 */
#include "tracking/wbs/wbs.h"

namespace wbs {

QString workName(Work work)
{
    switch (work) {
    case Work::Construction:
        return QStringLiteral("Construction");
    case Work::Review:
        return QStringLiteral("Review");
    case Work::UnitTesting:
        return QStringLiteral("Unit Testing");
    case Work::Integration:
        return QStringLiteral("Integration");
    }
    // Reached only by a Work value outside the four enumerators.
    return {};
}

tracking::RegisterLine registerLine(const ElementProgress& element,
                                    const tracking::EmployeeNames& names)
{
    tracking::RegisterLine line;
    line[0] = element.module;
    line[1] = element.component;
    // Each kind of work takes two columns after module and component: Construction 2 and 3, Review
    // 4 and 5, Unit Testing 6 and 7, Integration 8 and 9.
    for (size_t i = 0; i < kWorks.size(); ++i) {
        line[2 + 2 * i] = names.nameOf(element.empids[i]);
        line[3 + 2 * i] = tracking::registerDate(element.ends[i]);
    }
    return line;
}

std::optional<Refusal> checkEntry(const Entry& entry)
{
    auto blank = [](const QString& text) { return text.trimmed().isEmpty(); };
    if (blank(entry.module))
        return Refusal{Box::Module, QStringLiteral("Module Name is blank")};
    // Lengths count the untrimmed text, so 50 letters followed by a space are refused. Size and
    // effort are checked here only for blankness.
    if (entry.module.size() > kModuleLength)
        return Refusal{Box::Module,
                       QStringLiteral("Module Name can not have more than 50 characters")};
    if (blank(entry.component))
        return Refusal{Box::Component, QStringLiteral("Component Name is blank")};
    if (blank(entry.size))
        return Refusal{Box::Size, QStringLiteral("Estimated Size is blank")};
    if (blank(entry.effort))
        return Refusal{Box::Effort, QStringLiteral("Estimated Effort is blank")};
    if (blank(entry.attribute))
        return Refusal{Box::Attribute, QStringLiteral("Component Atribute is blank")};
    if (entry.attribute.size() > kAttributeLength)
        return Refusal{Box::Attribute,
                       QStringLiteral("Component Atribute can not be more than 15 characters")};
    return std::nullopt;
}

} // namespace wbs
