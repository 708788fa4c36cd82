/*
 * Collects the messages of one logging category for as long as the object lives, by installing a
 * message handler and putting the previous one back on destruction. The category and the lines are
 * static, so only one capture can run at a time.
 */
#pragma once

#include <QLoggingCategory>
#include <QStringList>

namespace testing_support {

// Collects what one logging category writes while it lives (one at a time).
class LogCapture
{
public:
    explicit LogCapture(const char* category) : m_previous(qInstallMessageHandler(&handle))
    {
        s_category = category;
        // The lines are static, so lines from an earlier capture are cleared first.
        s_lines.clear();
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        // Messages of other categories, or with none, are dropped, not passed on to the previous
        // handler.
        if (context.category && qstrcmp(context.category, s_category) == 0)
            s_lines << text;
    }

    static inline const char* s_category = nullptr;
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

} // namespace testing_support
