#pragma once

#include <Orbic/Actions/Action.h>
#include <Orbic/Contacts/ContactPtr.h>
#include <Orbic/Contacts/Properties.h>

#include <QList>
#include <QObject>

namespace Orbic {
namespace Controllers {

// Calls asked for by another messaging program of the desktop.
class LyncController : public QObject
{
    Q_OBJECT

public:
    explicit LyncController(QObject* parent = nullptr);
    ~LyncController() override;

    // The kind of call the other program's requests start (the last SetCallActionType).
    Orbic::Actions::Action::Id callActionType() const { return m_callActionType; }

public slots:
    // Recorded with the id.
    void SetCallActionType(Orbic::Actions::Action::Id type);

signals:
    void CreateCall(QList<Orbic::Contacts::ContactPtr> contacts, Orbic::Contacts::Properties::Key key,
                    Orbic::Actions::Action::Id type);

private:
    Orbic::Actions::Action::Id m_callActionType = Orbic::Actions::Action::Call;
};

} // namespace Controllers
} // namespace Orbic
