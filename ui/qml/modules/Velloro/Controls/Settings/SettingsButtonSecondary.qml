import QtQuick 2.15

// The settings button in the secondary look.
SettingsButton {
    objectName: "settingsButtonSecondary"
    secondary: true
}
