/*
 * Lets the user pick the location and time zone to publish: either the automatic one given through
 * locationsReceived, or a typed region with a time zone from the list. loadSettings must run
 * before each showing. It restores the last manual choice from user settings, builds the time zone
 * list and starts a one-minute clock that keeps the shown local times current. setLocation stores
 * the manual choice and emits it, and clearLocation emits an empty location. Both, like the title
 * bar's close, reset the controls, hide the window and stop the clock.
 */
#include "location_publish.h"
#include "Dialogs/time_zone_list.h"

#include "ui_location_publish.h"

#include "Utils/logging.h"
#include "Utils/string_helper.h"

#include <Orbic/Settings.h>

#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QLayout>
#include <QRegExp>
#include <QStandardItemModel>
#include <QTimer>

namespace Dialogs {

namespace {

const char* const KDontAskAgainKey = "presence/location_publish/dontAskAgain";
const char* const KLastReceivedIpKey = "presence/location_publish/last_received_ip_address";
const char* const KManuallyPublishedKey = "presence/location_publish/manually_published";
const char* const KLastManualLocationKey = "presence/location_publish/last_published_manual_location";
const char* const KLastTimezoneKey = "presence/location_publish/last_published_timezone";
// One minute in milliseconds, the step of the shown clock times.
const int KClockInterval = 60000;

// Each call opens the user settings anew; nothing is cached in the dialog.
QVariant stored(const char* key, const QVariant& defaultValue)
{
    return Orbic::Settings(Orbic::Settings::UserSettings).value(QLatin1String(key), defaultValue);
}

void store(const char* key, const QVariant& value)
{
    Orbic::Settings(Orbic::Settings::UserSettings).setValue(QLatin1String(key), value);
}

} // namespace

LocationPublish::LocationPublish(QWidget* parent)
    : Widgets::Window(parent, false, false)
    , m_ui(new Ui::LocationPublishDialog)
    , m_clock(new QTimer(this))
{
    m_ui->setupUi(this);
    setCanMaximize(false);
    setResizable(false);
    // The list is read once here; fillTimeZoneList reuses it on every rebuild.
    loadTimeZoneFile();
    m_clock->setInterval(KClockInterval);
    // The box shows the opposite of the stored "don't ask again" flag, which is off by default.
    m_ui->alwaysAskCheckbox->setChecked(!stored(KDontAskAgainKey, false).toBool());
    m_ui->setLocationButton->setFocus();
    if (layout())
        resize(layout()->sizeHint());
    else
        APP_LOG(3) << "Layout is NULL";

    CONNECT4(m_ui->setLocationButton, SIGNAL(clicked()), this, SLOT(setLocation()));
    CONNECT4(m_ui->clearLocationButton, SIGNAL(clicked()), this, SLOT(clearLocation()));
    CONNECT4(m_ui->regionEdit, SIGNAL(textChanged(QString)), this, SLOT(locationTextChanged()));
    CONNECT4(m_ui->timeComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(timezoneIndexChanged()));
    CONNECT4(m_ui->autoLocation, SIGNAL(clicked()), this, SLOT(updateUi()));
    CONNECT4(m_ui->dstCheckBox, SIGNAL(clicked()), this, SLOT(updateUi()));
    CONNECT4(m_ui->manualLocation, SIGNAL(clicked()), this, SLOT(updateUi()));
    // The clock is started by loadSettings and stopped by resetAndHide.
    CONNECT4(m_clock, SIGNAL(timeout()), this, SLOT(updateTimeRelatedText()));
}

LocationPublish::~LocationPublish() = default;

void LocationPublish::loadTimeZoneFile()
{
    QFile file(QStringLiteral(":/location_data/timezone.csv"));
    // Without the file, the time zone list holds only the suggestions.
    if (!file.open(QIODevice::ReadOnly)) {
        APP_LOG(3) << "The time zone list cannot be read";
        return;
    }
    m_timeZones = TimeZoneList::parse(file.readAll());
}

void LocationPublish::fillTimeZoneList()
{
    QStringList suggested;
    suggested << tr("No Time") << tr("Suggested times");

    const QDateTime now = QDateTime::currentDateTime();
    const int seconds = now.offsetFromUtc();
    // The sign comes from the seconds, and the hours and minutes from their absolute value. For
    // example, -19800 seconds gives 330 minutes and "(UTC-05:30)".
    const int minutes = qAbs(seconds) / 60;
    const QString computer = QStringLiteral("(UTC%1%2:%3)")
                                 .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                 .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                 .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    suggested << computer + tr(" (Computer time)");
    // The automatic and last used rows appear only when such a zone is known, so the row of the
    // last used zone varies.
    if (!m_automaticLocation.timeZone.isEmpty())
        suggested << QStringLiteral("(UTC%1)").arg(m_automaticLocation.timeZone) + tr(" (Automatic time)");
    const QString lastTimezone = stored(KLastTimezoneKey, QString()).toString();
    int lastUsedRow = -1;
    if (!lastTimezone.isEmpty()) {
        suggested << QStringLiteral("(UTC%1)").arg(lastTimezone) + tr(" (Last used)");
        lastUsedRow = suggested.size() - 1;
    }

    // Blocks currentIndexChanged while the list is rebuilt, so timezoneIndexChanged does not
    // switch to manual location; that is why the DST box is set by hand at the end.
    const QSignalBlocker blocker(m_ui->timeComboBox);
    auto* model = new QStandardItemModel(m_ui->timeComboBox);
    for (const QString& text : qAsConst(suggested))
        model->appendRow(new QStandardItem(text));
    for (const QString& text : qAsConst(m_timeZones))
        model->appendRow(new QStandardItem(text));
    // "Suggested times" only heads the suggestions.
    QStandardItem* heading = model->item(1);
    QFont italic = heading->font();
    italic.setItalic(true);
    heading->setFont(italic);
    heading->setFlags(heading->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    m_ui->timeComboBox->setModel(model);
    // Separators after "No Time" and after the suggestions: the rows after each move down by one.
    m_ui->timeComboBox->insertSeparator(suggested.size());
    m_ui->timeComboBox->insertSeparator(1);
    if (lastUsedRow >= 0)
        ++lastUsedRow;

    int current = 0;
    // The last used zone is preselected only when the last publish was manual; otherwise "No Time"
    // at row 0 is selected.
    if (stored(KManuallyPublishedKey, false).toBool() && lastUsedRow >= 0)
        current = lastUsedRow;
    m_ui->timeComboBox->setCurrentIndex(current);
    m_ui->dstCheckBox->setEnabled(current > 0);
}

QString LocationPublish::utcOffsetOfEntry(const QString& entry)
{
    return TimeZoneList::utcOffsetOfEntry(entry);
}

QString LocationPublish::simplifiedText() const
{
    return m_ui->regionEdit->text().simplified();
}

Orbic::Utils::Location::Info LocationPublish::getManualLocationInfo() const
{
    Orbic::Utils::Location::Info info;
    info.manualLocation = simplifiedText();
    const QString entry = m_ui->timeComboBox->currentText();
    // Row 0 is "No Time", which publishes no time zone.
    if (m_ui->timeComboBox->currentIndex() != 0 && !entry.isEmpty()) {
        info.timeZone = utcOffsetOfEntry(entry);
        if (m_ui->dstCheckBox->isEnabled() && m_ui->dstCheckBox->isChecked()) {
            // Daylight saving time: the zone moves one hour forward.
            QRegExp hours(QStringLiteral("(([+|-]{1})[\\d]{2})(:[\\d]{2})"));
            if (!hours.exactMatch(info.timeZone))
                APP_LOG(4) << "hours.exactMatch( timeZone )" << " failed";
            bool ok = false;
            const int value = hours.cap(1).toInt(&ok);
            if (!ok)
                APP_LOG(4) << "ok" << " failed";
            // Adds one hour and keeps the sign and the minutes: "+05:30" becomes "+06:30", and
            // "-05:00" becomes "-04:00".
            info.timeZone = hours.cap(2) + QStringLiteral("%1").arg(qAbs(value + 1), 2, 10, QLatin1Char('0'))
                + hours.cap(3);
        }
    }
    return info;
}

QString LocationPublish::locationDisplayText(const Orbic::Utils::Location::Info& location)
{
    if (!location.manualLocation.isEmpty())
        return location.manualLocation;
    // For the United States the state stands beside the city, elsewhere the country, as in
    // "Austin, Texas" or "Lyon, France". Only the city shows when that part is empty, and a typed
    // location wins over both.
    const QString other = location.country.compare(QLatin1String("UNITED STATES"), Qt::CaseInsensitive) == 0
        ? location.state
        : location.country;
    return other.isEmpty() ? location.city : location.city + QStringLiteral(", ") + other;
}

QString LocationPublish::timeText(const Orbic::Utils::Location::Info& location) const
{
    // No time zone gives no time.
    if (location.timeZone.isEmpty())
        return QString();
    return Utils::StringHelper::timeToString(Utils::StringHelper::dateTimeAtUtcOffset(location.timeZone).time());
}

void LocationPublish::updateTimeRelatedText()
{
    // The first line follows the chosen option, while the automatic option's label always shows
    // the automatic location.
    const Orbic::Utils::Location::Info location =
        m_ui->autoLocation->isChecked() ? m_automaticLocation : getManualLocationInfo();
    m_ui->locationToPublish->setText(
        tr("Location to be published: %1  %2").arg(locationDisplayText(location), timeText(location)));
    m_ui->autoLocation->setText(tr("Use automatic location: %1  %2")
                                    .arg(locationDisplayText(m_automaticLocation), timeText(m_automaticLocation)));
}

void LocationPublish::updateUi()
{
    // Set is disabled only when manual is chosen with no text and no time zone; the automatic
    // option can always be published.
    const bool nothing = m_ui->manualLocation->isChecked() && simplifiedText().isEmpty()
        && m_ui->timeComboBox->currentIndex() == 0;
    m_ui->setLocationButton->setEnabled(!nothing);
    updateTimeRelatedText();
}

void LocationPublish::locationTextChanged()
{
    // Typing switches to manual location; emptying the text does not switch back.
    if (!m_ui->manualLocation->isChecked() && !simplifiedText().isEmpty())
        m_ui->manualLocation->setChecked(true);
    updateUi();
}

void LocationPublish::timezoneIndexChanged()
{
    const int row = m_ui->timeComboBox->currentIndex();
    // DST applies only to a real zone, not to "No Time".
    m_ui->dstCheckBox->setEnabled(row > 0);
    if (!m_ui->manualLocation->isChecked() && row > 0)
        m_ui->manualLocation->setChecked(true);
    updateUi();
}

void LocationPublish::locationsReceived(Orbic::Utils::Location::Info automatic, Orbic::Utils::Location::Info manual)
{
    m_automaticLocation = automatic;
    if (!manual.manualLocation.isEmpty()) {
        m_ui->manualLocation->setChecked(true);
        // When the text differs, setText fires textChanged, which runs updateUi as well.
        m_ui->regionEdit->setText(manual.manualLocation);
    } else {
        m_ui->autoLocation->setChecked(true);
    }
    updateUi();
}

void LocationPublish::loadSettings()
{
    m_ui->alwaysAskCheckbox->setChecked(!stored(KDontAskAgainKey, false).toBool());
    // A previous manual publish restores its text here, and the list rebuilt below selects its
    // zone.
    if (stored(KManuallyPublishedKey, false).toBool()) {
        m_ui->manualLocation->setChecked(true);
        m_ui->regionEdit->setText(stored(KLastManualLocationKey, QString()).toString());
    }
    fillTimeZoneList();
    updateUi();
    m_clock->start();
}

bool LocationPublish::isClockRunning() const
{
    return m_clock->isActive();
}

void LocationPublish::setLocation()
{
    const bool manual = m_ui->manualLocation->isChecked();
    const Orbic::Utils::Location::Info info = manual ? getManualLocationInfo() : m_automaticLocation;
    if (manual) {
        store(KLastManualLocationKey, simplifiedText());
        // The zone is kept without the daylight-saving hour.
        store(KLastTimezoneKey, m_ui->timeComboBox->currentIndex() != 0
                                    ? utcOffsetOfEntry(m_ui->timeComboBox->currentText())
                                    : QString());
    }
    // The automatic location's IP address is stored with every publish, manual or not.
    store(KLastReceivedIpKey, m_automaticLocation.ipAddress);
    store(KManuallyPublishedKey, manual);
    emitLocation(info, true);
}

void LocationPublish::clearLocation()
{
    emitLocation(Orbic::Utils::Location::Info(), false);
}

void LocationPublish::emitLocation(const Orbic::Utils::Location::Info& info, bool accepted)
{
    // The second argument is true when the "always ask" box is cleared.
    emit locationChanged(info, !m_ui->alwaysAskCheckbox->isChecked(), accepted);
    resetAndHide();
}

void LocationPublish::resetAndHide()
{
    m_ui->dstCheckBox->setChecked(false);
    m_ui->autoLocation->setChecked(true);
    m_ui->regionEdit->clear();
    // Going back to row 0 fires timezoneIndexChanged, which disables the DST box again.
    m_ui->timeComboBox->setCurrentIndex(0);
    hide();
    m_clock->stop();
}

bool LocationPublish::canClose()
{
    // The title bar's close only hides the dialog, and publishes nothing.
    resetAndHide();
    return false;
}

void LocationPublish::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The list is rebuilt so its labels are translated, which also sets its selection as
        // loadSettings would.
        fillTimeZoneList();
        updateUi();
        m_ui->retranslateUi(this);
        // The form's texts are samples: the location lines are written again in the new language.
        updateTimeRelatedText();
    }
    Widgets::Window::changeEvent(event);
}

} // namespace Dialogs
