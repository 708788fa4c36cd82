/*
 * Turns a stored defect or change request into its printed register line, formatting dates and
 * replacing allocated employee ids with names.
 */
#include "tracking/resolution_register.h"

namespace tracking {

RegisterLine defectLine(const ResolutionRecord& record, const EmployeeNames& names)
{
    RegisterLine line;
    line[0] = record.module;
    line[1] = record.item;
    line[2] = record.reportedBy;
    line[3] = registerDate(record.reportedOn);
    for (int stage = 0; stage < 3; ++stage) {
        line[4 + 2 * stage] = names.nameOf(record.allocated[stage]);
        line[5 + 2 * stage] = registerDate(record.ended[stage]);
    }
    return line;
}

RegisterLine changeLine(const ResolutionRecord& record, const EmployeeNames& names)
{
    RegisterLine line = defectLine(record, names);
    // Checking for Null keeps a missing description Null instead of turning it into empty text.
    if (!record.item.isNull())
        line[1] = record.item.toString().left(50);
    return line;
}

} // namespace tracking
