#pragma once

#include <Orbic/Models/Helper.h>

#include <QSortFilterProxyModel>

namespace Orbic {
namespace Models {

// The participants of a session in name order: the user's own participant first, then by first name and last name,
// or the other way round; a participant without these names goes by its general name, then by its id.
class CommsSessionParticipantsSort : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CommsSessionParticipantsSort(QObject* parent = nullptr);
    ~CommsSessionParticipantsSort() override;

    Orbic::Models::Helper::PrimarySortField primarySortField() const { return m_field; }
    void changePrimarySortField(Orbic::Models::Helper::PrimarySortField field);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    Orbic::Models::Helper::PrimarySortField m_field;
};

} // namespace Models
} // namespace Orbic
