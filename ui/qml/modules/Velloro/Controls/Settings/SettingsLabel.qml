import QtQuick 2.15
import Velloro 2.0
import Velloro.Controls 2.0 as Velloro

// The item's description as wrapped text; takes no space when empty.
Item {
    id: control
    objectName: "settingsLabel"

    readonly property bool shown: label.text.length > 0

    implicitHeight: shown ? label.implicitHeight : 0

    Velloro.TextLabel {
        id: label
        width: parent.width
        wrapMode: Text.WordWrap
        font.pixelSize: 11
        color: dornStyle.settingsDescriptionText
        text: modelData.description
    }
}
