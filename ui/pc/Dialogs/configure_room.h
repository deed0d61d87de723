#pragma once

#include "Widgets/window.h"

#include <Orbic/Sessions/SubSession.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QRegExp>
#include <QRegExpValidator>
#include <QString>
#include <QStringList>
#include <QXmppDataForm.h>

#include <memory>

namespace Ui {
class ConfigureRoomDialog;
}
namespace Orbic {
namespace Contacts {
class Contacts;
}
} // namespace Orbic
namespace Models {
namespace Chat {
class RoomMembersModel;
}
} // namespace Models

namespace Dialogs {

// Creates a group chat room or edits one: its name, private or public, and whether newcomers see its history; in
// edit mode the owner also removes members. The room's configuration comes and goes as the server's data form: the
// dialog writes the settings it shows into the form it was given and hands it back as a submit form; fields it does
// not know go back unchanged, and fields the form lacks stay out.
class ConfigureRoom : public Widgets::Window
{
    Q_OBJECT

public:
    ConfigureRoom(const QString& roomJid, const QXmppDataForm& form, bool createMode, int maxHistory,
                  Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> contacts, QWidget* parent);
    ~ConfigureRoom() override;

    // The room's members, listed unchecked.
    void setMembers(const QStringList& jids);

    QString helpContext() override;

signals:
    void roomConfigAccepted(QString jid, QXmppDataForm configuration, bool createMode);
    void roomConfigCanceled(QString jid);
    void removeParticipants(QString roomJid, QStringList jids);

public slots:
    void accepted();
    void enableCreateIfValidName();
    void removeClicked();
    void privateStatusChanged(bool isPrivate);
    void onXmppSessionStateChanged(const Orbic::Sessions::SubSession* session,
                                   Orbic::Sessions::SubSession::State state);
    void enableCreate();
    void disableCreate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setTitles();
    void readForm();

    std::unique_ptr<Ui::ConfigureRoomDialog> m_ui;
    QString m_roomJid;
    QXmppDataForm m_form;
    bool m_createMode;
    bool m_sessionReady = true;
    bool m_accepting = false;
    int m_maxHistory;
    QRegExp m_forbidden;
    QRegExpValidator* m_nameValidator;
    Models::Chat::RoomMembersModel* m_members;
};

} // namespace Dialogs
