/*
 * Turns a failed database statement into a message for the user, and writes failures the user is
 * not shown to the lcFailure log category. A failure with known plain words gets a critical OK box
 * with the database's text as details; any other shows the database's message as a critical
 * notification.
 */
#include "kit/db_failure.h"

namespace kit {

Q_LOGGING_CATEGORY(lcFailure, "veltrano.failure")

void reportDbFailure(base::MessageService& messages, const data::DbError& failure)
{
    // Known failures in plain words, the database's own under "Details".
    const QString plain = data::plainWords(failure.message());
    // Empty means no plain wording is known for this message.
    if (plain.isEmpty()) {
        reportDbFailure(messages, failure.message());
        return;
    }
    messages.show({plain,
                   {},
                   base::MessageService::Icon::Critical,
                   base::MessageService::Buttons::Ok,
                   failure.message()});
}

void reportDbFailure(base::MessageService& messages, const QString& description)
{
    messages.notify(description, base::MessageService::Icon::Critical);
}

void logFailure(const QString& doing, const std::exception& failure)
{
    qCWarning(lcFailure).noquote() << doing << "failed:" << QString::fromUtf8(failure.what());
}

void logFailure(const QString& doing)
{
    qCWarning(lcFailure).noquote() << doing << "failed: an exception of unknown type";
}

} // namespace kit
