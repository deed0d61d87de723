/*
 * Presents a session's sub-sessions as a list model, one row each, with roles for the sub-session,
 * its type, state and host.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

namespace Orbic {
namespace Sessions {
class SubSession;

// The sub-sessions of a session, one row each. Role "subSession" gives the Orbic::Sessions::SubSession*.
class SessionModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Roles start above Qt::UserRole so they do not clash with Qt's own; TypeRole is Qt::UserRole
    // + 2.
    enum Roles {
        SubSessionRole = Qt::UserRole + 1,
        TypeRole,
        StateRole,
        HostRole
    };
    Q_ENUM(Roles)

    explicit SessionModel(const QList<Orbic::Sessions::SubSession*>& subSessions, QObject* parent = nullptr);
    ~SessionModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void subSessionChanged(int row);

    // Each QPointer turns null once its sub-session is deleted.
    QList<QPointer<Orbic::Sessions::SubSession>> m_subSessions;
};

} // namespace Sessions
} // namespace Orbic
