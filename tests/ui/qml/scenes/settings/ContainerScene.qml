import QtQuick 2.15
import Velloro.Controls 2.0 as Velloro

// The preferences panel over a settings model; the panel exists while `panelShown` is true.
Rectangle {
    id: root
    width: 360
    height: testScene.height
    color: dornStyle.whiteBackground

    property bool panelShown: true

    Loader {
        objectName: "panel"
        anchors.fill: parent
        active: root.panelShown
        sourceComponent: Velloro.SettingsContainer {
            model: testScene.model
        }
    }
}
