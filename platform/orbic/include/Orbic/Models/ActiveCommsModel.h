#pragma once

#include <Orbic/Models/RowListModel.h>

#include <QPointer>

namespace Orbic {
namespace Controllers {
class CommsSessionController;
}

namespace Models {

// The active communications of a session, newest first: one row of kind 2 each, the session in role 335.
class ActiveCommsModel : public RowListModel
{
    Q_OBJECT

public:
    explicit ActiveCommsModel(Orbic::Controllers::CommsSessionController* controller, QObject* parent = nullptr);
    ~ActiveCommsModel() override;

signals:
    void selectActiveSession();

protected:
    int objectRole() const override;
    QString displayText(const Row& row) const override;

private:
    void rebuild();

    QPointer<Orbic::Controllers::CommsSessionController> m_controller;
};

} // namespace Models
} // namespace Orbic
