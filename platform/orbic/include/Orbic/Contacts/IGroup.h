#pragma once

#include <Orbic/Actions/Source.h>
#include <Orbic/Utils/SharedPointer.h>

#include <QObject>
#include <QString>

namespace Orbic {
namespace Models {
class SearchGroups;
}
namespace Contacts {
class Contacts;

// A contact group of the store. Two groups are built in: 16777203 "My Contacts" (every contact) and 16777204
// "Favorites"; the user's own groups have small positive ids and an order value that positions them. A group is
// also a source of actions: its members can be chatted with, called or e-mailed together.
class IGroup : public Orbic::Actions::Source, public Orbic::Utils::DestructionObserver
{
    Q_OBJECT
    Q_PROPERTY(int id READ getId CONSTANT)
    Q_PROPERTY(QString name READ getName WRITE setName NOTIFY qValueChanged)
    Q_PROPERTY(int order READ getOrder NOTIFY qValueChanged)
    Q_PROPERTY(bool open READ isOpen WRITE setOpen NOTIFY qValueChanged)
    // A directory search fills the group right now (search-result groups only).
    Q_PROPERTY(bool searching READ isSearching WRITE setSearching NOTIFY qValueChanged)

public:
    static constexpr int KMyContactsId = 16777203;
    static constexpr int KFavoritesId = 16777204;

    ~IGroup() override;

    int getId() const { return m_id; }
    QString getName() const { return m_name; }
    int getOrder() const { return m_order; }
    bool isOpen() const { return m_open; }
    bool isSearching() const { return m_searching; }
    bool isBuiltIn() const { return m_id == KMyContactsId || m_id == KFavoritesId; }
    // Whether the group has no menu of its own in the lists (the built-in groups).
    bool isSuppressed() const { return isBuiltIn(); }

    QList<Orbic::Actions::ActionData> getActions() const override;
    int getSourceType() const override;

    // The longest name a group may have.
    static constexpr int KMaxNameLength = 256;

public slots:
    // Renames a user's group; an empty or too long name, a name another group has, and the built-in groups are
    // refused (logged).
    void setName(const QString& name);
    void setOpen(bool open);
    void setSearching(bool searching);
    // Moves the group in the user's group order (the built-in groups do not move).
    void moveFirst();
    void moveUp();
    void moveDown();
    void moveLast();

signals:
    // The name, the order or the open state changed.
    void qValueChanged();

private:
    friend class Orbic::Contacts::Contacts;
    friend class Orbic::Models::SearchGroups;
    Orbic::Contacts::Contacts* store() const;
    IGroup(int id, const QString& name, int order, QObject* parent);
    void setOrder(int order);

    int m_id;
    QString m_name;
    int m_order;
    bool m_open = true;
    bool m_searching = false;
    // A group of search results (made by the search-groups model): any non-empty name is taken.
    bool m_searchGroup = false;
};

} // namespace Contacts
} // namespace Orbic
