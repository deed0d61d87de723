#pragma once

#include <Orbic/Utils/SharedPointer.h>

#include <QObject>

namespace Orbic {
namespace Contacts {

// The contact store of a session.
class Contacts : public QObject, public Orbic::Utils::DestructionObserver
{
    Q_OBJECT

public:
    explicit Contacts(QObject* parent = nullptr);
    ~Contacts() override;

    // Whether the store orders names by their furigana.
    bool isFuriganaSelected() const { return m_furiganaSelected; }

public slots:
    // Re-decides the furigana ordering for the active language; furiganaSelectedChanged() follows when it changed.
    void updateFuriganaSelected();

signals:
    void furiganaSelectedChanged();

private:
    bool m_furiganaSelected = false;
};

} // namespace Contacts
} // namespace Orbic
