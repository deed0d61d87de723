#pragma once

#include <QSortFilterProxyModel>

namespace Models {

// The call buttons under the dial pad: of the actions an actions provider offers for the dialled number, the three
// ways to place a call, Video Call, Call and Call from Phone in that order, with the default one (Call, or the only
// one) marked; the dial pad draws the default as its wide middle button. Rows and marks follow the provider.
class DialpadButtonsModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // The source's role of a row's Orbic::Actions::Action, and the default mark.
    static constexpr int ActionRole = 333;
    static constexpr int IsDefaultActionRole = 334;

    explicit DialpadButtonsModel(QObject* parent);
    ~DialpadButtonsModel() override;

    void setSourceModel(QAbstractItemModel* sourceModel) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // The action id of a source row; 0 without an action.
    int actionIdOf(const QModelIndex& sourceIndex) const;
    // How many source rows are call buttons: the order depends on the whole set, not on the rows the proxy shows
    // at the moment of a comparison.
    int buttonCount() const;
    void followSource();

    QList<QMetaObject::Connection> m_SourceConnections;
};

} // namespace Models
