#pragma once

#include "tracking/register_print.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>

// The work breakdown of a project: its elements (a component of a module, with a
// type, a size attribute, an estimated size and effort, a phase, a task and the kinds
// of work it needs), their progress and their register.
namespace wbs {

// The kinds of work of an element, in the order of the progress list. Construction
// concerns every element; the others only the elements flagged for them.
enum class Work
{
    Construction,
    Review,
    UnitTesting,
    Integration
};
inline constexpr std::array<Work, 4> kWorks{Work::Construction, Work::Review, Work::UnitTesting,
                                            Work::Integration};

// "Construction", "Review", "Unit Testing", "Integration": the progress rows and the
// entries of the element filter.
QString workName(Work work);

// An element as the screen defines it. An element is identified by its project,
// module, component, phase and task together.
struct Element
{
    QString module;
    QString component;
    QString type;
    QString attribute;
    double size = 0;
    double effort = 0;
    QString phase;
    QString task;
    bool review = false;
    bool unitTesting = false;
    bool integration = false;
};

// Who did each kind of work of an element and when it ended, as stored by the
// allocation side (Null while nobody is allocated or the work has not ended).
struct ElementProgress
{
    QString module;
    QString component;
    std::array<QVariant, 4> empids; // by Work
    std::array<QVariant, 4> ends;   // by Work
};

// The register line of an element: module, component, then for construction, review,
// unit testing and integration in turn the employee's name (or "Not Allocated") and
// the actual end ("dd-MMM-yy", or Null). All four pairs are printed, also for kinds
// of work the element is not flagged for.
tracking::RegisterLine registerLine(const ElementProgress& element,
                                    const tracking::EmployeeNames& names);

// The boxes of an element definition, as typed.
struct Entry
{
    QString module;
    QString component;
    QString size;
    QString effort;
    QString attribute;
};

enum class Box
{
    Module,
    Component,
    Size,
    Effort,
    Attribute
};

// Why an element definition is refused, and the box that gets the focus.
struct Refusal
{
    Box box;
    QString message;
};

inline constexpr int kModuleLength = 50;
inline constexpr int kAttributeLength = 15;

// The checks of an element definition, in order; the first that fails refuses it.
// Blank means empty after trimming; the lengths are those of the text as typed.
std::optional<Refusal> checkEntry(const Entry& entry);

} // namespace wbs
