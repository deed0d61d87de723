#pragma once

#include <Orbic/Models/Helper.h>

#include <QSortFilterProxyModel>

namespace Orbic {
namespace Models {

// The monitored lines of the busy-lamp field in name order: by first name, then last name, or the other way round;
// a line without these names goes by its general name.
class BlfContactsSort : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    BlfContactsSort(Orbic::Models::Helper::PrimarySortField field, QObject* parent = nullptr);
    ~BlfContactsSort() override;

    Orbic::Models::Helper::PrimarySortField primarySortField() const { return m_field; }
    void changePrimarySortField(Orbic::Models::Helper::PrimarySortField field);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    Orbic::Models::Helper::PrimarySortField m_field;
};

} // namespace Models
} // namespace Orbic
