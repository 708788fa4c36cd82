#include "tracking/changes_store.h"

#include "tracking/changes_register.h"

namespace tracking {

// The members in the order of the register's fields.
ChangeStore::ChangeStore(const QSqlDatabase& main)
    : TypedRegisterStore(main, changeRegister(),
                         {&ChangeEntry::requestId, &ChangeEntry::module, &ChangeEntry::requestedBy,
                          &ChangeEntry::requestedOn, &ChangeEntry::category,
                          &ChangeEntry::description})
{
}

} // namespace tracking
