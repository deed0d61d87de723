/*
 * Builds the history tabs from the configuration and tells the scene which filter to start with.
 * The constructor runs fillTabs only when a configuration is given; without one the model has no
 * rows and the lookups fall back to filter 0. Each row carries the filter value, the position and
 * the name that the stored choice is matched against.
 */
#include "time_line_tabs_model.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Settings.h>

#include <algorithm>

namespace Models {

namespace {

enum FilterType { Chat = 0, Calls = 1, VoiceMail = 2 };

QString imageBase(int filterType)
{
    switch (filterType) {
    case Chat:
        return QStringLiteral("qrc:/windows/MainWindow/History/timeline_chat_tab");
    case Calls:
        return QStringLiteral("qrc:/windows/MainWindow/History/timeline_call_tab");
    case VoiceMail:
        return QStringLiteral("qrc:/windows/MainWindow/History/timeline_vm_tab");
    default:
        return QString();
    }
}

} // namespace

TimeLineTabsModel::TimeLineTabsModel(const Orbic::Configuration::Config* config, QObject* parent)
    : QAbstractListModel(parent)
    , m_config(config)
{
    if (m_config)
        fillTabs();
}

TimeLineTabsModel::~TimeLineTabsModel() = default;

void TimeLineTabsModel::fillTabs()
{
    struct TabSpec
    {
        int filterType;
        const char* name;
        int conditionId; // 0: always there
        int positionId;
    };
    // Calls come first because they have no condition; chat and voice mail need their condition
    // ids to be true.
    static const TabSpec tabs[] = {
        {Calls, "calls", 0, 248},
        {Chat, "chat", 404, 247},
        {VoiceMail, "voicemail", 149, 249},
    };

    // Only tabs whose configured position is 0 take the next number from 1. Example: calls 0, chat
    // 0, voice mail 1 gives calls 1, chat 2, voice mail 1, which the stable sort orders calls,
    // voice mail, chat.
    int next = 1;
    for (const TabSpec& tab : tabs) {
        if (tab.conditionId != 0 && !m_config->value(tab.conditionId).toBool())
            continue;
        int position = m_config->value(tab.positionId).toInt();
        if (position == 0)
            position = next++;
        m_rows.append({tab.filterType, position, QString::fromLatin1(tab.name)});
    }
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row& a, const Row& b) { return a.position < b.position; });
}

int TimeLineTabsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant TimeLineTabsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return imageBase(row.filterType);
    case FilterTypeRole:
        return row.filterType;
    case PositionRole:
        return row.position;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TimeLineTabsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(FilterTypeRole, QByteArrayLiteral("filterType"));
    return names;
}

QString TimeLineTabsModel::getToolTip(int index) const
{
    // Goes through filterTypeAt, so an index out of range gets the first tab's tool tip and an
    // empty model gets the chat text.
    switch (filterTypeAt(index)) {
    case Chat:
        return tr("Chat");
    case Calls:
        return tr("Calls");
    case VoiceMail:
        return tr("VoiceMail");
    default:
        return QString();
    }
}

int TimeLineTabsModel::filterTypeAt(int index) const
{
    if (m_rows.isEmpty())
        return 0;
    if (index >= 0 && index < m_rows.size())
        return m_rows.at(index).filterType;
    return m_rows.first().filterType;
}

int TimeLineTabsModel::startFilterType() const
{
    // The first tab's name is both the settings default and the fallback for a stored name that no
    // longer has a tab; with no rows both searches fail and 0 is returned.
    const QString first = m_rows.isEmpty() ? QString() : m_rows.first().name;
    QString name =
        Orbic::Settings(Orbic::Settings::UserSettings).value(QStringLiteral("timeline/filterFlag"), first).toString();
    auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [&name](const Row& row) { return row.name == name; });
    if (found == m_rows.cend())
        found = std::find_if(m_rows.cbegin(), m_rows.cend(), [&first](const Row& row) { return row.name == first; });
    return found == m_rows.cend() ? 0 : found->filterType;
}

QString TimeLineTabsModel::filterTypeName(int filterType) const
{
    // Returns the first match in sorted order, and an empty name for a filter the configuration
    // hides.
    for (const Row& row : m_rows) {
        if (row.filterType == filterType)
            return row.name;
    }
    return QString();
}

} // namespace Models
