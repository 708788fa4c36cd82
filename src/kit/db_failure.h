#pragma once

#include "base/messages.h"
#include "data/query.h"

#include <QLoggingCategory>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// The one place where a failed database statement becomes what the user sees, and
// where a failure the user is not shown is written to the application's log.
namespace kit {

Q_DECLARE_LOGGING_CATEGORY(lcFailure)

// Shows the database's own description of the failure: critical icon, OK button, the
// application's title.
void reportDbFailure(base::MessageService& messages, const data::DbError& failure);
void reportDbFailure(base::MessageService& messages, const QString& description);

// Runs `work`. When it throws data::DbError the failure is shown with
// reportDbFailure and the result is empty: false for work that returns nothing,
// std::nullopt otherwise. Any other exception passes through.
//
//     if (!guarded(messages, [&] { store.save(row); }))
//         return; // the form keeps what was typed
template <typename Work> auto guarded(base::MessageService& messages, Work&& work)
{
    using Result = std::invoke_result_t<Work&>;
    try {
        if constexpr (std::is_void_v<Result>) {
            work();
            return true;
        } else {
            return std::optional<Result>(work());
        }
    } catch (const data::DbError& failure) {
        reportDbFailure(messages, failure);
        if constexpr (std::is_void_v<Result>)
            return false;
        else
            return std::optional<Result>();
    }
}

// Writes a failure that the user is not shown (the program goes on without what
// failed) to the log, with what was being done: "<doing> failed: <description>".
void logFailure(const QString& doing, const std::exception& failure);
// The same for an exception of no known type.
void logFailure(const QString& doing);

} // namespace kit
