#pragma once

#include <QList>
#include <QSortFilterProxyModel>

namespace QML {

// The contact card's fields in their fixed order: names first (last name before first name when names go by their
// furigana), then title, department, group and location, the phones, the address, the addresses for messages, the
// conference details and the web addresses.
class FieldProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FieldProxyModel(QObject* parent);
    ~FieldProxyModel() override;

    // Builds the order anew (for the language in effect) and sorts by it.
    void setFieldOrder();
    QList<int> fieldOrder() const { return m_fieldOrder; }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QList<int> m_fieldOrder;
};

} // namespace QML
