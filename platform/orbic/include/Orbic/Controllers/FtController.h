#pragma once

#include <QObject>
#include <QString>

namespace Orbic {
namespace Controllers {
class ChatInterface;

// The file transfers of a session.
class FtController : public QObject
{
    Q_OBJECT

public:
    explicit FtController(QObject* parent = nullptr);
    ~FtController() override;

public slots:
    // Sends a file into a chat (recorded).
    void startFileTransfer(Orbic::Controllers::ChatInterface * chat, const QString & path);
};

} // namespace Controllers
} // namespace Orbic
