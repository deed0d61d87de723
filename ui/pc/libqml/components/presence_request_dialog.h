#pragma once

#include "libqml/window/qml_window.h"

#include <Orbic/Utils/SharedPointer.h>

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QVariantMap>

class QAbstractItemModel;
class QTimer;

namespace Orbic {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Sessions {
class SessionManagerBase;
}
} // namespace Orbic

namespace QML {

// Lists the people who ask to see the user's presence and lets the user accept or decline each. It shows itself
// when requests arrive, is as tall as its requests, hides when none are left (or when the user closes it) and
// completes the details of each requester from the directory, one requester at a time, in the order they came. A
// synchronisation that gets no answer in time is given up, so that the requesters after it are not held up.
class PresenceRequestDialog : public Window
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight NOTIFY itemHeightChanged)
    Q_PROPERTY(int heightExtraSpacing READ heightExtraSpacing WRITE setHeightExtraSpacing NOTIFY
                   heightExtraSpacingChanged)

public:
    // The contact store's model of pending presence requests; the requester is in role 320.
    static const int KRequestsModelKind = 132;

    PresenceRequestDialog(Orbic::Sessions::SessionManagerBase* session,
                          const Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts>& contacts, bool alwaysOnTop);
    ~PresenceRequestDialog() override;

    QAbstractItemModel* model() const { return m_model; }
    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    int heightExtraSpacing() const { return m_heightExtraSpacing; }
    void setHeightExtraSpacing(int spacing);

    // The requesters waiting for their synchronisation, first in first out.
    QList<Orbic::Contacts::IContact*> contactsWaitingForSync() const;
    bool isSynchronising() const { return m_synchronising; }

    QSize minimumWindowSize() const override;
    bool handleClose() override;

signals:
    void itemHeightChanged();
    void heightExtraSpacingChanged();

public slots:
    // Called by the scene with a row's requester.
    void add(QObject* c);
    void decline(QObject* c);

    void modelDataChanged();
    void searchContacts(QModelIndex parent, int first, int last);
    void onContactSyncDone();
    void onContactSyncError(int code, QString error);
    void onDataChanged();

    // How long one synchronisation may take before the next requester goes ahead (30 s; tests shorten it).
    static int syncTimeout();
    static void setSyncTimeout(int milliseconds);

protected:
    bool event(QEvent* event) override;

private slots:
    void onContactSyncTimeout();

private:
    void startContactSync();
    // Ends the running synchronisation (its answer, if one still comes, is ignored) and starts the next.
    void finishContactSync();
    void applyHeight();
    // Calls an operation of the contact's request interface; false (logged) when the contact lacks it.
    static bool callContact(Orbic::Contacts::IContact* contact, const char* operation);

    QPointer<Orbic::Sessions::SessionManagerBase> m_session;
    Orbic::Utils::SharedPointer<Orbic::Contacts::Contacts> m_contacts;
    QPointer<QAbstractItemModel> m_model;
    int m_itemHeight = 0;
    int m_heightExtraSpacing = 0;
    QList<QPointer<Orbic::Contacts::IContact>> m_waitingForSync;
    bool m_synchronising = false;
    QPointer<QObject> m_runningSync;
    QPointer<Orbic::Contacts::IContact> m_syncingContact;
    QTimer* m_syncTimer = nullptr;
};

} // namespace QML
