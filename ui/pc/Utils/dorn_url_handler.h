#pragma once

#include <QObject>
#include <QString>

namespace Orbic { namespace Sessions { class SessionManagerBase; } }

namespace Utils {

// Turns an invitation link into a request to join the conference room it names, once the
// parts of the signed-in session that the room needs are ready.
class DornUrlHandler : public QObject
{
    Q_OBJECT

public:
    explicit DornUrlHandler(const QString& argument);

    // Does nothing without a session; otherwise decodes the link and starts watching.
    void initialize(Orbic::Sessions::SessionManagerBase* sessionManager);

    QString argument() const { return m_Argument; }

private:
    QString m_Argument;
};

} // namespace Utils
