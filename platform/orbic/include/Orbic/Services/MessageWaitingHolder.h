#pragma once

#include <QObject>
#include <QVariant>

namespace Orbic {
namespace Services {

// The voice-mail box: tells how many messages wait.
class MessageWaitingHolder : public QObject
{
    Q_OBJECT

public:
    explicit MessageWaitingHolder(QObject* parent = nullptr);
    ~MessageWaitingHolder() override;

signals:
    // The counts of new and of old messages.
    void messages(QVariant newMessages, QVariant oldMessages);
};

} // namespace Services
} // namespace Orbic
