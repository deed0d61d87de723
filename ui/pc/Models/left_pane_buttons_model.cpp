/*
 * Builds the list of left-pane view buttons from the configuration and decides which view opens
 * first. The constructor runs fillButtons, which keeps the buttons the configuration allows and
 * orders them by position. It then runs chooseStartView, which picks the start view from the name
 * stored in user settings, the configured default or the first row. Both steps need a
 * configuration and are skipped without one. The scene reads rows through data and writes the
 * current view through lastActiveView, and the destructor stores that view's name for the next
 * start.
 */
#include "left_pane_buttons_model.h"

#include <Orbic/Configuration/Config.h>
#include <Orbic/Settings.h>

#include <algorithm>

namespace Models {

namespace {

// User-settings key shared by the destructor, which writes the last view's name, and
// chooseStartView, which reads it back.
const QString KLeftPaneKey = QStringLiteral("mainWindow/leftpane");

// One possible button: its type, the name stored in settings and compared with the configured
// default, and the configuration id that holds its position.
struct ButtonSpec
{
    int type;
    const char* name;
    int positionId;
};

// In the order the rows are built; the position counter follows this order.
const ButtonSpec KButtons[] = {
    {LeftPaneButtonsModel::ContactsButton, "contacts", 18},
    {LeftPaneButtonsModel::RoomsButton, "rooms", 19},
    {LeftPaneButtonsModel::HistoryButton, "history", 20},
    {LeftPaneButtonsModel::DialpadButton, "dialpad", 21},
    {LeftPaneButtonsModel::DirectoryButton, "directory", 22},
    {LeftPaneButtonsModel::WebButton, "web-button", 23},
    {LeftPaneButtonsModel::SettingsButton, "settings-button", 24},
};

} // namespace

LeftPaneButtonsModel::LeftPaneButtonsModel(const Orbic::Configuration::Config* config, QObject* parent)
    : QAbstractListModel(parent)
    , m_config(config)
{
    if (m_config) {
        fillButtons();
        chooseStartView();
    }
}

LeftPaneButtonsModel::~LeftPaneButtonsModel()
{
    // Stays empty when no row has the last active view's type, for example when the model had no
    // configuration; an empty stored name makes the next start fall back to the configured
    // default.
    QString name;
    for (const Row& row : qAsConst(m_rows)) {
        if (row.type == m_lastActiveView) {
            name = row.name;
            break;
        }
    }
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(KLeftPaneKey, name);
}

void LeftPaneButtonsModel::fillButtons()
{
    // Automatic positions go only to buttons whose configured position is 0, counting from 1 in
    // table order, and hidden buttons use none. Example with only these shown: contacts 0, history
    // 0, dialpad 2 gives contacts 1, history 2, dialpad 2.
    int next = 1;
    for (const ButtonSpec& button : KButtons) {
        bool exists = true;
        switch (button.type) {
        case RoomsButton:
            // 85 is only consulted when 84 does not already allow the rooms.
            exists = m_config->value(84).toBool() || m_config->value(85).toBool();
            break;
        case DirectoryButton:
            exists = m_config->value(180).toBool();
            break;
        case WebButton:
            exists = m_config->value(455).toBool();
            break;
        default:
            break;
        }
        if (!exists)
            continue;
        int position = m_config->value(button.positionId).toInt();
        if (position == 0)
            position = next++;
        m_rows.append({button.type, position, QString::fromLatin1(button.name)});
    }
    // Stable, so buttons sharing a position keep table order, as history before dialpad in the
    // example above.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row& a, const Row& b) { return a.position < b.position; });
}

void LeftPaneButtonsModel::chooseStartView()
{
    // Order of preference is stored name, then configured default (id 17), then first row; a name
    // counts only if a row carries it.
    const QString defaultName = getConfDefaultButtonAsString();
    QString chosen = Orbic::Settings(Orbic::Settings::UserSettings).value(KLeftPaneKey, QString()).toString();
    if (chosen.isEmpty())
        chosen = defaultName;

    auto hasRow = [this](const QString& name) {
        return std::any_of(m_rows.cbegin(), m_rows.cend(), [&name](const Row& row) { return row.name == name; });
    };
    if (!hasRow(chosen))
        chosen = m_rows.isEmpty() ? QString() : m_rows.first().name;

    // Without project rooms the rooms view may not be the first one the user sees.
    if (!chosen.isEmpty() && confNameToButtonType(chosen) == RoomsButton && !m_config->value(85).toBool()) {
        // A rooms choice moves to the default when that has a row and differs, else to the first
        // other row; when rooms is the only row it stays.
        if (hasRow(defaultName) && defaultName != chosen) {
            chosen = defaultName;
        } else {
            for (const Row& row : qAsConst(m_rows)) {
                if (row.name != chosen) {
                    chosen = row.name;
                    break;
                }
            }
        }
    }
    // An empty name, possible only without rows, maps to ContactsButton through the fallback of
    // confNameToButtonType.
    m_lastActiveView = confNameToButtonType(chosen);
}

int LeftPaneButtonsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant LeftPaneButtonsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return imageBase(row.type);
    case Qt::ToolTipRole:
        return getToolTip(static_cast<LeftPaneButtonType>(row.type));
    case ButtonTypeRole:
        return row.type;
    case PositionRole:
        return row.position;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> LeftPaneButtonsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ButtonTypeRole, QByteArrayLiteral("buttonType"));
    return names;
}

// A resource path without file extension per button type; unknown types give an empty string.
QString LeftPaneButtonsModel::imageBase(int type)
{
    switch (type) {
    case ContactsButton:
        return QStringLiteral("qrc:/windows/MainWindow/lp_contacts");
    case RoomsButton:
        return QStringLiteral("qrc:/windows/MainWindow/lp_ownroom");
    case HistoryButton:
        return QStringLiteral("qrc:/windows/MainWindow/lp_history");
    case DialpadButton:
        return QStringLiteral("qrc:/windows/MainWindow/lp_dialpad");
    case DirectoryButton:
        return QStringLiteral("qrc:/windows/MainWindow/lp_directory");
    case WebButton:
        return QStringLiteral("qrc:/windows/MainWindow/lp_extapp");
    case SettingsButton:
        return QStringLiteral("qrc:/windows/MainWindow/lp_callsettings");
    default:
        return QString();
    }
}

QString LeftPaneButtonsModel::getToolTip(LeftPaneButtonType button) const
{
    // The rooms and web buttons build their own tool tips in the scene.
    switch (button) {
    case ContactsButton:
        return tr("Contacts");
    case HistoryButton:
        return tr("Communication History");
    case DialpadButton:
        return tr("Dialpad");
    case DirectoryButton:
        return tr("Directory");
    case SettingsButton:
        return tr("Preferences");
    default:
        return QString();
    }
}

QString LeftPaneButtonsModel::getConfDefaultButtonAsString() const
{
    return m_config ? m_config->value(17).toString() : QString();
}

int LeftPaneButtonsModel::confNameToButtonType(QString configName) const
{
    // Searches the shown rows only, so the name of a hidden button, or an unknown or empty name,
    // yields ContactsButton.
    for (const Row& row : m_rows) {
        if (row.name == configName)
            return row.type;
    }
    return ContactsButton;
}

int LeftPaneButtonsModel::lastActiveView() const
{
    return m_lastActiveView;
}

// Only stored, with no signal; the destructor turns it into a name for the user settings.
void LeftPaneButtonsModel::setLastActiveView(int view)
{
    m_lastActiveView = view;
}

} // namespace Models
