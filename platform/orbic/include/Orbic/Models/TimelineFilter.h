#pragma once

#include <QSortFilterProxyModel>

namespace Orbic {
namespace Models {

// The history rows of one kind, as the history tabs choose them.
class TimelineFilter : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int type READ type NOTIFY typeChanged)

public:
    enum Type { Chat = 0, Calls = 1, VoiceMails = 2 };
    Q_ENUM(Type)

    explicit TimelineFilter(QObject* parent = nullptr);
    ~TimelineFilter() override;

    int type() const { return m_type; }
    // Shows only the entries of the type (an unknown type shows nothing).
    void resetFilter(int type);

signals:
    void typeChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_type = Calls;
};

} // namespace Models
} // namespace Orbic
