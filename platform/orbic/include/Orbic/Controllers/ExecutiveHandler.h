#pragma once

#include <Orbic/Contacts/ContactPtr.h>

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>

namespace Orbic {
namespace Testing {
class Driver;
}

namespace Controllers {

// The executive and assistant service: whom the user places calls for, and how calls placed by an executive's
// assistant are announced (the name and number modes per executive: "Originator", "Executive", ...).
class ExecutiveHandler : public QObject
{
    Q_OBJECT

public:
    explicit ExecutiveHandler(QObject* parent = nullptr);
    ~ExecutiveHandler() override;

    // The executive the user's next call is placed for; null when none.
    Orbic::Contacts::IContact* getExecutiveCallContact() const { return m_executiveCallContact.Ptr(); }
    void setExecutiveCallContact(Orbic::Contacts::IContact* contact);
    // How an executive wants the name and the number of calls placed for them shown ("Executive" when not set).
    QString getNameMode(int contactId) const;
    QString getNumberMode(int contactId) const;

signals:
    void executiveCallContactChanged();

private:
    friend class Orbic::Testing::Driver;
    Orbic::Contacts::ContactPtr m_executiveCallContact;
    QHash<int, QPair<QString, QString>> m_modes; // contact id -> (name mode, number mode)
};

} // namespace Controllers
} // namespace Orbic
