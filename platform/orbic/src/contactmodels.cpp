#include <Orbic/Contacts/Contacts.h>
#include <Orbic/Contacts/IContact.h>
#include <Orbic/Contacts/IGroup.h>
#include <Orbic/Models/Groups.h>
#include <Orbic/Models/SelectionHandler.h>
#include <Orbic/Presence/PresenceData.h>

#include "contactsupport.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

namespace Orbic {

namespace Detail {

ContactListModel::ContactListModel(Contacts::Contacts* store, std::function<bool(const Contacts::IContact*)> accepts,
                                   QObject* parent)
    : RowListModel(parent)
    , m_store(store)
    , m_accepts(std::move(accepts))
{
    if (store)
        connect(store, &Contacts::Contacts::contactListChanged, this, &ContactListModel::rebuild);
    rebuild();
}

ContactListModel::~ContactListModel() = default;

int ContactListModel::objectRole() const
{
    return Models::ContactRole;
}

QString ContactListModel::displayText(const Row& row) const
{
    const auto* contact = qobject_cast<const Contacts::IContact*>(row.object.data());
    return contact ? contact->getName() : QString();
}

void ContactListModel::rebuild()
{
    QList<Row> rows;
    if (m_store) {
        for (Contacts::IContact* contact : m_store->groupMembers(Contacts::IGroup::KMyContactsId)) {
            if (!m_accepts(contact))
                continue;
            Row row;
            row.key = QString::number(contact->getId());
            row.kind = Models::ItemKind::Contact;
            row.object = contact;
            rows.append(row);
        }
    }
    sync(rows);
    refreshAll();
}

PresenceRequestListModel::PresenceRequestListModel(Contacts::Contacts* store, QObject* parent)
    : RowListModel(parent)
    , m_store(store)
{
    if (store)
        connect(store, &Contacts::Contacts::presenceRequestsChanged, this, &PresenceRequestListModel::rebuild);
    rebuild();
}

PresenceRequestListModel::~PresenceRequestListModel() = default;

int PresenceRequestListModel::objectRole() const
{
    return Models::ContactRole;
}

QString PresenceRequestListModel::displayText(const Row& row) const
{
    const auto* contact = qobject_cast<const Contacts::IContact*>(row.object.data());
    return contact ? contact->getName() : QString();
}

void PresenceRequestListModel::rebuild()
{
    QList<Row> rows;
    if (m_store) {
        for (Contacts::IContact* contact : m_store->presenceRequests()) {
            // Requesters have no id of their own: the object tells them apart.
            Row row;
            row.key = QString::number(reinterpret_cast<quintptr>(contact), 16);
            row.kind = Models::ItemKind::Contact;
            row.object = contact;
            rows.append(row);
            connect(contact, &Contacts::IContact::nameChanged, this, &PresenceRequestListModel::requesterChanged,
                    Qt::UniqueConnection);
        }
    }
    sync(rows);
}

void PresenceRequestListModel::requesterChanged()
{
    const QObject* changed = sender();
    for (int row = 0; row < rows().size(); ++row) {
        if (rows().at(row).object == changed) {
            emit dataChanged(index(row, 0), index(row, 0), {Qt::DisplayRole});
            return;
        }
    }
}

void applyContactPresence(Contacts::IContact* contact, const QJsonObject& description)
{
    Presence::PresenceData* presence = contact ? contact->getPresence() : nullptr;
    if (!presence)
        return;
    if (description.contains(QStringLiteral("presence")))
        presence->setInternalPresence(description.value(QStringLiteral("presence")).toInt());
    if (description.contains(QStringLiteral("statusText")))
        presence->setStatusText(description.value(QStringLiteral("statusText")).toString());
    if (description.contains(QStringLiteral("manual")))
        presence->setManual(description.value(QStringLiteral("manual")).toBool());
    if (description.contains(QStringLiteral("devices")))
        presence->setDevices(description.value(QStringLiteral("devices")).toArray().toVariantList());
    if (description.contains(QStringLiteral("location"))) {
        const QJsonObject place = description.value(QStringLiteral("location")).toObject();
        Utils::Location::Info info;
        info.timeZone = place.value(QStringLiteral("timeZone")).toString();
        info.manualLocation = place.value(QStringLiteral("manualLocation")).toString();
        info.city = place.value(QStringLiteral("city")).toString();
        info.country = place.value(QStringLiteral("country")).toString();
        info.state = place.value(QStringLiteral("state")).toString();
        presence->applyLocation(info);
    }
    const QString avatar = description.value(QStringLiteral("avatar")).toString();
    if (avatar == QLatin1String("initials") && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        presence->setAvatar(initialsPicture(contact->getName(), contact->getId()));
}

QImage initialsPicture(const QString& name, int id)
{
    QString initials;
    for (const QString& part : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (initials.size() < 2 && part.at(0).isLetter())
            initials.append(part.at(0).toUpper());
    }
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((id * 47) % 360, 120, 200));
    painter.drawEllipse(QRectF(0, 0, 96, 96));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(38);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 96, 96), Qt::AlignCenter, initials);
    return image;
}

} // namespace Detail

namespace Models {

// --- Groups ------------------------------------------------------------------------------------------------------

Groups::Groups(Contacts::Contacts* store, QObject* parent)
    : RowListModel(parent)
    , m_store(store)
{
    if (store)
        connect(store, &Contacts::Contacts::contactListChanged, this, &Groups::rebuild);
    rebuild();
}

Groups::~Groups() = default;

void Groups::setFilter(int filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    rebuild();
}

int Groups::objectRole() const
{
    return ContactRole;
}

QString Groups::displayText(const Row& row) const
{
    if (row.kind == ItemKind::Header) {
        const auto* group = qobject_cast<const Contacts::IGroup*>(row.object.data());
        return group ? group->getName() : QString();
    }
    const auto* contact = qobject_cast<const Contacts::IContact*>(row.object.data());
    return contact ? contact->getName() : QString();
}

void Groups::rebuild()
{
    QList<Row> rows;
    if (m_store) {
        for (const Contacts::GroupPtr& group : m_store->getGroups()) {
            QList<Contacts::IContact*> members = m_store->groupMembers(group->getId());
            if (m_filter == FilterOnline) {
                members.erase(std::remove_if(members.begin(), members.end(),
                                             [](const Contacts::IContact* c) {
                                                 return !c->getPresence() || !c->getPresence()->online();
                                             }),
                              members.end());
            }
            // Favorites appear only when there are some.
            if (group->getId() == Contacts::IGroup::KFavoritesId && members.isEmpty())
                continue;
            Row header;
            header.key = QStringLiteral("g:%1").arg(group->getId());
            header.kind = ItemKind::Header;
            header.object = group.Ptr();
            rows.append(header);
            if (!group->isOpen())
                continue;
            for (Contacts::IContact* contact : members) {
                Row row;
                row.key = QStringLiteral("c:%1:%2").arg(group->getId()).arg(contact->getId());
                row.kind = ItemKind::Contact;
                row.object = contact;
                rows.append(row);
            }
        }
    }
    sync(rows);
    refreshAll();
}

// --- SelectionHandler --------------------------------------------------------------------------------------------

SelectionHandler::SelectionHandler(QAbstractItemModel* source, Groups::ItemType kind, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_kind(kind)
{
    setDynamicSortFilter(true);
    setSourceModel(source);
    // The active-communications model asks for its newest session to be selected through this model.
    if (source && source->metaObject()->indexOfSignal("selectActiveSession()") >= 0)
        connect(source, SIGNAL(selectActiveSession()), this, SIGNAL(selectActiveSession()));
}

SelectionHandler::~SelectionHandler() = default;

void SelectionHandler::setSelectionModel(QItemSelectionModel* selectionModel)
{
    m_selectionModel = selectionModel;
}

bool SelectionHandler::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(ItemTypeRole).toInt() == m_kind;
}

} // namespace Models
} // namespace Orbic
