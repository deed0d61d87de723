import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The preferences of the session: the settings panel over the window's settings model.
Rectangle {
    id: view
    color: dornStyle.whiteBackground

    Velloro.SettingsContainer {
        id: container
        objectName: "settingsContainer"
        anchors.fill: parent
        model: rootWindow.settingsModel
    }
}
