/*
 * Binds DefectEntry's members to the fields of the defect register for the typed register store.
 */
#include "tracking/defects_store.h"

#include "tracking/defects_register.h"

namespace tracking {

// The member pointers follow the defect register's Field order, not the order in which DefectEntry
// declares them.
DefectStore::DefectStore(const QSqlDatabase& main)
    : TypedRegisterStore(main, defectRegister(),
                         {&DefectEntry::module, &DefectEntry::component, &DefectEntry::type,
                          &DefectEntry::description, &DefectEntry::phase, &DefectEntry::task,
                          &DefectEntry::reportedBy, &DefectEntry::reportedOn})
{
}

} // namespace tracking
