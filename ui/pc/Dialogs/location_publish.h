#pragma once

#include "Widgets/window.h"

#include <Orbic/Utils/Location.h>

#include <QStringList>

#include <memory>

class QTimer;

namespace Ui {
class LocationPublishDialog;
}

namespace Dialogs {

// "My Location": the user publishes the automatically determined location, or a description of the user's own with
// a time zone from the built-in list (one hour forward for daylight saving time), or no location. A close by the
// title bar only hides and resets it.
class LocationPublish : public Widgets::Window
{
    Q_OBJECT

public:
    explicit LocationPublish(QWidget* parent);
    ~LocationPublish() override;

    // Prepares the dialog for showing from the stored choices; starts its clock.
    void loadSettings();

    // The location the manual choices describe (text and zone, with the daylight-saving hour when ticked).
    Orbic::Utils::Location::Info getManualLocationInfo() const;
    // The text that stands for a location: the manual text, else the city with the state (in the United States)
    // or the country.
    static QString locationDisplayText(const Orbic::Utils::Location::Info& location);
    // The offset of a zone entry's text ("+05:30" from "(UTC+05:30) Calcutta, ..."); empty for an empty text.
    static QString utcOffsetOfEntry(const QString& entry);
    // The zone entries of the built-in list, negative offsets first.
    QStringList timeZoneEntries() const { return m_timeZones; }
    Orbic::Utils::Location::Info automaticLocation() const { return m_automaticLocation; }
    bool isClockRunning() const;

    bool canClose() override;

signals:
    void locationChanged(Orbic::Utils::Location::Info info, bool dontAskAgain, bool accepted);

public slots:
    void locationsReceived(Orbic::Utils::Location::Info automatic, Orbic::Utils::Location::Info manual);

private slots:
    void locationTextChanged();
    void timezoneIndexChanged();
    void updateTimeRelatedText();
    void setLocation();
    void clearLocation();
    void updateUi();

protected:
    void changeEvent(QEvent* event) override;

private:
    void loadTimeZoneFile();
    void fillTimeZoneList();
    void resetAndHide();
    void emitLocation(const Orbic::Utils::Location::Info& info, bool accepted);
    QString simplifiedText() const;
    QString timeText(const Orbic::Utils::Location::Info& location) const;

    std::unique_ptr<Ui::LocationPublishDialog> m_ui;
    Orbic::Utils::Location::Info m_automaticLocation;
    QTimer* m_clock = nullptr;
    QStringList m_timeZones;
};

} // namespace Dialogs
