#pragma once

#include "tracking/register_print.h"

#include <QVariant>

#include <array>

// The printed registers of defects and change requests: one line per item, with who
// reported it and when, then who is allocated to each of three stages of its
// resolution and when that stage ended.
namespace tracking {

// One stored defect or change request as its register prints it. Every value is the
// stored one (Null where the column is Null).
struct ResolutionRecord
{
    QVariant module;
    QVariant item; // the component name of a defect, the description of a request
    QVariant reportedBy;
    QVariant reportedOn; // ISO date text
    // Analysis, fixing and testing: the employee id allocated, and the actual end.
    std::array<QVariant, 3> allocated;
    std::array<QVariant, 3> ended;
};

// The register line of a defect: field1 module, field2 component, field3 reported by,
// field4 reporting date, then for analysis, fixing and testing the employee's name
// ("Not Allocated" when there is none) and the actual end. Dates are "dd-MMM-yy"; a
// Null or unreadable date leaves its field Null.
RegisterLine defectLine(const ResolutionRecord& record, const EmployeeNames& names);

// The register line of a change request: as a defect's, with the first 50 characters
// of the description in field2.
RegisterLine changeLine(const ResolutionRecord& record, const EmployeeNames& names);

} // namespace tracking
