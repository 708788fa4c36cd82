/*
 * Checks how database failures reach the user and the log. kit::guarded runs a piece of work,
 * catches data::DbError and shows the failure once through the MessageRecorder given to it; it
 * returns a bool for work without a result and a std::optional for work with one. Known database
 * texts are put in plain words with the raw text as details, and any other exception passes
 * through with nothing shown. kit::logFailure writes one line of the form "<what> failed: <why>"
 * to the veltrano.failure category, and setlbls uses it when the label table cannot be read.
 */
#include "data/connection.h"
#include "kit/db_failure.h"
#include "kit/labels.h"
#include "support/log_capture.h"
#include "support/test_context.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <stdexcept>

using testing_support::MessageRecorder;

namespace {

// The failure is shown with the database's own description and nothing else.
void expectShown(const MessageRecorder& recorder, const QString& description)
{
    // An ASSERT here only leaves this helper; the calling test goes on, with a failure already
    // recorded.
    ASSERT_EQ(recorder.messages.size(), 1);
    const base::MessageService::Message& shown = recorder.messages[0];
    EXPECT_EQ(shown.text, description);
    EXPECT_TRUE(shown.title.isEmpty());
    EXPECT_EQ(shown.icon, base::MessageService::Icon::Critical);
    EXPECT_EQ(shown.buttons, base::MessageService::Buttons::Ok);
}

TEST(Guarded, WorkWithoutAResultTellsWhetherItRanThrough)
{
    MessageRecorder recorder;
    int steps = 0;
    // Work that runs through returns true and shows nothing.
    EXPECT_TRUE(kit::guarded(recorder, [&] { ++steps; }));
    EXPECT_TRUE(recorder.messages.isEmpty());

    // The throw ends the work half way, so steps reaches 2 (one from each lambda), guarded returns
    // false and exactly one message is recorded.
    EXPECT_FALSE(kit::guarded(recorder, [&] {
        ++steps;
        throw data::DbError("no such table: project");
        ++steps; // never reached
    }));
    EXPECT_EQ(steps, 2);
    expectShown(recorder, QStringLiteral("no such table: project"));
}

TEST(Guarded, WorkWithAResultGivesItOrNothing)
{
    MessageRecorder recorder;
    const std::optional<QString> name =
        kit::guarded(recorder, [] { return QStringLiteral("Acme"); });
    EXPECT_EQ(name, QStringLiteral("Acme"));
    // A result that is itself false is still a result.
    const std::optional<bool> no = kit::guarded(recorder, [] { return false; });
    ASSERT_TRUE(no.has_value());
    EXPECT_FALSE(*no);
    EXPECT_TRUE(recorder.messages.isEmpty());

    const std::optional<int> none =
        kit::guarded(recorder, []() -> int { throw data::DbError("no such column: x"); });
    EXPECT_FALSE(none.has_value());
    expectShown(recorder, QStringLiteral("no such column: x"));
}

// Failures the user can act on are said in plain words; the database's own wording
// stays under "Details".
TEST(Guarded, KnownFailuresAreSaidInPlainWordsWithTheRawTextAsDetails)
{
    // Each case pairs a raw database text with a fragment the plain message must contain; the raw
    // text must come back unchanged as the details.
    const struct
    {
        const char* raw;
        const char* plain;
    } cases[] = {
        {"database is locked Unable to fetch row", "Another program is using the database"},
        {"attempt to write a readonly database Unable to fetch row", "it is read-only"},
        {"database or disk is full", "The disk that holds the database is full."},
        {"file is not a database", "damaged"},
        {"database disk image is malformed", "damaged"},
    };
    for (const auto& c : cases) {
        // A recorder for each case, so the one-message check sees only that case's failure.
        MessageRecorder recorder;
        EXPECT_FALSE(kit::guarded(recorder, [&] { throw data::DbError(c.raw); }));
        ASSERT_EQ(recorder.messages.size(), 1) << c.raw;
        EXPECT_TRUE(recorder.messages[0].text.contains(QLatin1String(c.plain)))
            << recorder.messages[0].text.toStdString();
        EXPECT_EQ(recorder.messages[0].details, QLatin1String(c.raw));
        EXPECT_EQ(recorder.messages[0].icon, base::MessageService::Icon::Critical);
    }
}

// Only database failures are the user's business; anything else is a fault of the
// program and goes on to whoever can handle it.
TEST(Guarded, OtherExceptionsPassThroughUnshown)
{
    MessageRecorder recorder;
    // A std::logic_error is not a database failure: it is rethrown, and the recorder stays empty.
    EXPECT_THROW(kit::guarded(recorder, [] { throw std::logic_error("fault"); }), std::logic_error);
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST(LogFailure, WritesWhatWasDoneAndWhatWentWrong)
{
    testing_support::LogCapture log("veltrano.failure");
    kit::logFailure(QStringLiteral("Reading the label table"), data::DbError("disk I/O error"));
    // Called without an error, the reason is written as "an exception of unknown type".
    kit::logFailure(QStringLiteral("Opening the screen \"timesheet\""));
    EXPECT_EQ(log.lines(),
              QStringList({QStringLiteral("Reading the label table failed: disk I/O error"),
                           QStringLiteral("Opening the screen \"timesheet\" failed: an exception "
                                          "of unknown type")}));
}

// Label customisation that cannot read its table leaves the screen as designed,
// shows nothing and says so in the log.
TEST(LogFailure, AnUnreadableLabelTableIsLoggedAndChangesNothing)
{
    testing_support::TestContext t;
    data::Timeconnectionclass cn(t.context());
    cn.Conopen();
    // With the label table gone, reading it must fail inside setlbls.
    data::exec(cn.cn(), QStringLiteral("DROP TABLE drk_labels"));
    QWidget screen;
    auto* label = new QLabel(QStringLiteral("Save"), &screen);
    testing_support::LogCapture log("veltrano.failure");
    kit::setlbls(t.context(), &screen, QStringLiteral("setup"));
    EXPECT_EQ(label->text(), QStringLiteral("Save"));
    // The failure is not shown to the user: the context's recorder stays empty and the label keeps
    // its designed text.
    EXPECT_TRUE(t.recorder().messages.isEmpty());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].startsWith(QStringLiteral("Reading the label table failed: ")));
    // The one log line must name the table whose reading failed.
    EXPECT_TRUE(log.lines()[0].contains(QStringLiteral("drk_labels")))
        << log.lines()[0].toStdString();
}

} // namespace
