#pragma once

#include "base/context.h"

#include <QObject>

namespace kit {

// Tells the open screens that the organisation's completed projects changed (past
// projects were imported), so that a screen showing a range or a calibrated figure
// reads them again. One for the run: context.shared<HistoryEvents>().
class HistoryEvents : public QObject
{
    Q_OBJECT

public:
    explicit HistoryEvents(base::AppContext&) {}

Q_SIGNALS:
    void changed();
};

} // namespace kit
