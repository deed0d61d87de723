#pragma once

#include <Orbic/Models/Groups.h>

#include <QItemSelectionModel>
#include <QPointer>
#include <QSortFilterProxyModel>

namespace Orbic {
namespace Models {

// A view on a list that keeps the rows of one item kind (role 311), in the source's order. The program keeps its
// selection over this model; the model asks the program to select the session that just became active
// (selectActiveSession()), e.g. when a call is answered.
class SelectionHandler : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    SelectionHandler(QAbstractItemModel* source, Orbic::Models::Groups::ItemType kind, QObject* parent = nullptr);
    ~SelectionHandler() override;

    void setSelectionModel(QItemSelectionModel* selectionModel);
    QItemSelectionModel* selectionModel() const { return m_selectionModel; }
    Orbic::Models::Groups::ItemType kind() const { return m_kind; }

signals:
    void selectActiveSession();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    Orbic::Models::Groups::ItemType m_kind;
    QPointer<QItemSelectionModel> m_selectionModel;
};

} // namespace Models
} // namespace Orbic
