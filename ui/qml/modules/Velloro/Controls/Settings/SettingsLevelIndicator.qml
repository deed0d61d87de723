import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The item's description and a bar of 3-pixel segments every 5 pixels showing its level from 0 to 32768.
Item {
    id: control
    objectName: "settingsLevelIndicator"

    readonly property int maximum: 32768
    readonly property int segments: Math.max(1, Math.floor(bar.width / 5))
    readonly property int litSegments: Math.round(Math.min(Math.max(modelData.level, 0), maximum) / maximum * segments)

    implicitHeight: label.implicitHeight + 4 + bar.height

    Velloro.TextLabel {
        id: label
        width: parent.width
        wrapMode: Text.WordWrap
        font.pixelSize: 10
        color: dornStyle.settingsFeatureText
        text: modelData.description
    }

    Item {
        id: bar
        objectName: "settingsLevelBar"
        y: label.implicitHeight + 4
        width: parent.width
        height: 10

        Repeater {
            model: control.segments
            delegate: Rectangle {
                x: index * 5
                width: 3
                height: bar.height
                radius: 1
                color: index < control.litSegments ? dornStyle.settingsSwitchLineOn : dornStyle.settingsSwitchLineOff
            }
        }
    }
}
