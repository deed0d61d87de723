#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Contacts {
class IContact;
}
namespace Models {
class FTModel;
}
namespace Controllers {
class ChatInterface;

// The file transfers of a session.
class FtController : public QObject
{
    Q_OBJECT

public:
    explicit FtController(QObject* parent = nullptr);
    ~FtController() override;

    // The file transfers with the contact, made on first request and kept by the controller; null without a contact.
    Orbic::Models::FTModel* getCreateFTModel(const Orbic::Contacts::IContact* contact);
    // Whether a file may be offered: its extension is not one of the session's forbidden ones (configuration 202,
    // compared without case; a name with several dots counts by its last suffix).
    bool isAcceptedFile(const QString& path) const;

public slots:
    // Sends a file into a chat (recorded).
    void startFileTransfer(Orbic::Controllers::ChatInterface * chat, const QString & path);

private:
    QHash<const Orbic::Contacts::IContact*, QPointer<Orbic::Models::FTModel>> m_models;
};

} // namespace Controllers
} // namespace Orbic
