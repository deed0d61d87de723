#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QStringListModel>

namespace Orbic {
namespace Testing {
class ConferenceDriver;
}

namespace Controllers {
class CommunicationSession;

// The classifications of the service's calls, one row each (display role: its name; role 350: true for the
// current one).
class CallClassificationsModel : public QStringListModel
{
    Q_OBJECT

public:
    enum { CurrentRole = 350 };
    explicit CallClassificationsModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    QString current() const { return m_current; }
    // Marks the named row as the current one (dataChanged over all rows when it changes).
    void setCurrent(const QString& name);

private:
    QString m_current;
};

// The call security levels of the service and the current level of the calls.
class SecurityClassificationController : public QObject
{
    Q_OBJECT

public:
    explicit SecurityClassificationController(QObject* parent = nullptr);
    ~SecurityClassificationController() override;

    QStringListModel* getCallClassificationsModel() const { return m_model; }
    // Asked by a session: the server accepts the level (the model marks it current, the session takes it) or
    // refuses it (classificationRefused; nothing changes).
    void requestClassification(Orbic::Controllers::CommunicationSession* session, const QString& name);

signals:
    void classificationRefused(const QString& name);

private:
    friend class Orbic::Testing::ConferenceDriver;
    CallClassificationsModel* m_model;
    QStringList m_refused;
};

} // namespace Controllers
} // namespace Orbic
