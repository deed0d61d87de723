#pragma once

#include <Lattix/Core/Logging.h>

#include <QList>
#include <QMutex>

namespace Lattix {
namespace Testing {

// Collects every log statement written while it lives; tests read level, logger, function and text.
class LogCapture : public Core::Logging::Sink
{
public:
    LogCapture();
    ~LogCapture() override;

    void write(const Core::Logging::Record& record) override;

    QList<Core::Logging::Record> records() const;
    // Statements whose text contains the given piece (optionally only at one level, -1 = any).
    QList<Core::Logging::Record> matching(const QString& textPiece, int level = -1) const;
    bool contains(const QString& textPiece, int level = -1) const { return !matching(textPiece, level).isEmpty(); }
    int count(const QString& textPiece, int level = -1) const { return matching(textPiece, level).size(); }
    void clear();

private:
    mutable QMutex m_mutex;
    QList<Core::Logging::Record> m_records;
};

} // namespace Testing
} // namespace Lattix
