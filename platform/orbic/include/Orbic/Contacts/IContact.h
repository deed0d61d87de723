#pragma once

#include <Orbic/Utils/SharedPointer.h>

#include <QObject>
#include <QString>

namespace Orbic {
namespace Contacts {

// A contact of the contact store. The statics decide whether names sort by their furigana (reading aid), which is
// the case for a Japanese user interface.
class IContact : public QObject, public Orbic::Utils::DestructionObserver
{
    Q_OBJECT

public:
    ~IContact() override;

    // Sets the user-interface language the furigana ordering follows ("ja..." selects it).
    static void initializeFuriganaSelected(const QString& language);
    // Re-reads the active language ("settings/language/active" of the application store) and re-decides.
    static void updateFuriganaSelected();
    static bool isFuriganaSelected();

protected:
    explicit IContact(QObject* parent = nullptr);
};

} // namespace Contacts
} // namespace Orbic
