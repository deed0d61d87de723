#pragma once

// Which parts a session gets and which actions it offers (the data file's "sessionParts" and "offeredActions",
// overridden by the driver), and the session parts that have no public class. Private to the library.

#include <Orbic/Actions/Action.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace Orbic {
namespace Actions {
class Provider;
}

namespace Sessions {
class SessionManagerBase;

// Hears that the user's preferences changed.
class PreferencesListener : public QObject
{
    Q_OBJECT

public:
    explicit PreferencesListener(QObject* parent = nullptr);
    ~PreferencesListener() override;

public slots:
    void preferencesChanged();
};

// What the history timeline of the main window shows: the session's history model.
class HistoryTimelineSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)

public:
    explicit HistoryTimelineSource(QObject* parent = nullptr);
    ~HistoryTimelineSource() override;

    QAbstractItemModel* model() const { return m_model; }

private:
    QAbstractItemModel* m_model;
};

} // namespace Sessions

namespace Detail {

// Makes the session's service state (servicestatus.cpp): call logs, directory and Outlook state, the error-info
// handler, and the problems of the signed-in account.
void createServiceStatus(Orbic::Sessions::SessionManagerBase* session);

// The names of the parts a session may have.
QStringList sessionPartNames();
// Whether sessions made from now on have the part.
bool sessionPartPresent(const QString& name);
// False for an unknown name.
bool setSessionPartOverride(const QString& name, bool present);
// The action ids sessions offer (valid ids only, without repeats).
QList<Orbic::Actions::Action::Id> offeredActions();
void setOfferedActionsOverride(const QList<int>& ids);
// Forgets the driver's choices of parts and offered actions.
void resetSessionPartOverrides();

// The providers alive now.
QList<Orbic::Actions::Provider*> liveProviders();

} // namespace Detail
} // namespace Orbic
